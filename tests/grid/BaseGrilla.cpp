/*
 * Sets up a grid test fixture. SetUp installs the grid connectors and, when the test runs on
 * PostgreSQL or MariaDB, creates that base object and writes its ini file before opening the
 * database. It then seeds ALUMNOS with names holding a quote, a percent sign, a backslash and a
 * semicolon, plus a 2023 row, and creates a MOVIMIENTOS table. Finally it shows a grid with its
 * grouping area and filter bar. Tests open a query with abre and read a whole column with columna;
 * numeros adds a thousand-row table. TearDown releases these in the reverse order.
 */
#include "BaseGrilla.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/TextoSQL.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Estado.h"

void BaseGrilla::SetUp() {
    Entorno::SetUp();
    // The grids plugged into the screens, as the start-up composition does.
    RutinasGrilla::InstalaConectores();
    // The ini file is written before the database is opened below.
    if (esPG()) {
        REQUIERE_POSTGRES();
        pg = std::make_unique<BasePG>();
        pg->escribeIni();
    }
    if (esMy()) {
        REQUIERE_MARIADB();
        my = std::make_unique<BaseMy>();
        my->escribeIni();
    }
    RutinasBaseDatos::AbreBaseDatos();
    using RutinasBaseDatos::TextoSQL;
    const struct {
        const char* registro;
        const char* nombre;
        const char* t1;
    } alumnos[] = {
        {"000001", "GARCIA", "8"},   {"000002", "PEREZ", "4"},
        {"000003", "O'BRIEN", "10"}, {"000004", "50% DESCUENTO", "6.5"},
        {"000005", "C:\\TEMP", "2"}, {"000006", "A;B", "7"},
        {"000007", "GARAY", "9"},
    };
    // TextoSQL turns each name into an SQL literal, which is what lets O'BRIEN and the others
    // pass; T1 goes in unquoted as a number.
    for (const auto& a : alumnos)
        ejecuta(QString("INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO, NOMBRE, T1) VALUES "
                        "('2024', 'C', '1', '%1', %2, %3)")
                    .arg(a.registro, TextoSQL(a.nombre), a.t1));
    // Same name as 000001 but another year, so a query limited to one year sees only one GARCIA.
    ejecuta("INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO, NOMBRE, T1) VALUES "
            "('2023', 'C', '1', '000009', 'GARCIA', 5)");
    // The dates include 29 February; ALFA, ALFOMBRA and AL share a prefix.
    ejecuta("CREATE TABLE MOVIMIENTOS (ID INTEGER, FECHA DATE, IMPORTE DOUBLE PRECISION, "
            "DETALLE VARCHAR(20))");
    ejecuta("INSERT INTO MOVIMIENTOS VALUES (1, '2024-01-15', 100.5, 'ALFA')");
    ejecuta("INSERT INTO MOVIMIENTOS VALUES (2, '2024-02-01', 200, 'ALFOMBRA')");
    ejecuta("INSERT INTO MOVIMIENTOS VALUES (3, '2024-02-29', 300, 'BETA')");
    ejecuta("INSERT INTO MOVIMIENTOS VALUES (4, '2024-03-01', 400, 'AL')");
    grilla = std::make_unique<Grilla>();
    grilla->resize(800, 400);
    grilla->muestraAreaAgrupar(true);
    grilla->muestraBarraFiltro(true);
    grilla->show();
}

void BaseGrilla::TearDown() {
    // The menu hooks are cleared, and the grid destroyed, before the connections close; the server
    // objects go last.
    RutinasGrilla::PonMuestraMenu(nullptr);
    RutinasGrilla::RegistraMenuGrilla(nullptr);
    grilla.reset();
    RutinasBaseDatos::CierraConexiones();
    pg.reset();
    my.reset();
    Entorno::TearDown();
}

void BaseGrilla::ejecuta(const QString& sql) {
    ASSERT_TRUE(RutinasBaseDatos::EjecutaSQL(sql, "prueba")) << sql.toStdString();
}

void BaseGrilla::abre(const QString& sentencia, const QString& clausula, const QString& orden) {
    // The query is kept in the member; its third part is left empty.
    consulta = {sentencia, clausula, {}, orden};
    ASSERT_TRUE(RutinasGrilla::AbroGrilla(*grilla, consulta));
}

QStringList BaseGrilla::columna(const QString& campo) {
    // Fetches every row first, so the count covers the whole result and not just the rows loaded
    // so far.
    grilla->traeTodas();
    QStringList v;
    const int c = col(campo);
    for (int f = 0; f < grilla->cantidadAproximada(); ++f)
        v << grilla->textoCelda(f, c);
    return v;
}

void BaseGrilla::numeros() {
    // Fills 0 to 999 in the way each engine allows: generate_series on PostgreSQL, the
    // seq_0_to_999 sequence on MariaDB, a recursive CTE otherwise.
    ejecuta("CREATE TABLE NUMEROS (N INTEGER)");
    if (esPG())
        ejecuta("INSERT INTO NUMEROS SELECT generate_series(0, 999)");
    else if (esMy())
        ejecuta("INSERT INTO NUMEROS SELECT seq FROM seq_0_to_999");
    else
        ejecuta("WITH RECURSIVE S(N) AS (SELECT 0 UNION ALL SELECT N + 1 FROM S WHERE N < 999) "
                "INSERT INTO NUMEROS SELECT N FROM S");
}
