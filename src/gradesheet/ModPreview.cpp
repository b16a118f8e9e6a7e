/*
 * Implements the shared drawing helpers of the paged reports. It keeps a unit table for formatting
 * measures, sets up a painter so that one coordinate unit is one twip, and offers text, line and
 * box routines that take millimetres and multiply them by 'escala'. PreparaDestino has to run
 * before the drawing calls, because PoneFuente sizes fonts in twips and ImprimeTexto measures
 * texts with the painter's current font. The zoom helpers step through a fixed list for the
 * preview's buttons.
 */
#include "gradesheet/ModPreview.h"

#include "shell/Estado.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace ModPreview {

// Filled lazily: the entries stay default-constructed, with empty formats, until IniciaUnidades
// runs.
std::array<Unidad, 8> TablaUnidades;

void IniciaUnidades() {
    TablaUnidades[1] = {QStringLiteral("Twips"), 1, QStringLiteral("#####0")};
    // Entries 2 to 4 get no name and a factor of 1; only their formats are set.
    TablaUnidades[2] = {QString(), 1, QStringLiteral("#####0.000")};
    TablaUnidades[3] = {QString(), 1, QStringLiteral("#####0.00")};
    TablaUnidades[4] = {QString(), 1, QStringLiteral("#####0.00")};
    TablaUnidades[5] = {QStringLiteral("Pulgadas"), 1.0 / 1440, QStringLiteral("###0.000")};
    TablaUnidades[6] = {QStringLiteral("Milimetros"), 25.4 / 1440, QStringLiteral("####0.0")};
    TablaUnidades[7] = {QStringLiteral("Centimetros"), 2.54 / 1440, QStringLiteral("###0.00")};
    // Copied last, after entry 6 is set, so entry 0 holds the millimetre unit.
    TablaUnidades[0] = TablaUnidades[6];
}

void AseguraUnidades() {
    // An empty millimetre format shows that the table has not been filled yet.
    if (TablaUnidades[Milimetros].formato.isEmpty())
        IniciaUnidades();
}

QString FormatoUnidad(double valor, int unidad) {
    AseguraUnidades();
    const QString& formato = TablaUnidades[unidad].formato;
    const qsizetype punto = formato.indexOf('.');
    // The decimals are the characters after the format's point: "####0.0" gives 1, and "#####0",
    // which has no point, gives 0.
    const int decimales = punto < 0 ? 0 : int(formato.size() - punto - 1);
    QString t = QString::number(valor, 'f', decimales);
    // QString::number always writes '.', so it is swapped for the regional separator, and only
    // when there are decimals.
    if (decimales > 0)
        t.replace('.', estado().regional.decimal);
    return t;
}

void PreparaDestino(QPainter& destino) {
    const QPaintDevice* d = destino.device();
    // Device units per twip: at 96 logical dpi this is 96/1440, so 15 twips make one pixel.
    // Without a device the same 1/15 is used.
    const double sx = d ? d->logicalDpiX() / TwipsPorPulgada : 1.0 / 15;
    const double sy = d ? d->logicalDpiY() / TwipsPorPulgada : 1.0 / 15;
    // The transform is reset before scaling, so calling this twice on one painter does not
    // compound the scale.
    destino.resetTransform();
    destino.scale(sx, sy);
    destino.setRenderHint(QPainter::Antialiasing, false);
    destino.setRenderHint(QPainter::TextAntialiasing, true);
}

void PoneFuente(QPainter& destino, int zoom, const QString& fuente, double tamano, bool negrita,
                bool cursiva, bool subrayado) {
    // Example: 10 points at zoom 150 gives 15 points, drawn as 300 twips. Very small products are
    // held at 1 point.
    const double puntos = Mayor(tamano * zoom / 100.0, 1);
    QFont f(fuente);
    // Sized in twips (20 to the point): the painter draws in twips on every device, so texts
    // measure the same on the screen, the printer and a PDF.
    f.setPixelSize(qMax(1, int(std::lround(puntos * 20))));
    f.setBold(negrita);
    f.setItalic(cursiva);
    f.setUnderline(subrayado);
    // No hinting and no kerning keep the glyph advances from depending on the device, so cuts and
    // alignment match between the preview and print.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    destino.setFont(f);
}

