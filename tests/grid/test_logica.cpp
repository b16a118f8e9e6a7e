// The grid commands' texts: statement, filter, order, unbound rows, layout values and formats.
#include "Entorno.h"

#include "grid/CondicionFiltro.h"
#include "grid/ConsultaGrilla.h"
#include "grid/CriterioBusqueda.h"
#include "grid/DisenoGrilla.h"
#include "grid/GrabaCelda.h"
#include "grid/LeoFilas.h"
#include "grid/OrdenGrilla.h"
#include "shell/Estado.h"
#include "shell/Registry.h"

#include <QSettings>

// Lets gtest print QString values in failure messages as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace RutinasGrilla;

TEST(ConsultaGrilla, LaClausulaYElFiltroDejanUnSoloWhere) {
    ConsultaGrilla c{"SELECT * FROM ALUMNOS", "WHERE ANO='2024'", " WHERE NOTA = '08' ",
                     "ORDER BY REGISTRO"};
    // The filter's own WHERE turns into AND because the clause already has one. Blanks from both
    // pieces are kept, hence the double spaces.
    EXPECT_EQ(ComponeSentencia(c),
              "SELECT * FROM ALUMNOS WHERE ANO='2024'  AND   NOTA = '08'  ORDER BY REGISTRO");
    c.Clausula.clear();
    // With no clause, the filter keeps its WHERE, and the empty clause still leaves its separating
    // blanks.
    EXPECT_EQ(ComponeSentencia(c), "SELECT * FROM ALUMNOS   WHERE NOTA = '08'  ORDER BY REGISTRO");

    // A WHERE typed inside a filter value stays as typed.
    c = {"SELECT * FROM ALUMNOS", "WHERE ANO='2024'", " AND NOMBRE = 'WHERE X' ", ""};
    EXPECT_EQ(ComponeSentencia(c),
              "SELECT * FROM ALUMNOS WHERE ANO='2024'  AND NOMBRE = 'WHERE X'  ");
}

// The statement a cell write reports when the database refuses it: the values written in.
TEST(SentenciaCelda, EscribeElValorYLaClaveConUnNuloComoIsNull) {
    // Resets shared state so that the SQL dialect set next is the only one in force.
    ReiniciaEstado();
    estado().DialectoSQL.motor = "SQLITE";
    // Text values are quoted with inner quotes doubled ('O''NEIL') and numbers go in bare. A null
    // key value becomes IS NULL rather than = NULL.
    EXPECT_EQ(SentenciaCelda("ALUMNOS", "T1", 7.5,
                             {{"ANO", "2024"}, {"NRO", QVariant()}, {"REGISTRO", "O'NEIL"}}),
              "UPDATE ALUMNOS SET T1 = 7.5 WHERE ANO = '2024' AND NRO IS NULL AND "
              "REGISTRO = 'O''NEIL'");
    // A null new value is written as NULL, and an integer key stays unquoted.
    EXPECT_EQ(SentenciaCelda("ALUMNOS", "NOTA", QVariant(), {{"REGISTRO", 12}}),
              "UPDATE ALUMNOS SET NOTA = NULL WHERE REGISTRO = 12");
    // Without a key no row can be told: nothing to run.
    EXPECT_EQ(SentenciaCelda("ALUMNOS", "T1", 7.5, {}), "");
}

TEST(ArmaFiltro, RangosValoresYTiposConSusLiterales) {
    ReiniciaEstado();
    estado().DialectoSQL.motor = "SQLITE";
    estado().DialectoSQL.grillas.fecha = "'";
    estado().DialectoSQL.grillas.formatoFecha = "YYYY-MM-DD";
    estado().regional.decimal = ",";
    estado().regional.miles = ".";
    // Each condition pairs a qualified field, its type and the typed value. "a | b" is a range,
    // and an empty value adds nothing.
    const QList<CondicionColumna> conds = {
        {"ALUMNOS.T1", TipoCampo::Numero, "10 | 20,5"},
        {"ALUMNOS.NOMBRE", TipoCampo::Texto, "O'Brien"},
        {"ALUMNOS.OBSERV", TipoCampo::Texto, ""},
        {"X.ALTA", TipoCampo::Fecha, "01/02/2024 | 29/02/2024"},
        {"X.BAJA", TipoCampo::Fecha, "31/02/2024"}, // no such day: left out
    };
    // The range becomes >= and <=, with the decimal comma read as a point (20,5 becomes 20.5).
    // Dates typed day first come out as YYYY-MM-DD inside the dialect's quote.
    const FiltroArmado f = ArmaFiltro(conds, "");
    EXPECT_EQ(f.filtro, " WHERE (ALUMNOS.T1>=10 AND ALUMNOS.T1<=20.5)  AND ALUMNOS.NOMBRE = "
                        "'O''Brien'  AND (X.ALTA>='2024-02-01' AND X.ALTA<='2024-02-29') ");
    // The in-memory form is the same text without the leading " WHERE ".
    EXPECT_EQ(f.enMemoria, "(ALUMNOS.T1>=10 AND ALUMNOS.T1<=20.5)  AND ALUMNOS.NOMBRE = "
                           "'O''Brien'  AND (X.ALTA>='2024-02-01' AND X.ALTA<='2024-02-29') ");
    // When the clause already has a WHERE, the filter starts with AND instead.
    EXPECT_EQ(ArmaFiltro({conds[1]}, "WHERE ANO='2024'").filtro,
              " AND ALUMNOS.NOMBRE = 'O''Brien' ");
    EXPECT_TRUE(ArmaFiltro({}, "").filtro.isEmpty());
}

