#include "grid/export/ErrorArchivo.h"

#include <QDir>
#include <QFileInfo>

namespace RutinasExportacion {

QString MensajeErrorArchivo(const QFileDevice& archivo) {
    int numero = 75;
    QString descripcion = "Error de acceso a la ruta o al archivo";
    const QFileInfo info(archivo.fileName());
    if (!info.absoluteDir().exists()) {
        numero = 76;
        descripcion = "No se ha encontrado la ruta de acceso";
    } else if (archivo.error() == QFileDevice::WriteError ||
               archivo.error() == QFileDevice::ResourceError) {
        numero = 61;
        descripcion = "Disco lleno";
    }
    return "Error Nº: " + QString::number(numero) + "\r" + "   " + descripcion + "\r\r";
}

} // namespace RutinasExportacion
