#include "db/CatalogoBD.h"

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
const QString kSQLite = QStringLiteral("QSQLITE");
const QString kPostgres = QStringLiteral("QPSQL");
const QString kMySQL = QStringLiteral("QMYSQL");

// Every column type the program knows, as the engines write it, with its code and its size
// when the type fixes one. An entry for one driver overrides the common one of that name.
struct TipoMotor {
    const char* driver; // empty: every engine
    const char* nombre;
    int codigo;
    int tamano;
};
const TipoMotor kTipos[] = {
    {"", "tinyint", TipoTinyInt, 1},
    {"", "smallint", TipoSmallInt, 2},
    {"", "int2", TipoSmallInt, 2},
    {"", "mediumint", TipoInteger, 3},
    {"", "integer", TipoInteger, 4},
    {"", "int", TipoInteger, 4},
    {"", "int4", TipoInteger, 4},
    {"", "bigint", TipoBigInt, 8},
    {"", "int8", TipoBigInt, 8},
    {"", "tinyint unsigned", TipoUnsignedTinyInt, 1},
    {"", "smallint unsigned", TipoUnsignedSmallInt, 2},
    {"", "mediumint unsigned", TipoUnsignedInt, 3},
    {"", "int unsigned", TipoUnsignedInt, 4},
    {"", "integer unsigned", TipoUnsignedInt, 4},
    {"", "bigint unsigned", TipoUnsignedBigInt, 8},
    {"", "real", TipoSingle, 4},
    {"", "float4", TipoSingle, 4},
    {"", "float", TipoDouble, 8},
    {"QMYSQL", "float", TipoSingle, 4}, // MySQL's FLOAT is the four-byte one
    {"QMYSQL", "real", TipoDouble, 8},  // and its REAL means DOUBLE
    {"", "double", TipoDouble, 8},
    {"", "double precision", TipoDouble, 8},
    {"", "float8", TipoDouble, 8},
    {"", "money", TipoCurrency, 8},
    {"", "numeric", TipoNumeric, 0},
    {"", "decimal", TipoNumeric, 0},
    {"", "boolean", TipoBoolean, 2},
    {"", "bool", TipoBoolean, 2},
    {"", "date", TipoDBDate, 0},
    {"", "time", TipoDBTime, 0},
    {"", "time without time zone", TipoDBTime, 0},
    {"", "time with time zone", TipoDBTime, 0},
    {"", "timestamp", TipoDBTimeStamp, 0},
    {"", "timestamp without time zone", TipoDBTimeStamp, 0},
    {"", "timestamp with time zone", TipoDBTimeStamp, 0},
    {"", "datetime", TipoDBTimeStamp, 0},
    {"", "char", TipoChar, 0},
    {"", "character", TipoChar, 0},
    {"", "nchar", TipoChar, 0},
    {"", "varchar", TipoVarChar, 0},
    {"", "character varying", TipoVarChar, 0},
    {"", "nvarchar", TipoVarChar, 0},
    {"", "varchar2", TipoVarChar, 0},
    {"", "text", TipoLongVarChar, 0},
    {"", "tinytext", TipoLongVarChar, 0},
    {"", "mediumtext", TipoLongVarChar, 0},
    {"", "longtext", TipoLongVarChar, 0},
    {"", "clob", TipoLongVarChar, 0},
    {"", "binary", TipoBinary, 0},
    {"", "varbinary", TipoVarBinary, 0},
    {"", "blob", TipoLongVarBinary, 0},
    {"", "tinyblob", TipoLongVarBinary, 0},
    {"", "mediumblob", TipoLongVarBinary, 0},
    {"", "longblob", TipoLongVarBinary, 0},
    {"", "bytea", TipoLongVarBinary, 0},
    {"", "uuid", TipoGUID, 16},
};

const TipoMotor* Busca(const QString& driver, const QString& nombre) {
    const TipoMotor* comun = nullptr;
    for (const TipoMotor& t : kTipos) {
        if (nombre != QLatin1String(t.nombre))
            continue;
        if (driver == QLatin1String(t.driver))
            return &t;
        if (!*t.driver)
            comun = &t;
    }
    return comun;
}