TEST(ArmaFiltro, LosValoresTipeadosNoCambianLaSentencia) {
    ReiniciaEstado();
    const struct {
        const char* motor;
        const char* valor;
        const char* literal;
    } casos[] = {
        {"SQLITE", "a'; DROP TABLE ALUMNOS; --", "'a''; DROP TABLE ALUMNOS; --'"},
        {"POSTGRESQL", "50% \\ x", "'50% \\ x'"},
        // MySQL sessions read a backslash as an ordinary character (NO_BACKSLASH_ESCAPES).
        {"MYSQL", "c:\\d'", "'c:\\d'''"},
        {"SQLITE", "   ", "''"},
    };
    // For each engine only the quote is doubled. A backslash or % stays as typed, and a value of
    // blanks becomes ''.
    for (const auto& c : casos) {
        estado().DialectoSQL.motor = c.motor;
        EXPECT_EQ(LiteralFiltro(c.valor, TipoCampo::Texto), c.literal) << c.valor;
    }
    // Numbers are read, never copied: text that is not a number compares with NULL, which no
    // row equals, and not with 0.
    EXPECT_EQ(LiteralFiltro("7 OR 1=1", TipoCampo::Numero), "NULL");
    EXPECT_EQ(LiteralFiltro("50%", TipoCampo::Numero), "NULL");
    // Negative zero is written as plain 0, and the decimal comma becomes a point.
    EXPECT_EQ(LiteralFiltro("-0,0", TipoCampo::Numero), "0");
    EXPECT_EQ(LiteralFiltro("7,5", TipoCampo::Numero), "7.5");
}

TEST(CriterioBusqueda, ComparaElCampoEnteroElPrincipioOCualquierParte) {
    ReiniciaEstado();
    const struct {
        int compara;
        const char* valor;
        const char* campo;
        bool coincide;
    } casos[] = {
        {TodoElCampo, "garcia", "GARCIA  ", true},   {TodoElCampo, "GAR", "GARCIA", false},
        {PrimerasPosiciones, "GAR", "Garcia", true}, {PrimerasPosiciones, "ARC", "GARCIA", false},
        {CualquierParte, "ARC", "GARCIA", true},     {CualquierParte, "o'b", "O'BRIEN", true},
        {PrimerasPosiciones, "50%", "500", false},   {PrimerasPosiciones, "50%", "50% menos", true},
        {CualquierParte, "_", "AB", false},
    };
    // Text matching ignores case and trailing blanks. % and _ in the typed value are plain
    // characters, not wildcards.
    for (const auto& c : casos) {
        const CriterioBusqueda k = ArmaCriterio("NOMBRE", TipoCampo::Texto, c.compara, c.valor);
        EXPECT_EQ(Coincide(k, QString(c.campo)), c.coincide) << c.valor << " / " << c.campo;
    }
    // texto() renders the same comparison as LIKE. The compare mode decides where % goes, and
    // quotes are doubled.
    EXPECT_EQ(ArmaCriterio("NOMBRE", TipoCampo::Texto, PrimerasPosiciones, "GAR").texto(),
              "NOMBRE LIKE 'GAR%'");
    EXPECT_EQ(ArmaCriterio("NOMBRE", TipoCampo::Texto, CualquierParte, "O'B").texto(),
              "NOMBRE LIKE '%O''B%'");
    // Numbers and dates always compare the whole field.
    estado().regional.decimal = ",";
    // CualquierParte is ignored for a number: "7,5" is read as 7.5 and compared whole, so 75 does
    // not match.
    const CriterioBusqueda n = ArmaCriterio("T1", TipoCampo::Numero, CualquierParte, "7,5");
    EXPECT_EQ(n.texto(), "T1 = 7.5");
    EXPECT_TRUE(Coincide(n, 7.5));
    EXPECT_FALSE(Coincide(n, 75));
    // An empty number value matches zero.
    EXPECT_TRUE(Coincide(ArmaCriterio("T1", TipoCampo::Numero, 0, ""), 0));
    // What is not a number finds nothing, not the zeros it would read as.
    const struct {
        const char* valor;
        bool coincideConCero;
    } ceros[] = {{"0", true},     {"-0,00", true}, {"$ 0", true}, {"abc", false},
                 {"0,5x", false}, {"-", false},    {"0x", false}};
    // Zero in any written form, even with a currency sign, matches 0.0. Text with a stray
    // character or no digit matches nothing.
    for (const auto& c : ceros)
        EXPECT_EQ(Coincide(ArmaCriterio("T1", TipoCampo::Numero, 0, c.valor), 0.0),
                  c.coincideConCero)
            << c.valor;
    // A date criterion takes its value from the QDate argument. It matches the ISO text or the
    // date itself, never a null.
    const CriterioBusqueda f = ArmaCriterio("ALTA", TipoCampo::Fecha, 0, "", QDate(2024, 3, 1));
    EXPECT_TRUE(Coincide(f, QString("2024-03-01")));
    EXPECT_TRUE(Coincide(f, QDate(2024, 3, 1)));
    EXPECT_FALSE(Coincide(f, QVariant()));
}

