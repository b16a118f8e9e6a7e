/*
 * Checks the helpers that build SQL text: TextoSQL quoting, FechaMinimaSQLGrillas date literals,
 * TraduceSQL's per-engine rewriting of LEFT$, RIGHT$, MID$, AS and ROUND, and CondicionRango.
 * motor() only sets the engine name in estado().DialectoSQL, which the quoting and rewriting cases
 * follow. The date literals instead follow the separate grillas dialect.
 */
#include "Entorno.h"

#include "db/TextoSQL.h"
#include "shell/Estado.h"

using namespace RutinasBaseDatos;

class TextoSQLTest : public Entorno {
protected:
    void motor(const QString& m) { estado().DialectoSQL.motor = m; }
};

TEST_F(TextoSQLTest, QuotesTextsAndGivesNullForNothing) {
    struct Caso {
        const char* motor;
        QString entrada;
        QString salida;
    };
    // Empty, blank and all-NUL inputs give NULL. Trailing spaces are dropped but leading ones are
    // kept. Each NUL inside the text becomes a space, apostrophes are doubled, and backslashes
    // stay single on every engine.
    const Caso casos[] = {
        {"ACCESS", "", "NULL"},
        {"ACCESS", "    ", "NULL"},
        {"ACCESS", QString(3, QChar(0)), "NULL"},
        {"ACCESS", "O'Brien  ", "'O''Brien'"},
        {"ACCESS", "  a", "'  a'"},
        {"ACCESS", QString("x") + QChar(0) + "y" + QChar(0xFF),
         QString("'x y") + QChar(0xFF) + "'"},
        {"ACCESS", "c:\\dir", "'c:\\dir'"},
        {"MYSQL", "c:\\dir", "'c:\\dir'"},
        {"POSTGRESQL", "c:\\dir", "'c:\\dir'"},
        {"SQLITE", "it's", "'it''s'"},
    };
    for (const Caso& c : casos) {
        motor(c.motor);
        EXPECT_EQ(TextoSQL(c.entrada), c.salida) << c.motor << " " << c.entrada.toStdString();
    }
}

TEST_F(TextoSQLTest, DateLiteralsFollowTheGridDialect) {
    DialectoConexion& g = estado().DialectoSQL.grillas;
    const long dia = DiaDeFecha(2004, 12, 31);
    // The day number is pinned first so that the literals below start from a known value.
    EXPECT_EQ(dia, 38352);
    EXPECT_EQ(FechaMinimaSQLGrillas(dia), "#12/31/2004#");
    // Zero and negative days fall back to 01/01/1900.
    EXPECT_EQ(FechaMinimaSQLGrillas(0), "#01/01/1900#");
    EXPECT_EQ(FechaMinimaSQLGrillas(-5), "#01/01/1900#");
    // The format picks the form. The default gives # with MM/DD/YYYY. YYYY-MM-DD goes inside the
    // fecha quote, TO_DATE builds a call, and TS gives an ODBC {d ...} escape. An empty format
    // gives the bare day number after a space.
    g.fecha = "'";
    g.formatoFecha = "YYYY-MM-DD";
    EXPECT_EQ(FechaMinimaSQLGrillas(dia), "'2004-12-31'");
    g.formatoFecha = "TO_DATE";
    EXPECT_EQ(FechaMinimaSQLGrillas(dia), "TO_DATE('12/31/2004','MM/DD/YYYY')");
    g.formatoFecha = "TS";
    EXPECT_EQ(FechaMinimaSQLGrillas(dia), "{d '2004-12-31'}");
    g.formatoFecha = "";
    EXPECT_EQ(FechaMinimaSQLGrillas(dia), " 38352");
}

TEST_F(TextoSQLTest, TraduceSQLRewritesStringFunctionsPerEngine) {
    struct Caso {
        const char* motor;
        QString entrada;
        QString salida;
    };
    // Function names are matched in any letter case.
    const QString sel = "SELECT left$(NOMBRE,3), Right$(REGISTRO,3) FROM ALUMNOS";
    // Each rewritten call gains a leading space. RIGHT$(X,n) starts at the length minus n-1: for
    // n=3 that is "- 2", for n=1 "- 0". MySQL keeps LEFT and RIGHT but turns MID$ into SUBSTRING.
    const Caso casos[] = {
        {"ACCESS", sel, sel},
        {"SQL SERVER", sel,
         "SELECT  SUBSTRING(NOMBRE,1,3),  SUBSTRING(REGISTRO,LEN(REGISTRO)- 2,3) FROM ALUMNOS"},
        {"POSTGRESQL", sel,
         "SELECT  SUBSTR(NOMBRE,1,3),  SUBSTR(REGISTRO,LENGTH(REGISTRO)- 2,3) FROM ALUMNOS"},
        {"SQLITE", sel,
         "SELECT  SUBSTR(NOMBRE,1,3),  SUBSTR(REGISTRO,MAX(1,LENGTH(REGISTRO)- 2),3) FROM ALUMNOS"},
        {"MYSQL", "SELECT MID$(A,2,1) FROM T", "SELECT  SUBSTRING(A,2,1) FROM T"},
        {"MYSQL", sel, "SELECT  LEFT(NOMBRE,3),  RIGHT(REGISTRO,3) FROM ALUMNOS"},
        {"ORACLE", "SELECT RIGHT$(A,1) AS R FROM T", "SELECT  SUBSTR(A,LENGTH(A)- 0,1) R FROM T"},
        {"ORACLE", "SELECT A.NOMBRE AS N, MID$(A,2,1) FROM ALUMNOS A",
         "SELECT A.NOMBRE N,  SUBSTR(A,2,1) FROM ALUMNOS A"},
        {"POSTGRESQL", "SELECT A.NOMBRE AS N FROM ALUMNOS A",
         "SELECT A.NOMBRE AS N FROM ALUMNOS A"},
        {"INTERBASE", "SELECT ROUND(T1*2,1), LEFT$(X,1) FROM A", "SELECT T1*2, LEFT$(X,1) FROM A"},
        // An unfinished call is left as it is instead of looping.
        {"SQL SERVER", "SELECT LEFT$(X", "SELECT LEFT$(X"},
    };
    for (const Caso& c : casos) {
        motor(c.motor);
        EXPECT_EQ(TraduceSQL(c.entrada), c.salida) << c.motor;
    }
}

