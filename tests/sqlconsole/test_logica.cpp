// The console's rules that need no database: which texts run, how commands are split, the
// statements built from the lists, the type names and the history.
#include "Entorno.h"

#include "db/CatalogoBD.h"
#include "shell/Estado.h"
#include "shell/Registry.h"
#include "sqlconsole/HistorialSQL.h"
#include "sqlconsole/SentenciaSQL.h"
#include "sqlconsole/TiposCampo.h"

using namespace RutinasConsulta;

// Makes GoogleTest show a QString in a failed expectation as its text between quotes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// A SELECT passes whatever its case and leading blanks; any other text runs only behind the "@@"
// marker, and a marker split by a space is no marker.
TEST(ConsolaLogica, OnlySelectOrMarkedCommandsRun) {
    const struct {
        const char* texto;
        ClaseSentencia clase;
    } casos[] = {
        {"select * from alumnos", ClaseSentencia::Consulta},
        {"  \r\nSeLeCt 1", ClaseSentencia::Consulta},
        {"@@UPDATE ALUMNOS SET NOTA = '07'", ClaseSentencia::Comandos},
        {"UPDATE ALUMNOS SET NOTA = '07'", ClaseSentencia::Rechazada},
        {"@ @DELETE FROM ALUMNOS", ClaseSentencia::Rechazada},
        {"", ClaseSentencia::Rechazada},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Clasifica(c.texto), c.clase) << c.texto;
}

// Cuts fall at semicolons outside quoted literals (a doubled quote stays inside) and outside a
// "--" comment, which ends at the line break; parts are trimmed, a repeated marker is dropped and
// so are blank parts.
TEST(ConsolaLogica, CommandsSplitAtSemicolonsOutsideLiterals) {
    const struct {
        const char* texto;
        QStringList partes;
    } casos[] = {
        {"@@UPDATE A SET X = 1;\r\n@@UPDATE B SET Y = 2",
         {"UPDATE A SET X = 1", "UPDATE B SET Y = 2"}},
        {"@@\r\nDELETE FROM A;  ;\r\n; ", {"DELETE FROM A"}},
        {"@@UPDATE A SET N = 'a;b'; UPDATE B SET \"x;y\" = 1",
         {"UPDATE A SET N = 'a;b'", "UPDATE B SET \"x;y\" = 1"}},
        {"@@UPDATE A SET N = 'O''Brien; hijo'", {"UPDATE A SET N = 'O''Brien; hijo'"}},
        {"@@UPDATE A SET N = 1 -- uno; dos\n;@@DELETE FROM B",
         {"UPDATE A SET N = 1 -- uno; dos", "DELETE FROM B"}},
        {"@@;;", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PartesComandos(c.texto), c.partes) << c.texto;
}

// "O" and "C" ignore the column list; "B" qualifies each listed column with the table, joined by
// commas with no space; any other letter gives an empty text.
TEST(ConsolaLogica, StatementsBuiltFromTheLists) {
    EXPECT_EQ(ArmarSQL("O", "ALUMNOS", {}), "SELECT ALUMNOS.* FROM ALUMNOS");
    EXPECT_EQ(ArmarSQL("C", "ALUMNOS", {"NOTA"}), "SELECT COUNT(*) AS CANTIDAD FROM ALUMNOS");
    EXPECT_EQ(ArmarSQL("B", "ALUMNOS", {"NOMBRE", "ANO"}),
              "SELECT ALUMNOS.NOMBRE,ALUMNOS.ANO FROM ALUMNOS");
    // An empty "B" list is not caught and leaves two spaces.
    EXPECT_EQ(ArmarSQL("B", "ALUMNOS", {}), "SELECT  FROM ALUMNOS");
    EXPECT_EQ(ArmarSQL("X", "ALUMNOS", {"NOTA"}), "");
}

// The length is the number in parentheses for character types, the precision for numeric, and a
// fixed size otherwise; MySQL's "unsigned" picks the unsigned integer even before "zerofill", and
// arrays, enums or an empty type give Indefinido with 0.
TEST(ConsolaLogica, EngineColumnTypesReadAsTheFieldListNamesThem) {
    const struct {
        const char* driver;
        const char* tipo;
        const char* texto;
        int longitud;
    } casos[] = {
        {"QSQLITE", "VARCHAR(30)", "Alfanumerico", 30},
        {"QSQLITE", "DOUBLE PRECISION", "Doble precisión", 8},
        {"QSQLITE", "SMALLINT", "Entero", 2},
        {"QSQLITE", "NVARCHAR2(5)", "Alfanumerico", 5}, // by SQLite's affinity
        {"QSQLITE", "", "Indefinido", 0},
        {"QPSQL", "character varying(4)", "Alfanumerico", 4},
        {"QPSQL", "character(1)", "Alfanumerico", 1},
        {"QPSQL", "numeric(8,2)", "Numerico", 8},
        {"QPSQL", "timestamp without time zone", "Fecha/Hora", 0},
        {"QPSQL", "bytea", "Binario longitud variable", 0},
        {"QPSQL", "boolean", "Boolean", 2},
        {"QPSQL", "uuid", "Identificador global", 16},
        {"QPSQL", "money", "Currency", 8},
        {"QPSQL", "real", "Simple precisión", 4},
        {"QPSQL", "integer[]", "Indefinido", 0},
        {"QMYSQL", "int(10) unsigned", "Entero sin signo", 4},
        {"QMYSQL", "bigint(20) unsigned zerofill", "Entero sin signo", 8},
        {"QMYSQL", "float", "Simple precisión", 4},
        {"QMYSQL", "datetime", "Fecha/Hora", 0},
        {"QMYSQL", "binary(16)", "Binario longitud fija", 16},
        {"QMYSQL", "enum('a','b')", "Indefinido", 0},
    };
    for (const auto& c : casos) {
        const auto col = RutinasBaseDatos::TipoDeColumna(c.driver, c.tipo);
        EXPECT_EQ(TextoTipo(col.tipo), QString::fromUtf8(c.texto)) << c.driver << " " << c.tipo;
        EXPECT_EQ(col.longitud, c.longitud) << c.driver << " " << c.tipo;
    }
    // A code TextoTipo does not know reads Indefinido.
    EXPECT_EQ(TextoTipo(12), QString::fromUtf8("Variant de automatización"));
    EXPECT_EQ(TextoTipo(132), "Definido por el usuario");
    EXPECT_EQ(TextoTipo(8), "Puntero a un BSTR");
    EXPECT_EQ(TextoTipo(999), "Indefinido");
}

class Historial : public Entorno {};

TEST_F(Historial, KeepsTwentyDistinctStatementsNewestFirstWhenFull) {
    HistorialSQL h;
    EXPECT_FALSE(h.Guarda("   \r\n"));
    // Kept trimmed, in row 0, the first empty row.
    EXPECT_TRUE(h.Guarda("  SELECT 1  "));
    EXPECT_EQ(h.sentencia(0), "SELECT 1");
    EXPECT_FALSE(h.Guarda("select 1")); // the same, case aside
    h.Guarda("SELECT 2");
    // Emptying row 0 leaves SELECT 2 in row 1, and the next statement goes to row 0.
    h.Elimina(0);
    h.Guarda("SELECT 3"); // the first empty row
    EXPECT_EQ(h.sentencia(0), "SELECT 3");
    EXPECT_EQ(h.sentencia(1), "SELECT 2");
    // Rows 0 and 1 are taken, so these eighteen fill rows 2 to 19.
    for (int i = 4; i <= 21; ++i)
        h.Guarda(QString("SELECT %1").arg(i));
    EXPECT_EQ(h.sentencia(19), "SELECT 21");
    // A twenty-first statement moves every row down and takes the first; the last is lost.
    EXPECT_TRUE(h.Guarda("SELECT 22"));
    EXPECT_EQ(h.sentencia(0), "SELECT 22");
    EXPECT_EQ(h.sentencia(1), "SELECT 3");
    EXPECT_EQ(h.sentencia(19), "SELECT 20");
    // arreglo gives the row numbers, 1 to 20, then the statements in row order.
    const auto a = h.arreglo();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].first(), "1");
    EXPECT_EQ(a[0].last(), "20");
    EXPECT_EQ(a[1].first(), "SELECT 22");
}

