/*
 * Reads the catalog of a connection (tables, columns, primary indexes and versions) and turns each
 * engine's type names into the program's type codes. The Lee functions clear their output and ask
 * the Motor of the connection; the Motor defaults here use only what the Qt driver reports.
 * LeeFilasCatalogo, ColumnasDeFilas and IndicesDeFilas read a catalog query into rows and build
 * columns and indexes from those rows. TipoDeColumna is where a type text becomes a code and a
 * length.
 */
#include "db/CatalogoBD.h"

#include "db/LecturaCatalogo.h"
#include "db/Motor.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace RutinasBaseDatos {
namespace {
// Every column type the program knows, as the engines write it, with its code and its size
// when the type fixes one. An engine that names a type its own way says so (Motor::tipoPropio).
struct TipoMotor {
    const char* nombre;
    int codigo;
    // Zero when the size comes from the declaration, such as varchar(40), or is not fixed.
    int tamano;
};
// Names are matched whole and in lower case after TipoDeColumna strips sizes and zerofill, so
// "int(11) unsigned" finds "int unsigned".
const TipoMotor kTipos[] = {
    {"tinyint", TipoTinyInt, 1},
    {"smallint", TipoSmallInt, 2},
    {"int2", TipoSmallInt, 2},
    {"mediumint", TipoInteger, 3},
    {"integer", TipoInteger, 4},
    {"int", TipoInteger, 4},
    {"int4", TipoInteger, 4},
    {"bigint", TipoBigInt, 8},
    {"int8", TipoBigInt, 8},
    {"tinyint unsigned", TipoUnsignedTinyInt, 1},
    {"smallint unsigned", TipoUnsignedSmallInt, 2},
    {"mediumint unsigned", TipoUnsignedInt, 3},
    {"int unsigned", TipoUnsignedInt, 4},
    {"integer unsigned", TipoUnsignedInt, 4},
    {"bigint unsigned", TipoUnsignedBigInt, 8},
    {"real", TipoSingle, 4},
    {"float4", TipoSingle, 4},
    {"float", TipoDouble, 8},
    {"double", TipoDouble, 8},
    {"double precision", TipoDouble, 8},
    {"float8", TipoDouble, 8},
    {"money", TipoCurrency, 8},
    {"numeric", TipoNumeric, 0},
    {"decimal", TipoNumeric, 0},
    {"boolean", TipoBoolean, 2},
    {"bool", TipoBoolean, 2},
    {"date", TipoDBDate, 0},
    {"time", TipoDBTime, 0},
    {"time without time zone", TipoDBTime, 0},
    {"time with time zone", TipoDBTime, 0},
    {"timestamp", TipoDBTimeStamp, 0},
    {"timestamp without time zone", TipoDBTimeStamp, 0},
    {"timestamp with time zone", TipoDBTimeStamp, 0},
    {"datetime", TipoDBTimeStamp, 0},
    {"char", TipoChar, 0},
    {"character", TipoChar, 0},
    {"nchar", TipoChar, 0},
    {"varchar", TipoVarChar, 0},
    {"character varying", TipoVarChar, 0},
    {"nvarchar", TipoVarChar, 0},
    {"varchar2", TipoVarChar, 0},
    {"text", TipoLongVarChar, 0},
    {"tinytext", TipoLongVarChar, 0},
    {"mediumtext", TipoLongVarChar, 0},
    {"longtext", TipoLongVarChar, 0},
    {"clob", TipoLongVarChar, 0},
    {"binary", TipoBinary, 0},
    {"varbinary", TipoVarBinary, 0},
    {"blob", TipoLongVarBinary, 0},
    {"tinyblob", TipoLongVarBinary, 0},
    {"mediumblob", TipoLongVarBinary, 0},
    {"longblob", TipoLongVarBinary, 0},
    {"bytea", TipoLongVarBinary, 0},
    {"uuid", TipoGUID, 16},
};

// A linear search in which the first matching entry wins; an unknown name gives null.
const TipoMotor* Busca(const QString& nombre) {
    for (const TipoMotor& t : kTipos)
        if (nombre == QLatin1String(t.nombre))
            return &t;
    return nullptr;
}

} // namespace

QString CitaNombre(const QString& nombre) {
    // Wraps a name in double quotes and doubles any quote inside it, e.g. a"b becomes "a""b".
    return '"' + QString(nombre).replace('"', "\"\"") + '"';
}

