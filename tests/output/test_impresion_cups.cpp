// Printing a run on an installed printer for real: a CUPS queue that writes a PDF file.
#include "ColaCups.h"
#include "Entorno.h"
#include "InformePrueba.h"

#include "db/Conexion.h"
#include "gradesheet/ui/Impresoras.h"
#include "output/ImpresorasLogicas.h"
#include "output/ui/ImpresoraQt.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

using namespace RutinasImpresion;

namespace {
// A word with its bounding box in PDF points, as pdftotext -bbox gives it; y grows down the page.
struct Palabra {
    QString texto;
    double x0, y0, x1, y1;
};
// pdftotext runs with its output sent to standard output, and each word element is read by the
// expression below. If the tool is missing or gives nothing, the list is empty and the later count
// check fails.
QList<Palabra> Palabras(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(30000);
    QList<Palabra> r;
    static const QRegularExpression w(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto m = w.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); m.hasNext();) {
        const auto x = m.next();
        r.append({x.captured(5), x.captured(1).toDouble(), x.captured(2).toDouble(),
                  x.captured(3).toDouble(), x.captured(4).toDouble()});
    }
    return r;
}
// This reads the "Pages:" line of pdfinfo. With no match, captured() gives an empty string, and
// toInt turns that into 0.
int Paginas(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    const auto m =
        QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.captured(1).toInt();
}
} // namespace

// SetUp opens the database and points the application printer at qt. TearDown undoes these in
// reverse order.
class ImpresionCups : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        REQUIERE_CUPS(cola);
        RutinasBaseDatos::AbreBaseDatos();
        Impresora() = &qt;
    }
    void TearDown() override {
        Impresora() = nullptr;
        RutinasBaseDatos::CierraConexiones();
        Entorno::TearDown();
    }
    // Defines L, a True Type printer on the plain queue (A4 portrait, Courier New), with the line
    // step given.
    void define(const QString& salto) {
        DefinicionImpresora d;
        d.codigo = "L";
        d.descripcion = "Laser de la oficina";
        d.dispositivo = ColaCups::Cola;
        d.formaLetra = "T";
        d.saltoRenglon = salto;
        d.papel = 9; // A4
        d.orientacion = "P";
        d.fuenteNormal = "Courier New";
        d.fuenteComprimida = "Courier New";
        d.tamanoNormal = 10;
        d.tamanoComprimida = 8;
        GuardaImpresora(d, true, true);
    }
    ColaCups cola;
    ImpresoraQt qt;
};

TEST_F(ImpresionCups, FixedLinesAdvanceExactlyASixthOrAnEighthOfAnInch) {
    for (const QString salto : {"6", "8"}) {
        define(salto);
        RegSalida o;
        o.destino = Destino::Impresora;
        o.codigoImpresora = "L";
        CorreInforme(o, Lineas(5), 50);
        ASSERT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("|").toStdString();
        // The PDF the queue wrote for this run.
        const QString pdf = cola.impreso();
        const QList<Palabra> p = Palabras(pdf);
        QList<double> arriba;
        // The top of each heading word and each body line is collected. Six are expected per run.
        for (const Palabra& w : p)
            if (w.texto == "Hoja" || w.texto == "Linea")
                arriba << w.y0;
        ASSERT_EQ(arriba.size(), 6) << salto.toStdString();
        // One line step in points: 72 / 6 = 12 for "6" and 72 / 8 = 9 for "8".
        const double paso = 72.0 / salto.toInt();
        for (int i = 1; i < arriba.size(); ++i)
            EXPECT_NEAR(arriba[i] - arriba[i - 1], paso, 0.05) << salto.toStdString();
        // The compressed font of the sheet, 8 points: a fixed-pitch letter is 0.6 em wide.
        for (const Palabra& w : p) {
            if (w.texto == "Linea") {
                // The five-letter word's width divided by five gives one letter, expected near 0.6
                // × 8 = 4.8 points.
                EXPECT_NEAR((w.x1 - w.x0) / 5, 0.6 * 8, 0.2);
            }
        }
        QFile::remove(pdf);
        // Deletes L's records so the next step defines it afresh.
        ASSERT_TRUE(GraboTablas("D", "LPTS1L", QString()));
    }
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(ImpresionCups, EverySheetIsAPageAndThePrinterIsBackAsItWas) {
    define("6");
    // The current printer is set to a state unlike L's (Letter, landscape, a 14 point serif font),
    // so its return can be checked after the run.
    ASSERT_TRUE(Impresoras::Selecciona(Impresoras::ImpresoraPdf));
    QPrinter& p = Impresoras::Actual();
    p.setPageSize(QPageSize(QPageSize::Letter));
    p.setPageOrientation(QPageLayout::Landscape);
    qt.poneFuente("Liberation Serif");
    qt.poneTamano(14);

    RegSalida o;
    o.destino = Destino::Impresora;
    o.codigoImpresora = "L";
    const RegSalida fin = CorreInforme(o, Lineas(120), 50);
    // Worked out from the page: A4 less the queue's margins, at 6 lines an inch.
    EXPECT_GE(fin.lineasHoja, 60);
    EXPECT_LE(fin.lineasHoja, 70);
    EXPECT_EQ(Paginas(cola.impreso()), 3);

    EXPECT_EQ(Impresoras::NombreActual(), Impresoras::ImpresoraPdf);
    EXPECT_EQ(p.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(qt.fuente(), "Liberation Serif");
    EXPECT_EQ(qt.tamano(), 14);
}

// A job the printing system does not take (the queue refusing jobs, its scheduler gone) is not
// lost in silence: the run ends with the printer's error and the printer is back as it was.
TEST_F(ImpresionCups, AJobThePrintingSystemDoesNotTakeIsReported) {
    define("6");
    // SCOPED_TRACE names the failure case in any assertion message.
    for (const ColaCups::Falla& f : ColaCups::Fallas()) {
        SCOPED_TRACE(f.caso);
        // The queue is made to accept jobs again, so the previous case's failure does not carry
        // over.
        ASSERT_TRUE(cola.aceptaTrabajos(true)) << cola.error().toStdString();
        ASSERT_TRUE(Impresoras::Selecciona(Impresoras::ImpresoraPdf));
        ui.mensajes.clear();

        RegSalida s;
        s.destino = Destino::Impresora;
        s.codigoImpresora = "L";
        InicioSalida(s);
        ASSERT_EQ(s.anula, 0);
        s.linea = 80;
        estado().EstadoSalida.clear();
        ASSERT_TRUE(CambiaHoja(s));
        s.texto = "Linea 1";
        ImprimeLinea(s);
        // The failure is caused after a line is printed but before the job ends, so it surfaces
        // only when the run finishes.
        ASSERT_TRUE(f.provoca(cola)) << cola.error().toStdString();
        TerminaSalida(s, false);

        // A refused job marks the run as cancelled.
        EXPECT_EQ(s.anula, -1);
        ASSERT_EQ(ui.mensajes.size(), 1) << ui.textos().join("|").toStdString();
        EsperaAvisoRechazo(ui.mensajes.first(), f.motivo, "Laser de la oficina");
        EXPECT_EQ(Impresoras::NombreActual(), Impresoras::ImpresoraPdf);
    }
}
