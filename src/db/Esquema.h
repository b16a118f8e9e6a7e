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

// The history of changes to periods and students: the table and its indices for an engine.
inline const QString TablaHistorial = QStringLiteral("HISTORIAL");
QStringList SentenciasHistorial(const Motor& motor);
bool TieneTabla(const QSqlDatabase& db, const QString& tabla);

// The columns of PERIODOS or ALUMNOS whose changes are kept: the key first, then the others in
// table order; 'numero' for the columns that hold numbers.
struct ColumnaCurso {
    QString nombre;
    bool numero = false;
    bool clave = false;
};
const QList<ColumnaCurso>& ColumnasCurso(const QString& tabla);
} // namespace RutinasBaseDatos
