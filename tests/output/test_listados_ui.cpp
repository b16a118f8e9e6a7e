// The listings screen driven offscreen: its defaults and field behaviour, the checks of
// "&Aceptar", and a listing run from it through the screen viewer stopping at each sheet.
#include "Entorno.h"
#include "PeriodoListados.h"

#include "db/Conexion.h"
#include "output/RutinasImpresion.h"
#include "output/ui/FRMListadoAlumnos.h"
#include "output/ui/FRMPantalla.h"
#include "output/ui/ImpresoraQt.h"
#include "shell/Estado.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ControlesSimples.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"
#include "tablas/RutinasTablas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace RutinasListados;

// Googletest picks up this overload for QString arguments, so a failed comparison prints the
// string in quotes rather than as raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Each test gets its own temporary folder as TMPDIR, an open database, the loaded listing period
// and a general data record. The screen takes its default year, CRL and number from that record.
class PantallaListados : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        // TMPDIR is pointed at this folder so that files the screen output writes land where the
        // last test can check that they were removed; TearDown puts the previous value back.
        temporal = ruta("tmp");
        QDir().mkpath(temporal);
        tmpAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporal.toUtf8());
        // The database is opened before the period is loaded and the general record is written.
        RutinasBaseDatos::AbreBaseDatos();
        PeriodoListados::Carga();
        // The year "2024", CRL "C" and number "1" stored here are the defaults the first test
        // expects on the screen.
        RutinasTablas::FichaDatosGenerales g;
        g.profesor = "Prof. Marta Giménez";
        g.ano = "2024";
        g.crl = "C";
        g.nro = "1";
        g.redondeo = 0.5;
        RutinasTablas::GrabaFichaDatosGenerales(g);
    }
    void TearDown() override {
        // TMPDIR is restored before the connections close, undoing SetUp in reverse order.
        qputenv("TMPDIR", tmpAnterior);
        RutinasBaseDatos::CierraConexiones();
        Entorno::TearDown();
    }

    QString temporal;
    QByteArray tmpAnterior;
};

