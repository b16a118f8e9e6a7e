#pragma once
// The error log beside the program and the error report sent by mail.

#include <QString>

class QIODevice;

namespace RutinasBaseDatos {
// The log file: program folder + executable name + ".log".
QString ArchivoLog();
// Appends one record (three lines, a fourth with the SQL text) to the open log.
void GrabaLog(QIODevice& log, long numero, const QString& descripcion, const QString& operacion,
              const QString& sql, const QString& origen, const QString& estadoSQL,
              const QString& nativo, long reintentos);
QString NombrePC();
QString UsuarioRed();
// Offers the error report and sends it when the user agrees.
void EnviaError(const QString& operacion, const QString& mensaje);
} // namespace RutinasBaseDatos
