#pragma once
// The program's tables, created when a database is opened for the first time.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace RutinasBaseDatos {
// The CREATE TABLE statements of PERIODOS, ALUMNOS and TABLASC for an engine.
QStringList SentenciasEsquema(const QString& motor);
// Which of the program's tables the database lacks.
QStringList TablasFaltantes(const QSqlDatabase& db);
} // namespace RutinasBaseDatos
