#pragma once
// The message of a file that could not be created or written, in the program's error format.

#include <QFileDevice>
#include <QString>

namespace RutinasExportacion {
// The number and description the runtime gave for the same failure (76 path not found,
// 75 access denied, 61 disk full).
struct ErrorNumerado {
    int numero = 75;
    QString descripcion;
};
ErrorNumerado NumeroErrorArchivo(const QFileDevice& archivo);
// "Error Nº: " + number + CR + "   " + description + CR CR.
QString MensajeErrorArchivo(const QFileDevice& archivo);
} // namespace RutinasExportacion
