// Numbers as text, mark validation and mark colours.
#include "NumerosConComa.h"
#include "course/ReglasNotas.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

// Failures show the text itself.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace RutinasCursos;

// Each case gives decimals, value, width, grouping mode and whether a zero is shown. By the table,
// grouping -1 writes no thousands points, 0 puts one before every group of three (1.234.567,50)
// and 1 only before the last group (1234.567,50). A value that rounds to zero is all blanks when
// zero is off.
TEST(FormatoNumero, AnchoFijoConComaYPuntos) {
    // Halves round away from zero: 2.25 and -2.25 with one decimal give 2,3 and -2,3, and 7.995
    // gives 8,00. Text wider than the width keeps its right end, and -0.004 shows as 0,00 with no
    // sign.
    const struct {
        int decimales;
        double valor;
        int ancho, grupos;
        bool cero;
        const char* esperado;
    } casos[] = {
        {2, 7.25, 5, -1, true, " 7,25"},
        {2, 10, 5, -1, true, "10,00"},
        {2, 1234567.5, 13, 0, false, " 1.234.567,50"},
        {2, 0, 5, 0, false, "     "},
        {2, 0, 5, 0, true, " 0,00"},
        {0, 5, 3, 0, true, "  5"},
        {2, -3.5, 6, 0, true, " -3,50"},
        {2, 1234567.5, 13, 1, false, "  1234.567,50"},
        {2, 1234567.5, 13, -1, false, "   1234567,50"},
        {2, 1234567.5, 6, 0, false, "567,50"},     // too wide: loses its left
        {0, 1234, 0, 0, true, "           1.234"}, // width 0 means 16
        {2, 0.05, 5, 0, true, " 0,05"},
        {2, 7.995, 5, 0, true, " 8,00"},
        {2, 0.004, 5, 0, false, "     "},
        {2, -0.004, 5, 0, true, " 0,00"},
        {1, 2.25, 4, 0, true, " 2,3"},
        {1, -2.25, 4, 0, true, "-2,3"},
        {2, 123.456, 8, 0, true, "  123,46"},
        {2, 66.67, 6, 0, true, " 66,67"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatoNumero(c.decimales, c.valor, c.ancho, c.grupos, c.cero), c.esperado)
            << c.valor;
}

TEST(TextoNumero, PuntoDecimalYBlancoInicialEnCualquierIdioma) {
    const QLocale anterior;
    ASSERT_TRUE(PoneNumerosConComa());
    const struct {
        double valor;
        const char* esperado;
    } casos[] = {
        {7.5, " 7.5"},
        {0, " 0"},
        {-0.0, " 0"},
        {-2, "-2"},
        {10, " 10"},
        {0.1 + 0.2, " 0.3"},
        {1e-5, " 0.00001"},
        {1234567.89, " 1234567.89"},
        {1e20, " 100000000000000000000"},
        {-7.25, "-7.25"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoNumero(c.valor), c.esperado);
    // The C locale and the Qt default are process-wide, so both are put back or later tests would
    // format numbers with the switched settings.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(anterior);
}

// ParteNumerica reads the leading number, skipping leading blanks and taking comma or point as
// decimal mark. For example "8abc" gives 8 and "1.2.3" gives 1.2, while text with no number, empty
// included, gives 0.
TEST(ParteNumerica, LeeElNumeroInicial) {
    const struct {
        const char* texto;
        double valor;
    } casos[] = {{"7,5", 7.5}, {"7.5", 7.5}, {"8abc", 8}, {"abc", 0}, {"", 0},
                 {" -3 ", -3}, {"10", 10},   {".5", 0.5}, {"07", 7},  {"1.2.3", 1.2}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ParteNumerica(c.texto), c.valor) << c.texto;
}

// A partial mark is valid from 0 to 10 inclusive. A period mark is A in either case, empty, or a
// number up to 10, so 10,5 fails on its value while +7, x7 and a trailing separator fail on form.
TEST(ValidacionNotas, RangosYMensajes) {
    EXPECT_TRUE(NotaParcialValida(0));
    EXPECT_TRUE(NotaParcialValida(10));
    EXPECT_FALSE(NotaParcialValida(10.01));
    EXPECT_FALSE(NotaParcialValida(-0.5));

    for (const char* valida : {"A", "a", "", "0", "7", "10", "07", " 7 ", "7,5", "9.99"})
        EXPECT_TRUE(NotaPeriodoValida(valida)) << valida;
    for (const char* invalida : {"11", "-1", "10,5", "10.5", "x7", "7x", "x", "A7", "+7", "7,5,"})
        EXPECT_FALSE(NotaPeriodoValida(invalida)) << invalida;

    // The index picks the name: 0 the first theory mark, 3 the theory recovery, 7 the practical
    // recovery, 10 the third work mark.
    EXPECT_EQ(MensajeNotaParcial(0), "Nota Teórica 1 debe ser de 0 a 10.");
    EXPECT_EQ(MensajeNotaParcial(3), "Nota Teórica Recup. debe ser de 0 a 10.");
    EXPECT_EQ(MensajeNotaParcial(7), "Nota Práctica Recup. debe ser de 0 a 10.");
    EXPECT_EQ(MensajeNotaParcial(10), "Nota Trabajos 3 debe ser de 0 a 10.");
    EXPECT_EQ(MensajeNotaInvalida, "Nota debe ser A o de 0 a 10.");
    EXPECT_EQ(MensajeFinalInvalido, "Final debe ser A o de 0 a 10.");
}

TEST(ValidacionNotas, NumeroEscrito) {
    // A mark typed as a number: ASCII digits, at most one point or comma, blanks around it.
    for (const char* si :
         {"7", "07", " 7 ", "7.5", "7,5", "7.", "7,", ".5", ",5", "10.25", "\t8\n"})
        EXPECT_TRUE(EsNumeroEscrito(QString::fromUtf8(si))) << si;
    // The escaped characters are outside ASCII, so they fail even where they look like digits or
    // blanks.
    for (const char* no : {"", " ", ".", ",", "7.5.", "7,5,", "7..5", ".,5", "+7", "-7", "7 5",
                           "7x", "x7", "1e3", "\u0663", "\uff17", "7\u00a0x"})
        EXPECT_FALSE(EsNumeroEscrito(QString::fromUtf8(no))) << no;
}

// Only an accepted mark is written. Ausente is stored as A, and a number loses its fraction and
// gets two digits (7.9 and 007 give 07, 10.0 gives 10). Values above 10, such as 10.5 or a
// twenty-digit number, are refused.
TEST(ValidacionNotas, GrillaDeCarga) {
    const struct {
        const char* texto;
        bool aceptada;
        const char* guardada;
    } casos[] = {{"A", true, "A"},      {"Ausente", true, "A"},
                 {"", true, ""},        {"7", true, "07"},
                 {"7.9", true, "07"},   {"10", true, "10"},
                 {"0", true, "00"},     {"11", false, "x"},
                 {"-1", false, "x"},    {"7x", false, "x"},
                 {"1.2.3", false, "x"}, {"007", true, "07"},
                 {"010", true, "10"},   {"10.0", true, "10"},
                 {"10.5", false, "x"},  {"99999999999999999999", false, "x"}};
    for (const auto& c : casos) {
        // Preset so a refused case shows the output left untouched.
        QString guardada = "x";
        EXPECT_EQ(NotaDeGrilla(c.texto, guardada), c.aceptada) << c.texto;
        EXPECT_EQ(guardada, c.guardada) << c.texto;
    }
}

// Under 4 is red and Insuficiente, 4 up to under 7 is green and Regularizado, and 7 and above is
// blue and Promocionado.
TEST(ColorNota, BandasDeColor) {
    const QColor normal(10, 20, 30);
    const QColor rojo(192, 0, 0), verde(0, 128, 0), azul(0, 0, 192);
    const struct {
        double nota;
        QColor color;
        Banda banda;
    } casos[] = {
        {0.5, rojo, Banda::Insuficiente}, {3.99, rojo, Banda::Insuficiente},
        {4, verde, Banda::Regularizado},  {6.99, verde, Banda::Regularizado},
        {7, azul, Banda::Promocionado},   {10, azul, Banda::Promocionado},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ColorNota(c.nota, normal), c.color) << c.nota;
        EXPECT_EQ(BandaDeNota(c.nota), c.banda) << c.nota;
    }
    // A zero mark keeps the normal colour instead of red.
    EXPECT_EQ(ColorNota(0, normal), normal);
    EXPECT_EQ(ColorNota(-1, normal), azul);
}
