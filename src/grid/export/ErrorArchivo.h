#pragma once
// The message of a file that could not be created or written, in the program's error format.

#include <QFileDevice>
#include <QString>

namespace RutinasExportacion {
// "Error Nº: " + number + CR + "   " + description + CR CR, with the number and description
// the runtime gave for the same failure (76 path not found, 75 access denied, 61 disk full).
QString MensajeErrorArchivo(const QFileDevice& archivo);
} // namespace RutinasExportacion
