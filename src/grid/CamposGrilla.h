#pragma once
// What the grid commands need to know of a result's fields: the table each comes from, its
// kind (text, number or date) and, for texts, the defined size.

#include <QSqlRecord>
#include <QString>
#include <QVector>

namespace RutinasGrilla {
enum class TipoCampo { Texto, Numero, Fecha };

struct CampoGrilla {
    QString nombre;
    QString tabla; // base table, empty when the engine does not tell
    TipoCampo tipo = TipoCampo::Texto;
    int largo = 0; // defined size of a text field, 0 when unknown
};

// Describes the fields of a result read on a connection. SQLite gives no types with its
// results, so there the declared types of the base tables are asked.
QVector<CampoGrilla> DescribeCampos(const QSqlRecord& registro, const QString& conexion);
// The kind a declared column type stands for ("VARCHAR(30)", "DOUBLE PRECISION", "DATE").
TipoCampo TipoDeclarado(const QString& tipo, int* largo = nullptr);

// The field of that name (case ignored), or null.
const CampoGrilla* BuscaCampo(const QVector<CampoGrilla>& campos, const QString& nombre);

// The column's data field trimmed and upper-cased; when it holds no "." and the result tells
// its base table, TABLE.FIELD.
QString CalificoCampo(const QString& campo, const QVector<CampoGrilla>& campos);
} // namespace RutinasGrilla
