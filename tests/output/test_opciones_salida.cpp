// The output options screen, driven offscreen with the mouse and the keyboard, on SQLite and
// PostgreSQL; and the writer sending the user to it when a printer cannot be used.
#include "BaseImpresoras.h"
#include "ImpresoraPrueba.h"
#include "InformePrueba.h"

#include "db/Conexion.h"
#include "output/ImpresorasLogicas.h"
#include "output/RutinasImpresion.h"
#include "output/ui/FRMSalida.h"
#include "shell/Estado.h"
#include "shell/Registry.h"
#include "shell/RutinasGenerales.h"
#include "shell/ui/CampoFecha.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace RutinasImpresion;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {
// Types into a widget as a user would. Ctrl+A and Delete clear it, then each character is sent as
// a key event carrying its text, so the field's own key handling runs on every character.
void Escribe(QWidget* w, const QString& texto) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
QWidget* Foco() {
    return QApplication::focusWidget();
}
// Today's date in the same format as the screen's date fields.
QString Hoy() {
    return QDate::currentDate().toString("dd/MM/yyyy");
}
} // namespace

// Runs once per database engine. Each test gets the test printer as Impresora() and, through abre,
// a fresh options form.
class OpcionesSalida : public BaseImpresoras {
protected:
    void SetUp() override {
        BaseImpresoras::SetUp();
        // When the base fixture skipped or failed, the printer is not set, so the tests see no
        // half-prepared state.
        if (IsSkipped() || HasFatalFailure())
            return;
        Impresora() = &fisica;
    }
    void TearDown() override {
        // The form is destroyed before the printer pointer is cleared and before the base fixture
        // tears down.
        f.reset();
        Impresora() = nullptr;
        BaseImpresoras::TearDown();
    }

    // A text-mode printer and an installed Windows one, usable here; a Windows one whose device
    // is not installed, one not enabled here and a fiscal one, none of them offered.
    void definePrinters() {
        // A text-mode printer with 10 lines that writes to a file, so the last test can read what
        // was printed.
        DefinicionImpresora m;
        m.codigo = "M";
        m.descripcion = "Matricial del aula";
        m.tipo = TipoImpresora::Texto;
        m.lineas = 10;
        m.puerto = ruta("puerto.prn");
        GuardaImpresora(m, true, true);
        DefinicionImpresora w;
        w.codigo = "W";
        w.descripcion = "Laser";
        w.dispositivo = "Cola2";
        GuardaImpresora(w, true, true);
        // Copies the Windows printer but names a device that the next comment's test expects not
        // to be offered.
        DefinicionImpresora x = w;
        x.codigo = "X";
        x.descripcion = "Fantasma";
        x.dispositivo = "NoEsta";
        GuardaImpresora(x, true, true);
        // Same as M, but stored with the last flag false, which makes it not enabled for this
        // terminal.
        DefinicionImpresora n = m;
        n.codigo = "N";
        n.descripcion = "Ajena";
        GuardaImpresora(n, true, false);
        // The fiscal printer is written straight into the tables as a fixed-width 100-character
        // row, plus a registry entry; it is built by replacing text at set positions.
        QString f0(100, ' ');
        f0.replace(0, 6, "Fiscal");
        f0.replace(33, 3, "005");
        ASSERT_TRUE(GraboTablas("I", "LPTS1F0", f0));
        GrabaImpresoraRegistro("F", "Fiscal", "");
    }