TEST(Orden, DialogoYAreaDeAgrupamiento) {
    // Each pair is a field and whether it sorts descending. An empty list gives no ORDER BY at
    // all.
    EXPECT_EQ(OrdenDeLista({{"ALUMNOS.NOMBRE", false}, {"ALUMNOS.T1", true}}),
              "ORDER BY ALUMNOS.NOMBRE ASC,ALUMNOS.T1 DESC");
    EXPECT_EQ(OrdenDeLista({}), "");
    const struct {
        const char* anterior;
        QStringList campos;
        bool desc;
        const char* nuevo;
    } casos[] = {
        {"", {"A.X", "A.Y"}, false, " ORDER BY A.X, A.Y"},
        {"ORDER BY A.Z", {"A.X"}, true, " ORDER BY A.X DESC"},
        {"GROUP BY A.X ORDER BY A.X", {"A.Y"}, false, "GROUP BY A.X ORDER BY A.Y"},
        {"GROUP BY A.X ORDER BY A.X", {}, false, "GROUP BY A.X"},
        {"GROUP BY A.X", {"A.X"}, false, "GROUP BY A.X ORDER BY A.X"},
        {" ORDER BY A.X", {}, false, ""},
    };
    // An existing ORDER BY is replaced and a GROUP BY is kept. With no fields only the GROUP BY is
    // left, and a leading blank appears only when the result starts with ORDER BY.
    for (const auto& c : casos)
        EXPECT_EQ(OrdenDeAgrupadas(c.anterior, c.campos, c.desc), c.nuevo) << c.anterior;
}

TEST(LeoFilas, AdelanteAtrasYDesdeUnaMarca) {
    // The outer list has one entry per column and the inner lists hold the rows, so there are
    // three rows, marked "0" to "2".
    const QVector<QStringList> arreglo = {{"a0", "a1", "a2"}, {"b0", "b1", "b2"}};
    const auto marcas = [](const QVector<FilaLeida>& f) {
        QStringList m;
        for (const auto& x : f)
            m << x.marca;
        return m;
    };
    // The arguments are the array, a row limit, the starting mark and whether to read backward.
    EXPECT_EQ(marcas(LeoFilas(arreglo, 10, "", false)), QStringList({"0", "1", "2"}));
    EXPECT_EQ(marcas(LeoFilas(arreglo, 10, "", true)), QStringList({"2", "1", "0"}));
    // The mark is trimmed and reading starts at the row after it, so from "0" forward with a limit
    // of 1 gives only "1".
    EXPECT_EQ(marcas(LeoFilas(arreglo, 1, " 0 ", false)), QStringList({"1"}));
    EXPECT_EQ(marcas(LeoFilas(arreglo, 5, "1", true)), QStringList({"0"}));
    // Nothing lies after the last row, so reading forward from "2" returns nothing.
    EXPECT_TRUE(LeoFilas(arreglo, 5, "2", false).isEmpty());
    // Each row's cells gather that row's entry from every column.
    EXPECT_EQ(LeoFilas(arreglo, 1, "0", false).first().celdas, QStringList({"a1", "b1"}));
}

