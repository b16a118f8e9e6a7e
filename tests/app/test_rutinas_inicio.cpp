/*
 * Tests the start-up checks of RutinasInicio on the Entorno fixture. Separators are taken from a
 * QLocale and judged by VerificaConfiguracionRegional, whose verdict (empty when accepted) also
 * keys the notice texts of TextoResolucion. The other tests cover the minimum screen size, reading
 * numbers, the supervisor code read from TVR1Base.ini, and the colour table. The table-driven
 * tests use EXPECT inside their loops, so every row is checked even after one fails.
 */
#include "Entorno.h"

#include "app/RutinasInicio.h"

using namespace RutinasInicio;

// An empty subclass, so these tests run through TEST_F with Entorno's set-up under their own suite
// name.
class RutinasDeInicio : public Entorno {};

TEST_F(RutinasDeInicio, SeparatorsComeFromTheLocaleWithTheArgentineFallBack) {
    struct Caso {
        const char* locale;
        QString decimal, miles, lista, moneda;
        QString razon;
    };
    // "C" gives the same separators as es_AR, which is the Argentine fall-back. en_US fails with
    // "Internacional" because its thousands and list separators are both ",". de_DE has accepted
    // separators but "€", so it fails on "Currency".
    const Caso casos[] = {
        {"C", ",", ".", ";", "$", ""},
        {"es_AR", ",", ".", ";", "$", ""},
        {"en_US", ".", ",", ",", "$", "Internacional"},
        {"de_DE", ",", ".", ";", QString::fromUtf8("€"), "Currency"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.locale);
        const Separadores s = SeparadoresDe(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(s.decimal, c.decimal);
        EXPECT_EQ(s.miles, c.miles);
        EXPECT_EQ(s.lista, c.lista);
        EXPECT_EQ(s.moneda, c.moneda);
        // Leading zeros are expected for every locale, so the zero rule never decides these rows.
        EXPECT_TRUE(s.ceroIzquierda);
        EXPECT_EQ(VerificaConfiguracionRegional(s), c.razon);
    }
}

TEST_F(RutinasDeInicio, EveryClashOfSeparatorsAndEveryOtherFaultHasItsReason) {
    struct Caso {
        QString decimal, miles, lista, moneda;
        bool cero;
        QString razon;
    };
    // The three separator clashes each give "Internacional". A currency other than "$" gives
    // "Currency", and a missing leading zero gives "iLZero". The last row breaks all three rules
    // and still expects "Internacional", so separators are checked before currency and the zero.
    const Caso casos[] = {
        {",", ".", ",", "$", true, "Internacional"}, // decimal and list
        {",", ",", ";", "$", true, "Internacional"}, // decimal and thousands
        {".", ";", ";", "$", true, "Internacional"}, // thousands and list
        {",", ".", ";", "U$S", true, "Currency"},       {",", ".", ";", "$", false, "iLZero"},
        {",", ".", ",", "U$S", false, "Internacional"}, // the first fault found is told
    };
    for (const Caso& c : casos) {
        Separadores s;
        s.decimal = c.decimal;
        s.miles = c.miles;
        s.lista = c.lista;
        s.moneda = c.moneda;
        s.ceroIzquierda = c.cero;
        // The separators are streamed so a failure names the row that broke.
        EXPECT_EQ(VerificaConfiguracionRegional(s), c.razon)
            << c.decimal.toStdString() << c.miles.toStdString() << c.lista.toStdString();
    }
}

TEST_F(RutinasDeInicio, NoticeTexts) {
    const auto res = TextoResolucion("Resolucion", 640, 480);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->titulo, QString::fromUtf8("Resolución de pantalla"));
    // The expected text keeps the double spaces before 640 and 480 and the space before 800
    // exactly, so any change in padding fails here.
    EXPECT_EQ(res->texto, QString::fromUtf8("Ud. se encuentra utilizando la resolución de  640 x  "
                                            "480.\n\nSe recomienda utilizar la resolución de\n"
                                            " 800 x 600."));
    const auto cur = TextoResolucion("Currency");
    ASSERT_TRUE(cur);
    EXPECT_EQ(cur->titulo, "Internacional");
    EXPECT_EQ(cur->texto, QString::fromUtf8("El símbolo de la moneda que Ud. está utilizando no "
                                            "es el $.\n\nDebe modificar dicho símbolo en el panel "
                                            "de control para acceder al sistema."));
    const auto cero = TextoResolucion("iLZero");
    ASSERT_TRUE(cero);
    EXPECT_EQ(cero->texto, "Debe modificar el seteo Internacional del Panel de Control para que "
                           "utilice ceros a la izquierda.");
    // A verdict with no notice yields an empty result.
    EXPECT_FALSE(TextoResolucion("Otra"));
}

