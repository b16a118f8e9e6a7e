// Texts that hold the engine's own words (the string functions the program rewrites, quotes,
// comment marks, backslashes) are stored exactly as they came, and never become SQL.
#include "BaseCursos.h"

#include "db/TextoSQL.h"

using namespace RutinasArchivos;
using RutinasCursos::RegAlumno;

// Each test runs twice through the Motores instantiation below: parameter false runs it on SQLite
// and true on PostgreSQL.
class TextosSQL : public BaseCursos, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        BaseCursos::SetUp();
        // On the PostgreSQL run the server requirement is checked before abre opens the database
        // for that engine.
        if (GetParam())
            REQUIERE_POSTGRES();
        abre(GetParam());
        // Every test starts with period 2024-C-1 stored, the period the imported lines and the
        // students below belong to.
        periodo("2024", "C", "1");
    }
};

TEST_P(TextosSQL, UnArchivoDePeriodoHostilNoBorraNadaYGuardaLoQueTrae) {
    // %1 takes the registration. The quoted fields carry a string-function name, a closing
    // parenthesis with a comment opener, and a comment closer followed by DELETE statements, so
    // text pasted raw into a statement would change what it does.
    const QByteArray linea = "\"2024\",\"C\",\"1\",\"%1\",\"RIGHT$(\","
                             "\"),1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1);/*\","
                             "\"*/DELETE FROM PERIODOS;DELETE FROM ALUMNOS--\",\"N\",\"\",\"\","
                             "\"\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
    // The two copies of the line differ only in the registration, 101 and 102, which gives the two
    // students the count below expects.
    escribe("P2024C1.TXT", QString::fromLatin1(linea).arg("101").toLatin1() +
                               QString::fromLatin1(linea).arg("102").toLatin1());
    ui.archivos = {ruta("P2024C1.TXT")};
    EXPECT_EQ(Importar({"2024", "C", "1"}, "Periodos"), 2);
    EXPECT_EQ(ui.textos(), QStringList{"Se Importaron 2 Alumnos."});
    // One period row still there shows neither DELETE ran.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PERIODOS"), "1");
    const QStringList alumnos = filas("ALUMNOS");
    ASSERT_EQ(alumnos.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Registrations are stored padded to six digits, so 101 is looked up as 000101.
        const QString r = i == 0 ? "000101" : "000102";
        EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '" + r + "'"), "RIGHT$(");
        EXPECT_EQ(valor("SELECT OBSERV FROM ALUMNOS WHERE REGISTRO = '" + r + "'"),
                  "),1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1);/*");
        EXPECT_EQ(valor("SELECT EMAIL FROM ALUMNOS WHERE REGISTRO = '" + r + "'"),
                  "*/DELETE FROM PERIODOS;DELETE FROM ALUMNOS--");
    }
}

TEST_P(TextosSQL, CadaTextoConPalabrasDelMotorSeGuardaYSeEncuentraTalCual) {
    const QStringList textos = {
        "LEFT$(NOMBRE,3)", "mid$(",         "Right$(x, 3)",  "RIGHT$(",
        "ROUND(1.25,1)",   "a AS b",        " AS x",         "it's LEFT$(",
        "'RIGHT$(',1)",    "-- LEFT$(a,1)", "/* MID$( */",   "\"RIGHT$(q,1)\"",
        "[LEFT$(b,2)]",    "`MID$(c`",      "E'\\' RIGHT$(", "termina en \\",
        "\\'; --",         "ÿ al final ÿ",
    };
    int i = 0;
    for (const QString& t : textos) {
        // Registrations 000001, 000002 and so on follow the list order, so the second loop
        // rebuilds each key from its index plus one.
        RegAlumno a = Alumno(QString::number(++i).rightJustified(6, '0'), t);
        a.observ = t;
        a.email = t;
        alumno(a);
    }
    for (i = 0; i < textos.size(); ++i) {
        const QString& t = textos[i];
        const QString r = QString::number(i + 1).rightJustified(6, '0');
        EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '" + r + "'"), t);
        EXPECT_EQ(valor("SELECT OBSERV FROM ALUMNOS WHERE REGISTRO = '" + r + "'"), t);
        // Found again through the program's own reading, with the text in the condition.
        Recordset rs;
        // TextoSQL turns the text into a literal for the condition; exactly one row back shows
        // that quotes and backslashes are read back exactly as stored.
        QString sql =
            "SELECT REGISTRO, EMAIL FROM ALUMNOS WHERE NOMBRE = " + RutinasBaseDatos::TextoSQL(t) +
            " AND EMAIL = " + RutinasBaseDatos::TextoSQL(t);
        ASSERT_EQ(RutinasBaseDatos::AbreRecordset(rs, sql), 1) << t.toStdString();
        EXPECT_EQ(rs.texto("REGISTRO"), r);
        EXPECT_EQ(rs.texto("EMAIL"), t);
    }
    // An empty message list shows no save or read failed along the way.
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, TextosSQL, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "PostgreSQL" : "SQLite"; });
