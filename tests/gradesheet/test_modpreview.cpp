// The drawing operations, zoom rules, paper and tray names and the print order.
#include "Entorno.h"

#include "gradesheet/ModPreview.h"
#include "gradesheet/OrdenImpresion.h"
#include "gradesheet/TablasImpresora.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

using namespace ModPreview;

class Dibujo : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        IniciaUnidades();
        imagen = QImage(800, 400, QImage::Format_RGB32);
        imagen.setDotsPerMeterX(3780); // 96 dots per inch: 15 twips to the dot
        imagen.setDotsPerMeterY(3780);
        imagen.fill(Qt::white);
    }
    // Bounding box of the dark dots.
    QRect tinta() const {
        // Starts null; OR-ing one-dot rectangles grows it into the bounding box, and it stays null
        // if nothing is dark.
        QRect r;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                if (qGray(imagen.pixel(x, y)) < 128)
                    r |= QRect(x, y, 1, 1);
        return r;
    }
    QImage imagen;
    // Dividing painter lengths by this gives millimetres, as `ancho` and `alto` do below.
    const double escala = 1 / FactorMilimetro; // zoom 100
};

TEST_F(Dibujo, UnitsTableHoldsMillimetresAsTheCurrentUnit) {
    EXPECT_EQ(TablaUnidades[0].nombre, "Milimetros");
    // Millimetres per twip: 25.4 mm to the inch, 1440 twips to the inch.
    EXPECT_DOUBLE_EQ(TablaUnidades[0].factor, 25.4 / 1440);
    EXPECT_EQ(TablaUnidades[1].nombre, "Twips");
    EXPECT_DOUBLE_EQ(TablaUnidades[5].factor, 1.0 / 1440);
    EXPECT_EQ(TablaUnidades[7].formato, "###0.00");
    // A comma as the decimal separator and one decimal place: 297.04 becomes "297,0".
    EXPECT_EQ(FormatoUnidad(210), "210,0");
    EXPECT_EQ(FormatoUnidad(297.04), "297,0");
}

TEST_F(Dibujo, TextTooWideLosesCharactersByItsAlignment) {
    QFont f("Courier New");
    f.setPixelSize(200);
    const QFontMetricsF m(f);
    const double letra = m.horizontalAdvance("A");
    // A box five and a half letter widths wide, so five letters of a fixed-pitch face fit.
    const double caja = letra * 5.5;
    // Outer spaces are trimmed before cutting, and left alignment keeps the start.
    EXPECT_EQ(RecortaTexto(m, "  ABCDEFGH ", Izquierda, caja), "ABCDE");
    EXPECT_EQ(RecortaTexto(m, "ABCDEFGH", Derecha, caja), "DEFGH");
    // Centred: from the end while the length is even, from the start while it is odd.
    EXPECT_EQ(RecortaTexto(m, "ABCDEFGH", Centrado, caja), "BCDEF");
    // 9 letters: A goes, then I, then B, then H, which leaves CDEFG.
    EXPECT_EQ(RecortaTexto(m, "ABCDEFGHI", Centrado, caja), "CDEFG");
    EXPECT_EQ(RecortaTexto(m, "ABC", Centrado, caja), "ABC");
    EXPECT_EQ(RecortaTexto(m, "ABCDEFGH", Izquierda, 0), "ABCDEFGH"); // no box: no cut
    // Not even one letter fits in half a letter width.
    EXPECT_EQ(RecortaTexto(m, "ABCDEFGH", Izquierda, letra / 2), "");
}

TEST_F(Dibujo, TextLandsAtItsMillimetrePositionAndReportsTheNextOne) {
    QPainter p(&imagen);
    PreparaDestino(p);
    PoneFuente(p, 100, "Times New Roman", 20, true, false, false);
    const QFontMetricsF m(p.font());
    const double ancho = m.horizontalAdvance("HHH") / escala; // millimetres
    const double alto = m.height() / escala;

    double x = 10, y = 20;
    // With zero box sizes, x advances by the trimmed text width and y stays put for top alignment.
    ImprimeTexto(p, escala, " HHH ", Izquierda, Arriba, x, y, 0, 0);
    EXPECT_NEAR(x, 10 + ancho, 1e-9);
    EXPECT_NEAR(y, 20, 1e-9);
    p.end();
    const QRect r = tinta();
    const double dot = 25.4 / 96; // millimetres per dot
    // The tolerances are two to three dots of about 0.26 mm each.
    EXPECT_NEAR(r.left() * dot, 10, 0.6);
    EXPECT_NEAR(r.right() * dot, 10 + ancho, 0.8);
    // Cap height of a 20 point bold face: the letters start below the top of the text cell.
    EXPECT_GT(r.top() * dot, 20.5);
    EXPECT_LT(r.bottom() * dot, 20 + alto);

    // Right and centred alignments, bottom and middle.
    QPainter q(&imagen);
    PreparaDestino(q);
    PoneFuente(q, 100, "Times New Roman", 20, true, false, false);
    x = 10, y = 20;
    // In a 50 by 10 box at (10, 20), right alignment ends the text at 60 and bottom alignment
    // starts it at 30 minus its height.
    ImprimeTexto(q, escala, "HHH", Derecha, Abajo, x, y, 50, 10);
    EXPECT_NEAR(x, 60, 1e-9);
    EXPECT_NEAR(y, 30 - alto, 1e-9);
    x = 10, y = 20;
    ImprimeTexto(q, escala, "HHH", Centrado, Medio, x, y, 50, 10);
    // The box centre is 35 across and 25 down, so the text ends half its width past 35 and starts
    // half its height above 25.
    EXPECT_NEAR(x, 35 + ancho / 2, 1e-9);
    EXPECT_NEAR(y, 25 - alto / 2, 1e-9);
}

