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

} // namespace

int DibujaGrilla(const TablaExportable& tabla, const QString& encabezado,
                 QPagedPaintDevice& dispositivo) {
    QPainter p;
    if (!p.begin(&dispositivo))
        return 0;
    const QRect area(0, 0, dispositivo.width(), dispositivo.height());
    const double escala = dispositivo.logicalDpiX() / 96.0; // screen pixels to device units

    QFont letraTitulo("Arial", 10);
    letraTitulo.setItalic(true);
    QFont letraEncabezado("Arial", 8);
    letraEncabezado.setBold(true);
    const QFont letraFilas("Arial", 8);
    const QFont letraPie("Arial", 8);
    const QFontMetrics mTitulo(letraTitulo, &dispositivo),
        mEncabezado(letraEncabezado, &dispositivo), mFilas(letraFilas, &dispositivo),
        mPie(letraPie, &dispositivo);

    const bool bloque = tabla.bloqueSeleccionado;
    QList<int> filas = bloque ? tabla.seleccionadas : tabla.filas(Registros::Todos);
    if (bloque && filas.isEmpty())
        filas = tabla.filas(Registros::Todos);

    // Column widths: the grid's own, else the widest text; all shrunk to fit the page.
    QList<Columna> columnas;
    const double margen = 4 * escala;
    for (const ColumnaExportable& c : bloque ? tabla.columnasBloque() : tabla.columnas) {
        Columna col{c, c.ancho * escala};
        if (c.ancho <= 0) {
            int w = mEncabezado.horizontalAdvance(c.titulo);
            for (int i = 0; i < filas.size() && i < kMaxFilasMedidas; ++i)
                w = qMax(w, mFilas.horizontalAdvance(tabla.texto(filas[i], c.columnaModelo)));
            col.ancho = w + 2 * margen;
        }
        columnas << col;
    }
    double total = 0;
    for (const Columna& c : columnas)
        total += c.ancho;
    if (total > area.width())
        for (Columna& c : columnas)
            c.ancho *= area.width() / total;

    const int altoFila = mFilas.height() + int(2 * escala);
    const int altoEncabezado = mEncabezado.height() + int(4 * escala);
    const int arriba = mTitulo.height() + int(6 * escala);
    const int pie = mPie.height() + int(6 * escala);
    const int porPagina = qMax(1, (area.height() - arriba - altoEncabezado - pie) / altoFila);
    const int paginas = qMax(1, int((filas.size() + porPagina - 1) / porPagina));

    const auto celda = [&](double x, int y, double ancho, int alto, const QString& texto,
                           Qt::Alignment alineacion, const QFontMetrics& m) {
        const QRectF r(x + margen, y, ancho - 2 * margen, alto);
        p.drawText(r, alineacion | Qt::AlignVCenter,
                   m.elidedText(texto, Qt::ElideRight, int(r.width())));
    };

    for (int pagina = 1; pagina <= paginas; ++pagina) {
        if (pagina > 1)
            dispositivo.newPage();
        p.setFont(letraTitulo);
        p.drawText(QRect(area.left(), area.top(), area.width(), mTitulo.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, encabezado);

        int y = area.top() + arriba;
        double x = area.left();
        p.setFont(letraEncabezado);
        for (const Columna& c : columnas) {
            p.drawRect(QRectF(x, y, c.ancho, altoEncabezado));
            celda(x, y, c.ancho, altoEncabezado, c.c.titulo, Qt::AlignLeft, mEncabezado);
            x += c.ancho;
        }
        y += altoEncabezado;

        p.setFont(letraFilas);
        const int desde = (pagina - 1) * porPagina;
        for (int i = desde; i < filas.size() && i < desde + porPagina; ++i) {
            x = area.left();
            for (const Columna& c : columnas) {
                celda(x, y, c.ancho, altoFila, tabla.texto(filas[i], c.c.columnaModelo),
                      c.c.alineacion, mFilas);
                x += c.ancho;
            }
            y += altoFila;
            p.drawLine(QPointF(area.left(), y), QPointF(x, y));
        }

        p.setFont(letraPie);
        p.drawText(QRect(area.left(), area.bottom() - mPie.height(), area.width(), mPie.height()),
                   Qt::AlignHCenter | Qt::AlignVCenter, "Page: " + QString::number(pagina));
    }
    p.end();
    return paginas;
}

} // namespace RutinasExportacion
