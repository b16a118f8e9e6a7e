/*
 * Checks CMdiBackground and MenuFondo. Dibuja is called directly at fixed sizes to check the solid
 * and gradient fills and each picture position. A QMdiArea is attached with setClient and
 * setAutoRefresh(true), and its viewport must then match Dibuja at its current size across
 * resizes, colour changes, a window built hidden and a minimised window. MenuFondo is checked
 * after CargaColores and AplicaRegistro: each choice sets the background and writes its index, or
 * the picture's path, to the "Varios" registry section.
 */
#include "Entorno.h"
#include "Espera.h"

#include "app/ui/CMdiBackground.h"
#include "app/ui/MenuFondo.h"
#include "shell/Registry.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>

using Registry::GrabaRegistro;
using Registry::LeeRegistro;

// The fixture adds nothing to Entorno; the picture test uses Entorno's escribe, ruta and
// ui.archivos.
class Fondo : public Entorno {};

namespace {
// What the area shows, as the user sees it.
QImage Visto(QMdiArea& area) {
    // The grab is converted so its pixels are read as opaque 32-bit RGB, whatever format the grab
    // comes back in.
    return area.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
// Whether the area shows exactly the background drawn at its size.
bool MuestraFondo(QMdiArea& area, const CMdiBackground& f) {
    // Image equality needs the same size as well as the same pixels, so a stale paint fails here.
    // So does a paint kept from an earlier size, or one scaled from it.
    return Visto(area) == f.Dibuja(area.viewport()->size());
}
} // namespace

TEST_F(Fondo, GradientDraws64BandsFromTheTopColourToTheBottomColour) {
    CMdiBackground f;
    f.setBackStyle(1);
    f.setColor(0, QColor(0, 0, 255));            // Azul
    f.setColor(1, QColor(255, 255, 0));          // Amarillo
    // 640 rows split into 64 bands gives 10 rows per band, so band b covers rows 10b to 10b+9.
    const QImage img = f.Dibuja(QSize(50, 640)); // bands of 10 pixels
    // The step is a 64th of the difference, rounded: 255 / 64 gives 4.
    for (int banda = 0; banda < 64; ++banda) {
        // Blue to yellow rises 4 per band in red and green and falls 4 in blue. Band 63 is (252,
        // 252, 3), so the fill never quite reaches the bottom colour.
        const QColor esperado(std::min(4 * banda, 255), std::min(4 * banda, 255), 255 - 4 * banda);
        // The first and last row of each band are both checked, so a band boundary off by one row
        // is caught.
        for (int y : {banda * 10, banda * 10 + 9})
            ASSERT_EQ(QColor(img.pixel(25, y)), esperado) << "band " << banda << " y " << y;
    }
    EXPECT_EQ(QColor(img.pixel(0, 639)), QColor(252, 252, 3)); // close to the bottom colour

    // Equal colours give a uniform fill; the solid style uses the top colour only.
    f.setColor(1, QColor(0, 0, 255));
    // Top and bottom both blue give a step of zero, so every sampled row is the same blue.
    const QImage uniforme = f.Dibuja(QSize(10, 100));
    for (int y = 0; y < 100; y += 7)
        EXPECT_EQ(QColor(uniforme.pixel(5, y)), QColor(0, 0, 255));
    f.setBackStyle(0);
    f.setColor(1, QColor(Qt::red));
    // In style 0 the bottom colour is ignored: with the bottom set to red, the last row is still
    // the blue top colour.
    EXPECT_EQ(QColor(f.Dibuja(QSize(10, 100)).pixel(5, 99)), QColor(0, 0, 255));
}

TEST_F(Fondo, PicturePositions) {
    QImage cuadro(10, 10, QImage::Format_RGB32);
    cuadro.fill(Qt::red);
    CMdiBackground f;
    f.setColor(0, Qt::black);
    f.setGraphic(cuadro);
    const QSize area(35, 25);
    struct Caso {
        int posicion;
        QList<QPoint> rojos;
        QList<QPoint> negros;
    };
    // In the 35x25 area the 10x10 picture is centred at ((35-10)/2, (25-10)/2) = (12, 7) with
    // integer division. Red therefore spans x 12..21 and y 7..16, and (11,7) and (22,12) lie just
    // outside it.
    const Caso casos[] = {
        {CMdiBackground::SinGrafico, {}, {{0, 0}, {17, 12}}},
        {CMdiBackground::Centrado, {{12, 7}, {21, 16}}, {{11, 7}, {22, 12}, {0, 0}}},
        {CMdiBackground::Mosaico, {{0, 0}, {34, 24}, {15, 15}}, {}},
        {CMdiBackground::Estirado, {{0, 0}, {34, 24}}, {}},
    };
    for (const Caso& c : casos) {
        // Each failure is labelled with the position value it came from.
        SCOPED_TRACE(c.posicion);
        f.setGraphicPosition(c.posicion);
        const QImage img = f.Dibuja(area);
        for (const QPoint& p : c.rojos)
            EXPECT_EQ(QColor(img.pixel(p)), QColor(Qt::red)) << p.x() << "," << p.y();
        for (const QPoint& p : c.negros)
            EXPECT_EQ(QColor(img.pixel(p)), QColor(Qt::black)) << p.x() << "," << p.y();
    }
    // A tile larger than the area is drawn once, at the top-left corner.
    QImage grande(50, 50, QImage::Format_RGB32);
    grande.fill(Qt::white);
    // The green corner pixel is the only thing that tells a tile drawn at the origin from one
    // drawn at some offset.
    grande.setPixel(0, 0, qRgb(0, 255, 0));
    f.setGraphic(grande);
    f.setGraphicPosition(CMdiBackground::Mosaico);
    EXPECT_EQ(QColor(f.Dibuja(area).pixel(0, 0)), QColor(0, 255, 0));
}

// Once the area is attached with automatic refresh, it is repainted when it is resized. It is also
// repainted when a colour changes, with no explicit call.
TEST_F(Fondo, TheAreaIsRepaintedWhenItChangesSize) {
    QMdiArea area;
    area.resize(200, 100);
    area.show();
    CMdiBackground f;
    f.setColor(0, Qt::green);
    f.setClient(&area);
    f.setAutoRefresh(true);
    EXPECT_TRUE(MuestraFondo(area, f));
    area.resize(300, 240);
    EXPECT_TRUE(MuestraFondo(area, f));
    EXPECT_EQ(QColor(Visto(area).pixel(1, 1)), QColor(Qt::green));
    f.setColor(0, Qt::red); // automatic refresh
    EXPECT_EQ(QColor(Visto(area).pixel(1, 1)), QColor(Qt::red));
    // A pixel near the bottom-right corner shows that the whole viewport was repainted, not only
    // the region around the origin.
    EXPECT_EQ(QColor(Visto(area).pixel(299 - 2, 239 - 2)), QColor(Qt::red));
}

// Whatever the style, the area shows exactly the background as drawn at its size, wider and
// narrower than any strip the fill may repeat.
TEST_F(Fondo, TheAreaShowsTheBackgroundAsDrawnAtItsSize) {
    QImage cuadro(10, 10, QImage::Format_RGB32);
    cuadro.fill(Qt::red);
    const struct {
        int estilo, posicion;
        bool grafico;
    } casos[] = {
        {0, CMdiBackground::SinGrafico, false}, {1, CMdiBackground::SinGrafico, false},
        {1, CMdiBackground::Centrado, false},  // a position without a picture
        {1, CMdiBackground::SinGrafico, true}, // a picture not shown
        {1, CMdiBackground::Centrado, true},    {0, CMdiBackground::Mosaico, true},
    };
    QMdiArea area;
    area.resize(500, 400);
    area.show();
    CMdiBackground f;
    f.setColor(0, QColor(0, 0, 255));
    f.setColor(1, QColor(255, 255, 0));
    f.setClient(&area);
    f.setAutoRefresh(true);
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.estilo << "," << c.posicion << "," << c.grafico);
        // Each case sets picture, position and style in turn. The sizes then cover an area wider
        // than the 10-pixel tile, one narrower than the first size, and one that is not square.
        f.setGraphic(c.grafico ? cuadro : QImage());
        f.setGraphicPosition(c.posicion);
        f.setBackStyle(c.estilo);
        for (const QSize tamano : {QSize(500, 400), QSize(40, 300), QSize(130, 64)}) {
            area.resize(tamano);
            EXPECT_TRUE(MuestraFondo(area, f)) << tamano.width() << "x" << tamano.height();
        }
    }
}

