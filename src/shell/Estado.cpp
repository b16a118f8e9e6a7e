#include "shell/Estado.h"

#include "shell/Carpetas.h"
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

void ReiniciaEstado() {
    instancia() = Estado{};
}

QString CarpetaPrograma() {
    QString& carpeta = instancia().carpetaPrograma;
    if (carpeta.isEmpty()) {
        const QString env = qEnvironmentVariable("TVR1_HOME");
        const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                         : QDir::currentPath();
        if (!env.isEmpty())
            carpeta = QDir(env).absolutePath();
        // Writable is not enough for an installed program: run by root, it would keep its
        // database under /usr. Its files are the user's, in the user's data folder.
        else if (CarpetaInstalada().isEmpty() && QFileInfo(exe).isWritable())
            carpeta = exe;
        else
            carpeta = CarpetaDatosUsuario();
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
