#pragma once
// Helpers the engines read their catalogs with. Private to the data layer.

#include "db/CatalogoBD.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariantList>

namespace RutinasBaseDatos {
// Runs 'sql' with its values bound in order; every row read. False with 'error' on failure.
bool LeeFilasCatalogo(const QSqlDatabase& db, const QString& sql, const QVariantList& valores,
                      QList<QVariantList>& filas, ErrorBD& error);
// A name quoted as an SQL identifier.
QString CitaNombre(const QString& nombre);
// Rows of (name, type as the engine writes it) as columns.
QList<ColumnaCatalogo> ColumnasDeFilas(const QString& driver, const QList<QVariantList>& filas);
// Rows of (index, primary, column), by index and the column's place in it, as indices.
QList<IndiceCatalogo> IndicesDeFilas(const QList<QVariantList>& filas);
} // namespace RutinasBaseDatos
