/*
 * Prepares the console tests' database for each engine parameter. A PostgreSQL or MariaDB run
 * makes its server object and writes that server's ini before the program opens its database,
 * while SQLite opens with no such step. Three students with grade '04' are then inserted. TearDown
 * clears the query mark and closes the connections before the server objects are released.
 */
#include "BaseConsola.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "shell/Estado.h"

#include <QSqlQuery>

void BaseConsola::SetUp() {
    Entorno::SetUp();
    if (esPG()) {
        REQUIERE_POSTGRES();
        pg = std::make_unique<BasePG>();
        pg->escribeIni();
    } else if (esMy()) {
        REQUIERE_MARIADB();
        my = std::make_unique<BaseMy>();
        my->escribeIni();
    }
    // Runs after escribeIni, so the ini for the chosen engine is in place when the database is
    // opened.
    RutinasBaseDatos::AbreBaseDatos();
    for (const char* r : {"000001", "000002", "000003"})
        ejecuta(QString("INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO, NOMBRE, NOTA) VALUES "
                        "('2024', 'C', '1', '%1', 'ALUMNO %1', '04')")
                    .arg(r));
}

void BaseConsola::TearDown() {
    estado().MarcaConsulta.clear();
    // Connections are closed before pg and my are reset, so none is left open on a server object
    // being released.
    RutinasBaseDatos::CierraConexiones();
    pg.reset();
    my.reset();
    Entorno::TearDown();
}

void BaseConsola::ejecuta(const QString& sql) {
    ASSERT_TRUE(RutinasBaseDatos::EjecutaSQL(sql, "prueba")) << sql.toStdString();
}

QStringList BaseConsola::valores(const QString& sql) {
    // With false, database() does not open a closed connection, so a query on a closed connection
    // fails and the EXPECT_TRUE reports it.
    QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal, false));
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    QStringList v;
    while (q.next())
        v << q.value(0).toString();
    return v;
}
