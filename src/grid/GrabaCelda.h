#pragma once
// Writing one edited cell of a bound grid back to its row: the statement that changes that one
// field of the row, found by the primary key of the field's base table.

#include "db/Historial.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace RutinasGrilla {
// "UPDATE table SET field = value WHERE key1 = v1 AND ..."; values are quoted (texts) or
// written with a point (numbers); a null or blank text is NULL. Empty when there is no key.
QString SentenciaCelda(const QString& tabla, const QString& campo, const QVariant& valor,
                       const QList<QPair<QString, QVariant>>& clave);
// The primary key fields of a table on a connection (empty when the engine tells none).
QStringList ClavePrimaria(const QString& tabla, const QString& conexion);
enum class ResultadoCelda { Grabada, Fallo, FilaInexistente };
// Runs the statement in a transaction of its own on the main connection, kept in the history
// under 'operacion' in 'grupo' (empty: a group of its own). Fallo after the database's message;
// FilaInexistente (after its message) when the row was deleted meanwhile.
ResultadoCelda GrabaCelda(const QString& sentencia,
                          const QString& operacion = RutinasBaseDatos::Operaciones::CargaNotas,
                          const QString& grupo = {});
} // namespace RutinasGrilla
