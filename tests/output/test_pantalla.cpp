// The screen viewer, driven offscreen with the mouse and the keyboard.
#include "ColaCups.h"
#include "Entorno.h"

#include "gradesheet/ui/Impresoras.h"
#include "output/RutinasImpresion.h"
#include "output/ui/FRMPantalla.h"
#include "shell/Estado.h"
#include "shell/Registry.h"
#include "shell/ui/ControlesSimples.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace RutinasImpresion;

// Lets GoogleTest show a QString in a failed expectation as quoted UTF-8 text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Each test starts from three sheet files under one base name, with output options that point at
// them as a screen run hands them to the viewer. The three dialog hooks are read when the fixture
// is built and written back on teardown, so a test that replaces one does not carry it into the
// next test.
class Pantalla : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        estado().UsuarioActual = "DOCENTE1";
        // Three sheet files, as a screen run leaves them.
        base = ruta("13101010");
        // Sheet n holds "Hoja n" and a line with an accented letter, with CRLF endings. The tests
        // expect the viewer to show "Hoja n\n  Peña   n\n", so each CRLF becomes a single newline
        // and the UTF-8 text survives.
        for (int n = 1; n <= 3; ++n)
            escribe(QFileInfo(ArchivoHoja(base, n)).fileName(),
                    ("Hoja " + QByteArray::number(n) + "\r\n  Peña   " + QByteArray::number(n) +
                     "\r\n"));
        RegSalida o;
        o.archivo = base;
        // The spinner's "de 3" matches this count of sheet files.
        o.hojasPantalla = 3;
        estado().OpcionesSalida = o;
    }
    void TearDown() override {
        // Put back before Entorno's teardown, so later tests see the dialogs as they were before
        // this one.
        FRMPantalla::DialogoLetra() = letraOriginal;
        FRMPantalla::DialogoColor() = colorOriginal;
        FRMPantalla::DialogoImpresora() = impresoraOriginal;
        Entorno::TearDown();
    }
    // parar turns on stopping at each sheet, and final sets MarcaConsulta to "F", which the tests
    // treat as the final showing, the one without Continue. The window is shown so that isVisible
    // checks mean something, and the caller owns it.
    std::unique_ptr<FRMPantalla> abre(bool parar, bool final) {
        estado().OpcionesSalida.pararCadaHoja = parar ? 1 : 0;
        estado().MarcaConsulta = final ? "F" : "";
        auto f = std::make_unique<FRMPantalla>();
        f->show();
        return f;
    }
    // The registry section the tests read the viewer's per-user settings from. A user whose name
    // shares the first eight characters reads the same values.
    QString seccion() const { return "Pantalla\\Docente1"; }

    QString base;
    // Initialised when the fixture is built, before any test body can replace the hook.
    decltype(FRMPantalla::DialogoLetra()) letraOriginal = FRMPantalla::DialogoLetra();
    decltype(FRMPantalla::DialogoColor()) colorOriginal = FRMPantalla::DialogoColor();
    decltype(FRMPantalla::DialogoImpresora()) impresoraOriginal = FRMPantalla::DialogoImpresora();
};

// When the run stops at each sheet, the viewer opens maximised on the last sheet written, with
// Continue, a Courier New font and a teal background.
TEST_F(Pantalla, StoppingAtEachSheetOpensOnTheLastSheetWithContinue) {
    auto f = abre(true, false);
    EXPECT_EQ(f->windowTitle(), "Listado por pantalla");
    EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(f->CSPHojas->text(), "Hoja 3 de 3");
    EXPECT_EQ(f->TXTPantalla->toPlainText(), "Hoja 3\n  Peña   3\n");
    EXPECT_TRUE(f->CMDContinuar->isVisible());
    EXPECT_EQ(f->TXTPantalla->font().family(), "Courier New");
    EXPECT_EQ(f->colorFondo(), QColor(0, 128, 128));

    // Paging back with the spinner's keys.
    f->CSPHojas->setFocus();
    // Down lowers the spinner from 3 to 2 and the text follows, so the sheet shown is tied to the
    // spinner's value.
    QTest::keyClick(f->CSPHojas, Qt::Key_Down);
    EXPECT_EQ(f->CSPHojas->text(), "Hoja 2 de 3");
    EXPECT_EQ(f->TXTPantalla->toPlainText(), "Hoja 2\n  Peña   2\n");

    // Continue answers "C" to the run and hides the window.
    QTest::mouseClick(f->CMDContinuar, Qt::LeftButton);
    EXPECT_EQ(estado().EstadoSalida, "C");
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Pantalla, TheFinalShowingHasNoContinueAndOpensWhereTheRunSays) {
    // A final showing opens on the last sheet when the run stopped at each sheet, and on sheet 1
    // when it did not. Neither has Continue.
    auto f = abre(true, true);
    EXPECT_FALSE(f->CMDContinuar->isVisible());
    EXPECT_EQ(f->CSPHojas->value(), 3);
    auto g = abre(false, true);
    EXPECT_FALSE(g->CMDContinuar->isVisible());
    EXPECT_EQ(g->CSPHojas->text(), "Hoja 1 de 3");
    EXPECT_EQ(g->TXTPantalla->toPlainText(), "Hoja 1\n  Peña   1\n");
    // Escape on the window ends the run with "FIN", as Cancel does.
    QTest::keyClick(g.get(), Qt::Key_Escape);
    EXPECT_EQ(estado().EstadoSalida, "FIN");
    EXPECT_FALSE(g->isVisible());
}