class Diseno : public Entorno {};

TEST_F(Diseno, GrabaCadaValorConSuFormatoYBorraLoAnterior) {
    estado().UsuarioActual = "PEREZ   ";
    Registry::GrabaRegistro("Alumnos\\Perez", "Invisible", "001");
    DisenoGrilla d;
    // Each entry holds position, width, caption alignment, item alignment and visible, matching
    // the expected strings field by field.
    d.columnas = {{1, 1500, 0, 1, true}, {0, 12000, 2, 2, true}, {2, 800, 1, 0, true}};
    d.color = 16777215;
    d.headFont = "Liberation Sans";
    d.headBold = true;
    d.headLines = 2;
    d.rowsFont = "Liberation Mono";
    d.rowsBold = false;
    d.dividerStyle = 3;
    d.selectedBackColor = 8421504;
    d.alternarEstilos = true;
    // The section is trimmed and capitalised, and the user's trimmed, capitalised name is
    // appended: " alumnos " for PEREZ gives "Alumnos\Perez".
    GrabaDiseno(" alumnos ", d);
    QSettings s(Registry::ArchivoRegistro(), QSettings::IniFormat);
    s.beginGroup("Alumnos/Perez");
    // There are thirteen keys because the earlier Invisible is removed, every column being
    // visible.
    EXPECT_EQ(s.childKeys().size(), 13) << s.childKeys().join(",").toStdString();
    // 12000 does not fit in four digits and is stored as 9999. Orden holds the positions 1, 0 and
    // 2 as three-digit groups.
    const std::pair<const char*, const char*> esperados[] = {
        {"Orden", "001000002"},    {"Ancho", "150099990800"}, {"AlineaTitulo", "021"},
        {"AlineaItem", "120"},     {"Color", "16777215"},     {"HeadFont", "Liberation Sans"},
        {"HeadBold", "-1"},        {"HeadLines", "2"},        {"RowsFont", "Liberation Mono"},
        {"RowsBold", " 0"},        {"DividerStyle", "3"},     {"SelectedBackColor", "8421504"},
        {"AlternarEstilos", "-1"},
    };
    for (const auto& [clave, valor] : esperados)
        EXPECT_EQ(Registry::LeeRegistro("Alumnos\\Perez", clave), valor) << clave;
    // In the message the grid name is trimmed and upper-cased, and the user name is trimmed.
    EXPECT_EQ(MensajeGuardado(" Alumnos"),
              "La configuración de la grilla ALUMNOS\nha sido guardada para el usuario PEREZ");
}

TEST_F(Diseno, LeeSoloLoQueCorrespondeAplicar) {
    const QString sec = "Notas Alumnos";
    // Saved for four columns, read for three; a hidden index beyond them is ignored.
    Registry::GrabaRegistro(sec, "Orden", "002001000003");
    Registry::GrabaRegistro(sec, "Ancho", "1500200030004000");
    Registry::GrabaRegistro(sec, "AlineaTitulo", "0121");
    Registry::GrabaRegistro(sec, "AlineaItem", "2");
    Registry::GrabaRegistro(sec, "Invisible", "001005");
    Registry::GrabaRegistro(sec, "HeadLines", "3");
    Registry::GrabaRegistro(sec, "DividerStyle", "6");
    Registry::GrabaRegistro(sec, "HeadBold", " 0");
    Registry::GrabaRegistro(sec, "RowsFont", " ");
    // The section name matches regardless of case, and 3 is the number of columns to read.
    const DisenoLeido d = LeeDiseno("notas alumnos", 3);
    ASSERT_TRUE(d.guardado);
    // Positions come from the three-digit groups "002", "001" and "000"; the fourth group is
    // dropped.
    EXPECT_EQ(d.posiciones[0], 2);
    EXPECT_EQ(d.posiciones[2], 0);
    EXPECT_EQ(d.anchos[1], 2000);
    EXPECT_EQ(d.alineaTitulo[2], 2);
    EXPECT_EQ(d.alineaItem[0], 2);
    // A string shorter than the column count leaves the remaining columns without a value.
    EXPECT_FALSE(d.alineaItem[1].has_value());
    // Index 5 lies beyond the three columns and is ignored.
    EXPECT_EQ(d.invisibles, QList<int>{1});
    EXPECT_FALSE(d.headLines.has_value());
    EXPECT_FALSE(d.dividerStyle.has_value());
    EXPECT_EQ(d.headBold, false);
    EXPECT_FALSE(d.rowsFont.has_value());
    // A section that was never saved reports guardado as false.
    EXPECT_FALSE(LeeDiseno("Periodos", 3).guardado);
}

