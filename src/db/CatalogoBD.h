#pragma once
// What the database says about itself: its tables, the columns and indices of a table, and the
// versions of the engine and of the driver that reach it. The catalog is read the way each
// engine keeps it, chosen from the driver the connection actually uses.

#include "db/ErrorBD.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace RutinasBaseDatos {
// Column type codes, as the database tools of the program's first platform numbered them.
enum TipoColumna {
    TipoIndefinido = 0,
    TipoSmallInt = 2,
    TipoInteger = 3,
    TipoSingle = 4,
    TipoDouble = 5,
    TipoCurrency = 6,
    TipoDate = 7,
    TipoBoolean = 11,
    TipoTinyInt = 16,
    TipoUnsignedTinyInt = 17,
    TipoUnsignedSmallInt = 18,
    TipoUnsignedInt = 19,
    TipoBigInt = 20,
    TipoUnsignedBigInt = 21,
    TipoGUID = 72,
    TipoBinary = 128,
    TipoChar = 129,
    TipoNumeric = 131,
    TipoDBDate = 133,
    TipoDBTime = 134,
    TipoDBTimeStamp = 135,
    TipoVarChar = 200,
    TipoLongVarChar = 201,
    TipoVarBinary = 204,
    TipoLongVarBinary = 205,
};

struct ColumnaCatalogo {
    QString nombre;
    int tipo = TipoIndefinido; // TipoColumna
    int longitud = 0;          // defined size; 0 when the type has none
};

struct IndiceCatalogo {
    QString nombre;
    bool primaria = false;
    QStringList columnas; // in the index's order
};

// The code and defined size of a column type as the engine of 'driver' writes it
// ("VARCHAR(30)", "double precision", "int unsigned", "numeric(8,2)").
ColumnaCatalogo TipoDeColumna(const QString& driver, const QString& tipo);

// The base tables, by name; false with 'error' when the catalog could not be read.
bool LeeTablas(const QString& conexion, QStringList& tablas, ErrorBD& error);
// The columns of the table named exactly 'tabla', in order; none when there is no such table.
// On PostgreSQL a table is described only when it holds a row (the columns are those of the
// first row read), so an empty table lists nothing.
bool LeeColumnas(const QString& conexion, const QString& tabla, QList<ColumnaCatalogo>& columnas,
                 ErrorBD& error);
// The table's indices, by name, each with its columns.
bool LeeIndices(const QString& conexion, const QString& tabla, QList<IndiceCatalogo>& indices,
                ErrorBD& error);

// What the program reaches the data with. An item that cannot be read stays empty.
struct VersionesBD {
    QString biblioteca;   // the data-access library (Qt SQL)
    QString motor;        // the DBMS's name
    QString versionMotor; // as the server reports it
    QString proveedor;    // the driver's name
    QString versionDriver;
};
VersionesBD LeeVersiones(const QString& conexion);
} // namespace RutinasBaseDatos