// Checks the screen's defaults, how each listing enables or disables the mark options, the
// double-click shortcuts and Cancel.
TEST_F(PantallaListados, AbreConElPeriodoPredeterminadoYCadaListadoFijaSusOpciones) {
    FRMListadoAlumnos f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "Listados de Alumnos");
    EXPECT_EQ(f.TXTAno->text(), "2024");
    EXPECT_EQ(f.COMCRL->codigo(), "C");
    EXPECT_EQ(f.TXTNro->text(), "1");
    EXPECT_EQ(f.OPTListado->codigo(), "1");
    // Eight listings can be chosen; listing 1 is selected at start, ordered by registration ("R"),
    // with selection "TO".
    EXPECT_EQ(f.OPTListado->count(), 8);
    EXPECT_EQ(f.COMOrden->codigo(), "R");
    EXPECT_EQ(f.COMSeleccion->codigo(), "TO");
    EXPECT_EQ(f.COMSeleccion->count(), 8);
    EXPECT_EQ(f.TXTSQL->toolTip(), "La sintaxis debe corresponder a la Base de datos elegida");
    EXPECT_FALSE(f.CHKPlan->isEnabled());
    EXPECT_FALSE(f.CHKGraba->isEnabled());

    // Listing 2 orders by panel, the others by registration; only 5 computes marks.
    QTest::mouseClick(f.OPTListado->viewport(), Qt::LeftButton, {},
                      f.OPTListado->visualItemRect(f.OPTListado->item(1)).center());
    // The click lands on the item at index 1, which carries code "2".
    EXPECT_EQ(f.OPTListado->codigo(), "2");
    EXPECT_EQ(f.COMOrden->codigo(), "P");
    // ponCodigo selects by code with no mouse event, and still fires the rule that resets the
    // order to "R".
    f.OPTListado->ponCodigo("5");
    EXPECT_EQ(f.COMOrden->codigo(), "R");
    ASSERT_TRUE(f.CHKPlan->isEnabled());
    QTest::mouseClick(f.CHKPlan, Qt::LeftButton);
    EXPECT_TRUE(f.CHKGraba->isEnabled());
    f.CHKGraba->setFocus();
    // The space key toggles the focused checkbox, so the save flag is set through the keyboard
    // path.
    QTest::keyClick(f.CHKGraba, Qt::Key_Space);
    EXPECT_TRUE(f.Pedido().grabaNotas);
    // Choosing a listing other than 5 unchecks the plan box and disables saving, and Pedido() then
    // reports neither flag.
    f.OPTListado->ponCodigo("6");
    EXPECT_FALSE(f.CHKPlan->isChecked());
    EXPECT_FALSE(f.CHKGraba->isEnabled());
    EXPECT_FALSE(f.Pedido().calculaNotas || f.Pedido().grabaNotas);

    // Double clicks: the present year; "Hasta" takes "Desde" and moves on.
    f.TXTAno->clear();
    // The field is cleared first, so the text after the double click can only have come from the
    // double click.
    QTest::mouseDClick(f.TXTAno, Qt::LeftButton);
    EXPECT_EQ(f.TXTAno->text(), QString::number(QDate::currentDate().year()));
    f.TXTCampD->setText("240010");
    f.TXTCampH->setFocus();
    // Focus is put on "Hasta" first. After the copy from "Desde", the double click moves focus on
    // to the order list.
    QTest::mouseDClick(f.TXTCampH, Qt::LeftButton);
    EXPECT_EQ(f.TXTCampH->text(), "240010");
    EXPECT_EQ(f.focusWidget(), f.COMOrden);

    // Idle, "&Cancelar" closes the screen.
    QTest::mouseClick(f.CMDCancelar, Qt::LeftButton);
    // Cancel closes the screen because no listing is running, and it shows no message.
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(PantallaListados, AceptarControlaEnOrdenYVuelveAlCampo) {
    // One row of the table: the four fields typed, the expected message (or none), and the
    // objectName of the widget that should hold focus afterwards.
    struct Caso {
        const char* ano;
        const char* nro;
        const char* desde;
        const char* hasta;
        const char* mensaje; // nullptr: none
        const char* foco;
    };
    // Each row breaks one check and keeps the earlier fields valid, so the rows follow the order
    // of the checks: a three-digit year, a blank number, number 7 with no period, a five-digit
    // "Desde", a four-digit "Hasta", and "Hasta" below "Desde".
    const Caso casos[] = {
        {"202", "1", "", "", nullptr, "TXTAno"},
        {"2024", " ", "", "", nullptr, "TXTNro"},
        {"2024", "7", "", "", "Período Inexistente.", "TXTAno"},
        {"2024", "1", "24001", "", nullptr, "TXTCampD"},
        {"2024", "1", "", "2401", nullptr, "TXTCampH"},
        {"2024", "1", "240020", "240010", "Nro. Registro HASTA no puede ser menor al DESDE.",
         "TXTCampD"},
    };
    int opciones = 0;
    // The output options step is replaced by a counter, so no options screen opens and the test
    // can see whether the checks ever got that far.
    RutinasImpresion::PantallaOpciones() = [&opciones] { ++opciones; };
    FRMListadoAlumnos f;
    f.show();
    for (const Caso& c : casos) {
        // Messages are cleared on every pass, so each comparison sees only the message from the
        // current row.
        ui.mensajes.clear();
        f.TXTAno->setText(c.ano);
        f.TXTNro->setText(c.nro);
        f.TXTCampD->setText(c.desde);
        f.TXTCampH->setText(c.hasta);
        QTest::mouseClick(f.CMDAceptar, Qt::LeftButton);
        // The expected focus name is streamed in as a label, so a failure shows which row it came
        // from.
        EXPECT_EQ(ui.textos(),
                  c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList())
            << c.foco;
        if (c.mensaje) {
            EXPECT_EQ(ui.mensajes[0].titulo, "Listados de Alumnos");
        }
        ASSERT_NE(f.focusWidget(), nullptr);
        EXPECT_EQ(f.focusWidget()->objectName(), c.foco);
    }
    // Only the last row's message is still there, because messages are cleared on each pass; it
    // uses the exclamation icon.
    EXPECT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Exclamacion);
    EXPECT_EQ(opciones, 0) << "the output options come after every check";

    // Right, the output options are asked; without "ACEPTAR" nothing is written.
    f.TXTCampD->clear();
    // With both register fields empty, every check passes and Aceptar reaches the options step.
    f.TXTCampH->clear();
    QTest::mouseClick(f.CMDAceptar, Qt::LeftButton);
    // The stub never sets EstadoSalida to "ACEPTAR", so no listing runs: the screen stays open and
    // Aceptar is enabled again.
    EXPECT_EQ(opciones, 1);
    EXPECT_TRUE(f.CMDAceptar->isEnabled());
    EXPECT_TRUE(f.isVisible());
}

