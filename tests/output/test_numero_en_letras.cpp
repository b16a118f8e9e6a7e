// Numbers and marks in words, as the listings and the grade sheet write them.
#include "output/NumerosEnLetras.h"

#include <gtest/gtest.h>

// Failures show the text itself.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace RutinasTablas;

// Each word is followed by a space, and a negative value gives the words of its absolute value.
// Cents follow as " CON nn/100" after a doubled space, so 0.999 gives 100/100 with CERO rather
// than carrying over to UNO.
TEST(NumeroEnLetras, Palabras) {
    const struct {
        double valor;
        const char* linea;
    } casos[] = {
        {0, "CERO "},
        {1, "UNO "},
        {-1, "UNO "},
        {7, "SIETE "},
        {10, "DIEZ "},
        {15, "QUINCE "},
        {20, "VEINTE "},
        {21, "VEINTIUN "},
        {29, "VEINTINUEVE "},
        {31, "TREINTA Y UN "},
        {40, "CUARENTA "},
        {100, "CIEN "},
        {101, "CIENTO UN "},
        {-235, "DOSCIENTOS TREINTA Y CINCO "},
        {999, "NOVECIENTOS NOVENTA Y NUEVE "},
        {1000, "UN MIL "},
        {1001, "UN MIL UN "},
        {100000, "CIEN MIL "},
        {121000, "CIENTO VEINTIUN MIL "},
        {1000000, "UN MILLON "},
        {2000000, "DOS MILLONES "},
        {1000001, "UN MILLON UN "},
        {21000000, "VEINTIUN MILLONES "},
        {100000000, "CIEN MILLONES "},
        {12.5, "DOCE  CON 50/100"},
        {0.999, "CERO  CON 100/100"},
        {0.345, "CERO  CON 35/100"},
        {1234.56, "UN MIL DOSCIENTOS TREINTA Y CUATRO  CON 56/100"},
        // Thousands of millions stay millions.
        {1000000000, "UN MIL MILLONES "},
        {2000000000, "DOS MIL MILLONES "},
        {1001000000, "UN MIL UN MILLONES "},
        {999999999999, "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES "
                       "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE "},
        // Beyond twelve digits there are no words rather than the words of another number.
        {1000000000000, ""},
        {1000000000005, ""},
    };
    // The label shows the value with three decimals, so close cases such as 0.345 and 0.999 can be
    // told apart.
    for (const auto& c : casos)
        EXPECT_EQ(NumeroEnLetras(c.valor), c.linea)
            << QString::number(c.valor, 'f', 3).toStdString();
}

// The widths give each output line's capacity; every line passed in is overwritten, including
// lines left empty.
TEST(NumeroEnLetras, SufijoYLineas) {
    QList<int> anchos{10, 30, 30, 30};
    QStringList lineas{"viejo", "viejo", "viejo", "viejo"};
    // An empty suffix adds nothing after the words.
    NumeroEnLetras(235, {}, anchos, lineas);
    // "DOSCIENTOS " is 11 characters: it cannot fit in 10 and opens line 2.
    EXPECT_EQ(lineas, QStringList({"", "DOSCIENTOS TREINTA Y CINCO ", "", ""}));

    // A width of zero or less is replaced with 30 in the caller's list, and the suffix is appended
    // after the words.
    anchos = {0, -5, 30, 30};
    NumeroEnLetras(1, "PESOS ", anchos, lineas);
    EXPECT_EQ(anchos, QList<int>({30, 30, 30, 30}));
    EXPECT_EQ(lineas, QStringList({"UNO PESOS ", "", "", ""}));

    // Chunks wrap one at a time; a chunk after the last line is dropped.
    anchos = {12, 12};
    lineas = QStringList{"", ""};
    NumeroEnLetras(777777.77, {}, anchos, lineas);
    EXPECT_EQ(lineas, QStringList({"SETECIENTOS ", "SETENTA Y "}));

    anchos = {30, 30, 30, 30};
    lineas = QStringList{"", "", "", ""};
    // The suffix goes right after the words and before the cents part.
    NumeroEnLetras(12.5, "ALUMNOS ", anchos, lineas);
    EXPECT_EQ(lineas[0], "DOCE ALUMNOS  CON 50/100");
}

// Marks 0 to 10 are padded to 8 characters, so they line up in the listings; 11 to 13 give
// unpadded heading words, and anything after 13 gives an empty string.
TEST(PalabraNota, TablaDeLosListados) {
    EXPECT_EQ(PalabraNota(0), "Cero    ");
    EXPECT_EQ(PalabraNota(7), "Siete   ");
    EXPECT_EQ(PalabraNota(10), "Diez    ");
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(PalabraNota(i).size(), 8) << i;
    EXPECT_EQ(PalabraNota(11), "Calificados");
    EXPECT_EQ(PalabraNota(12), "Ausentes");
    EXPECT_EQ(PalabraNota(13), "Inscriptos");
    EXPECT_EQ(PalabraNota(14), "");
}

// A positive mark gets "# " and its number with no trailing zeros; a negative one gets "#"
// followed straight by its minus sign; zero becomes "$ ".
TEST(NotaString, CeldaDeNota) {
    EXPECT_EQ(NotaString(0), "$ ");
    EXPECT_EQ(NotaString(7.5), "# 7.5");
    EXPECT_EQ(NotaString(10), "# 10");
    EXPECT_EQ(NotaString(-2), "#-2");
}
