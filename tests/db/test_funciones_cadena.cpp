// The rewritten string functions give the same texts on every engine, on real data: texts
// longer and shorter than the characters asked for.
#include "Entorno.h"
#include "ServidorMariaDB.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "shell/Estado.h"

using namespace RutinasBaseDatos;

// Lets GoogleTest print a failing QString as quoted text instead of raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class FuncionesCadena : public Entorno, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Entorno::SetUp();
        // The parameter picks the engine. SQLITE sets up nothing more, while the other two first
        // require their server, then create a base and write its INI before the database is
        // opened.
        const QString motor = GetParam();
        if (motor == "POSTGRESQL") {
            REQUIERE_POSTGRES();
            pg = std::make_unique<BasePG>();
            pg->escribeIni();
        } else if (motor == "MYSQL") {
            REQUIERE_MARIADB();
            my = std::make_unique<BaseMy>();
            my->escribeIni();
        }
        AbreBaseDatos();
        // Confirms that the opened connection really runs the engine the parameter names.
        ASSERT_EQ(estado().DialectoSQL.motor, motor);
    }
    void TearDown() override {
        // Connections are closed before the server objects they use are destroyed.
        CierraConexiones();
        pg.reset();
        my.reset();
        Entorno::TearDown();
    }
    QString valor(const QString& sql) {
        Recordset rs;
        QString s = sql;
        AbreRecordset(rs, s);
        // A missing row gives a marker text, so it fails differently from a legitimately empty
        // value such as MID$ on 'Z'.
        return rs.eof() ? QString("<sin fila>") : rs.texto(rs.campos().fieldName(0));
    }
    std::unique_ptr<BasePG> pg;
    std::unique_ptr<BaseMy> my;
};
INSTANTIATE_TEST_SUITE_P(Motores, FuncionesCadena,
                         ::testing::Values("SQLITE", "POSTGRESQL", "MYSQL"),
                         [](const auto& i) { return std::string(i.param); });

TEST_P(FuncionesCadena, GiveTheSameTextsWhateverTheLengthOfTheText) {
    for (const char* fila : {"('LARGO','ABCDEFGH')", "('CORTO','ABC')", "('UNO','Z')"})
        ASSERT_TRUE(EjecutaSQL(QString("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ") + fila, "x"));
    // Each expression is checked on a text longer than the characters asked for (8), one shorter
    // (3) and one of a single character. MID$(FUNCION,2,3) on 'Z' starts past the end and must
    // give an empty string.
    const struct {
        const char* expresion;
        const char* largo;
        const char* corto;
        const char* uno;
    } casos[] = {
        {"LEFT$(FUNCION,5)", "ABCDE", "ABC", "Z"}, {"RIGHT$(FUNCION,5)", "DEFGH", "ABC", "Z"},
        {"RIGHT$(FUNCION,3)", "FGH", "ABC", "Z"},  {"RIGHT$(FUNCION,1)", "H", "C", "Z"},
        {"MID$(FUNCION,2,3)", "BCD", "BC", ""},    {"right$(FUNCION, 2)", "GH", "BC", "Z"},
    };
    for (const auto& c : casos) {
        const QString sql = QString("SELECT %1 AS R FROM TABLASC WHERE CLAVE=").arg(c.expresion);
        EXPECT_EQ(valor(sql + "'LARGO'"), c.largo) << c.expresion;
        EXPECT_EQ(valor(sql + "'CORTO'"), c.corto) << c.expresion;
        EXPECT_EQ(valor(sql + "'UNO'"), c.uno) << c.expresion;
    }
    // No dialog may appear on any engine; otherwise the shown texts are printed.
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("\n").toStdString();
}