TEST_F(RutinasDeInicio, ScreenSizes) {
    EXPECT_TRUE(ResolucionSuficiente({1024, 768}));
    EXPECT_TRUE(ResolucionSuficiente({800, 600}));
    EXPECT_FALSE(ResolucionSuficiente({640, 480}));
    // Both sides must reach 800 x 600: 1024 x 599 fails on height alone.
    EXPECT_FALSE(ResolucionSuficiente({1024, 599}));
}

TEST_F(RutinasDeInicio, NumbersReadFromTheRegistry) {
    // Val reads an optional sign and leading digits after spaces and stops at the first other
    // character, giving 0 when none are read. NumeroExacto rejects such text instead.
    EXPECT_EQ(Val(""), 0);
    EXPECT_EQ(Val("abc"), 0);
    EXPECT_EQ(Val(" 12abc"), 12);
    EXPECT_EQ(Val("-3"), -3);
    EXPECT_EQ(NumeroExacto("1500"), 1500);
    EXPECT_FALSE(NumeroExacto("abc"));
    EXPECT_FALSE(NumeroExacto(""));
    // A twip is 1/1440 inch, so 1440 / 96 = 15 and 1440 / 120 = 12.
    EXPECT_DOUBLE_EQ(TwipsPorPixel(96), 15.0);
    EXPECT_DOUBLE_EQ(TwipsPorPixel(120), 12.0);
}

TEST_F(RutinasDeInicio, SupervisorCodeIsFiveCapitalsPaddedToEight) {
    // With no SUPERVISOR entry, "PROFE" is used, padded with spaces to eight characters. "DOCEN"
    // is accepted, while "ab" is not five capitals and falls back to "PROFE".
    EXPECT_EQ(UsuarioSupervisor(), "PROFE   ");
    escribe("TVR1Base.ini", "[DATOS]\r\nSUPERVISOR=DOCEN\r\n");
    EXPECT_EQ(UsuarioSupervisor(), "DOCEN   ");
    escribe("TVR1Base.ini", "[DATOS]\r\nSUPERVISOR=ab\r\n");
    EXPECT_EQ(UsuarioSupervisor(), "PROFE   ");
}

TEST_F(RutinasDeInicio, ColourEntriesAreWindowsValues) {
    const QStringList nombres = {"Negro",   "Azul", "Cyan",   "Verde",
                                 "Magenta", "Rojo", "Blanco", "Amarillo"};
    ASSERT_EQ(EntradasColor().size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(EntradasColor()[i].nombre, nombres[i]);
    // Values are Windows colour integers with red in the low byte. Verde's 65280 is 0x00FF00,
    // green only.
    EXPECT_EQ(ColorWindows(EntradasColor()[1].valor), QColor(0, 0, 255));   // Azul
    EXPECT_EQ(ColorWindows(EntradasColor()[2].valor), QColor(0, 255, 255)); // Cyan
    EXPECT_EQ(ColorWindows(EntradasColor()[5].valor), QColor(255, 0, 0));   // Rojo
    EXPECT_EQ(ColorWindows(EntradasColor()[7].valor), QColor(255, 255, 0)); // Amarillo
    EXPECT_EQ(EntradasColor()[3].valor, 65280);
    // A negative value gives an invalid QColor.
    EXPECT_FALSE(ColorWindows(-2147483636).isValid());
}