    // The requested letters go into EstadoSalida before the form is created. Replacing f destroys
    // the previous form. The wait for activation and the event pass make focus checks reliable
    // right after opening.
    FRMSalida& abre(const QString& pedido) {
        estado().EstadoSalida = pedido;
        f = std::make_unique<FRMSalida>();
        f->show();
        QApplication::setActiveWindow(f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
        return *f;
    }
    // Lists every entry as "text;code", so order, labels and codes are compared in a single check.
    QStringList entradas() const {
        QStringList r;
        for (int i = 0; i < f->COMImpresoras->count(); ++i)
            r << f->COMImpresoras->textoItem(i) + ";" + f->COMImpresoras->codigoItem(i);
        return r;
    }
    // Chooses an entry with the keyboard, as the user does.
    void elige(const QString& codigo) {
        // Home, then Down until the code matches, with at most count() steps; the assertion
        // catches a code that is not in the list.
        f->COMImpresoras->setFocus();
        QTest::keyClick(f->COMImpresoras, Qt::Key_Home);
        for (int i = 0; i < f->COMImpresoras->count() && f->COMImpresoras->codigo() != codigo; ++i)
            QTest::keyClick(f->COMImpresoras, Qt::Key_Down);
        ASSERT_EQ(f->COMImpresoras->codigo(), codigo);
    }
    // Reads one settings row through the main connection; "<sin fila>" tells a missing row apart
    // from an empty value.
    QString tablasc(const QString& clave) {
        QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
        q.prepare("SELECT FUNCION FROM TABLASC WHERE CLAVE = ?");
        q.addBindValue(clave);
        EXPECT_TRUE(q.exec());
        return q.next() ? q.value(0).toString() : "<sin fila>";
    }

    ImpresoraPrueba fisica;
    std::unique_ptr<FRMSalida> f;
};

// Each test runs twice, once with false and once with true, and NombreMotor names each run.
INSTANTIATE_TEST_SUITE_P(Motores, OpcionesSalida, ::testing::Values(false, true), NombreMotor);

TEST_P(OpcionesSalida, AllDestinationsInTheirOrderWithTheUsablePrintersAndTheDefaults) {
    definePrinters();
    abre("");
    EXPECT_EQ(f->windowTitle(), "Opciones de Salida");
    // The fixed destinations come first in a set order, then the usable printers as "code, letter,
    // description". X, N and the fiscal printer are left out.
    EXPECT_EQ(entradas(), QStringList({"Pantalla;PP", "Excel;EE", "Archivo csv para Excel;CC",
                                       "Archivo prn para Excel;RR", "Archivo txt para Excel;TT",
                                       "Archivo txt para Bloc de Notas;AA", "Word;WW",
                                       "M D Matricial del aula;IM", "W W Laser;IW"}));
    // Opening the screen does not mark anything as accepted.
    EXPECT_EQ(estado().EstadoSalida, "");
    EXPECT_EQ(f->COMImpresoras->codigo(), "PP");
    EXPECT_EQ(Foco(), f->COMImpresoras);
    // Defaults, with the screen's rules applied.
    EXPECT_TRUE(f->CHKParar->isChecked());
    EXPECT_TRUE(f->CHKParar->isEnabled());
    EXPECT_FALSE(f->CHKFechaHoraUsuario->isChecked());
    EXPECT_FALSE(f->CHKFechaHoraUsuario->isEnabled());
    EXPECT_TRUE(f->CHKTotales->isChecked());
    // Totals start checked, but they only become editable for file destinations, as the csv choice
    // below shows.
    EXPECT_FALSE(f->CHKTotales->isEnabled());
    EXPECT_EQ(f->TXTFechaListado->texto(), Hoy());
    EXPECT_EQ(f->TXTNroHoja->valorEntero(), 1);
    EXPECT_EQ(f->TXTHojaInicial->valorEntero(), 1);
    EXPECT_EQ(f->TXTHastaHoja->valorEntero(), 99999);
    EXPECT_EQ(f->TXTDesplazamiento->valorEntero(), 0);
    EXPECT_FALSE(f->TXTDesplazamiento->isEnabled());
    EXPECT_EQ(f->TXTArchivo->text(), "");
    EXPECT_FALSE(f->TXTArchivo->isEnabled());
    EXPECT_FALSE(f->CMDExaminar->isEnabled());
    EXPECT_TRUE(f->CMDCancelar->isEnabled());
    EXPECT_FALSE(f->CMDImpresoras->isEnabled()); // no printers screen in this program yet

    // Enter in the list moves on; the rules follow the entry chosen.
    QTest::keyClick(f->COMImpresoras, Qt::Key_Return);
    // Enter on the list moves focus to the listing date.
    EXPECT_EQ(Foco(), f->TXTFechaListado);
    elige("CC");
    EXPECT_FALSE(f->CHKParar->isEnabled());
    EXPECT_TRUE(f->CHKTotales->isEnabled());
    EXPECT_TRUE(f->TXTArchivo->isEnabled());
    EXPECT_EQ(f->TXTArchivo->text(), carpeta()); // no file name kept yet: the program folder
    // A printer enables the margin and the date-and-user line, and clears and disables the file
    // field.
    elige("IM");
    EXPECT_TRUE(f->TXTDesplazamiento->isEnabled());
    EXPECT_TRUE(f->CHKFechaHoraUsuario->isEnabled());
    EXPECT_FALSE(f->TXTArchivo->isEnabled());
    EXPECT_EQ(f->TXTArchivo->text(), "");

    // Cancelling leaves nothing accepted.
    QTest::mouseClick(f->CMDCancelar, Qt::LeftButton);
    // Cancel hides the form and leaves EstadoSalida empty.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(estado().EstadoSalida, "");
}

TEST_P(OpcionesSalida, RequestedLettersAndProductVersionsDecideTheEntries) {
    // A version of "0" turns off Excel and Word, so EE and WW disappear from every case.
    Registry::GrabaRegistro("Varios", "ExcelVersion", "0");
    Registry::GrabaRegistro("Varios", "WordVersion", "0");
    const struct {
        const char* pedido;
        QStringList esperado;
    } casos[] = {
        {"",
         {"Pantalla;PP", "Archivo csv para Excel;CC", "Archivo prn para Excel;RR",
          "Archivo txt para Excel;TT", "Archivo txt para Bloc de Notas;AA"}},
        {"AP", {"Archivo txt para Bloc de Notas;AA", "Pantalla;PP"}},
        {"WZP", {"Pantalla;PP"}},
    };
    for (const auto& c : casos) {
        abre(c.pedido);
        EXPECT_EQ(entradas(), c.esperado) << c.pedido;
    }
    // Printers were asked for and there are none: the list is empty and the user is told.
    EXPECT_TRUE(ui.mensajes.isEmpty());
    // With no printers defined, asking only for printers leaves the list empty and raises an error
    // message.
    abre("I");
    EXPECT_EQ(f->COMImpresoras->count(), 0);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "No existen impresoras definidas en la tabla de impresoras.\r"
                                    "Por favor cargue las impresoras y luego reintente");
    EXPECT_EQ(ui.mensajes[0].titulo, "Impresoras");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
    // Accepting with nothing selected shows an information message and keeps the form open, with
    // focus back on the list.
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[1].texto, "No se ha seleccionado ninguna opción de salida");
    EXPECT_EQ(ui.mensajes[1].titulo, "Opciones de Salida");
    EXPECT_EQ(ui.mensajes[1].icono, Icono::Informacion);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Foco(), f->COMImpresoras);
}

