/*
 * Paints the grid onto paged devices. FilasImpresas picks the rows, MideColumnas measures each
 * column once, and Tramos splits the columns into groups that each fit the page width.
 * DibujaGrilla loops over blocks of rows on the outside and over column groups on the inside, so
 * one block of rows is printed across every group before the next block starts. GrillaApaisada
 * runs the same measurement against the portrait width to choose the orientation. All sizes are
 * device pixels, scaled by Escala from 96-dpi screen pixels.
 */
#include "grid/export/ImpresionGrilla.h"

#include <QFontMetrics>
#include <QPainter>

namespace RutinasExportacion {
namespace {

constexpr int kMaxFilasMedidas = 200; // rows measured when a column has no width of its own

struct Columna {
    ColumnaExportable c;
    double ancho = 0;
};

// Fonts are built fresh in each function: the title is italic and the headers are bold.
struct Letras {
    QFont titulo{"Arial", 10};
    QFont encabezado{"Arial", 8};
    QFont filas{"Arial", 8};
    QFont pie{"Arial", 8};
    Letras() {
        titulo.setItalic(true);
        encabezado.setBold(true);
    }
};

// Example: at 600 dpi the scale is 6.25, so a 100 px screen column takes 625 device pixels.
double Escala(QPagedPaintDevice& d) {
    return d.logicalDpiX() / 96.0;
} // screen px to device
// Left and right padding inside every cell, 4 screen pixels scaled.
double Margen(QPagedPaintDevice& d) {
    return 4 * Escala(d);
}

// Only the selected rows when a block is selected and it has rows; otherwise every row.
QList<int> FilasImpresas(const TablaExportable& tabla) {
    if (!tabla.bloqueSeleccionado || tabla.seleccionadas.isEmpty())
        return tabla.filas(Registros::Todos);
    return tabla.seleccionadas;
}

// Each column as wide as on the screen (the widest text when the grid gave no width), never
// narrower than its caption, so that a caption and what fits under it are never cut; at most
// 'maximo' (a page) wide.
QList<Columna> MideColumnas(const TablaExportable& tabla, const QList<int>& filas,
                            QPagedPaintDevice& d, double maximo) {
    const Letras letras;
    const QFontMetrics mEncabezado(letras.encabezado, &d), mFilas(letras.filas, &d);
    const double margen = Margen(d);
    QList<Columna> columnas;
    for (const ColumnaExportable& c :
         tabla.bloqueSeleccionado ? tabla.columnasBloque() : tabla.columnas) {
        double ancho = c.ancho * Escala(d);
        // A width of zero or less means the column is measured from its texts, over at most
        // kMaxFilasMedidas of the printed rows.
        if (c.ancho <= 0) {
            int w = 0;
            for (int i = 0; i < filas.size() && i < kMaxFilasMedidas; ++i)
                w = qMax(w, mFilas.horizontalAdvance(tabla.texto(filas[i], c.columnaModelo)));
            // Example: widest text 300 with a margin of 25 gives 350.
            ancho = w + 2 * margen;
        }
        // The floor is the bold caption's width plus both margins plus one pixel.
        ancho = qMax(ancho, mEncabezado.horizontalAdvance(c.titulo) + 2 * margen + 1);
        // Capped at maximo, so a column wider than the page is printed narrower and its texts are
        // elided.
        columnas << Columna{c, qMin(ancho, maximo)};
    }
    return columnas;
}

// Consecutive columns grouped so that each group fits the page width: one group per page
// across.
QList<QList<Columna>> Tramos(const QList<Columna>& columnas, double ancho) {
    // Example: widths 400, 300 and 500 on a 1000-wide page give [400, 300] and [500]. A column
    // that starts a group is always placed, even if the group ends up over-wide.
    QList<QList<Columna>> tramos;
    double usado = 0;
    for (const Columna& c : columnas) {
        if (tramos.isEmpty() || usado + c.ancho > ancho) {
            tramos.append(QList<Columna>());
            usado = 0;
        }
        tramos.last() << c;
        usado += c.ancho;
    }
    // No columns still gives one empty group, so DibujaGrilla prints the pages with their titles.
    if (tramos.isEmpty())
        tramos.append(QList<Columna>());
    return tramos;
}

} // namespace

// Measures against the portrait paint area whatever the current orientation, with each column
// capped at that width. True when the sum of the widths goes past it.
bool GrillaApaisada(const TablaExportable& tabla, QPagedPaintDevice& dispositivo) {
    QPageLayout vertical = dispositivo.pageLayout();
    vertical.setOrientation(QPageLayout::Portrait);
    const double ancho = vertical.paintRectPixels(dispositivo.logicalDpiX()).width();
    double total = 0;
    for (const Columna& c : MideColumnas(tabla, FilasImpresas(tabla), dispositivo, ancho))
        total += c.ancho;
    return total > ancho;
}

int DibujaGrilla(const TablaExportable& tabla, const QString& encabezado,
                 QPagedPaintDevice& dispositivo) {
    QPainter p;
    // A device that cannot be painted on gives 0 pages.
    if (!p.begin(&dispositivo))
        return 0;
    const QRect area(0, 0, dispositivo.width(), dispositivo.height());
    const double escala = Escala(dispositivo);
    const double margen = Margen(dispositivo);
    const Letras letras;
    const QFontMetrics mTitulo(letras.titulo, &dispositivo),
        mEncabezado(letras.encabezado, &dispositivo), mFilas(letras.filas, &dispositivo),
        mPie(letras.pie, &dispositivo);

    const QList<int> filas = FilasImpresas(tabla);
    // Columns that do not fit across go on further pages, each with the same rows.
    const QList<QList<Columna>> tramos =
        Tramos(MideColumnas(tabla, filas, dispositivo, area.width()), area.width());

    const int altoFila = mFilas.height() + int(2 * escala);
    const int altoEncabezado = mEncabezado.height() + int(4 * escala);
    const int arriba = mTitulo.height() + int(6 * escala);
    const int pie = mPie.height() + int(6 * escala);
    // At least 1 row per page, even on a page too short. Example: height 6000 minus 200, 150 and
    // 200 leaves 5450; with rows of 100 that is 54 rows per page.
    const int porPagina = qMax(1, (area.height() - arriba - altoEncabezado - pie) / altoFila);
    // Ceiling division. Example: 120 rows at 54 per page give 3 blocks. No rows still gives one
    // block, so the headers are printed.
    const int bloques = qMax(1, int((filas.size() + porPagina - 1) / porPagina));

    // The text is inset by the margin on both sides, centred vertically and elided on the right to
    // fit.
    const auto celda = [&](double x, int y, double ancho, int alto, const QString& texto,
                           Qt::Alignment alineacion, const QFontMetrics& m) {
        const QRectF r(x + margen, y, ancho - 2 * margen, alto);
        p.drawText(r, alineacion | Qt::AlignVCenter,
                   m.elidedText(texto, Qt::ElideRight, int(r.width())));
    };

    int pagina = 0;
    for (int bloque = 0; bloque < bloques; ++bloque) {
        for (const QList<Columna>& columnas : tramos) {
            // Every page but the first starts with newPage.
            if (++pagina > 1)
                dispositivo.newPage();
            p.setFont(letras.titulo);
            p.drawText(QRect(area.left(), area.top(), area.width(), mTitulo.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, encabezado);

            int y = area.top() + arriba;
            double x = area.left();
            p.setFont(letras.encabezado);
            for (const Columna& c : columnas) {
                p.drawRect(QRectF(x, y, c.ancho, altoEncabezado));
                celda(x, y, c.ancho, altoEncabezado, c.c.titulo, Qt::AlignLeft, mEncabezado);
                x += c.ancho;
            }
            y += altoEncabezado;

            p.setFont(letras.filas);
            const int desde = bloque * porPagina;
            for (int i = desde; i < filas.size() && i < desde + porPagina; ++i) {
                x = area.left();
                for (const Columna& c : columnas) {
                    celda(x, y, c.ancho, altoFila, tabla.texto(filas[i], c.c.columnaModelo),
                          c.c.alineacion, mFilas);
                    x += c.ancho;
                }
                y += altoFila;
                // The rule under each row runs only as far as the columns drawn on this page.
                p.drawLine(QPointF(area.left(), y), QPointF(x, y));
            }

            p.setFont(letras.pie);
            p.drawText(
                QRect(area.left(), area.bottom() - mPie.height(), area.width(), mPie.height()),
                Qt::AlignHCenter | Qt::AlignVCenter, "Page: " + QString::number(pagina));
        }
    }
    p.end();
    return pagina;
}

} // namespace RutinasExportacion
