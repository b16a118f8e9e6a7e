#include "shell/Estado.h"

#include "shell/ClaveSesion.h"
#include "shell/Constantes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
Estado& instancia() {
    static Estado e;
    return e;
}
} // namespace

Estado& estado() {
    return instancia();
}

std::optional<QString>& ClaveSesion() {
    static std::optional<QString> clave;
    return clave;
}

void ReiniciaEstado() {
    instancia() = Estado{};
    ClaveSesion().reset();
}

QString CarpetaPrograma() {
    QString& carpeta = instancia().carpetaPrograma;
    if (carpeta.isEmpty()) {
        const QString env = qEnvironmentVariable("TVR1_HOME");
        if (!env.isEmpty())
            carpeta = QDir(env).absolutePath();
        else if (QCoreApplication::instance())
            carpeta = QCoreApplication::applicationDirPath();
        else
            carpeta = QDir::currentPath();
        if (!carpeta.endsWith('/'))
            carpeta += '/';
    }
    return carpeta;
}

QString NombreEjecutable() {
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return "tavrino";
}

QString ArchivoIni() {
    return CarpetaPrograma() + Constantes::ArchivoIni;
}