// SQLite takes any type name; it stores by the name's affinity, which is what it really is.
int AfinidadSQLite(const QString& nombre) {
    if (nombre.contains("int"))
        return TipoInteger;
    if (nombre.contains("char") || nombre.contains("clob") || nombre.contains("text"))
        return TipoVarChar;
    if (nombre.contains("blob"))
        return TipoLongVarBinary;
    if (nombre.contains("real") || nombre.contains("floa") || nombre.contains("doub"))
        return TipoDouble;
    return TipoNumeric;
}

QString Cita(const QString& nombre) {
    return '"' + QString(nombre).replace('"', "\"\"") + '"';
}

bool Lee(const QSqlDatabase& db, const QString& sql, const QVariantList& valores,
         QList<QVariantList>& filas, ErrorBD& error) {
    filas.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = db.isOpen() && q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    ok = ok && q.exec();
    while (ok && q.next()) {
        QVariantList f;
        for (int i = 0; i < q.record().count(); ++i)
            f << q.value(i);
        filas << f;
    }
    if (!ok || q.lastError().isValid()) {
        error = ErrorBD::DeConexion(db, q.lastError());
        return false;
    }
    return true;
}

// Columns an engine without a catalog of its own reports through the driver: its types are
// named as the common engines name them.
QList<ColumnaCatalogo> ColumnasDelDriver(const QSqlDatabase& db, const QString& tabla) {
    QList<ColumnaCatalogo> columnas;
    const QSqlRecord r = db.record(tabla);
    for (int i = 0; i < r.count(); ++i) {
        const QSqlField f = r.field(i);
        QString nombre;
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
    const qsizetype cierra = t.indexOf(')', abre);
    if (abre >= 0 && cierra > abre) {
        for (const QString& n : t.mid(abre + 1, cierra - abre - 1).split(',')) {
            bool ok = false;
            const int v = n.trimmed().toInt(&ok);
            if (ok)
                numeros << v;
        }
        t = t.left(abre) + ' ' + t.mid(cierra + 1);
    }
    t.remove(QStringLiteral("zerofill"));
    t = t.simplified();
    if (const TipoMotor* m = Busca(driver, t)) {
        c.tipo = m->codigo;
        c.longitud = m->tamano;
    } else if (driver == kSQLite && !t.isEmpty()) {
        c.tipo = AfinidadSQLite(t);
    }
    if (c.longitud == 0 && !numeros.isEmpty() && numeros.first() > 0)
        c.longitud = numeros.first();
    return c;
}

bool LeeTablas(const QString& conexion, QStringList& tablas, ErrorBD& error) {
    tablas.clear();
    const QSqlDatabase db = QSqlDatabase::database(conexion, false);
    const QString d = db.driverName();
    QString sql;
    if (d == kSQLite)
        sql = "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
              "ESCAPE '\\' ORDER BY name";
    else if (d == kPostgres)
        sql = "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
              "WHERE c.relkind IN ('r', 'p') AND n.nspname = ANY (current_schemas(false)) "
              "ORDER BY c.relname";
    else if (d == kMySQL)
        sql = "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
              "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME";
    if (sql.isEmpty()) {
        if (!db.isOpen()) {
            error = ErrorBD::DeConexion(db, db.lastError());
            return false;
        }
        tablas = db.tables(QSql::Tables);
        return true;
    }
    QList<QVariantList> filas;
    if (!Lee(db, sql, {}, filas, error))
        return false;
    for (const QVariantList& f : filas)
        tablas << f.value(0).toString();
    return true;
}

bool LeeColumnas(const QString& conexion, const QString& tabla, QList<ColumnaCatalogo>& columnas,
                 ErrorBD& error) {
    columnas.clear();
    const QSqlDatabase db = QSqlDatabase::database(conexion, false);
    const QString d = db.driverName();
    QList<QVariantList> filas;
    if (d == kSQLite) {
        // The exact name: SQLite itself would take any case.
        if (!Lee(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {tabla},
                 filas, error))
            return false;
        if (filas.isEmpty())
            return true;
        if (!Lee(db, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {tabla}, filas,
                 error))
            return false;
    } else if (d == kPostgres) {
        if (!Lee(db, "SELECT to_regclass(?) IS NOT NULL", {Cita(tabla)}, filas, error))
            return false;
        if (!filas.value(0).value(0).toBool())
            return true;
        // A table is described from a row of its own.
        if (!Lee(db, "SELECT * FROM " + Cita(tabla) + " LIMIT 1", {}, filas, error))
            return false;
        if (filas.isEmpty())
            return true;
        if (!Lee(db,
                 "SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                 "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped "
                 "ORDER BY a.attnum",
                 {Cita(tabla)}, filas, error))
            return false;
    } else if (d == kMySQL) {
        if (!Lee(db,
                 "SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS WHERE "
                 "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION",
                 {tabla}, filas, error))
            return false;
        // The catalog compares names as the server's file system does: keep the exact one.
    } else {
        if (!db.isOpen()) {
            error = ErrorBD::DeConexion(db, db.lastError());
            return false;
        }
        if (db.tables(QSql::Tables).contains(tabla))
            columnas = ColumnasDelDriver(db, tabla);
        return true;
    }
    for (const QVariantList& f : filas) {
        ColumnaCatalogo c = TipoDeColumna(d, f.value(1).toString());
        c.nombre = f.value(0).toString();
        columnas << c;
    }
    return true;
}

bool LeeIndices(const QString& conexion, const QString& tabla, QList<IndiceCatalogo>& indices,
                ErrorBD& error) {
    indices.clear();
    const QSqlDatabase db = QSqlDatabase::database(conexion, false);
    const QString d = db.driverName();
    // Rows of (index, primary, column), by index name and then the column's place in it.
    QList<QVariantList> filas;
    if (d == kSQLite) {
        QList<QVariantList> lista;
        if (!Lee(db, "SELECT name, origin FROM pragma_index_list(?) ORDER BY name", {tabla}, lista,
                 error))
            return false;
        for (const QVariantList& i : lista) {
            QList<QVariantList> cols;
            if (!Lee(db, "SELECT name FROM pragma_index_info(?) ORDER BY seqno", {i.value(0)}, cols,
                     error))
                return false;
            for (const QVariantList& c : cols)
                filas << QVariantList{i.value(0), i.value(1).toString() == "pk", c.value(0)};
        }
    } else if (d == kPostgres) {
        if (!Lee(db,
                 "SELECT i.relname, x.indisprimary, pg_get_indexdef(x.indexrelid, k.n::int, true) "
                 "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                 "CROSS JOIN LATERAL generate_series(1, x.indnkeyatts) AS k(n) "
                 "WHERE x.indrelid = to_regclass(?) ORDER BY i.relname, k.n",
                 {Cita(tabla)}, filas, error))
            return false;
    } else if (d == kMySQL) {
        if (!Lee(db,
                 "SELECT INDEX_NAME, INDEX_NAME = 'PRIMARY', COLUMN_NAME FROM "
                 "information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND "
                 "TABLE_NAME = ? ORDER BY INDEX_NAME, SEQ_IN_INDEX",
                 {tabla}, filas, error))
            return false;
    } else {
        if (!db.isOpen()) {
            error = ErrorBD::DeConexion(db, db.lastError());
            return false;
        }
        const QSqlIndex p = db.primaryIndex(tabla);
        for (int i = 0; i < p.count(); ++i)
            filas << QVariantList{p.name(), true, p.fieldName(i)};
    }
    for (const QVariantList& f : filas) {
        const QString nombre = f.value(0).toString();
        if (indices.isEmpty() || indices.last().nombre != nombre)
            indices.append({nombre, f.value(1).toBool(), {}});
        indices.last().columnas << f.value(2).toString();
    }
    return true;
}

VersionesBD LeeVersiones(const QString& conexion) {
    VersionesBD v;
    v.biblioteca = QString::fromLatin1(qVersion());
    const QSqlDatabase db = QSqlDatabase::database(conexion, false);
    const QString d = db.driverName();
    if (d.isEmpty())
        return v;
    // The drivers are part of Qt SQL and carry its version.
    v.proveedor = d;
    v.versionDriver = v.biblioteca;
    QString sql;
    if (d == kSQLite)
        sql = "SELECT sqlite_version()";
    else if (d == kPostgres)
        sql = "SELECT current_setting('server_version')";
    else if (d == kMySQL)
        sql = "SELECT VERSION()";
    QList<QVariantList> filas;
    ErrorBD error;
    if (sql.isEmpty() || !Lee(db, sql, {}, filas, error) || filas.isEmpty())
        return v;
    v.versionMotor = filas.first().value(0).toString().trimmed();
    v.motor = ErrorBD::Origen(d);
    if (d == kMySQL && v.versionMotor.contains("MariaDB", Qt::CaseInsensitive))
        v.motor = "MariaDB";
    return v;
}
} // namespace RutinasBaseDatos