TEST_F(Dibujo, FontSizeFollowsTheZoomAndLineWidthInDots) {
    QPainter p(&imagen);
    PreparaDestino(p);
    PoneFuente(p, 50, "Times New Roman", 10, false, true, true);
    // 10 points at zoom 50 make 5 points, or 100 twips at 20 twips to the point.
    EXPECT_EQ(p.font().pixelSize(), 100); // 5 points, in twips
    EXPECT_TRUE(p.font().italic());
    EXPECT_TRUE(p.font().underline());
    PoneFuente(p, 20, "Times New Roman", 3, false, false, false);
    // 3 points at zoom 20 make 0.6 points, which is raised to one point (20 twips).
    EXPECT_EQ(p.font().pixelSize(), 20); // never below one point
    // The pen width scales with the zoom: 2 at 100 gives 2, 1 at 140 gives 1.4 and ends as 1, 2 at
    // 20 gives 0.4 and is raised to 1, and 1 at 400 gives 4.
    AnchoLinea(p, 2, 100);
    EXPECT_DOUBLE_EQ(p.pen().widthF(), 2);
    AnchoLinea(p, 1, 140);
    EXPECT_DOUBLE_EQ(p.pen().widthF(), 1);
    AnchoLinea(p, 2, 20);
    EXPECT_DOUBLE_EQ(p.pen().widthF(), 1);
    AnchoLinea(p, 1, 400);
    EXPECT_DOUBLE_EQ(p.pen().widthF(), 4);
}

TEST(PreviewZoom, ButtonsWalkTheList) {
    EXPECT_EQ(ListaZoom(), QList<int>({200, 150, 120, 100, 85, 75, 50, 32, 20}));
    EXPECT_EQ(ZoomAlejar(100), 85);
    EXPECT_EQ(ZoomAlejar(85), 75);
    // A zoom missing from the list goes to the next lower entry, and one above the list goes to
    // its top; zooming in from 200 gives 400.
    EXPECT_EQ(ZoomAlejar(90), 85);
    EXPECT_EQ(ZoomAlejar(25), 20);
    EXPECT_EQ(ZoomAlejar(400), 200);
    EXPECT_EQ(ZoomAcercar(100), 120);
    EXPECT_EQ(ZoomAcercar(200), 400);
    EXPECT_EQ(ZoomAcercar(20), 32);
}

TEST(Impresora, PaperSizesAndTrays) {
    const Papel a4 = TamanoPapel(9);
    EXPECT_EQ(a4.nombre, "A4");
    // Paper sizes are in twips: millimetres × 1440 / 25.4.
    EXPECT_NEAR(a4.ancho, 210 * 1440 / 25.4, 1e-6);
    EXPECT_NEAR(a4.alto, 297 * 1440 / 25.4, 1e-6);
    EXPECT_EQ(TamanoPapel(1).nombre, "Carta");
    EXPECT_EQ(TamanoPapel(19).nombre, "Sobre Nº9");
    EXPECT_EQ(TamanoPapel(41).nombre, "Cont. Alemán Of.");
    const Papel c = TamanoPapel(24);
    EXPECT_EQ(c.nombre, "Hoja Tamaño C");
    // Code 24 has a name but no size.
    EXPECT_EQ(c.ancho, 0);
    EXPECT_EQ(c.alto, 0);
    // Unknown codes, 0 included, share one name and a height of 356 mm.
    for (int codigo : {0, 42, 256}) {
        const Papel d = TamanoPapel(codigo);
        EXPECT_EQ(d.nombre, "Desconocido");
        EXPECT_NEAR(d.alto, 356 * 1440 / 25.4, 1e-6);
    }
    EXPECT_EQ(NombreBandeja(1), "Bandeja Superior");
    EXPECT_EQ(NombreBandeja(3), "Bandeja Intemedia");
    EXPECT_EQ(NombreBandeja(7), "Bandeja Predeterminada");
    EXPECT_EQ(NombreBandeja(15), "Bandeja de Entrada de Papel");
    for (int codigo : {0, 12, 13, 16})
        EXPECT_EQ(NombreBandeja(codigo), "Alimentación Desconocida");
}

TEST(Impresora, PagesAndCopiesOrder) {
    const auto paginas = [](const QList<HojaImpresa>& orden) {
        QList<int> p;
        for (const HojaImpresa& h : orden)
            p << h.pagina;
        return p;
    };
    // With collating, whole runs repeat; without it, each page repeats once per copy.
    EXPECT_EQ(paginas(OrdenImpresion(1, 3, 2, true)), QList<int>({1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(paginas(OrdenImpresion(1, 3, 2, false)), QList<int>({1, 1, 2, 2, 3, 3}));
    const QList<HojaImpresa> orden = OrdenImpresion(2, 3, 2, false);
    // Each sheet is a page and a copy number: page 2 copy 1, then page 2 copy 2.
    EXPECT_EQ(orden, QList<HojaImpresa>({{2, 1}, {2, 2}, {3, 1}, {3, 2}}));
    // Zero copies still gives one sheet.
    EXPECT_EQ(paginas(OrdenImpresion(2, 2, 0, true)), QList<int>({2}));
    // A start page after the end page gives no sheets.
    EXPECT_TRUE(OrdenImpresion(3, 2, 1, true).isEmpty());
}
