/*
 * Keeps and prepares export file names: the last name for each dialog key is read and written
 * through the tables store, a typed name is cut to its stem and anchored in the program folder,
 * and the saved file's path is turned into the closing message line.
 */
#include "grid/export/ArchivoExportacion.h"

#include "shell/Estado.h"
#include "tablas/RutinasTablas.h"

#include <QDir>
#include <QFileInfo>

namespace RutinasExportacion {

QString LeeArchivoExportacion(const QString& clave) {
    const QString nombre = RutinasTablas::LeeTablas(clave);
    return nombre.isEmpty() ? CarpetaPrograma() : nombre;
}

void GrabaArchivoExportacion(const QString& clave, const QString& nombre) {
    RutinasTablas::GrabaTablas(clave, nombre);
}

QString NombreSinExtension(const QString& nombre) {
    QString n = nombre.trimmed();
    // The extension goes from the first point of the file's own name on; points in folder
    // names stay.
    const qsizetype barra = qMax(n.lastIndexOf('/'), n.lastIndexOf('\\'));
    // For "C:/a.b/inf.x.csv" the cut falls at the point after "inf", leaving "C:/a.b/inf".
    const qsizetype punto = n.indexOf('.', barra + 1);
    if (punto >= 0)
        n.truncate(punto);
    if (!n.isEmpty() && QDir::isRelativePath(n))
        n = CarpetaPrograma() + n;
    return n;
}

bool EsCarpeta(const QString& nombre) {
    return nombre.endsWith('/') || nombre.endsWith('\\');
}

QString LineaArchivoGrabado(const QString& archivo) {
    return "\r\rArchivo: " + QDir::toNativeSeparators(QFileInfo(archivo).absoluteFilePath());
}

} // namespace RutinasExportacion