bool LeeFilasCatalogo(const QSqlDatabase& db, const QString& sql, const QVariantList& valores,
                      QList<QVariantList>& filas, ErrorBD& error) {
    filas.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // exec is skipped when the database is closed or prepare failed; values bind by position, in
    // the order given.
    bool ok = db.isOpen() && q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    ok = ok && q.exec();
    // Each row is copied as a list of its column values in select order.
    while (ok && q.next()) {
        QVariantList f;
        for (int i = 0; i < q.record().count(); ++i)
            f << q.value(i);
        filas << f;
    }
    // An error seen after the loop also fails the call, and any rows read up to then are left in
    // filas.
    if (!ok || q.lastError().isValid()) {
        error = ErrorBD::DeConexion(db, q.lastError());
        return false;
    }
    return true;
}

// Each row is taken as (column name, type text); the type is parsed first and the name set after
// it, because TipoDeColumna returns an unnamed column.
QList<ColumnaCatalogo> ColumnasDeFilas(const QString& driver, const QList<QVariantList>& filas) {
    QList<ColumnaCatalogo> columnas;
    for (const QVariantList& f : filas) {
        ColumnaCatalogo c = TipoDeColumna(driver, f.value(1).toString());
        c.nombre = f.value(0).toString();
        columnas << c;
    }
    return columnas;
}

QList<IndiceCatalogo> IndicesDeFilas(const QList<QVariantList>& filas) {
    QList<IndiceCatalogo> indices;
    for (const QVariantList& f : filas) {
        const QString nombre = f.value(0).toString();
        // Each row is (index name, primary flag, column name), and rows must come grouped by index
        // name: a new entry starts whenever the name changes, so rows of one index apart from each
        // other make two entries with the same name.
        if (indices.isEmpty() || indices.last().nombre != nombre)
            indices.append({nombre, f.value(1).toBool(), {}});
        indices.last().columnas << f.value(2).toString();
    }
    return indices;
}

namespace {
// Columns an engine without a catalog of its own reports through the driver: its types are
// named as the common engines name them.
QList<ColumnaCatalogo> ColumnasDelDriver(const QSqlDatabase& db, const QString& tabla) {
    QList<ColumnaCatalogo> columnas;
    const QSqlRecord r = db.record(tabla);
    for (int i = 0; i < r.count(); ++i) {
        const QSqlField f = r.field(i);
        QString nombre;
        // Qt's value type is mapped to a name in kTipos so the driver path goes through the same
        // parsing; a type not listed leaves the name empty, and TipoDeColumna gets an empty type.
        switch (f.metaType().id()) {
        case QMetaType::Short:
            nombre = "smallint";
            break;
        case QMetaType::Int:
            nombre = "integer";
            break;
        case QMetaType::UInt:
            nombre = "int unsigned";
            break;
        case QMetaType::LongLong:
            nombre = "bigint";
            break;
        case QMetaType::ULongLong:
            nombre = "bigint unsigned";
            break;
        case QMetaType::Float:
            nombre = "real";
            break;
        case QMetaType::Double:
            // A double that reports a precision is taken as a fixed-point numeric.
            nombre = f.precision() > 0 ? "numeric" : "double";
            break;
        case QMetaType::Bool:
            nombre = "boolean";
            break;
        case QMetaType::QDate:
            nombre = "date";
            break;
        case QMetaType::QTime:
            nombre = "time";
            break;
        case QMetaType::QDateTime:
            nombre = "timestamp";
            break;
        case QMetaType::QString:
            nombre = "varchar";
            break;
        case QMetaType::QByteArray:
            nombre = "blob";
            break;
        default:
            break;
        }
        ColumnaCatalogo c = TipoDeColumna(db.driverName(), nombre);
        c.nombre = f.name();
        // The driver's length is used only where the type fixed none, e.g. for a varchar of length
        // 30, but not for an integer, whose 4 comes from the table.
        if (c.longitud == 0 && f.length() > 0)
            c.longitud = f.length();
        columnas << c;
    }
    return columnas;
}
} // namespace

ColumnaCatalogo TipoDeColumna(const QString& driver, const QString& tipo) {
    ColumnaCatalogo c;
    QString t = tipo.trimmed().toLower();
    // "numeric(8,2)", "int(11) unsigned zerofill": the numbers apart, the words together.
    QList<int> numeros;
    const qsizetype abre = t.indexOf('(');
    // The closing parenthesis is looked for after the opening one; without both, the text is left
    // whole.
    const qsizetype cierra = t.indexOf(')', abre);
    if (abre >= 0 && cierra > abre) {
        for (const QString& n : t.mid(abre + 1, cierra - abre - 1).split(',')) {
            bool ok = false;
            // Parts that do not parse are dropped, so "enum('a','b')" gives no length.
            const int v = n.trimmed().toInt(&ok);
            if (ok)
                numeros << v;
        }
        // E.g. "numeric(8,2)" leaves numeros as {8, 2} and t as "numeric".
        t = t.left(abre) + ' ' + t.mid(cierra + 1);
    }
    t.remove(QStringLiteral("zerofill"));
    t = t.simplified();
    const Motor& motor = Motor::De(driver, {});
    // The engine's own names come first, then the common table, and only then the engine's
    // affinity rule for an unknown non-empty name; an empty name keeps the default type of
    // ColumnaCatalogo.
    if (const std::optional<ColumnaCatalogo> propio = motor.tipoPropio(t)) {
        c.tipo = propio->tipo;
        c.longitud = propio->longitud;
    } else if (const TipoMotor* m = Busca(t)) {
        c.tipo = m->codigo;
        c.longitud = m->tamano;
    } else if (!t.isEmpty()) {
        c.tipo = motor.tipoPorAfinidad(t);
    }
    // Only the first number counts as the length: "numeric(8,2)" gets 8 because numeric fixes no
    // size, while "int(11)" keeps 4 from the table.
    if (c.longitud == 0 && !numeros.isEmpty() && numeros.first() > 0)
        c.longitud = numeros.first();
    return c;
}

