// The grid's printout drawn to PDF and read back with poppler's tools.
#include "Entorno.h"
#include "Pdf.h"
#include "TablaPrueba.h"

#include "grid/export/ImpresionGrilla.h"

#include <QPageLayout>
#include <QPdfWriter>

using namespace RutinasExportacion;

namespace {
// Builds n rows: the registration padded to six digits, "Alumno i", i % 11 as a number and "obs".
// For i = 150 this gives "000150", "Alumno 150" and 7.
QList<QList<QVariant>> Muchos(int n) {
    QList<QList<QVariant>> r;
    for (int i = 1; i <= n; ++i)
        r << QList<QVariant>{QString("%1").arg(i, 6, 10, QChar('0')),
                             "Alumno " + QString::number(i), double(i % 11), "obs"};
    return r;
}

// Lines with text (pdftotext ends a page with a form feed).
QStringList Lineas(const QString& texto) {
    QStringList r;
    for (const QString& l : texto.split('\n'))
        if (!l.trimmed().isEmpty())
            r << l;
    return r;
}

// Draws the table on A4 with 15 mm margins and returns DibujaGrilla's page count.
int Dibuja(const TablaExportable& t, const QString& pdf) {
    QPdfWriter w(pdf);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    return DibujaGrilla(t, "Alumnos", w);
}
} // namespace

class ImpresionGrilla : public Entorno {};

TEST_F(ImpresionGrilla, EveryPageHasTheHeaderTheColumnTitlesAndItsNumberCentred) {
    TablaPrueba datos(Muchos(150));
    const QString pdf = ruta("grilla.pdf");
    const int paginas = Dibuja(datos.tabla, pdf);
    ASSERT_GE(paginas, 2);
    ASSERT_EQ(Paginas(pdf), paginas);
    int filas = 0;
    for (int p = 1; p <= paginas; ++p) {
        const QStringList lineas = Lineas(TextoPagina(pdf, p));
        ASSERT_GE(lineas.size(), 3) << p;
        EXPECT_EQ(lineas[0].trimmed(), "Alumnos") << p;
        EXPECT_TRUE(lineas[1].contains(QRegularExpression(R"(^\s*Nombre\s+Registro\s+Nota\s*$)")))
            << lineas[1].toStdString();
        EXPECT_EQ(lineas.last().trimmed(), "Page: " + QString::number(p));
        for (const QString& l : lineas)
            filas += l.contains(QRegularExpression(R"(Alumno \d+\s+\d{6})")) ? 1 : 0;
        const PosicionPalabra pos = Posicion(pdf, p, QString::number(p));
        const PosicionPalabra rotulo = Posicion(pdf, p, "Page:");
        // "Page: n" sits in the middle of the page.
        const double centro = (rotulo.centro + pos.centro) / 2;
        EXPECT_NEAR(centro, pos.anchoPagina / 2, 6) << p;
    }
    EXPECT_EQ(filas, 150);
    // The last row ends the last page.
    EXPECT_TRUE(TextoPagina(pdf, paginas).contains("Alumno 150"));
    EXPECT_FALSE(TextoPagina(pdf, 1).contains("Alumno 150"));
}

// Selected model rows 7 and 2 print in that order, as 000008 and 000003, and only columns 1 and 2
// print. The page holds five lines: title, captions, two rows and the page number.
TEST_F(ImpresionGrilla, ASelectedBlockPrintsOnlyItsRowsAndColumns) {
    TablaPrueba datos(Muchos(10));
    datos.tabla.bloqueSeleccionado = true;
    datos.tabla.primeraColumna = 1;
    datos.tabla.ultimaColumna = 2;
    datos.tabla.seleccionadas = {7, 2};
    const QString pdf = ruta("bloque.pdf");
    EXPECT_EQ(Dibuja(datos.tabla, pdf), 1);
    const QStringList lineas = Lineas(TextoPagina(pdf, 1));
    ASSERT_EQ(lineas.size(), 5);
    EXPECT_EQ(lineas[1].simplified(), "Registro Nota");
    EXPECT_EQ(lineas[2].simplified(), "000008 8");
    EXPECT_EQ(lineas[3].simplified(), "000003 3");
    EXPECT_EQ(lineas[4].simplified(), "Page: 1");
}

TEST_F(ImpresionGrilla, WideGridsGoLandscapeAndSpreadTheirColumnsOverPagesUncut) {
    TablaAncha ancha(30);
    TablaPrueba angosta(Muchos(3));
    // TVR_PDF_GRILLA_ANCHA keeps the file, to look at its pages.
    const QString pdf = qEnvironmentVariable("TVR_PDF_GRILLA_ANCHA", ruta("ancha.pdf"));
    QPdfWriter w(pdf);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // GrillaApaisada is true for the 22-column table and false for the narrow one.
    EXPECT_TRUE(GrillaApaisada(ancha.tabla, w));
    EXPECT_FALSE(GrillaApaisada(angosta.tabla, w));
    w.setPageOrientation(QPageLayout::Landscape);
    const int paginas = DibujaGrilla(ancha.tabla, "Alumnos", w);
    ASSERT_GE(paginas, 2);
    ASSERT_EQ(Paginas(pdf), paginas);
    const QSizeF hoja = TamanoPagina(pdf);
    EXPECT_GT(hoja.width(), hoja.height());

    // Every caption printed whole, once, in order over the pages; the pages across keep the
    // same rows, in full, and count on.
    QStringList titulos;
    for (int p = 1; p <= paginas; ++p) {
        const QStringList lineas = Lineas(TextoPagina(pdf, p));
        ASSERT_EQ(lineas.size(), 33) << p; // header, captions, 30 rows, page number
        EXPECT_EQ(lineas[0].trimmed(), "Alumnos");
        titulos << lineas[1].simplified();
        EXPECT_EQ(lineas.last().trimmed(), "Page: " + QString::number(p));
        if (p == 1) {
            EXPECT_TRUE(
                lineas[1].contains(QRegularExpression("^\\s*Registro\\s+Apellido y Nombres")))
                << lineas[1].toStdString();
            EXPECT_TRUE(
                lineas[31].contains(QRegularExpression("^\\s*000030\\s+Apellido Nombre 30")))
                << lineas[31].toStdString();
        } else {
            // On later pages, row 30 holds only grade columns, each printed as a digit, a decimal
            // comma and 50.
            EXPECT_TRUE(lineas[31].contains(QRegularExpression("^\\s*(\\d,50\\s+)+\\d,50\\s*$")))
                << lineas[31].toStdString();
        }
    }
    QStringList esperados{"Registro", "Apellido y Nombres"};
    for (int n = 1; n <= 20; ++n)
        esperados << QString("Nota %1").arg(n, 2, 10, QChar('0'));
    // The captions joined over the pages must equal the full list in order, so every caption is
    // printed once and none is split.
    EXPECT_EQ(titulos.join(' '), esperados.join(' '));
}
