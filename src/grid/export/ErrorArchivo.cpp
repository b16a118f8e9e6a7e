/*
 * Turns a file device that failed into one of three numbered errors and formats it as a message: a
 * missing folder gives 76, a write or resource error gives 61, and anything else gives 75. The
 * folder check comes first, so it wins over the device's own error.
 */
#include "grid/export/ErrorArchivo.h"

#include <QDir>
#include <QFileInfo>

namespace RutinasExportacion {

ErrorNumerado NumeroErrorArchivo(const QFileDevice& archivo) {
    const QFileInfo info(archivo.fileName());
    if (!info.absoluteDir().exists())
        return {76, "No se ha encontrado la ruta de acceso"};
    if (archivo.error() == QFileDevice::WriteError || archivo.error() == QFileDevice::ResourceError)
        return {61, "Disco lleno"};
    return {75, "Error de acceso a la ruta o al archivo"};
}

QString MensajeErrorArchivo(const QFileDevice& archivo) {
    const ErrorNumerado e = NumeroErrorArchivo(archivo);
    return "Error Nº: " + QString::number(e.numero) + "\r" + "   " + e.descripcion + "\r\r";
}

} // namespace RutinasExportacion
