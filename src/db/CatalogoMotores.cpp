// Each engine's own catalog: where it keeps its tables, columns and indices.
#include "db/LecturaCatalogo.h"
#include "db/Motores.h"

namespace RutinasBaseDatos::Motores {
// SQLite: sqlite_master and its pragmas.

bool SQLite::leeTablas(const QSqlDatabase& db, QStringList& tablas, ErrorBD& error) const {
    // Names are appended to whatever 'tablas' already holds. The backslash escape makes the
    // underscore literal, so only names starting with "sqlite_" (SQLite's own tables) are left
    // out, not every name starting with "sqlite" plus any character.
    QList<QVariantList> filas;
    if (!LeeFilasCatalogo(db,
                          "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                          "'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                          {}, filas, error))
        return false;
    for (const QVariantList& f : filas)
        tablas << f.value(0).toString();
    return true;
}

bool SQLite::leeColumnas(const QSqlDatabase& db, const QString& tabla,
                         QList<ColumnaCatalogo>& columnas, ErrorBD& error) const {
    QList<QVariantList> filas;
    // The exact name: SQLite itself would take any case.
    if (!LeeFilasCatalogo(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?",
                          {tabla}, filas, error))
        return false;
    // No row means there is no table of that exact spelling. The call still succeeds and leaves
    // 'columnas' as it came.
    if (filas.isEmpty())
        return true;
    // Each row pairs a column name with its declared type text. Ordering by cid keeps the order of
    // the table's definition.
    if (!LeeFilasCatalogo(db, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {tabla},
                          filas, error))
        return false;
    columnas = ColumnasDeFilas(db.driverName(), filas);
    return true;
}

bool SQLite::leeIndices(const QSqlDatabase& db, const QString& tabla,
                        QList<IndiceCatalogo>& indices, ErrorBD& error) const {
    QList<QVariantList> lista;
    if (!LeeFilasCatalogo(db, "SELECT name, origin FROM pragma_index_list(?) ORDER BY name",
                          {tabla}, lista, error))
        return false;
    QList<QVariantList> filas;
    // Each index is expanded to one row per column: name, primary flag, column. This is the shape
    // IndicesDeFilas takes from every engine. For example, "ix" on (a, b) gives {ix, false, a} and
    // {ix, false, b}. A failed column query abandons the whole call with 'indices' untouched.
    for (const QVariantList& i : lista) {
        QList<QVariantList> cols;
        if (!LeeFilasCatalogo(db, "SELECT name FROM pragma_index_info(?) ORDER BY seqno",
                              {i.value(0)}, cols, error))
            return false;
        for (const QVariantList& c : cols)
            filas << QVariantList{i.value(0), i.value(1).toString() == "pk", c.value(0)};
    }
    indices = IndicesDeFilas(filas);
    return true;
}

QString SQLite::consultaVersion() const {
    return "SELECT sqlite_version()";
}

// The tests are case-sensitive, so only lower-case text matches. Their order settles names that
// match twice: "charint" is TipoInteger because "int" is tested first. Examples: "bigint" gives
// TipoInteger and "varchar(30)" gives TipoVarChar.
int SQLite::tipoPorAfinidad(const QString& nombre) const {
    // SQLite takes any type name; it stores by the name's affinity, which is what it really is.
    if (nombre.contains("int"))
        return TipoInteger;
    if (nombre.contains("char") || nombre.contains("clob") || nombre.contains("text"))
        return TipoVarChar;
    if (nombre.contains("blob"))
        return TipoLongVarBinary;
    // The prefixes "floa" and "doub" also catch longer names such as "double precision".
    if (nombre.contains("real") || nombre.contains("floa") || nombre.contains("doub"))
        return TipoDouble;
    // Anything left, such as "decimal(8,2)" or "date", is numeric.
    return TipoNumeric;
}

// PostgreSQL: pg_catalog, in the schemas of the search path.

bool PostgreSQL::leeTablas(const QSqlDatabase& db, QStringList& tablas, ErrorBD& error) const {
    QList<QVariantList> filas;
    // relkind 'r' is an ordinary table and 'p' a partitioned one, so views and sequences are
    // skipped. current_schemas(false) gives the search path's schemas without the implicit system
    // ones.
    if (!LeeFilasCatalogo(db,
                          "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = "
                          "c.relnamespace WHERE c.relkind IN ('r', 'p') AND n.nspname = ANY "
                          "(current_schemas(false)) ORDER BY c.relname",
                          {}, filas, error))
        return false;
    for (const QVariantList& f : filas)
        tablas << f.value(0).toString();
    return true;
}

bool PostgreSQL::leeColumnas(const QSqlDatabase& db, const QString& tabla,
                             QList<ColumnaCatalogo>& columnas, ErrorBD& error) const {
    QList<QVariantList> filas;
    // to_regclass gives NULL instead of an error for a missing relation. All three queries pass
    // the name through CitaNombre, so each resolves the same relation.
    if (!LeeFilasCatalogo(db, "SELECT to_regclass(?) IS NOT NULL", {CitaNombre(tabla)}, filas,
                          error))
        return false;
    // An absent result row reads as an empty QVariant, which is false, so it is treated as no
    // table.
    if (!filas.value(0).value(0).toBool())
        return true;
    // A table is described from a row of its own.
    if (!LeeFilasCatalogo(db, "SELECT * FROM " + CitaNombre(tabla) + " LIMIT 1", {}, filas, error))
        return false;
    if (filas.isEmpty())
        return true;
    // attnum > 0 drops the system columns, and attisdropped skips columns that were dropped but
    // keep their slot. format_type with the type modifier yields text such as "numeric(8,2)" or
    // "character varying(30)".
    if (!LeeFilasCatalogo(db,
                          "SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM "
                          "pg_attribute a WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND "
                          "NOT a.attisdropped ORDER BY a.attnum",
                          {CitaNombre(tabla)}, filas, error))
        return false;
    columnas = ColumnasDeFilas(db.driverName(), filas);
    return true;
}

bool PostgreSQL::leeIndices(const QSqlDatabase& db, const QString& tabla,
                            QList<IndiceCatalogo>& indices, ErrorBD& error) const {
    QList<QVariantList> filas;
    // generate_series gives one row per key column of each index (indnkeyatts, so INCLUDE columns
    // are left out). pg_get_indexdef with a column number returns just that column's name or
    // expression. Rows come ordered by index name, then position.
    if (!LeeFilasCatalogo(db,
                          "SELECT i.relname, x.indisprimary, pg_get_indexdef(x.indexrelid, "
                          "k.n::int, true) FROM pg_index x JOIN pg_class i ON i.oid = "
                          "x.indexrelid CROSS JOIN LATERAL generate_series(1, x.indnkeyatts) AS "
                          "k(n) WHERE x.indrelid = to_regclass(?) ORDER BY i.relname, k.n",
                          {CitaNombre(tabla)}, filas, error))
        return false;
    indices = IndicesDeFilas(filas);
    return true;
}

QString PostgreSQL::consultaVersion() const {
    return "SELECT current_setting('server_version')";
}

// MySQL and MariaDB: information_schema of the current database.

bool MySQL::leeTablas(const QSqlDatabase& db, QStringList& tablas, ErrorBD& error) const {
    QList<QVariantList> filas;
    // DATABASE() is NULL when no database is selected, and the query then returns no rows. 'BASE
    // TABLE' leaves views out.
    if (!LeeFilasCatalogo(db,
                          "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                          "DATABASE() AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME",
                          {}, filas, error))
        return false;
    for (const QVariantList& f : filas)
        tablas << f.value(0).toString();
    return true;
}

bool MySQL::leeColumnas(const QSqlDatabase& db, const QString& tabla,
                        QList<ColumnaCatalogo>& columnas, ErrorBD& error) const {
    // The catalog compares names as the server's file system does: the exact one is asked.
    QList<QVariantList> filas;
    // No separate existence check is made here: an unknown table simply yields no rows.
    // COLUMN_TYPE carries the full text, such as "int unsigned" or "varchar(30)".
    if (!LeeFilasCatalogo(db,
                          "SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS WHERE "
                          "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? ORDER BY "
                          "ORDINAL_POSITION",
                          {tabla}, filas, error))
        return false;
    columnas = ColumnasDeFilas(db.driverName(), filas);
    return true;
}

bool MySQL::leeIndices(const QSqlDatabase& db, const QString& tabla, QList<IndiceCatalogo>& indices,
                       ErrorBD& error) const {
    QList<QVariantList> filas;
    // The comparison INDEX_NAME = 'PRIMARY' evaluates to 1 or 0 and serves as the primary flag.
    // STATISTICS holds one row per index column, numbered by SEQ_IN_INDEX.
    if (!LeeFilasCatalogo(db,
                          "SELECT INDEX_NAME, INDEX_NAME = 'PRIMARY', COLUMN_NAME FROM "
                          "information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND "
                          "TABLE_NAME = ? ORDER BY INDEX_NAME, SEQ_IN_INDEX",
                          {tabla}, filas, error))
        return false;
    indices = IndicesDeFilas(filas);
    return true;
}

QString MySQL::consultaVersion() const {
    return "SELECT VERSION()";
}

std::optional<ColumnaCatalogo> MySQL::tipoPropio(const QString& nombre) const {
    ColumnaCatalogo c;
    if (nombre == "float") { // MySQL's FLOAT is the four-byte one
        c.tipo = TipoSingle;
        c.longitud = 4;
        return c;
    }
    if (nombre == "real") { // and its REAL means DOUBLE
        c.tipo = TipoDouble;
        c.longitud = 8;
        return c;
    }
    // Any other name, including "float(7,2)" with its arguments, gets no engine-specific answer.
    return std::nullopt;
}

// A version text holding "mariadb" in any case names the server MariaDB. Otherwise 'origen' is
// returned unchanged.
QString MySQL::nombreServidor(const QString& version, const QString& origen) const {
    return version.contains("MariaDB", Qt::CaseInsensitive) ? QStringLiteral("MariaDB") : origen;
}
} // namespace RutinasBaseDatos::Motores
