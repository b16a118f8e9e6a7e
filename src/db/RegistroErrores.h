#pragma once
// The error log beside the program and the error report sent by mail.

#include <QByteArray>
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
// The text of an INI file as the error report carries it: without any password (a PWD or
// PASSWORD key, one inside a connection string, braced or not, a commented-out one).
QByteArray IniSinClaves(const QByteArray& ini);
// Removes the INI copies that earlier runs left for a mail program (at start-up).
void BorraCopiasInforme();
} // namespace RutinasBaseDatos