TEST_F(Historial, CommandsNeverReachTheStore) {
    // The user is trimmed and only its first letter kept in upper case: "SUPER   " becomes
    // "Super".
    estado().UsuarioActual = "SUPER   ";
    EXPECT_EQ(HistorialSQL::Seccion(), "Consultas Sql\\Super");
    // A stale key the next Graba must not leave behind.
    Registry::GrabaRegistro(HistorialSQL::Seccion(), "7Sentencia", "SELECT VIEJA");
    HistorialSQL h;
    h.Guarda("SELECT * FROM ALUMNOS");
    // The command still takes row 1 in memory, so PERIODOS lands in row 2, written as "3Sentencia"
    // since keys count from 1.
    h.Guarda("@@DELETE FROM ALUMNOS");
    h.Guarda("SELECT * FROM PERIODOS");
    // Graba writes a command's row as empty and keeps its argument as the last statement only when
    // it is no command.
    h.Graba("@@DELETE FROM PERIODOS");
    EXPECT_EQ(Registry::LeeRegistro(HistorialSQL::Seccion(), "1Sentencia"),
              "SELECT * FROM ALUMNOS");
    EXPECT_EQ(Registry::LeeRegistro(HistorialSQL::Seccion(), "2Sentencia"), "");
    EXPECT_EQ(Registry::LeeRegistro(HistorialSQL::Seccion(), "3Sentencia"),
              "SELECT * FROM PERIODOS");
    EXPECT_EQ(Registry::LeeRegistro(HistorialSQL::Seccion(), "7Sentencia"), ""); // section anew
    EXPECT_EQ(HistorialSQL::Ultima(), "");

    h.Graba("  select 1  ");
    EXPECT_EQ(HistorialSQL::Ultima(), "select 1");
    HistorialSQL leido;
    // Reading back brings the command's row back empty.
    leido.Carga();
    EXPECT_EQ(leido.sentencia(0), "SELECT * FROM ALUMNOS");
    EXPECT_EQ(leido.sentencia(1), "");
    EXPECT_EQ(leido.sentencia(2), "SELECT * FROM PERIODOS");

    // With no user the section has no user part.
    estado().UsuarioActual.clear();
    EXPECT_EQ(HistorialSQL::Seccion(), "Consultas Sql");
}
