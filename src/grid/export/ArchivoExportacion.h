#pragma once
// The last file name given in each export dialog, kept in TABLASC for the whole database.

#include <QString>

namespace RutinasExportacion {
inline const QString ClaveExcel = QStringLiteral("CG00137");   // spreadsheet dialog
inline const QString ClaveArchivo = QStringLiteral("CG00138"); // file dialog

// The remembered name (without extension), trimmed; the program folder when there is none.
QString LeeArchivoExportacion(const QString& clave);
void GrabaArchivoExportacion(const QString& clave, const QString& nombre);

// The name typed in a dialog, ready to take an extension: trimmed and cut at its first ".".
// A name without a folder is taken in the program folder.
QString NombreSinExtension(const QString& nombre);
// Whether the name is a folder only (it ends in a separator): no file name was typed.
bool EsCarpeta(const QString& nombre);
// The closing line of an export's message that tells where the file went:
// CR CR + "Archivo: " + the file's full path.
QString LineaArchivoGrabado(const QString& archivo);
} // namespace RutinasExportacion