TEST_P(OpcionesSalida, SheetNumbersAreCheckedInOrder) {
    abre("");
    // The first sheet number is copied into the first sheet written.
    Escribe(f->TXTNroHoja, "5");
    // Typing the first sheet number copies it into the first sheet written.
    EXPECT_EQ(f->TXTHojaInicial->valorEntero(), 5);
    // A first sheet written that is below the first sheet number is refused silently, with focus
    // placed on that field.
    Escribe(f->TXTHojaInicial, "3");
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Foco(), f->TXTHojaInicial);
    EXPECT_EQ(estado().EstadoSalida, "");

    // Each refusal stops at the field to correct.
    const struct {
        const char *nro, *desde, *hasta;
        QWidget* foco;
    } casos[] = {
        {"0", "1", "5", f->TXTNroHoja},
        {"2", "2", "1", f->TXTHastaHoja},
        {"2", "2", "0", f->TXTHastaHoja},
        {"2", "0", "5", f->TXTHojaInicial},
    };
    for (const auto& c : casos) {
        Escribe(f->TXTNroHoja, c.nro);
        Escribe(f->TXTHojaInicial, c.desde);
        Escribe(f->TXTHastaHoja, c.hasta);
        QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
        EXPECT_TRUE(f->isVisible()) << c.nro << c.desde << c.hasta;
        EXPECT_EQ(Foco(), c.foco) << c.nro << c.desde << c.hasta;
    }
    EXPECT_TRUE(ui.mensajes.isEmpty()); // these refusals only move the focus

    // Typing 5 again also resets the first sheet written to 5. The options then record the sheet
    // before it as the current one (4), and the registry keeps the destination chosen.
    Escribe(f->TXTNroHoja, "5");
    Escribe(f->TXTHastaHoja, "7");
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(estado().EstadoSalida, "ACEPTAR");
    const RegSalida& o = estado().OpcionesSalida;
    EXPECT_EQ(o.hojaActual, 4);
    EXPECT_EQ(o.hojaInicial, 5);
    EXPECT_EQ(o.hojaFinal, 7);
    EXPECT_EQ(o.destino, Destino::Pantalla);
    EXPECT_EQ(o.pararCadaHoja, 1);
    EXPECT_EQ(o.fechaListado, Hoy());
    EXPECT_EQ(Registry::LeeRegistro("Varios", "Impresora"), "PP");
}