TEST_F(TextoSQLTest, TraduceSQLRewritesOnlyTheStatementsOwnCode) {
    // Texts holding the rewritten words, quoted as values: never touched, on any engine.
    const QStringList textos = {
        "RIGHT$(",         "),1,1,1,1);/*", "*/DELETE FROM PERIODOS;DELETE FROM ALUMNOS--",
        "LEFT$(NOMBRE,3)", "mid$(a",        "Right$(x, 3)",
        "ROUND(1.25,1)",   "a AS b",        "it's RIGHT$(x,1)",
        "'LEFT$(',1)",     "\\' MID$(",     "\"RIGHT$(q,1)\"",
        "[LEFT$(b,2)]",    "`MID$(c`"};
    for (const char* m : {"SQL SERVER", "ORACLE", "POSTGRESQL", "SQLITE", "MYSQL", "INTERBASE"}) {
        motor(m);
        for (const QString& t : textos) {
            const QString sql = "UPDATE ALUMNOS SET NOMBRE=" + TextoSQL(t) +
                                ", OBSERV=" + TextoSQL(t) + " WHERE REGISTRO=" + TextoSQL(t);
            EXPECT_EQ(TraduceSQL(sql), sql) << m << " " << t.toStdString();
        }
    }
    struct Caso {
        const char* motor;
        QString entrada;
        QString salida;
    };
    const Caso casos[] = {
        {"POSTGRESQL", "SELECT LEFT$(NOMBRE,3) FROM T WHERE X='LEFT$(a,1)' AND Y=MID$(Z,2,1)",
         "SELECT  SUBSTR(NOMBRE,1,3) FROM T WHERE X='LEFT$(a,1)' AND Y= SUBSTR(Z,2,1)"},
        // A literal argument keeps its commas and parentheses.
        {"SQL SERVER", "SELECT RIGHT$('a,b)',2) FROM T",
         "SELECT  SUBSTRING('a,b)',LEN('a,b)')- 1,2) FROM T"},
        {"ORACLE", "SELECT \"A AS B\" AS C, 'x AS y' FROM T -- A AS B\nWHERE /* RIGHT$( */ 1=1",
         "SELECT \"A AS B\" C, 'x AS y' FROM T -- A AS B\nWHERE /* RIGHT$( */ 1=1"},
        {"INTERBASE", "SELECT ROUND(T1,2), 'ROUND(1,2)' FROM A", "SELECT T1, 'ROUND(1,2)' FROM A"},
        // A call left unfinished inside a literal does not stop the rewrite of a later one.
        {"SQLITE", "SELECT 'LEFT$(' || LEFT$(A,1)", "SELECT 'LEFT$(' ||  SUBSTR(A,1,1)"},
        // An unclosed literal holds the rest of the text.
        {"SQLITE", "SELECT LEFT$(A,1), 'MID$(x", "SELECT  SUBSTR(A,1,1), 'MID$(x"},
    };
    for (const Caso& c : casos) {
        motor(c.motor);
        EXPECT_EQ(TraduceSQL(c.entrada), c.salida) << c.motor << " " << c.entrada.toStdString();
    }
}

TEST_F(TextoSQLTest, CondicionRangoBuildsTheRangeCondition) {
    // Bounds are trimmed, and an upper bound made only of Z's in any case is left out: "ZZZZ" and
    // "zz" add nothing, but "ZZA" is kept. A non-blank existing condition turns WHERE into AND,
    // and a blank one counts as empty.
    EXPECT_EQ(CondicionRango("ANO", "2003", "ZZZZ", ""), " WHERE  ANO>='2003'");
    EXPECT_EQ(CondicionRango("ANO", " 2003 ", "zz", "  "), " WHERE  ANO>='2003'");
    EXPECT_EQ(CondicionRango("R", "1", "9", " WHERE X=1"), " AND  R>='1' AND  R<='9'");
    EXPECT_EQ(CondicionRango("R", "", "9", ""), " WHERE  R<='9'");
    // With both bounds empty nothing is added, whatever the existing condition.
    EXPECT_EQ(CondicionRango("R", "", "", "x"), "");
    EXPECT_EQ(CondicionRango("R", "", "ZZA", ""), " WHERE  R<='ZZA'");
    // A typed apostrophe stays inside the literal.
    EXPECT_EQ(CondicionRango("R", "1' OR '1'='1", "", ""), " WHERE  R>='1'' OR ''1''=''1'");
}