TEST_F(Pantalla, ClosingKeepsFontAndColoursPerUser) {
    auto f = abre(true, false);
    // The font and colour dialogs are replaced by lambdas with fixed answers, so cambiaLetra and
    // cambiaTexto apply known values without showing a dialog.
    FRMPantalla::DialogoLetra() = [](const QFont& inicial, QWidget*) {
        QFont b = inicial;
        b.setFamily("Liberation Mono");
        b.setPointSizeF(11.5);
        b.setBold(true);
        return std::optional<QFont>(b);
    };
    FRMPantalla::DialogoColor() = [](const QColor&, QWidget*) {
        return std::optional<QColor>(QColor(255, 255, 0));
    };
    f->cambiaLetra();
    f->cambiaTexto();
    QTest::mouseClick(f->CMDCancelar, Qt::LeftButton);
    EXPECT_EQ(estado().EstadoSalida, "FIN");
    // Colours are kept as one integer with red in the low byte. The teal background (0,128,128)
    // gives 0 + 128·256 + 128·65536 = 8421376, and yellow text (255,255,0) gives 255 + 255·256 =
    // 65535. A bold font is kept as -1.
    EXPECT_EQ(Registry::LeeRegistro(seccion(), "BACK"), "8421376");
    EXPECT_EQ(Registry::LeeRegistro(seccion(), "FORE"), "65535");
    EXPECT_EQ(Registry::LeeRegistro(seccion(), "FONT"), "Liberation Mono");
    EXPECT_EQ(Registry::LeeRegistro(seccion(), "SIZE"), "11.5");
    EXPECT_EQ(Registry::LeeRegistro(seccion(), "BOLD"), "-1");

    // The same first eight characters are the same user.
    estado().UsuarioActual = "DOCENTE1XYZ";
    // Opened under the longer name, the viewer picks up what the first one kept.
    auto g = abre(false, true);
    EXPECT_TRUE(g->TXTPantalla->font().bold());
    EXPECT_EQ(g->TXTPantalla->font().family(), "Liberation Mono");
    EXPECT_EQ(g->colorTexto(), QColor(255, 255, 0));
}

TEST_F(Pantalla, WithoutABackColourNothingKeptIsApplied) {
    Registry::GrabaRegistro(seccion(), "FORE", "255");
    Registry::GrabaRegistro(seccion(), "FONT", "Liberation Sans");
    Registry::GrabaRegistro(seccion(), "BOLD", "-1");
    // With no BACK value, none of the kept values is applied, even though FORE, FONT and BOLD are
    // there.
    auto f = abre(false, true);
    EXPECT_EQ(f->TXTPantalla->font().family(), "Courier New");
    EXPECT_FALSE(f->TXTPantalla->font().bold());
    EXPECT_EQ(f->colorTexto(), QColor(Qt::black));
    // A value that cannot be applied is skipped, the others are not.
    Registry::GrabaRegistro(seccion(), "BACK", "no es un color");
    // Once BACK exists, an unreadable BACK leaves the default teal, while FORE "255" still applies
    // as pure red and BOLD still applies.
    auto g = abre(false, true);
    EXPECT_EQ(g->colorFondo(), QColor(0, 128, 128));
    EXPECT_EQ(g->colorTexto(), QColor(255, 0, 0));
    EXPECT_TRUE(g->TXTPantalla->font().bold());
}

