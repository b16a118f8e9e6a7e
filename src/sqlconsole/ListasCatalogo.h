#pragma once
// The console's lists of tables, fields and indices, read from the main connection's catalog,
// and the account of what the program reaches the data with.

#include <QString>
#include <QStringList>
#include <QVector>

namespace RutinasConsulta {
struct ListaCatalogo {
    QVector<QStringList> arreglo; // indexed by column, then row
    QString etiqueta;             // "7 Tablas", "21 Campos", "1 Indices"; empty when not read
};

// The base tables ("Tablas"), leaving out DTPROPERTIES. A failure is shown under
// "Cargando Tablas" and the list stays empty.
ListaCatalogo CargoTablas();
// The table's fields: name, type text and defined size ("Campo", "Tipo", "Longitud"). Nothing
// for a table the catalog does not describe. Failures under "Cargando Campos".
ListaCatalogo CargoCampos(const QString& tabla);
// One row per column of each index: the index name and "Si"/"No" (primary key) on its first
// row only, the column on every row. Failures under "Cargando Indices".
ListaCatalogo CargoIndices(const QString& tabla);

// The "Versión de ADO" message: one line, ended by CR, per item that could be read.
QString VersionADO();
} // namespace RutinasConsulta