TEST(FormatoNumero, FormatosDeImporteYCotizacion) {
    const struct {
        const char* campo;
        const char* titulo;
        const char* esperado;
    } casos[] = {
        {"IMP", "Importe M.Local", "############0.00"},
        {"IMP", "Saldo ML", "############0.00"},
        {"IMP", "Importe M.E.", "###########0.00"},
        {"COT", "Cotización ME", "#########0.0000"},
        {"IMPVENTA", "Importe ML", "keep"},
        {"NOMBRE", "Nombre", "keep"},
    };
    // The last argument is the money format. "keep" is the column's current format, returned when
    // no rule applies.
    for (const auto& c : casos)
        EXPECT_EQ(FormatoColumna(c.campo, c.titulo, "keep", "############0.00"), c.esperado)
            << c.titulo;
    // With a comma as decimal separator, 1234.5 with two decimals gives "1234,50".
    EXPECT_EQ(AplicaFormato(1234.5, "############0.00", ",", "."), "1234,50");
    EXPECT_EQ(AplicaFormato(-0.004, "#########0.0000", ",", "."), "-0,0040");
    // A "," in the format groups thousands with the "." given, so 1234567.891 gives
    // "1.234.567,89".
    EXPECT_EQ(AplicaFormato(1234567.891, "#,##0.00", ",", "."), "1.234.567,89");
    // Without a 0 in the format no digit is forced: 0.5 rounds to "1", and 0 shows nothing.
    EXPECT_EQ(AplicaFormato(0.5, "#############", ",", "."), "1");
    EXPECT_EQ(AplicaFormato(0, "#############", ",", "."), "");
    // Sections: the grade-entry marks show a zero as a blank.
    EXPECT_EQ(AplicaFormato(7.5, "#0.00;;\\ ", ",", "."), "7,50");
    EXPECT_EQ(AplicaFormato(0, "#0.00;;\\ ", ",", "."), " ");
    // 0.001 also takes the zero section, like 0. The negative section is empty, so -2 uses the
    // first section with a minus sign.
    EXPECT_EQ(AplicaFormato(0.001, "#0.00;;\\ ", ",", "."), " ");
    EXPECT_EQ(AplicaFormato(-2, "#0.00;;\\ ", ",", "."), "-2,00");
}

TEST(FormatoFecha, ADateColumnWithAFormatShowsItsTimeOfDay) {
    // What each engine gives for the same moment: SQLite text, PostgreSQL a date-time.
    const QDateTime momento(QDate(2024, 3, 5), QTime(14, 7, 9, 440));
    // The space form, the T form and a QDateTime all give the same moment, milliseconds included.
    for (const QVariant& v : {QVariant("2024-03-05 14:07:09.440"),
                              QVariant("2024-03-05T14:07:09.440"), QVariant(momento)})
        EXPECT_EQ(FechaHoraDeValor(v), momento) << v.toString().toStdString();
    // A bare date reads as midnight, and text that is not a date gives an invalid value.
    EXPECT_EQ(FechaHoraDeValor(QVariant("2024-03-05")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_FALSE(FechaHoraDeValor(QVariant("no es fecha")).isValid());

    const struct {
        const char* formato;
        const char* esperado;
    } casos[] = {
        {"dd/mm/yyyy hh:nn:ss", "05/03/2024 14:07:09"},
        {"d/m/yy h:n", "5/3/24 14:7"},
        {"DD-MM-YYYY", "05-03-2024"},
        {"yyyy-mm-dd, hh.nn", "2024-03-05, 14.07"},
    };
    // mm is the month and nn the minutes. Single letters drop leading zeros, and upper-case codes
    // work too.
    for (const auto& c : casos)
        EXPECT_EQ(AplicaFormatoFecha(momento, c.formato), c.esperado) << c.formato;
    // An invalid date formats as empty text.
    EXPECT_EQ(AplicaFormatoFecha(QDateTime(), "dd/mm/yyyy"), "");
    // A number format on a date column is not a date format: the column shows the day.
    for (const char* f : {"dd/mm/yyyy", "hh:nn", "YYYY"})
        EXPECT_TRUE(EsFormatoFecha(f)) << f;
    // Number formats, with or without sections or grouping, are not date formats.
    for (const char* f : {"", "############0.00", "#0.00;;\\ ", "#,##0.00"})
        EXPECT_FALSE(EsFormatoFecha(f)) << f;
}