TEST_F(Pantalla, TheRightButtonOpensTheViewersOwnMenu) {
    auto f = abre(false, true);
    QStringList vistos;
    // A zero timer only fires from an event loop, so the lambda runs inside the loop the menu runs
    // while it is open. It records the actions and then closes the menu, which lets sendEvent
    // return.
    QTimer::singleShot(0, [&] {
        for (QAction* a : f->MenuPantalla->actions())
            vistos << a->text();
        f->MenuPantalla->close();
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(20, 20),
                        f->TXTPantalla->viewport()->mapToGlobal(QPoint(20, 20)));
    // The event goes to the viewport, where a right click on the text lands.
    QApplication::sendEvent(f->TXTPantalla->viewport(), &e);
    // The four actions, in order, with their '&' mnemonic markers.
    EXPECT_EQ(vistos, QStringList({"cambiar &Letra", "cambiar color de &Fondo",
                                   "cambiar color de Fr&ente", "&Imprimir página"}));
}

TEST_F(Pantalla, PrintingThePageOnViewPrintsItsLines) {
    auto f = abre(true, false);
    // Sheet 2 is chosen on the spinner, so the print must follow the sheet on view and not the
    // last one written.
    f->CSPHojas->setValue(2);
    const QString pdf = ruta("hoja.pdf");
    // Stands in for an accepted print dialog that selects the PDF printer and sends the page to a
    // file.
    FRMPantalla::DialogoImpresora() = [&](QPrinter& p, QWidget*) {
        Impresoras::Selecciona(Impresoras::ImpresoraPdf);
        p.setOutputFileName(pdf);
        return true;
    };
    f->imprimePagina();
    QProcess texto;
    // -layout keeps the spacing, so "Peña   2" matches with its three blanks, and "-" sends the
    // text to standard output.
    texto.start("pdftotext", {"-layout", pdf, "-"});
    // Stops the test if the tool is missing or hangs, instead of checking empty output.
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(t.contains("Hoja 2")) << t.toStdString();
    EXPECT_TRUE(t.contains("Peña   2")) << t.toStdString();
    // A false answer stands for a cancelled dialog. The file is removed first, so its absence
    // afterwards shows that nothing was printed.
    FRMPantalla::DialogoImpresora() = [](QPrinter&, QWidget*) { return false; };
    QFile::remove(pdf);
    f->imprimePagina(); // cancelled: nothing
    EXPECT_FALSE(QFile::exists(pdf));
}

// The page printed on a queue of the printing system: what it does not take is reported, with the
// printer's error, instead of being lost in silence.
class PantallaCups : public Pantalla {
protected:
    void SetUp() override {
        Pantalla::SetUp();
        REQUIERE_CUPS(cola);
    }
    void TearDown() override {
        Impresoras::Selecciona(Impresoras::ImpresoraPdf); // the queue goes with the test
        Pantalla::TearDown();
    }
    ColaCups cola;
};

TEST_F(PantallaCups, APageThePrintingSystemDoesNotTakeIsReported) {
    auto f = abre(false, true);
    f->CSPHojas->setValue(2);
    // Starts as a no-op that lets the job through. Each failure case swaps in its own function,
    // which acts on the queue inside the dialog hook, after the queue is selected and before the
    // page is sent.
    std::function<bool(ColaCups&)> provoca = [](ColaCups&) { return true; };
    FRMPantalla::DialogoImpresora() = [&](QPrinter&, QWidget*) {
        return Impresoras::Selecciona(ColaCups::Cola) && provoca(cola);
    };
    // Taken: printed, and not a word.
    f->imprimePagina();
    // ui.textos() is printed only on failure, to show what was said.
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("|").toStdString();
    QProcess texto;
    texto.start("pdftotext", {"-layout", cola.impreso(), "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(texto.readAllStandardOutput()).contains("Peña   2"));

    for (const ColaCups::Falla& falla : ColaCups::Fallas()) {
        SCOPED_TRACE(falla.caso);
        // Each case starts from a queue that accepts jobs, whatever the previous case left.
        ASSERT_TRUE(cola.aceptaTrabajos(true)) << cola.error().toStdString();
        ui.mensajes.clear();
        provoca = falla.provoca;
        f->imprimePagina();
        // Exactly one message for each refused page, checked against the case's reason and the
        // queue's name.
        ASSERT_EQ(ui.mensajes.size(), 1) << ui.textos().join("|").toStdString();
        EsperaAvisoRechazo(ui.mensajes.first(), falla.motivo, ColaCups::Cola);
        EXPECT_TRUE(f->isVisible()); // the viewer stays, on the same sheet
        EXPECT_EQ(f->CSPHojas->value(), 2);
    }

    // The print dialog's "print to a file" on the same printer: the file is the whole answer,
    // whatever the printing system said about the job before.
    const QString pdf = ruta("hoja.pdf");
    ui.mensajes.clear();
    // This hook no longer calls Selecciona, so the queue from the last case stays selected. The
    // output file name turns the print into a file, and no message may appear.
    FRMPantalla::DialogoImpresora() = [&](QPrinter& p, QWidget*) {
        p.setOutputFileName(pdf);
        return true;
    };
    f->imprimePagina();
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("|").toStdString();
    QProcess archivo;
    archivo.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(archivo.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(archivo.readAllStandardOutput()).contains("Peña   2"));
}
