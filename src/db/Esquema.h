#pragma once
// The program's tables, created when a database is opened for the first time.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace RutinasBaseDatos {
class Motor;

// The CREATE TABLE statements of PERIODOS, ALUMNOS and TABLASC for an engine.
QStringList SentenciasEsquema(const Motor& motor);
// Which of the program's tables the database lacks.
QStringList TablasFaltantes(const QSqlDatabase& db);
} // namespace RutinasBaseDatos