// The class list shown on the screen viewer, stopping after each sheet: the viewer shows sheet
// 1 and then, at the end, every sheet; what it shows is the txt listing without its padding.
TEST_F(PantallaListados, ListadoPorPantallaParandoEnCadaHoja) {
    // The timer below expects an FRMPantalla to appear as the active modal widget once the listing
    // starts.
    RutinasImpresion::InstalaSalidaPantallas();
    // The options stub picks the screen destination and stops after each sheet. It fixes the
    // listing date so the output can be compared with the pattern file, and "ACEPTAR" lets the
    // listing go ahead.
    RutinasImpresion::PantallaOpciones() = [] {
        RegSalida o;
        o.destino = Destino::Pantalla;
        o.pararCadaHoja = 1;
        o.fechaListado = "01/12/2024";
        estado().OpcionesSalida = o;
        estado().EstadoSalida = "ACEPTAR";
    };
    QStringList vistas;
    QTimer visor;
    // The viewer is modal, so its event loop keeps this timer running. Every 20 ms the timer
    // records the sheet counter and the text shown, then presses Continuar while it is visible and
    // Cancelar on the final showing.
    QObject::connect(&visor, &QTimer::timeout, [&vistas] {
        auto* p = qobject_cast<FRMPantalla*>(QApplication::activeModalWidget());
        if (!p)
            return;
        vistas << p->CSPHojas->text() + "\n" + p->TXTPantalla->toPlainText();
        QTest::mouseClick(p->CMDContinuar->isVisible() ? p->CMDContinuar : p->CMDCancelar,
                          Qt::LeftButton);
    });
    visor.start(20);

    FRMListadoAlumnos f;
    f.show();
    // The click returns only after the listing and its modal viewers have finished, so the timer
    // can be stopped right after it.
    QTest::mouseClick(f.CMDAceptar, Qt::LeftButton);
    visor.stop();

    QFile patron(QStringLiteral(TVR_PATRONES_LISTADOS) + "listado1.txt");
    ASSERT_TRUE(patron.open(QIODevice::ReadOnly));
    // The screen's sheets hold 72 lines, the txt file's 66: the same heading and rows, broken
    // after 59 students instead of 53.
    const QStringList lineas = QString::fromUtf8(patron.readAll()).split("\r\n");
    // Student rows are the lines that start with " 2400"; the heading lines are not.
    QStringList filas;
    for (const QString& l : lineas)
        if (l.startsWith(" 2400"))
            filas << l;
    ASSERT_EQ(filas.size(), 60);
    const auto hoja = [&](int n, int desde, int cuantas) {
        return (lineas.mid((n - 1) * 66, 6) + filas.mid(desde, cuantas)).join("\n") + "\n";
    };
    // There are exactly two showings: sheet 1 while stopping, then the final showing of all
    // sheets.
    ASSERT_EQ(vistas.size(), 2) << vistas.join("\n=====\n").toStdString();
    // At the first stop only one sheet has been produced, which is why the counter reads "1 de 1".
    EXPECT_EQ(vistas[0], "Hoja 1 de 1\n" + hoja(1, 0, 59));
    // The final showing opens on the last sheet.
    EXPECT_EQ(vistas[1], "Hoja 2 de 2\n" + hoja(2, 59, 1));
    EXPECT_TRUE(QDir(temporal).entryList(QDir::Files).isEmpty()) << "sheet files removed";
    EXPECT_TRUE(ui.mensajes.isEmpty());
    // After the run, the button and the panel are enabled again.
    EXPECT_TRUE(f.CMDAceptar->isEnabled());
    EXPECT_TRUE(f.Panel->isEnabled());
}