TEST_P(OpcionesSalida, AFileNameIsCutAtItsFirstPointAndAnExistingFileIsAskedFor) {
    // A folder whose name has a point in it, used below to show where names are cut.
    QDir(carpeta()).mkpath("notas.2024");
    abre("");
    elige("CC");
    // The program folder alone names no file: refused where it stands.
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Foco(), f->TXTArchivo);
    EXPECT_TRUE(ui.mensajes.isEmpty());
    // No name at all.
    Escribe(f->TXTArchivo, "   ");
    // Blank spaces count as no name and raise a message titled for the Excel file output.
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    ASSERT_EQ(ui.textos(), QStringList{"No se ha ingresado el nombre del archivo"});
    EXPECT_EQ(ui.mensajes[0].titulo, "Salida archivo para Excel");
    EXPECT_EQ(Foco(), f->TXTArchivo);

    // A point in a folder name cuts there: the file goes beside that folder. It exists and
    // the user keeps it.
    escribe("notas.csv", "anterior");
    // The previous messages are cleared, so the count below covers only the question about the
    // existing file.
    ui.mensajes.clear();
    // The name is cut at its first point, inside "notas.2024". The csv extension is added to what
    // is left, so the target is notas.csv beside that folder, and it already exists.
    Escribe(f->TXTArchivo, ruta("notas.2024/primero"));
    // Alt+A triggers the "&Aceptar" accelerator.
    QTest::keyClick(f->TXTArchivo, Qt::Key_A, Qt::AltModifier);
    QTest::qWait(200); // past the button's animated click
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto,
              "El archivo " + ruta("notas.csv") + " ya existe.\rDesea borrarlo ?.");
    EXPECT_EQ(ui.mensajes[0].titulo, "Salida archivo para Excel");
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Foco(), f->TXTArchivo);
    // While refused, nothing is stored under that settings key and nothing is accepted.
    EXPECT_EQ(tablasc("CG00139"), "<sin fila>");
    EXPECT_EQ(estado().EstadoSalida, "");

    // Yes: accepted; the file itself is replaced only when the output starts.
    ui.respuestas.push_back(Respuesta::Si);
    // The queued Yes answers the question. The name kept in the settings row has no extension, and
    // the old file keeps its contents.
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(estado().EstadoSalida, "ACEPTAR");
    EXPECT_EQ(estado().OpcionesSalida.archivo, ruta("notas.csv"));
    EXPECT_EQ(estado().OpcionesSalida.destino, Destino::Csv);
    EXPECT_EQ(estado().OpcionesSalida.exportaTotales, 1);
    EXPECT_EQ(lee("notas.csv"), "anterior");
    EXPECT_EQ(tablasc("CG00139"), ruta("notas"));
    EXPECT_EQ(Registry::LeeRegistro("Varios", "Impresora"), "CC");

    // Next time the destination and the file name are offered again, and "...." starts in the
    // file's folder with the destination's filter; the name chosen there goes to the field.
    abre("");
    EXPECT_EQ(f->COMImpresoras->codigo(), "CC");
    EXPECT_EQ(f->TXTArchivo->text(), ruta("notas"));
    // Queues the name the file dialog will return; the dialog record holds title, start folder,
    // filter text and pattern.
    ui.archivos.push_back(ruta("otro.csv"));
    QTest::mouseClick(f->CMDExaminar, Qt::LeftButton);
    EXPECT_EQ(ui.dialogos,
              QStringList{"Opciones de Salida|" + carpeta() + "|Todos los csv (*.csv)|*.csv"});
    EXPECT_EQ(f->TXTArchivo->text(), ruta("otro.csv"));
    // After a name is picked, focus moves to Aceptar.
    EXPECT_EQ(Foco(), f->CMDAceptar);
    elige("TT");
    // Nothing is queued this time, so the dialog is cancelled.
    QTest::mouseClick(f->CMDExaminar, Qt::LeftButton); // cancelled: the text stays
    EXPECT_EQ(ui.dialogos.last(),
              "Opciones de Salida|" + carpeta() + "|Todos los txt (*.txt)|*.txt");
    EXPECT_EQ(f->TXTArchivo->text(), ruta("notas"));
    // The txt-for-Excel destination adds ".txt" and maps to Destino::Tabulado.
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_EQ(estado().OpcionesSalida.archivo, ruta("notas.txt"));
    EXPECT_EQ(estado().OpcionesSalida.destino, Destino::Tabulado);

    // A name longer than the settings table holds is used whole, and not kept.
    abre("");
    // 120 characters plus the path is more than the settings row holds. The name is still used,
    // the row keeps its earlier value, and no message appears.
    const QString largo = ruta(QString(120, 'x'));
    const QStringList vistos = ui.textos();
    ui.archivos.push_back(largo + ".txt");
    QTest::mouseClick(f->CMDExaminar, Qt::LeftButton);
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_EQ(estado().OpcionesSalida.archivo, largo + ".txt");
    EXPECT_EQ(tablasc("CG00139"), ruta("notas"));
    EXPECT_EQ(ui.textos(), vistos);
}

