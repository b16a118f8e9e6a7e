/*
 * Works out the program's folders: the user's data folder, the installed resource folder derived
 * from the executable's place, and where a read-only file is looked up.
 */
#include "shell/Carpetas.h"

#include "shell/Estado.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Where an installed program keeps its read-only files, relative to its executable's folder
// (bin/ → share/tavrino/), as the build installs them.
#ifdef TVR_RECURSOS_RELATIVOS
const QString kRecursosRelativos = QStringLiteral(TVR_RECURSOS_RELATIVOS);
#else
// Without the build setting this is empty, so CarpetaInstalada is always empty and resources come
// from the executable's folder.
const QString kRecursosRelativos;
#endif

// Before a QCoreApplication exists there is no executable path, so the current directory stands
// in.
QString CarpetaEjecutable() {
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                        : QDir::currentPath();
}

QString ConBarra(QString c) {
    if (!c.endsWith('/'))
        c += '/';
    return c;
}
} // namespace

QString CarpetaDatosUsuario() {
    // GenericDataLocation is $XDG_DATA_HOME, by default ~/.local/share.
    const QString c =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Tavrino";
    QDir().mkpath(c);
    return c;
}

QString CarpetaInstalada() {
    if (kRecursosRelativos.isEmpty())
        return {};
    const QString c = QDir::cleanPath(CarpetaEjecutable() + '/' + kRecursosRelativos);
    // A configured path that is not an existing folder means the program is not running installed.
    return QFileInfo(c).isDir() ? c : QString();
}

QString CarpetaRecursos() {
    const QString instalada = CarpetaInstalada();
    return ConBarra(instalada.isEmpty() ? CarpetaEjecutable() : instalada);
}

// For example, "ayuda.htm" is taken from the program folder if a copy is there, else from the
// resource folder, else the program folder's path is returned even though it is missing.
QString ArchivoRecurso(const QString& nombre) {
    const QString propio = CarpetaPrograma() + nombre;
    if (QFileInfo::exists(propio))
        return propio;
    const QString instalado = CarpetaRecursos() + nombre;
    return QFileInfo::exists(instalado) ? instalado : propio;
}