// The properties may be set while the window is still being built: it shows with them.
TEST_F(Fondo, AWindowBuiltHiddenShowsWithItsBackground) {
    QMainWindow ventana;
    auto* area = new QMdiArea;
    ventana.setCentralWidget(area);
    ventana.resize(300, 200);
    CMdiBackground f;
    f.setClient(area);
    f.setAutoRefresh(true);
    // Of the two colours set before the window is shown, the later one (cyan) must be what
    // appears.
    f.setColor(0, Qt::blue);
    f.setColor(0, Qt::cyan);
    ventana.show();
    // The first paint after show comes through the event loop, so the check is repeated until it
    // holds or Espera gives up.
    EXPECT_TRUE(Espera([&] { return MuestraFondo(*area, f); }));
    EXPECT_EQ(QColor(Visto(*area).pixel(1, 1)), QColor(Qt::cyan));
    ventana.resize(400, 300);
    EXPECT_TRUE(MuestraFondo(*area, f));
}

TEST_F(Fondo, RestoringAMinimisedWindowRepaintsAtTheRestoredSize) {
    QMainWindow ventana;
    auto* area = new QMdiArea;
    ventana.setCentralWidget(area);
    ventana.resize(300, 200);
    ventana.show();
    CMdiBackground f;
    f.setClient(area);
    f.setAutoRefresh(true);
    // The window is resized and recoloured while minimised. After showNormal the viewport must
    // show the new colour at the restored width of 500.
    ventana.showMinimized();
    ASSERT_TRUE(ventana.isMinimized());
    ventana.resize(500, 400);
    f.setColor(0, Qt::yellow); // not painted while minimised
    ventana.showNormal();
    EXPECT_TRUE(Espera([&] { return MuestraFondo(*area, f); }));
    EXPECT_EQ(area->viewport()->size().width(), 500);
    EXPECT_EQ(QColor(Visto(*area).pixel(1, 1)), QColor(Qt::yellow));
}