TEST_P(OpcionesSalida, APrinterIsAcceptedWithTheMarginAndTheDateAndUserLine) {
    definePrinters();
    // A stored destination that is no longer usable selects the first entry.
    Registry::GrabaRegistro("Varios", "Impresora", "IX");
    abre("");
    EXPECT_EQ(f->COMImpresoras->codigo(), "PP");
    elige("IW");
    EXPECT_FALSE(f->CHKFechaHoraUsuario->isChecked()); // nothing stored yet
    // The click lands 8 pixels in from the left, on the checkbox's indicator.
    QTest::mouseClick(f->CHKFechaHoraUsuario, Qt::LeftButton, {},
                      QPoint(8, f->CHKFechaHoraUsuario->height() / 2));
    Escribe(f->TXTDesplazamiento, "4");
    // Only the digits are typed; the field adds the slashes itself.
    Escribe(f->TXTFechaListado, "01032025");
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    ASSERT_FALSE(f->isVisible());
    const RegSalida& o = estado().OpcionesSalida;
    EXPECT_EQ(o.destino, Destino::Impresora);
    EXPECT_EQ(o.codigoImpresora, "W");
    EXPECT_EQ(o.margenIzquierdo, 4);
    EXPECT_EQ(o.fechaUsuario, 1);
    EXPECT_EQ(o.fechaListado, "01/03/2025");
    // The first sheet number was left at 1, so the current sheet is 0, one before it, as in the
    // earlier test.
    EXPECT_EQ(o.hojaActual, 0);
    EXPECT_EQ(o.hojaInicial, 1);
    EXPECT_EQ(o.hojaFinal, 99999);
    EXPECT_EQ(Registry::LeeRegistro("Varios", "Impresora"), "IW");
    EXPECT_EQ(Registry::LeeRegistro("Varios", "FechaHoraUsuario"), "1");

    // The stored choice comes back with the printer; a destination without the line clears it
    // and never stores it.
    abre("");
    EXPECT_EQ(f->COMImpresoras->codigo(), "IW");
    EXPECT_TRUE(f->CHKFechaHoraUsuario->isChecked());
    elige("PP");
    EXPECT_FALSE(f->CHKFechaHoraUsuario->isChecked());
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_EQ(estado().OpcionesSalida.fechaUsuario, 0);
    EXPECT_EQ(estado().OpcionesSalida.margenIzquierdo, 0);
    EXPECT_EQ(Registry::LeeRegistro("Varios", "FechaHoraUsuario"), "1");
    EXPECT_EQ(Registry::LeeRegistro("Varios", "Impresora"), "PP");
}

