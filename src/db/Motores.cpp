// How an INI file's provider and engine name select an engine (the engines: Motores.h).
#include "db/Motores.h"

#include "db/Conexion.h"

namespace RutinasBaseDatos {
namespace {
using namespace Motores;

const Motor& DeNombre(const QString& nombre) {
    static const SQLite sqlite;
    static const PostgreSQL postgres;
    static const MySQL mysql;
    static const SQLServer sqlServer;
    static const Oracle oracle;
    static const InterBase interbase;
    static const Access access;
    static const Generico generico;
    for (const Motor* m : std::initializer_list<const Motor*>{
             &sqlite, &postgres, &mysql, &sqlServer, &oracle, &interbase, &access})
        if (m->nombre() == nombre)
            return *m;
    return generico;
}
} // namespace

const Motor& Motor::De(const QString& driver, const QString& nombre) {
    if (driver == "QSQLITE")
        return DeNombre("SQLITE");
    if (driver == "QPSQL")
        return DeNombre("POSTGRESQL");
    if (driver == "QMYSQL" || driver == "QMARIADB")
        return DeNombre("MYSQL");
    if (driver == "QIBASE")
        return DeNombre("INTERBASE");
    return DeNombre(nombre.trimmed().toUpper());
}

QString Motor::NombrePorDefecto(const QString& proveedor, const QString& cadena) {
    // Nothing said: the embedded database; a provider or connection string without an engine
    // name speaks the dialect of database files.
    return proveedor.isEmpty() && cadena.isEmpty() ? "SQLITE" : "ACCESS";
}

QString DriverDe(const QString& proveedor, const QString& motor, const QString& cadena) {
    const QString p = proveedor.trimmed().toUpper();
    const QString c = cadena.toUpper();
    if (p.contains("JET.OLEDB") || (p.isEmpty() && motor == "ACCESS"))
        return {};
    if (p.contains("SQLITE") ||
        (p.isEmpty() && (motor.isEmpty() || motor == "SQLITE") && !c.contains("DSN")))
        return "QSQLITE";
    if (p.contains("POSTGRE") || p.contains("PGNP") || p == "QPSQL")
        return "QPSQL";
    if (p.contains("MYSQL") || p.contains("MARIADB") || p == "QMYSQL")
        return "QMYSQL";
    if (p.contains("IBOLEDB") || p.contains("FIREBIRD") || p.contains("INTERBASE") || p == "QIBASE")
        return "QIBASE";
    if (!p.isEmpty() || c.contains("DSN"))
        return "QODBC"; // SQL Server, Oracle and ODBC data sources
    if (motor == "POSTGRESQL")
        return "QPSQL";
    if (motor == "MYSQL")
        return "QMYSQL";
    if (motor == "INTERBASE")
        return "QIBASE";
    return "QODBC";
}
} // namespace RutinasBaseDatos