bool LeeTablas(const QString& conexion, QStringList& tablas, ErrorBD& error) {
    tablas.clear();
    // The named connection is looked up without being opened, and the Motor checks whether it is
    // open.
    const QSqlDatabase db = QSqlDatabase::database(conexion, false);
    return MotorDe(conexion).leeTablas(db, tablas, error);
}

bool LeeColumnas(const QString& conexion, const QString& tabla, QList<ColumnaCatalogo>& columnas,
                 ErrorBD& error) {
    columnas.clear();
    const QSqlDatabase db = QSqlDatabase::database(conexion, false);
    return MotorDe(conexion).leeColumnas(db, tabla, columnas, error);
}

bool LeeIndices(const QString& conexion, const QString& tabla, QList<IndiceCatalogo>& indices,
                ErrorBD& error) {
    indices.clear();
    const QSqlDatabase db = QSqlDatabase::database(conexion, false);
    return MotorDe(conexion).leeIndices(db, tabla, indices, error);
}

VersionesBD LeeVersiones(const QString& conexion) {
    VersionesBD v;
    // The library version is filled in even when the connection has no driver.
    v.biblioteca = QString::fromLatin1(qVersion());
    const QSqlDatabase db = QSqlDatabase::database(conexion, false);
    const QString d = db.driverName();
    // An unknown connection has no driver name, so only the library version is given.
    if (d.isEmpty())
        return v;
    // The drivers are part of Qt SQL and carry its version.
    v.proveedor = d;
    v.versionDriver = v.biblioteca;
    const Motor& motor = MotorDe(conexion);
    const QString sql = motor.consultaVersion();
    QList<QVariantList> filas;
    ErrorBD error;
    // An engine with no version query, a failed query or no row leaves versionMotor and motor
    // empty.
    if (sql.isEmpty() || !LeeFilasCatalogo(db, sql, {}, filas, error) || filas.isEmpty())
        return v;
    v.versionMotor = filas.first().value(0).toString().trimmed();
    // The server name is worked out from the version text and from the origin that the driver name
    // maps to.
    v.motor = motor.nombreServidor(v.versionMotor, ErrorBD::Origen(d));
    return v;
}

// The common forms: what the driver reports.
bool Motor::leeTablas(const QSqlDatabase& db, QStringList& tablas, ErrorBD& error) const {
    // Each default first needs an open database; otherwise it reports the database's last error.
    if (!db.isOpen()) {
        error = ErrorBD::DeConexion(db, db.lastError());
        return false;
    }
    // Only user tables are listed; views and system tables are left out.
    tablas = db.tables(QSql::Tables);
    return true;
}

bool Motor::leeColumnas(const QSqlDatabase& db, const QString& tabla,
                        QList<ColumnaCatalogo>& columnas, ErrorBD& error) const {
    if (!db.isOpen()) {
        error = ErrorBD::DeConexion(db, db.lastError());
        return false;
    }
    // A table the driver does not list gives no columns, and the call still returns true.
    if (db.tables(QSql::Tables).contains(tabla))
        columnas = ColumnasDelDriver(db, tabla);
    return true;
}

bool Motor::leeIndices(const QSqlDatabase& db, const QString& tabla, QList<IndiceCatalogo>& indices,
                       ErrorBD& error) const {
    if (!db.isOpen()) {
        error = ErrorBD::DeConexion(db, db.lastError());
        return false;
    }
    QList<QVariantList> filas;
    // The driver path knows only the primary key: its fields become rows of one index with the
    // driver's name for it, flagged primary and passed through IndicesDeFilas like catalog rows; a
    // table without a primary key gives no indexes.
    const QSqlIndex p = db.primaryIndex(tabla);
    for (int i = 0; i < p.count(); ++i)
        filas << QVariantList{p.name(), true, p.fieldName(i)};
    indices = IndicesDeFilas(filas);
    return true;
}
} // namespace RutinasBaseDatos