TEST_F(Fondo, MenuChoicesAreKeptInTheRegistry) {
    QMenu menu;
    CMdiBackground f;
    MenuFondo m(&menu, &f);
    m.CargaColores();
    // The colour entries must exist before the registry is applied to them.
    m.AplicaRegistro();

    // Colour entries are picked by index, and the registry keeps that index as text: index 7 is
    // stored as "7" and gives yellow.
    m.colores(1)[7]->trigger(); // Amarillo at the bottom
    EXPECT_EQ(LeeRegistro("Varios", "Bottom Color"), "7");
    EXPECT_EQ(f.Color(1), QColor(255, 255, 0));
    m.colores(0)[3]->trigger(); // Verde on top
    EXPECT_EQ(LeeRegistro("Varios", "Top Color"), "3");
    EXPECT_EQ(f.Color(0), QColor(0, 255, 0));
    // Choosing another top colour unchecks the first one, so only one colour per menu stays
    // checked.
    EXPECT_FALSE(m.colores(0)[0]->isChecked());

    // The gradient style renames the first colour menu "&Top Color" and shows the second. The
    // solid style below turns it back into "&Color" and hides the second.
    m.rellenos()[1]->trigger();
    EXPECT_EQ(LeeRegistro("Varios", "Relleno"), "1");
    EXPECT_EQ(f.BackStyle(), 1);
    EXPECT_EQ(m.menuColor(0)->title(), "&Top Color");
    EXPECT_TRUE(m.menuColor(1)->menuAction()->isVisible());
    m.rellenos()[0]->trigger();
    EXPECT_EQ(LeeRegistro("Varios", "Relleno"), "0");
    EXPECT_EQ(m.menuColor(0)->title(), "&Color");
    EXPECT_FALSE(m.menuColor(1)->menuAction()->isVisible());

    m.posiciones()[3]->trigger();
    EXPECT_EQ(LeeRegistro("Varios", "Tipo Grafico"), "3");
    // Position entry 3 maps to Estirado and is stored as "3".
    EXPECT_EQ(f.GraphicPosition(), CMdiBackground::Estirado);
    EXPECT_FALSE(m.posiciones()[0]->isChecked());
}

TEST_F(Fondo, ChoosingAPicture) {
    QMenu menu;
    CMdiBackground f;
    MenuFondo m(&menu, &f);
    m.CargaColores();
    m.AplicaRegistro();

    // A .bmp file holding text is queued as the file dialog's answer. Loading it fails, so no
    // picture is set and "Fondo" stays empty.
    escribe("texto.bmp", "esto no es una imagen\n");
    ui.archivos.push_back(ruta("texto.bmp"));
    m.seleccionarGrafico()->trigger();
    EXPECT_TRUE(f.Graphic().isNull());
    EXPECT_EQ(LeeRegistro("Varios", "Fondo"), "");

    // An empty answer stands for a cancelled dialog and leaves the registry as it was.
    ui.archivos.push_back(""); // cancelled
    m.seleccionarGrafico()->trigger();
    EXPECT_EQ(LeeRegistro("Varios", "Fondo"), "");

    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // A real 6x4 picture is saved, so its size shows that it was loaded. Its full path is what
    // goes into "Fondo".
    ASSERT_TRUE(img.save(ruta("cielo.bmp")));
    ui.archivos.push_back(ruta("cielo.bmp"));
    m.seleccionarGrafico()->trigger();
    EXPECT_EQ(f.Graphic().size(), QSize(6, 4));
    EXPECT_EQ(LeeRegistro("Varios", "Fondo"), ruta("cielo.bmp"));

    // A later file that is not a picture leaves the chosen one in place.
    ui.archivos.push_back(ruta("texto.bmp"));
    m.seleccionarGrafico()->trigger();
    EXPECT_EQ(f.Graphic().size(), QSize(6, 4));
    EXPECT_EQ(LeeRegistro("Varios", "Fondo"), ruta("cielo.bmp"));
}
