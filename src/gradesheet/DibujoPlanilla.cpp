/*
 * Draws the pages of an enrolment and grade listing with a QPainter and writes them to an A4 PDF.
 * Every page gets the header and the folio line at its foot. With P pages from PaginasPlanilla,
 * pages before P carry a block of student rows with that block's totals, and page P carries the
 * summary of the whole sheet. Hoja bundles the painter with zoom and escala, so each piece gives
 * positions and sizes in the same layout units. EscribePlanillaPdf runs the page loop and
 * DispPgListado chooses the pieces of each page.
 */
#include "gradesheet/DibujoPlanilla.h"

#include "gradesheet/ModPreview.h"
#include "output/NumerosEnLetras.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace ModPreview;

namespace Planilla {

namespace {
const QString Fuente = QStringLiteral("Times New Roman");
// The row step of the grid, kept as the single-precision value the layout was measured with.
constexpr double Paso = double(6.4f);
const QColor GrisClaro(192, 192, 192);

// The drawing state shared by the pieces of one page.
struct Hoja {
    QPainter& p;
    int zoom;
    double escala;

    void fuente(double tamano, bool negrita = false) {
        PoneFuente(p, zoom, Fuente, tamano, negrita, false, false);
    }
    void izq(const QString& t, double x, double y, double ancho = 0) {
        Texto(p, escala, t, Izquierda, x, y, ancho);
    }
    void der(const QString& t, double x, double y, double ancho) {
        Texto(p, escala, t, Derecha, x, y, ancho);
    }
    void centro(const QString& t, double x, double y, double ancho) {
        Texto(p, escala, t, Centrado, x, y, ancho);
    }
    void ancho(int n) { AnchoLinea(p, n, zoom); }
    void linea(double x, double y, double dx, double dy) { Linea(p, escala, x, y, dx, dy); }
};

// Zero-padded to two digits: 7 gives "07", 10 stays "10".
QString DosCifras(int i) {
    return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

QString Letras(int cantidad) {
    return RutinasTablas::NumeroEnLetras(cantidad, QString(), 1000);
}
} // namespace

void DisplayEncabezado(QPainter& destino, const RegPlanilla& reg, int zoom, double escala) {
    Hoja h{destino, zoom, escala};
    h.ancho(1);

    h.fuente(18, true);
    h.izq(reg.institucion, 16.5, 3);
    h.fuente(12);
    h.izq(reg.facultad, 20, 10);
    h.fuente(14, true);
    h.izq(QStringLiteral("LISTADO DE INSCRIPTOS"), 76, 18);
    h.fuente(12, true);
    h.izq(LineaPeriodo(reg.crl, reg.nro, reg.ano), 13, 32);

    h.fuente(11, true);
    h.izq(QStringLiteral("Fecha Emisión:"), 135, 9);
    h.izq(QStringLiteral("- Depto. de:"), 13, 39);
    h.izq(QStringLiteral("- Materia:"), 91, 39);
    h.izq(QStringLiteral("- Curso:"), 122, 39);
    h.izq(QStringLiteral("Control"), 158, 39);
    h.izq(QStringLiteral("- Asignatura:"), 13, 44);
    h.izq(QStringLiteral("- Profesor:"), 119, 44);

    h.fuente(10);
    h.izq(reg.fechaEmision.toString(QStringLiteral("dd/MM/yyyy")), 165, 9);
    h.izq(reg.departamento, 37, 39, 50);
    h.izq(reg.materia, 112, 39, 8);
    h.izq(reg.curso, 140, 39, 8);
    h.izq(reg.control, 175, 39, 10);
    h.izq(reg.asignatura, 40, 44, 77);
    h.izq(reg.profesor, 140, 44, 54);

    // Title box and its shadow, outlined and filled with the page's light grey.
    h.linea(54, 15, 98, 0);
    h.linea(54, 25, 98, 0);
    h.linea(54, 15, 0, 10);
    h.linea(152, 15, 0, 10);
    // The save and restore keep the grey brush from reaching the grid, footer or summary drawn
    // after the header.
    destino.save();
    destino.setBrush(GrisClaro);
    // Two filled strips along the outlined box's lower and right edges, shifted one unit out, form
    // its shadow.
    Caja(destino, escala, 55, 25, 98, 1);
    Caja(destino, escala, 152, 16, 1, 10);
    destino.restore();
}

void DisplayGrilla(QPainter& destino, const RegPlanilla& reg, int primero, int ultimo, int zoom,
                   double escala) {
    Hoja h{destino, zoom, escala};
    // primero and ultimo are 1-based row numbers, and ultimo is cut to the row count. For example,
    // rows 31 to 60 of a 45-row sheet give ultimo 45 and n 15, drawing renglones[30] to
    // renglones[44]; a block past the end gives n 0.
    ultimo = qMin(ultimo, int(reg.renglones.size()));
    const int n = qMax(0, ultimo - primero + 1);

    h.fuente(11, true);
    h.izq(QStringLiteral("Registro Nº   Apellido y Nombres"), 15, 56);
    h.centro(QStringLiteral("Nro"), 110, 57, 8);
    h.centro(QStringLiteral("Letras"), 118, 57, 19);
    h.centro(QStringLiteral("Cond"), 137, 57, 11);
    h.centro(QStringLiteral("Nro"), 148, 57, 13);
    h.centro(QStringLiteral("Letras"), 161, 57, 24.5);
    h.fuente(10, true);
    h.centro(QStringLiteral("Calificación Período"), 110, 52, 38);
    h.centro(QStringLiteral("Calificación 1er Final"), 148, 52, 37.5);

    h.fuente(9.8);
    // Row k's text sits just below the rule at 62 + Paso·k. The register number is right-aligned
    // at the row's top, and the other cells are half a unit lower.
    for (int k = 0; k < n; ++k) {
        const RenglonPlanilla& r = reg.renglones[primero - 1 + k];
        const double y = 63 + Paso * k;
        h.der(r.registro, 13, y, 17);
        h.izq(r.nombre, 33, y + 0.5, 76);
        h.centro(r.nota, 110, y + 0.5, 8);
        h.centro(r.notaLetras, 118, y + 0.5, 19);
        h.centro(r.condicion, 137, y + 0.5, 11);
        h.centro(r.notaFinal, 148, y + 0.5, 13);
        h.centro(r.finalLetras, 161, y + 0.5, 24.5);
    }

    // Verticals run from 52 down to 62 + alto, the last horizontal rule. The heavier ones at 110
    // and 148 start the two grade groups.
    const double alto = Paso * n;
    h.ancho(2);
    h.linea(110, 52, 0, 10 + alto);
    h.linea(148, 52, 0, 10 + alto);
    h.ancho(1);
    h.linea(13, 52, 0, 10 + alto);
    h.linea(185.5, 52, 0, 10 + alto);
    // Sub-column dividers start at 56, under the group titles written at 52.
    for (double x : {118.0, 137.0, 161.0})
        h.linea(x, 56, 0, 6 + alto);
    h.linea(13, 52, 172.5, 0);
    h.linea(110, 56, 75.5, 0);
    // n rows need n + 1 rules, from 62 to 62 + Paso·n; with n 0 only the rule under the headings
    // is drawn.
    for (int i = 0; i <= n; ++i)
        h.linea(13, 62 + Paso * i, 172.5, 0);
}

void DisplayPieSuma(QPainter& destino, const RegPlanilla& reg, int primero, int ultimo, int zoom,
                    double escala) {
    Hoja h{destino, zoom, escala};
    h.ancho(1);
    // Totals cover only this page's rows, counted by Totaliza over primero..ultimo.
    const TotalesPlanilla t = Totaliza(reg, primero, ultimo);

    h.fuente(11, true);
    h.izq(QStringLiteral("Totales Período:"), 128, 233);
    h.izq(QStringLiteral("Totales 1º Final:"), 128, 249);
    h.izq(QStringLiteral("Fecha:        /       /"), 18, 269);
    h.izq(QStringLiteral("Firma del Profesor____________________________________________"), 74, 266,
          110);

    h.fuente(10);
    h.izq(QStringLiteral("CALIFICADOS_____"), 131, 237);
    h.izq(QStringLiteral("AUSENTES   _____"), 131, 241.5);
    h.izq(QStringLiteral("CALIFICADOS_____"), 131, 253);
    h.izq(QStringLiteral("AUSENTES   _____"), 131, 257.5);
    // Eleven cells 10 wide from x 13, headed 00 to 10, each holding t.periodo[i] or t.final[i] for
    // its heading.
    for (int i = 0; i <= 10; ++i) {
        const double x = 13 + 10 * i;
        h.centro(DosCifras(i), x, 233, 10);
        h.centro(QString::number(t.periodo[i]), x, 239.5, 10);
        h.centro(DosCifras(i), x, 249, 10);
        h.centro(QString::number(t.final[i]), x, 255.5, 10);
    }
    h.izq(QString::number(t.calificados), 159, 236.5);
    h.izq(QString::number(t.ausentes), 157, 241);
    h.izq(QString::number(t.calificadosFinal), 159, 252.5);
    h.izq(QString::number(t.ausentesFinal), 157, 257);

    for (double y : {233.0, 237.0, 246.0, 249.0, 253.0, 262.0})
        h.linea(13, y, 110, 0);
    // Going to 11 gives the 12 borders of the 11 cells, x 13 to 123, matching the 110-long
    // horizontal rules.
    for (int i = 0; i <= 11; ++i) {
        h.linea(13 + 10 * i, 233, 0, 13);
        h.linea(13 + 10 * i, 249, 0, 13);
    }
}

void DisplayResumen(QPainter& destino, const RegPlanilla& reg, int zoom, double escala) {
    Hoja h{destino, zoom, escala};
    h.ancho(1);
    // Without a row range, Totaliza counts the whole sheet, so this page agrees with no single
    // grid page.
    const TotalesPlanilla t = Totaliza(reg);

    h.fuente(12);
    h.centro(QStringLiteral("Totales del Período"), 28, 53.5, 60);
    h.centro(QStringLiteral("Totales del 1er Final"), 89, 53.5, 61);

    h.fuente(10);
    h.centro(QStringLiteral("Nros."), 28, 62.5, 21);
    h.centro(QStringLiteral("Letras"), 49, 62.5, 40);
    h.centro(QStringLiteral("Nros."), 89, 62.5, 21);
    h.centro(QStringLiteral("Letras"), 110, 62.5, 40);

    // One line of the table: figures centred in 21, words left in 38.
    const auto periodo = [&](int cantidad, double y) {
        h.centro(QString::number(cantidad), 28, y, 21);
        h.izq(Letras(cantidad), 50, y, 38);
    };
    const auto final = [&](int cantidad, double y) {
        h.centro(QString::number(cantidad), 89, y, 21);
        h.izq(Letras(cantidad), 111, y, 38);
    };
    // Grade rows fall every 8.5 from 71. The labelled rows continue the same step: Calif. at 164.5
    // is step 11, Ausen. 173, Inscr. 181.5 and Regul. 190.
    for (int i = 0; i <= 10; ++i) {
        const double y = 71 + 8.5 * i;
        h.centro(DosCifras(i), 18, y, 10);
        periodo(t.periodo[i], y);
        final(t.final[i], y);
    }
    h.centro(QStringLiteral("Calif."), 18, 164.5, 10);
    periodo(t.calificados, 164.5);
    final(t.calificadosFinal, 164.5);
    h.centro(QStringLiteral("Ausen."), 18, 173, 10);
    periodo(t.ausentes, 173);
    final(t.ausentesFinal, 173);

    // Cells with no value are struck through with slashes: the final's enrolled count and the
    // period's regularised count. Each strike is drawn twice, the second 0.69 left and 2 lower.
    const QString tachaCifras = QStringLiteral("/ / / / / /");
    const QString tachaLetras = QStringLiteral("/ / / / / / / / / / / / /");
    h.centro(QStringLiteral("Inscr."), 18, 181.5, 10);
    periodo(t.inscriptos, 181.5);
    h.centro(tachaCifras, 89, 181.5, 21);
    h.centro(tachaCifras, 88.31, 183.5, 21);
    h.izq(tachaLetras, 115, 181.5, 38);
    h.izq(tachaLetras, 114.31, 183.5, 38);
    h.centro(QStringLiteral("Regul."), 18, 190, 10);
    h.centro(tachaCifras, 28, 190, 21);
    h.centro(tachaCifras, 27.31, 192, 21);
    h.izq(tachaLetras, 54, 190, 38);
    h.izq(tachaLetras, 53.31, 192, 38);
    final(t.regularizados(), 190);

    h.fuente(9.5);
    h.izq(QStringLiteral("Fecha:        /       /"), 23, 205);
    h.izq(QStringLiteral("Firma del Profesor "
                         "_________________________________________________________"),
          79, 205, 71);
    h.izq(QStringLiteral("Nombre y Apellido: "
                         "____________________________________________________________"),
          23, 215, 127);
    h.izq(QStringLiteral("Las calificaciones fueron leídas públicamente el día             /   "
                         "       /            , a las         horas, en el aula        .-"),
          23, 225);
    h.izq(QStringLiteral("Libro________ Folio________"), 23, 235);
    h.izq(QStringLiteral("Fecha:           /           /"), 74, 235);

    h.linea(28, 52, 122, 0);
    h.linea(28, 60, 122, 0);
    // Sixteen rules from 69 to 196.5 bound the fifteen table rows; the first column's border
    // covers the same 127.5.
    for (int i = 0; i <= 15; ++i)
        h.linea(18, 69 + 8.5 * i, 132, 0);
    h.linea(18, 69, 0, 127.5);
    h.linea(28, 52, 0, 144.5);
    h.linea(49, 60, 0, 136.5);
    // The verticals at 88.3 and 89 form a double rule between the period half and the final half.
    h.linea(88.3, 52, 0, 144.5);
    h.linea(89, 52, 0, 144.5);
    h.linea(110, 60, 0, 136.5);
    h.linea(150, 52, 0, 144.5);
}

void DisplayFolio(QPainter& destino, const RegPlanilla& reg, int pagina, int zoom, double escala) {
    Hoja h{destino, zoom, escala};
    h.fuente(10);
    h.izq(LineaFolio(pagina, reg.primerFolio, reg.totalFolios), 94, 279);
}

void DispPgListado(QPainter& destino, const RegPlanilla& reg, int pagina, int zoom, double escala) {
    // The painter's state is restored at the end, so the transparent background and empty brush
    // set here stay within this page.
    destino.save();
    destino.setBackgroundMode(Qt::TransparentMode);
    destino.setBrush(Qt::NoBrush);
    DisplayEncabezado(destino, reg, zoom, escala);
    // Page P and any later number draw the summary instead of rows, so the loop in
    // EscribePlanillaPdf ends on the summary page.
    if (pagina >= PaginasPlanilla(int(reg.renglones.size()))) {
        DisplayResumen(destino, reg, zoom, escala);
    } else {
        int primero = 0, ultimo = 0;
        // Fills the 1-based first and last row numbers of this page's block, which DisplayGrilla
        // and DisplayPieSuma both use.
        RenglonesDePagina(pagina, primero, ultimo);
        DisplayGrilla(destino, reg, primero, ultimo, zoom, escala);
        DisplayPieSuma(destino, reg, primero, ultimo, zoom, escala);
    }
    DisplayFolio(destino, reg, pagina, zoom, escala);
    destino.restore();
}

bool EscribePlanillaPdf(const RegPlanilla& reg, const QString& archivo) {
    QPdfWriter pdf(archivo);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Zero margins put drawing coordinates at the paper's corner, which the fixed layout positions
    // assume.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(600);
    pdf.setTitle(QStringLiteral("Planilla de Notas"));
    pdf.setCreator(QStringLiteral("Tavrino"));
    QPainter p;
    // No page is drawn when painting cannot begin on the file; the false result tells the caller.
    if (!p.begin(&pdf))
        return false;
    const int paginas = PaginasPlanilla(int(reg.renglones.size()));
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        // The writer opens with one page, so a new page is started only before the second and
        // later ones.
        if (pagina > 1)
            pdf.newPage();
        PreparaDestino(p);
        DispPgListado(p, reg, pagina, 100, 1 / FactorMilimetro);
    }
    // The result of end() is what reports whether the PDF was finished.
    return p.end();
}

} // namespace Planilla
