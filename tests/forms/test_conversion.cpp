/*
 * Tests the conversion, text, image and launch routines that read the shared estado (regional
 * separators, image location) and the registry. The Conversion fixture sets the decimal and
 * thousands separators as a pair, and each test that depends on them chooses one form first. Files
 * are created with escribe and located with ruta and carpeta from the environment. Launching goes
 * through the replaceable hooks in RutinasExternas::Lanzadores(), and LanzadoresPorDefecto()
 * restores them at the end.
 */
#include "Entorno.h"
#include "ImprimeQt.h"

#include "shell/Estado.h"
#include "shell/Registry.h"
#include "shell/RutinasConversion.h"
#include "shell/RutinasExternas.h"
#include "shell/RutinasImagen.h"
#include "shell/RutinasTexto.h"
#include "shell/ui/RutinasFormulario.h"

#include <QDir>
#include <QImage>

using namespace RutinasConversion;

class Conversion : public Entorno {
protected:
    // Both separators are set together so they never coincide, which reading "1.234,5" depends on.
    void usaComaDecimal() {
        estado().regional.decimal = ",";
        estado().regional.miles = ".";
    }
    void usaPuntoDecimal() {
        estado().regional.decimal = ".";
        estado().regional.miles = ",";
    }
};

TEST_F(Conversion, ValorNumericoReadsByTheRegionalSeparators) {
    usaComaDecimal();
    const struct {
        const char* texto;
        double valor;
    } casos[] = {{"", 0},      {"   ", 0},          {"abc", 0},
                 {"12abc", 0}, {"1.234,5", 1234.5}, {" -3,25 ", -3.25},
                 {"7", 7},     {"1.5", 15},         {"$ 2,5", 2.5},
                 {"nan", 0},   {"inf", 0},          {"-INF", 0}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ValorNumerico(c.texto), c.valor) << c.texto;
    usaPuntoDecimal();
    EXPECT_DOUBLE_EQ(ValorNumerico("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(ValorNumerico("0.25"), 0.25);
}

// ConvierteNumero reads point-decimal text with comma grouping under either region: "1,234.5" is
// 1234.5 both times. Non-numeric text and nan give 0.
TEST_F(Conversion, ConvierteNumeroReadsPointDecimalTextUnderAnyRegion) {
    usaComaDecimal();
    EXPECT_DOUBLE_EQ(ConvierteNumero("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(ConvierteNumero(".5"), 0.5);
    EXPECT_DOUBLE_EQ(ConvierteNumero("   "), 0);
    EXPECT_DOUBLE_EQ(ConvierteNumero("x.5"), 0);
    EXPECT_DOUBLE_EQ(ConvierteNumero("nan"), 0);
    usaPuntoDecimal();
    EXPECT_DOUBLE_EQ(ConvierteNumero("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(ConvierteNumero(".25"), 0.25);
}

TEST_F(Conversion, FechaDeTextoInBothOrders) {
    const long dia = DiaDeFecha(QDate(2004, 12, 31));
    EXPECT_EQ(dia, 38352); // days since 30/12/1899
    // Order "A" reads yyyymmdd and "D" reads dd/mm/yyyy. Empty masks, an empty string and spaces
    // all give 0.
    EXPECT_EQ(FechaDeTexto("20041231", "A"), dia);
    EXPECT_EQ(FechaDeTexto("31/12/2004", "D"), dia);
    EXPECT_EQ(FechaDeTexto("________", "D"), 0);
    EXPECT_EQ(FechaDeTexto("__/__/____", "D"), 0);
    EXPECT_EQ(FechaDeTexto("", "A"), 0);
    EXPECT_EQ(FechaDeTexto("   ", "D"), 0);
    // Out-of-range days and months carry over.
    EXPECT_EQ(FechaDeTexto("31/02/2024", "D"), DiaDeFecha(QDate(2024, 3, 2)));
    EXPECT_EQ(FechaDeTexto("20041301", "A"), DiaDeFecha(QDate(2005, 1, 1)));
    EXPECT_EQ(FechaDeTexto("00/01/2005", "D"), dia);
    EXPECT_EQ(FechaDeDia(dia), QDate(2004, 12, 31));
    // FechaDeDia reverses DiaDeFecha. Day 0 is the epoch date itself.
    EXPECT_EQ(FechaDeDia(0), QDate(1899, 12, 30));
}

TEST_F(Conversion, AjustaTextoAndLimitaValor) {
    // AjustaTexto pads with spaces or cuts to the given width. A null variant becomes all spaces,
    // a number is written as text first, and width 0 gives "".
    EXPECT_EQ(AjustaTexto("abc", 5), "abc  ");
    EXPECT_EQ(AjustaTexto("abcdef", 4), "abcd");
    EXPECT_EQ(AjustaTexto(QVariant(), 3), "   ");
    EXPECT_EQ(AjustaTexto(42, 4), "42  ");
    EXPECT_EQ(AjustaTexto("x", 0), "");
    EXPECT_DOUBLE_EQ(LimitaValor(5, 10, 1), 5);
    EXPECT_DOUBLE_EQ(LimitaValor(12, 10, 1), 10);
    // With the bounds passed as 1 and 10, the result for 0 is 1.
    EXPECT_DOUBLE_EQ(LimitaValor(0, 1, 10), 1);
}

TEST_F(Conversion, RoutineLibrary) {
    using namespace RutinasTexto;
    // Sequence increments the number at the end: "0" gives "1" and "A2" gives "A3". An empty
    // string stays empty.
    QString s = "0";
    Sequence(s);
    EXPECT_EQ(s, "1");
    s = "A2";
    Sequence(s);
    EXPECT_EQ(s, "A3");
    s.clear();
    Sequence(s);
    EXPECT_EQ(s, "");
    s = "a/b/c";
    ReplaceChar(s, '/', '\\');
    EXPECT_EQ(s, "a\\b\\c");
    escribe("hoja.txt", "x");
    // Exist is true only for an existing file. A missing file, the folder itself and "" are all
    // false.
    EXPECT_TRUE(Exist(ruta("hoja.txt")));
    EXPECT_FALSE(Exist(ruta("otra.txt")));
    EXPECT_FALSE(Exist(carpeta()));
    EXPECT_FALSE(Exist(""));
    // ProperName trims and capitalises each word, lowering the rest.
    EXPECT_EQ(ProperName("  juan PEREZ "), "Juan Perez");
}

TEST_F(Conversion, BuscaArchivoImagenPrefersPicturesThenTextThenAnything) {
    // With .txt, .jpg and .bmp present, the .bmp is chosen. With only a .pdf, that is taken. When
    // nothing matches, it returns false and the name is left unchanged.
    escribe("R1234.txt", "x");
    escribe("R1234.jpg", "x");
    escribe("R1234.bmp", "x");
    escribe("R99.pdf", "x");
    QString n = "R1234";
    EXPECT_TRUE(RutinasImagen::BuscaArchivoImagen(n));
    EXPECT_EQ(n, "R1234.bmp");
    n = "R99";
    EXPECT_TRUE(RutinasImagen::BuscaArchivoImagen(n));
    EXPECT_EQ(n, "R99.pdf");
    n = "R5";
    EXPECT_FALSE(RutinasImagen::BuscaArchivoImagen(n));
    EXPECT_EQ(n, "R5");

    // Image location "G" looks in "Imagenes/"; a period subfolder goes in front of the name.
    estado().DatosGenerales.imagen = "G";
    ASSERT_TRUE(QDir().mkpath(ruta("Imagenes/2024C1")));
    escribe("Imagenes/2024C1/R7.WMF", "x");
    // The part before the backslash is a subfolder under Imagenes/. On success the name becomes
    // the bare file name with its found extension, even an upper-case one.
    n = "2024C1\\R7";
    EXPECT_TRUE(RutinasImagen::BuscaArchivoImagen(n));
    EXPECT_EQ(n, "R7.WMF");
    n = "R1234";
    // With location "G", the file at the top level is no longer found.
    EXPECT_FALSE(RutinasImagen::BuscaArchivoImagen(n));
}

TEST_F(Conversion, RecoloreaImagenReplacesOnlyTheGivenColours) {
    QImage img(3, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(192, 192, 192));
    img.setPixel(1, 0, qRgb(0, 0, 0));
    img.setPixel(2, 0, qRgb(10, 20, 30));
    // Only pixels exactly equal to one of the two source colours change; (10,20,30) is kept.
    const QImage r = RutinasImagen::RecoloreaImagen(img, QColor(192, 192, 192), Qt::red,
                                                    QColor(Qt::black), Qt::blue);
    EXPECT_EQ(QColor(r.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(r.pixel(1, 0)), QColor(Qt::blue));
    EXPECT_EQ(QColor(r.pixel(2, 0)), QColor(10, 20, 30));
}

TEST_F(Conversion, AbreDocumentoSendsTextFilesToTheEditorAndOthersToTheDesktop) {
    QStringList iniciados, urls;
    RutinasExternas::Lanzadores().inicia = [&](const QString& p, const QStringList& a) {
        iniciados << p + " " + a.join(' ');
        return true;
    };
    RutinasExternas::Lanzadores().abreUrl = [&](const QString& u) {
        urls << u;
        return true;
    };
    Registry::GrabaRegistro("Varios", "Editor", "/usr/bin/editor");
    EXPECT_TRUE(RutinasFormulario::AbreDocumento("R12.txt"));
    EXPECT_EQ(iniciados, QStringList{"/usr/bin/editor " + ruta("R12.txt")});
    EXPECT_TRUE(RutinasFormulario::AbreDocumento("R12.pdf"));
    EXPECT_EQ(urls, QStringList{"file://" + ruta("R12.pdf")});

    // Without an editor named, text files go to the desktop too.
    Registry::GrabaRegistro("Varios", "Editor", "");
    // The extension check ignores case, and an empty editor entry sends text files to abreUrl as
    // well.
    EXPECT_TRUE(RutinasFormulario::AbreDocumento("R13.TXT"));
    EXPECT_EQ(urls.last(), "file://" + ruta("R13.TXT"));

    // A browser that cannot be opened is reported.
    RutinasExternas::Lanzadores().abreUrl = [&](const QString& u) {
        urls << u;
        return false;
    };
    EXPECT_FALSE(RutinasExternas::AbreExplorador("  www.veltrano.com.ar "));
    EXPECT_EQ(urls.last(), "http://www.veltrano.com.ar");
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].titulo, "Explorador");
    EXPECT_TRUE(ui.mensajes[0].texto.startsWith("Error Nº: "));
    // The hooks capture local lists, so the default launchers are restored before the test ends.
    RutinasExternas::LanzadoresPorDefecto();
}
