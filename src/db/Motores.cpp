// How an INI file's provider and engine name select an engine (the engines: Motores.h).
#include "db/Motores.h"

#include "db/Conexion.h"

namespace RutinasBaseDatos {
namespace {
using namespace Motores;

struct Juego {
    SQLite sqlite;
    PostgreSQL postgres;
    MySQL mysql;
    SQLServer sqlServer;
    Oracle oracle;
    InterBase interbase;
    Access access;
    Generico generico;
};

const Juego& Instancias() {
    static const Juego t;
    return t;
}

const Motor& DeNombre(const QString& nombre) {
    const Juego& t = Instancias();
    for (const Motor* m : std::initializer_list<const Motor*>{
             &t.sqlite, &t.postgres, &t.mysql, &t.sqlServer, &t.oracle, &t.interbase, &t.access})
        if (m->nombre() == nombre)
            return *m;
    return t.generico;
}
} // namespace

const Motor& Motor::De(const QString& driver, const QString& nombre) {
    // A driver names its engine outright (asked for every statement: no search by name).
    if (driver == QLatin1String("QSQLITE"))
        return Instancias().sqlite;
    if (driver == QLatin1String("QPSQL"))
        return Instancias().postgres;
    if (driver == QLatin1String("QMYSQL") || driver == QLatin1String("QMARIADB"))
        return Instancias().mysql;
    if (driver == QLatin1String("QIBASE"))
        return Instancias().interbase;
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