// 31 February does not exist. Return triggers the check, and the event pass lets the message
// appear before it is read.
TEST_P(OpcionesSalida, TheListingDateMustExist) {
    abre("");
    Escribe(f->TXTFechaListado, "31022025");
    QTest::keyClick(f->TXTFechaListado, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(ui.textos(), QStringList{"Fecha Invalida"});
    EXPECT_EQ(ui.mensajes[0].titulo, "Opciones de Salida");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Exclamacion);
    EXPECT_EQ(Foco(), f->TXTFechaListado);
    // A double click puts today back and moves on.
    QTest::mouseDClick(f->TXTFechaListado, Qt::LeftButton);
    EXPECT_EQ(f->TXTFechaListado->texto(), Hoy());
    EXPECT_EQ(Foco(), f->TXTNroHoja);
}

// Word is turned off after the list is built, so WW is still offered but is refused when accepted,
// with focus back on the list.
TEST_P(OpcionesSalida, AnExcelOrWordDestinationTurnedOffIsRefused) {
    abre("");
    elige("WW");
    Registry::GrabaRegistro("Varios", "WordVersion", "0");
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "Para utilizar esta opción debe tener instalado Word en su "
                                    "máquina y debe agregar en el registro del sistema que "
                                    "versión esta utilizando.");
    EXPECT_EQ(ui.mensajes[0].titulo, "Salida a Word");
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Foco(), f->COMImpresoras);
}

TEST_P(OpcionesSalida, ThePrintersButtonOpensThePrintersScreenAndReloadsTheList) {
    definePrinters();
    bool menu = true;
    // The menu hook decides whether the printers button is enabled. The printers screen stub
    // enables N, standing in for the user.
    FRMSalida::MenuImpresoras() = [&] { return menu; };
    int vistas = 0;
    PantallaImpresoras() = [&] {
        ++vistas;
        GrabaImpresoraRegistro("N", "Ajena", ""); // the user enables it here
    };
    abre("IP");
    EXPECT_TRUE(f->CMDImpresoras->isEnabled());
    // With "IP", printers come before the screen, following the requested order.
    EXPECT_EQ(entradas(),
              QStringList({"M D Matricial del aula;IM", "W W Laser;IW", "Pantalla;PP"}));
    QTest::mouseClick(f->CMDImpresoras, Qt::LeftButton);
    EXPECT_EQ(vistas, 1);
    // After the printers screen closes, the list is rebuilt, and N now appears in order among the
    // printers.
    EXPECT_EQ(entradas(), QStringList({"M D Matricial del aula;IM", "N D Ajena;IN", "W W Laser;IW",
                                       "Pantalla;PP"}));
    menu = false;
    abre("");
    EXPECT_FALSE(f->CMDImpresoras->isEnabled());
}

