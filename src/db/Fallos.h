#pragma once
// The one way a database failure reaches the user: a log record and the failure message.

#include "db/ErrorBD.h"

#include <QString>

namespace RutinasBaseDatos {
// Writes the log record of 'error' and shows its message with an error icon and 'titulo'.
// Gives the message text (what an error report carries).
QString InformaFallo(const ErrorBD& error, const QString& operacion, const QString& titulo,
                     const QString& sql, long reintentos);
} // namespace RutinasBaseDatos