QString RecortaTexto(const QFontMetricsF& medidas, const QString& texto, int alineacion,
                     double ancho) {
    QString t = texto.trimmed();
    // A zero or negative width returns the trimmed text uncut.
    if (ancho <= 0)
        return t;
    // Removes one character at a time until the text fits or is empty. For centred text the side
    // follows the length's parity: "ABCDEF" (6, even) loses F, then "ABCDE" (5, odd) loses A.
    while (!t.isEmpty() && medidas.horizontalAdvance(t) > ancho) {
        bool desdeElFinal = alineacion == Izquierda;
        if (alineacion == Centrado)
            desdeElFinal = t.size() % 2 == 0;
        if (desdeElFinal)
            t.chop(1);
        else
            t.remove(0, 1);
    }
    return t;
}

void ImprimeTexto(QPainter& destino, double escala, const QString& texto, int alineacionH,
                  int alineacionV, double& x, double& y, double ancho, double alto) {
    const QFontMetricsF m(destino.font());
    // The box width is turned into twips before cutting, because the font metrics are in painter
    // units.
    const QString t = RecortaTexto(m, texto, alineacionH, ancho * escala);
    const double anchoTexto = m.horizontalAdvance(t);
    const double altoTexto = m.height();

    // Top alignment uses y itself. Bottom alignment makes the text's full height end at y + alto.
    // Middle alignment centres that height in the box.
    double arriba = y * escala;
    if (alineacionV == Abajo)
        arriba = (y + alto) * escala - altoTexto;
    else if (alineacionV == Medio)
        arriba = (y + alto / 2) * escala - altoTexto / 2;
    double izquierda = x * escala;
    if (alineacionH == Derecha)
        izquierda = (x + ancho) * escala - anchoTexto;
    else if (alineacionH == Centrado)
        izquierda = (x + ancho / 2) * escala - anchoTexto / 2;

    if (!t.isEmpty())
        destino.drawText(QPointF(izquierda, arriba + m.ascent()), t);
    // The outputs are millimetres again: x is the right end of the text as placed and y is its
    // top, so a caller can continue after it.
    x = (izquierda + anchoTexto) / escala;
    y = arriba / escala;
}

void Texto(QPainter& destino, double escala, const QString& texto, int alineacionH, double x,
           double y, double ancho, double alto) {
    ImprimeTexto(destino, escala, texto, alineacionH, Arriba, x, y, ancho, alto);
}

void AnchoLinea(QPainter& destino, int ancho, int zoom) {
    QPen pen(Qt::black);
    pen.setCosmetic(true); // device dots, whatever the painter's scale
    // Example: width 2 at zoom 75 gives floor(1.5 + 0.5) = 2 dots. Width 1 at zoom 20 gives 0,
    // which is raised to 1.
    pen.setWidthF(Mayor(1, std::floor(ancho * zoom / 100.0 + 0.5)));
    // Square caps extend each end by half the pen width, so lines that meet at a corner close it.
    pen.setCapStyle(Qt::SquareCap);
    destino.setPen(pen);
}

void Linea(QPainter& destino, double escala, double x, double y, double dx, double dy) {
    destino.drawLine(QPointF(x * escala, y * escala),
                     QPointF((x + dx) * escala, (y + dy) * escala));
}

void Caja(QPainter& destino, double escala, double x, double y, double ancho, double alto) {
    destino.drawRect(QRectF(x * escala, y * escala, ancho * escala, alto * escala));
}

const QList<int>& ListaZoom() {
    // Ordered from the largest to the smallest; both zoom steps depend on that order.
    static const QList<int> lista = {200, 150, 120, 100, 85, 75, 50, 32, 20};
    return lista;
}

int ZoomAlejar(int mostrado) {
    // Example: shown 110 returns 100. At 20 or below no entry is smaller, so the function returns
    // 20.
    for (int z : ListaZoom())
        if (z < mostrado)
            return z;
    return ZoomMinimo;
}

int ZoomAcercar(int mostrado) {
    const QList<int>& l = ListaZoom();
    // Walks from the smallest entry: shown 110 returns 120. At 200 or above nothing is larger, so
    // the function returns ZoomMaximo, 400.
    for (auto it = l.crbegin(); it != l.crend(); ++it)
        if (*it > mostrado)
            return *it;
    return ZoomMaximo;
}

} // namespace ModPreview