TEST_P(OpcionesSalida, ThePrinterOnlyFormCannotBeCancelled) {
    definePrinters();
    // "X" asks for printers only: the other options and Cancel are disabled, and Escape does not
    // close the form.
    abre("X");
    EXPECT_EQ(entradas(), QStringList({"M D Matricial del aula;IM", "W W Laser;IW"}));
    EXPECT_FALSE(f->FRAOpciones->isEnabled());
    EXPECT_FALSE(f->CMDCancelar->isEnabled());
    EXPECT_FALSE(f->TXTDesplazamiento->isEnabled());
    EXPECT_FALSE(f->CHKFechaHoraUsuario->isChecked());
    QTest::keyClick(f->COMImpresoras, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(estado().EstadoSalida, "");
    elige("IW");
    // Alt+A accepts. The date-and-user line stays off because it was never checked.
    QTest::keyClick(f->COMImpresoras, Qt::Key_A, Qt::AltModifier);
    QTest::qWait(200);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(estado().EstadoSalida, "ACEPTAR");
    EXPECT_EQ(estado().OpcionesSalida.codigoImpresora, "W");
    EXPECT_EQ(estado().OpcionesSalida.fechaUsuario, 0);

    // Closing its window is the way out: the writer abandons the run.
    abre("X");
    // Closing the window sets EstadoSalida to "FIN", not an empty string, and the writer reads
    // that as giving up the run.
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(estado().EstadoSalida, "FIN");
}

// --- the writer choosing again --------------------------------------------------------------

namespace {
// Answers the next options screen the writer opens: picks the entry, or closes the window.
void ResponderOpciones(const QString& codigo, QStringList* vistos) {
    // The zero-delay shot runs once the writer's modal options screen is processing events. It
    // records the codes offered, then either closes the window (empty code) or picks the code and
    // accepts.
    QTimer::singleShot(0, [codigo, vistos] {
        auto* s = qobject_cast<FRMSalida*>(QApplication::activeModalWidget());
        if (!s)
            return;
        QStringList e;
        for (int i = 0; i < s->COMImpresoras->count(); ++i)
            e << s->COMImpresoras->codigoItem(i);
        *vistos << e.join(",");
        if (codigo.isEmpty()) {
            s->close();
            return;
        }
        s->COMImpresoras->ponCodigo(codigo);
        QTest::mouseClick(s->CMDAceptar, Qt::LeftButton);
    });
}
} // namespace

TEST_P(OpcionesSalida, APrinterThatCannotBeUsedSendsTheUserToThePrinterOnlyOptions) {
    definePrinters();
    // The real options screen is used, so the writer's fallback goes through FRMSalida and is
    // answered by ResponderOpciones.
    PantallaOpciones() = &MuestraFRMSalida;
    QStringList vistos;

    // Not installed here: the user picks the text-mode printer and the run prints there.
    RegSalida s;
    s.destino = Destino::Impresora;
    s.codigoImpresora = "X";
    // Only the two usable printers are offered, and the run is printed on the text-mode printer
    // that was picked.
    ResponderOpciones("IM", &vistos);
    CorreInforme(s, Lineas(3), 6);
    EXPECT_EQ(vistos, QStringList{"IM,IW"});
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_TRUE(ui.mensajes[0].texto.startsWith("La impresora [ X - Fantasma ]"));
    EXPECT_TRUE(lee("puerto.prn").contains("Linea 3\r\n"));

    // Not enabled here: the printers screen first; still not enabled, the user chooses, and
    // closing the choice abandons the run.
    ui.mensajes.clear();
    vistos.clear();
    int pantallas = 0;
    // The printers screen stub changes nothing, so N stays not enabled and the user is asked to
    // choose.
    PantallaImpresoras() = [&] { ++pantallas; };
    s.codigoImpresora = "N";
    ResponderOpciones("", &vistos);
    // Closing the choice marks the returned options with anula -1 and sets EstadoSalida to "FIN".
    const RegSalida fin = CorreInforme(s, Lineas(3), 6);
    EXPECT_EQ(pantallas, 1);
    EXPECT_EQ(vistos, QStringList{"IM,IW"});
    EXPECT_EQ(fin.anula, -1);
    EXPECT_EQ(estado().EstadoSalida, "FIN");
    EXPECT_EQ(ui.textos(), QStringList{"La impresora [N] que desea utilizar no esta\r\nhabilitada "
                                       "para esta terminal.\r\nPor favor seleccione una impresora "
                                       "habilitada."});
}
