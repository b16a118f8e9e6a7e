// The logical-printers screen driven as the user does, on a real CUPS scheduler with two
// queues (one with paper sources, one without) and on SQLite and PostgreSQL.
#include "BaseImpresoras.h"
#include "ColaCups.h"

#include "db/Conexion.h"
#include "gradesheet/ui/Impresoras.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/MenuRegistro.h"
#include "grid/ui/RutinasGrilla.h"
#include "output/ImpresorasLogicas.h"
#include "output/ui/FRMImpresoras.h"
#include "output/ui/ImpresoraQt.h"
#include "shell/Estado.h"
#include "shell/Registry.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

using namespace RutinasImpresion;

// Google Test looks up PrintTo for a type, so failure messages show a QString as quoted UTF-8 text
// rather than as raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {
// The window title is also the title of the code-refusal messages (checked at the refusal loop).
// fromUtf8 keeps the accented letter intact.
const QString kTitulo = QString::fromUtf8("Impresoras Lógicas");

// Joining with " | " lets a whole list be compared in one EXPECT_EQ and read at a glance on
// failure. An empty list gives "".
std::string Texto(const QStringList& l) {
    return l.join(" | ").toStdString();
}

// A mouse click on an entry of an option list.
void Elige(ListaOpciones* lista, const QString& texto) {
    // The click lands on the centre of the entry's rectangle in the viewport, so the list's own
    // mouse handling makes the choice. When no text matches, the failure is non-fatal and the test
    // goes on.
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->text() == texto) {
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                              lista->visualItemRect(lista->item(i)).center());
            return;
        }
    }
    ADD_FAILURE() << "no entry " << texto.toStdString();
}

// Chooses a combo entry as a pick from its list does.
void Elige(ListaCombo* lista, const QString& texto) {
    // findText gives -1 for an absent entry. The ASSERT then returns from this helper before
    // anything is chosen.
    const int destino = lista->findText(texto);
    ASSERT_GE(destino, 0) << texto.toStdString();
    // Focus comes first so that handlers which depend on the focused widget behave as they do for
    // a user.
    lista->setFocus();
    lista->setCurrentIndex(destino);
    // setCurrentIndex does not emit activated; Qt emits that signal only for a user's pick, so it
    // is sent by hand.
    Q_EMIT lista->activated(destino);
}

// A click on a check box's own square.
void Marca(QCheckBox* caja) {
    // Six pixels from the left edge at half the height lands on the indicator square, not on the
    // label text.
    QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(6, caja->height() / 2));
}

// Each entry becomes "text;code", the same form the capacity tables give, e.g. "Bandeja
// superior;01".
QStringList Entradas(const ListaCombo* lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->itemText(i) + ";" + lista->codigoItem(i);
    return r;
}
} // namespace

// The fixture adds a second queue, "Bandejas", to the base scheduler. It points the application
// printer at a Qt printer and makes the plain queue current. It also swaps both context-menu
// hooks, so menus are recorded and answered instead of being run modally.
class PantallaImpresoras : public BaseImpresoras {
protected:
    void SetUp() override {
        BaseImpresoras::SetUp();
        // The base SetUp may have skipped or failed. Returning here keeps the fixture from adding
        // queues or hooks in that case.
        if (IsSkipped() || HasFatalFailure())
            return;
        REQUIERE_CUPS(cola);
        // "Upper" and "Manual" are the two sources the screen later lists as codes 01 and 04.
        const QString ppd = ColaCups::PpdConBandejas(cola.carpeta(), {"Upper", "Manual"});
        ASSERT_FALSE(ppd.isEmpty());
        ASSERT_TRUE(cola.agregaCola("Bandejas", ppd, cola.carpeta() + "/salida/b.pdf"))
            << cola.error().toStdString();
        // Impresora() is a reference to a shared pointer. TearDown sets it back to nullptr, so it
        // never outlives qt.
        Impresora() = &qt;
        // The plain queue becomes the current printer. A later test checks that the screen gives
        // this same device back after switching to another.
        ASSERT_TRUE(Impresoras::Selecciona(ColaCups::Cola));
        // The record-menu hook stores each visible entry: "-" for a separator and a " (off)"
        // suffix when disabled. It returns the entry whose text equals eleccion. With no match it
        // returns nullptr, as if the menu were dismissed.
        MenuRegistro::PonMuestra([this](QMenu* m, const QPoint&) -> QAction* {
            // Cleared each time, so it holds only the last menu shown.
            menuVisto.clear();
            QAction* elegida = nullptr;
            for (QAction* a : m->actions()) {
                if (a->isVisible())
                    menuVisto << (a->isSeparator() ? "-" : a->text()) +
                                     (a->isEnabled() ? "" : " (off)");
                if (a->text() == eleccion)
                    elegida = a;
            }
            return elegida;
        });
        // The grid's own menu is only recorded; returning nullptr chooses nothing.
        RutinasGrilla::PonMuestraMenu([this](QMenu* m, const QPoint&) -> QAction* {
            menuGrilla.clear();
            for (QAction* a : m->actions())
                if (a->isVisible() && !a->isSeparator())
                    menuGrilla << a->text();
            return nullptr;
        });
    }
    void TearDown() override {
        // The screen is destroyed first, while the hooks and the printer pointer it may touch on
        // closing are still in place.
        pantalla.reset();
        // Real menu execution comes back for whatever runs after this fixture.
        MenuRegistro::PonMuestra([](QMenu* m, const QPoint& p) { return m->exec(p); });
        RutinasGrilla::PonMuestraMenu(nullptr);
        Impresora() = nullptr;
        BaseImpresoras::TearDown();
    }

    // The supervisor flag decides whether deleting is allowed. Waiting until the window is active
    // makes later key presses reach its focused widget.
    FRMImpresoras* abre(bool supervisor = true) {
        pantalla = std::make_unique<FRMImpresoras>(nullptr, supervisor);
        pantalla->show();
        QApplication::setActiveWindow(pantalla.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(pantalla.get()));
        return pantalla.get();
    }
    // This builds a Windows-type definition with source 1 ("Bandeja superior") and paper 9 ("A4,
    // 210 x 297 mm"). Its driver equals the queues' driver, so showing it raises no driver
    // warning.
    static DefinicionImpresora Laser(const QString& codigo, const QString& dispositivo) {
        DefinicionImpresora d;
        d.codigo = codigo;
        d.descripcion = "Laser " + codigo;
        d.dispositivo = dispositivo;
        d.driver = "Generic PDF Printer";
        d.formaLetra = "T";
        d.bandeja = 1;
        d.papel = 9;
        d.orientacion = "L";
        d.fuenteNormal = "Liberation Mono";
        d.fuenteComprimida = "Liberation Mono";
        d.tamanoNormal = 10;
        d.tamanoComprimida = 7;
        d.lineas = 60;
        return d;
    }
    // A text-mode definition, which the list shows as "DOS". Its port is a plain file path.
    static DefinicionImpresora Matricial(const QString& codigo) {
        DefinicionImpresora d;
        d.codigo = codigo;
        d.descripcion = "Matricial";
        d.tipo = TipoImpresora::Texto;
        d.lineas = 66;
        d.carro = "L";
        d.puerto = "/tmp/matricial.prn";
        d.reducidaOn = "027015";
        return d;
    }
    // filas() gives "key=value" rows, and the key is what comes before the first '='. Each printer
    // takes four keys, LPTS1<code>0 to 3.
    QStringList claves() {
        QStringList r;
        for (const QString& f : filas())
            r << f.section('=', 0, 0);
        return r;
    }
    // Raw SQL on the main connection, used to tamper with stored rows before the screen opens. A
    // failing ASSERT ends only this helper.
    void ejecuta(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    // The grid's rows as "code|description|type|status".
    QStringList lista() {
        // Only the first four columns are read, e.g. "L|Laser L|Windows|TavrinoPrueba".
        QStringList r;
        Grilla* g = pantalla->Tabla;
        for (int f = 0; f < g->model()->rowCount(); ++f) {
            QStringList c;
            for (int col = 0; col < 4; ++col)
                c << g->textoCelda(f, col);
            r << c.join("|");
        }
        return r;
    }
    // The cell's text and background colours as "white/red", empty when the grid's own.
    QString colores(int fila, int col) {
        // This gives "" when the cell sets neither role. White and red appear by name and any
        // other colour as its hex name, so "white/red" means white text on red.
        const QModelIndex i = pantalla->Tabla->model()->index(fila, col);
        const QVariant t = i.data(Qt::ForegroundRole), f = i.data(Qt::BackgroundRole);
        if (!t.isValid() && !f.isValid())
            return {};
        const auto nombre = [](const QVariant& v) {
            const QColor c = v.value<QColor>();
            return c == Qt::white ? QString("white") : c == Qt::red ? QString("red") : c.name();
        };
        return nombre(t) + "/" + nombre(f);
    }
    void pulsa(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(w, tecla, m);
        QApplication::processEvents(); // the check on leaving the code runs once focus landed
    }
    // Select-all and then Backspace empty the field even when it held text. The text is then typed
    // key by key, so each key passes through the field's handlers. An empty texto just leaves the
    // field blank.
    void escribe(QLineEdit* campo, const QString& texto) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }

    // Owns the CUPS scheduler and its queues for the length of the test.
    ColaCups cola;
    ImpresoraQt qt;
    std::unique_ptr<FRMImpresoras> pantalla;
    // The text of the menu entry the record-menu hook picks; when empty, the menu is dismissed.
    QString eleccion;
    QStringList menuVisto, menuGrilla;
};

// Each TEST_P runs once per bool value, and NombreMotor turns that value into the instance name.
INSTANTIATE_TEST_SUITE_P(Motores, PantallaImpresoras, ::testing::Values(false, true), NombreMotor);

TEST_P(PantallaImpresoras, TheListShowsEachPrinterHereWithWarningsInWhiteOnRed) {
    GuardaImpresora(Laser("L", ColaCups::Cola), true, true);
    // With the third argument false, M is stored but not enabled here, so the list shows "No
    // Habilitada".
    GuardaImpresora(Matricial("M"), true, false);
    // The device named here does not exist, so its status reads "No Encontrada".
    GuardaImpresora(Laser("X", "Ya no esta"), true, true);
    DefinicionImpresora otro = Laser("Z", "Bandejas");
    // A driver name that differs from the "Bandejas" queue's "Generic PDF Printer", which makes
    // the warning appear when this row is shown.
    otro.driver = "pxl";
    GuardaImpresora(otro, true, true);
    FRMImpresoras* f = abre();

    EXPECT_EQ(f->windowTitle(), kTitulo);
    EXPECT_EQ(Texto(lista()), "L|Laser L|Windows|TavrinoPrueba | M|Matricial|DOS|No Habilitada | "
                              "X|Laser X|Windows|No Encontrada | Z|Laser Z|Windows|Bandejas");
    // Only the status cell of a warning row is coloured. The plain row and the other cells of the
    // warning rows keep the grid's own colours.
    EXPECT_EQ(colores(0, 3), "");
    EXPECT_EQ(colores(1, 3), "white/red");
    EXPECT_EQ(colores(1, 1), "");
    EXPECT_EQ(colores(2, 3), "white/red");
    EXPECT_EQ(f->TABDatos->currentIndex(), 0);
    // Aceptar stays off until an edit starts.
    EXPECT_FALSE(f->CMDAceptar->isEnabled());
    EXPECT_TRUE(ui.mensajes.isEmpty()) << Texto(ui.textos());

    // The first row is shown read-only on the detail tab, with the device's driver.
    EXPECT_EQ(f->TXTCodigo->text(), "L");
    EXPECT_EQ(f->LBLDriver->text(), "Driver local: Generic PDF Printer");
    EXPECT_EQ(f->COMAlimentacion->texto(), "Bandeja superior");
    EXPECT_EQ(f->COMTamanos->texto(), "A4, 210 x 297 mm");
    EXPECT_EQ(f->COMSizeComprimida->texto(), "7");
    // The panel is shown but disabled because the detail is read-only.
    EXPECT_FALSE(f->FRAWindows->isEnabled());
    EXPECT_TRUE(f->CMDInhabilitar->isEnabled());

    // Down the list with the keyboard: the text-mode printer, not enabled here.
    pulsa(f->Tabla, Qt::Key_Down);
    EXPECT_EQ(f->tipo(), TipoImpresora::Texto);
    EXPECT_EQ(f->TXTLineas[1]->text(), "66");
    EXPECT_EQ(f->TXTReducida[0]->text(), "027015");
    EXPECT_FALSE(f->CHKHabilitar[1]->isChecked());
    // "Inhabilitar" is off because M is not enabled here.
    EXPECT_FALSE(f->CMDInhabilitar->isEnabled());
    EXPECT_FALSE(f->FRAWindows->isVisibleTo(f));
    // Moving onto the printer with the missing device raises no message.
    pulsa(f->Tabla, Qt::Key_Down);
    EXPECT_TRUE(ui.mensajes.isEmpty()) << Texto(ui.textos());
    // A definition made for another driver is pointed out when it is shown.
    pulsa(f->Tabla, Qt::Key_Down);
    // The third row is Z, whose stored driver differs from the driver of the "Bandejas" queue.
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto,
              "!!! Atención !!!\n\nLos datos definidos (Font Name,Font Size,Etc) para esta "
              "Impresora\ncorresponden a un Driver diferente a la que usted tiene instalada.\n"
              "Puede ser que estos datos no sean compatibles con su Driver.");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
}

// With no printer defined yet no type is chosen and no panel shows: the three together made the
// window taller than the screen, its buttons out of reach. "Nuevo" then shows the one panel.
TEST_P(PantallaImpresoras, WithNoPrinterYetTheWindowFitsTheScreen) {
    FRMImpresoras* f = abre();
    // An empty string means the list has no rows.
    EXPECT_EQ(Texto(lista()), "");
    for (QWidget* panel : {static_cast<QWidget*>(f->FRAWindows), static_cast<QWidget*>(f->FRADos),
                           static_cast<QWidget*>(f->FRAFiscal)})
        EXPECT_TRUE(panel->isHidden()) << panel->objectName().toStdString();
    const QRect pantallaDisponible = f->screen()->availableGeometry();
    EXPECT_LE(f->frameGeometry().height(), pantallaDisponible.height());
    EXPECT_TRUE(pantallaDisponible.contains(f->CMDCancelar->mapToGlobal(QPoint(0, 0))));

    // The hook picks "Nuevo". The click at the viewport's centre lands on no row, since the list
    // is empty.
    eleccion = "Nuevo";
    QTest::mouseClick(f->Tabla->viewport(), Qt::RightButton);
    EXPECT_EQ(f->TABDatos->currentIndex(), 1);
    EXPECT_TRUE(f->FRAWindows->isVisibleTo(f));
    EXPECT_FALSE(f->FRADos->isVisibleTo(f));
    EXPECT_LE(f->frameGeometry().height(), pantallaDisponible.height());
}

TEST_P(PantallaImpresoras, APrinterSavedWithItsBoxUntickedIsNotEnabledAndCommonFontsArePortrait) {
    GuardaImpresora(Laser("L", ColaCups::Cola), true, true);
    FRMImpresoras* f = abre();

    // New: Insert on the list, the code, then the description; the other fields start from
    // the printer shown.
    pulsa(f->Tabla, Qt::Key_Insert);
    EXPECT_EQ(f->TABDatos->currentIndex(), 1);
    EXPECT_TRUE(f->TXTCodigo->hasFocus());
    // A new printer starts with its enable box unticked.
    EXPECT_FALSE(f->CHKHabilitar[2]->isChecked());
    // The lists offer what the device has (this queue: no source of the table), not the
    // stored values of the printer that was shown.
    EXPECT_EQ(f->COMImpresora->texto(), ColaCups::Cola);
    // The plain queue offers no source of the table, so only its current one, code 07, appears,
    // marked unrecognised.
    EXPECT_EQ(Texto(Entradas(f->COMAlimentacion)), "Otra (No reconocido);07");
    QTest::keyClicks(f->TXTCodigo, "N");
    // Return on the code moves the focus to the description once the code passes its checks.
    pulsa(f->TXTCodigo, Qt::Key_Return);
    EXPECT_TRUE(f->TXTDescripcion->hasFocus());
    escribe(f->TXTDescripcion, "Nueva");
    Elige(f->COMImpresora, "Bandejas");
    // True Type lets the orientation be chosen; back to common fonts it is portrait again.
    Elige(f->OPTTipo, "True Type");
    EXPECT_TRUE(f->OPTOrientacion->isEnabled());
    Elige(f->OPTOrientacion, "Landscape");
    Elige(f->OPTTipo, QString::fromUtf8("Común"));
    EXPECT_EQ(f->OPTOrientacion->codigo(), "P");
    EXPECT_FALSE(f->OPTOrientacion->isEnabled());
    EXPECT_FALSE(f->COMSizeNormal->isEnabled());
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);

    EXPECT_TRUE(ui.mensajes.isEmpty()) << Texto(ui.textos());
    EXPECT_EQ(f->TABDatos->currentIndex(), 0);
    EXPECT_FALSE(f->CMDAceptar->isEnabled());
    EXPECT_EQ(Texto(lista()), "L|Laser L|Windows|TavrinoPrueba | N|Nueva|Windows|No Habilitada");
    // The first record has fixed-width columns, with the description padded to 30. It is compared
    // whole, so any shifted field fails.
    EXPECT_EQ(registro("LPTS1N0"), QString("Nueva").leftJustified(30) + "M A609Bandejas" +
                                       QString(15, ' ') + "01PGeneric " + QString(9, ' ') + "6001" +
                                       QString(17, ' '));
    // Common fonts keep no sizes.
    const QString r1 = registro("LPTS1N1");
    // Record 1 starts with the 35-character compressed font name. From position 70 it is all
    // blanks because common fonts keep no sizes; True Type sizes would sit at 79 and 89.
    EXPECT_EQ(r1.mid(0, 35).trimmed(), f->COMFontComprimida->texto());
    EXPECT_EQ(r1.mid(70), QString(30, ' '));
    EXPECT_EQ(claves(), QStringList({"LPTS1L0", "LPTS1L1", "LPTS1L2", "LPTS1L3", "LPTS1N0",
                                     "LPTS1N1", "LPTS1N2", "LPTS1N3"}));

    // An enabled printer modified with its box unticked is no longer enabled here.
    f->Tabla->setFocus();
    // Ctrl+Home goes back to L, the first row.
    pulsa(f->Tabla, Qt::Key_Home, Qt::ControlModifier);
    // The queued answer accepts the reconfiguration warning that opening an existing printer for
    // change shows.
    ui.respuestas = {Respuesta::Aceptar};
    pulsa(f->Tabla, Qt::Key_Return);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto,
              "!!! Atención !!!\n\nAsegúrese que las demas terminales no esten imprimiendo\n"
              "por esta impresora; ya que esta opción debe reconfigurar\nla impresora; "
              "pudiendo desconfigurarse el listado en proceso.");
    EXPECT_EQ(ui.mensajes[0].botones, Botones::AceptarCancelar);
    EXPECT_TRUE(f->TXTDescripcion->hasFocus());
    // The code of an existing printer cannot be edited.
    EXPECT_FALSE(f->TXTCodigo->isEnabled());
    EXPECT_TRUE(f->CHKHabilitar[2]->isChecked());
    Marca(f->CHKHabilitar[2]);
    EXPECT_FALSE(f->CHKHabilitar[2]->isChecked());
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_EQ(Texto(lista()), "L|Laser L|Windows|No Habilitada | N|Nueva|Windows|No Habilitada");
    // The local "Nombre" entry for L is left empty once L is no longer enabled here.
    EXPECT_EQ(LeeImpresoraRegistro("L", "Nombre"), "");
}

TEST_P(PantallaImpresoras, ACodeInUseBlankOrWildIsRefusedOnLeavingItsField) {
    GuardaImpresora(Laser("L", ColaCups::Cola), true, true);
    FRMImpresoras* f = abre();
    // Insert starts a new printer, with the focus on its code.
    pulsa(f->Tabla, Qt::Key_Insert);
    const struct {
        const char* codigo;
        const char* mensaje;
    } casos[] = {
        {"L", "Ya existe una impresora con el código elegido.\nPor favor seleccione otro código"},
        {"", "El código no puede estar en blanco.\nPor favor seleccione un código válido"},
        {"%", "El código debe ser una letra o un número.\nPor favor seleccione un código válido"},
    };
    // For each bad code, the field is filled and left with Tab. Exactly one message must come,
    // under the screen's title, and the focus must stay on the code.
    for (const auto& c : casos) {
        ui.mensajes.clear();
        // An empty case only clears the field, which tests the blank-code rule.
        escribe(f->TXTCodigo, c.codigo);
        pulsa(f->TXTCodigo, Qt::Key_Tab);
        ASSERT_EQ(ui.mensajes.size(), 1) << c.codigo;
        EXPECT_EQ(ui.mensajes[0].texto.toStdString(), c.mensaje);
        EXPECT_EQ(ui.mensajes[0].titulo, kTitulo);
        EXPECT_TRUE(f->TXTCodigo->hasFocus()) << c.codigo;
    }
    // Accepted at once, without leaving the field first: refused all the same.
    ui.mensajes.clear();
    escribe(f->TXTCodigo, "L");
    escribe(f->TXTDescripcion, "Otra");
    // Writing the description took the focus off the code, which already raised one refusal. That
    // message is dropped so the one from Aceptar can be told apart.
    ui.mensajes.clear();
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(ui.mensajes.isEmpty());
    EXPECT_EQ(ui.mensajes.back().texto.toStdString(), casos[0].mensaje);
    // Only L's four keys exist, so nothing was saved.
    EXPECT_EQ(claves(), QStringList({"LPTS1L0", "LPTS1L1", "LPTS1L2", "LPTS1L3"}));
    // Leaving towards "&Cancelar" says nothing and leaves the edit.
    escribe(f->TXTCodigo, "");
    ui.mensajes.clear();
    // Cancelling with a blank code gives no message and returns to the list.
    QTest::mouseClick(f->CMDCancelar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(ui.mensajes.isEmpty()) << Texto(ui.textos());
    EXPECT_EQ(f->TABDatos->currentIndex(), 0);
    EXPECT_FALSE(f->CMDAceptar->isEnabled());
    EXPECT_TRUE(f->isVisible());
    // "&Cancelar" on the list closes the screen.
    QTest::mouseClick(f->CMDCancelar, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

TEST_P(PantallaImpresoras, SavingAnExistingPrinterAsTextModeKeepsOnlyWhatThatTypeDoesNotOwn) {
    GuardaImpresora(Laser("L", ColaCups::Cola), true, true);
    QString r0 = registro("LPTS1L0");
    // Columns 71 to 79 of the stored record get text the DOS type does not own. Saving must keep
    // it.
    r0.replace(70, 9, "RESERVADO");
    // trimmed() drops the padding before the value goes into the SQL literal.
    ejecuta("UPDATE TABLASC SET FUNCION = '" + r0.trimmed() + "' WHERE CLAVE = 'LPTS1L0'");
    // Record 3 is removed to check that saving does not create it again.
    ejecuta("DELETE FROM TABLASC WHERE CLAVE = 'LPTS1L3'");
    FRMImpresoras* f = abre();

    // The answer accepts the reconfiguration warning shown on opening the row for change.
    ui.respuestas = {Respuesta::Aceptar};
    QTest::mouseDClick(f->Tabla->viewport(), Qt::LeftButton, {},
                       f->Tabla->visualRect(f->Tabla->model()->index(0, 1)).center());
    ASSERT_EQ(f->TABDatos->currentIndex(), 1);
    // Switching to text mode hides the Windows panel and the driver label and shows the DOS panel.
    Elige(f->OPTImpresora, "D.O.S.");
    EXPECT_TRUE(f->FRADos->isVisible());
    EXPECT_TRUE(f->FRADos->isEnabled());
    EXPECT_FALSE(f->FRAWindows->isVisible());
    EXPECT_FALSE(f->LBLDriver->isVisible());
    f->COMPort[1]->setFocus();
    // The port combo is editable. Selecting its text first makes the typed path replace the value.
    f->COMPort[1]->lineEdit()->selectAll();
    QTest::keyClicks(f->COMPort[1]->lineEdit(), "/tmp/matricial.prn");
    escribe(f->TXTLineas[1], "60");
    Elige(f->OPTCarro[1], "Largo");
    // Index 1 is the DOS panel's enable box. Ticking it makes the list show "Habilitada" after
    // saving.
    Marca(f->CHKHabilitar[1]);
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);

    EXPECT_EQ(f->TABDatos->currentIndex(), 0);
    const QString nuevo = registro("LPTS1L0");
    EXPECT_EQ(nuevo.mid(0, 36), QString("Laser L").leftJustified(30) + "MNL601");
    EXPECT_EQ(nuevo.mid(36, 34), QString(34, ' ')); // positions 37-70
    EXPECT_EQ(nuevo.mid(70, 9), "RESERVADO");       // 71-79 keep what they held
    // Position 80 holds "6" after the save.
    EXPECT_EQ(nuevo.mid(79, 1), "6");
    EXPECT_EQ(nuevo.mid(80, 3), "   ");
    // A missing record stays missing.
    EXPECT_EQ(claves(), QStringList({"LPTS1L0", "LPTS1L1", "LPTS1L2"}));
    EXPECT_EQ(Texto(lista()), "L|Laser L|DOS|Habilitada");
    // The port is also written to the local registry entry.
    EXPECT_EQ(LeeImpresoraRegistro("L", "Port"), "/tmp/matricial.prn");
}

TEST_P(PantallaImpresoras, OnlyTheSupervisorDeletesButAnyoneDisablesFromTheRecordMenu) {
    GuardaImpresora(Laser("L", ColaCups::Cola), true, true);
    // Opened as a non-supervisor.
    FRMImpresoras* f = abre(false);
    pulsa(f->Tabla, Qt::Key_Delete);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "Esta opción solo esta habilitada para el Supervisor.");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
    // The refused delete left all four records.
    EXPECT_EQ(claves().size(), 4);

    // The right button gives the record menu with "Inhabilitar" after the fixed entries.
    ui.mensajes.clear();
    eleccion = "Inhabilitar";
    ui.respuestas = {Respuesta::Aceptar};
    const QPoint celda = f->Tabla->visualRect(f->Tabla->model()->index(0, 1)).center();
    // The hook picks "Inhabilitar", and the queued Aceptar answers its confirmation.
    QTest::mouseClick(f->Tabla->viewport(), Qt::RightButton, {}, celda);
    EXPECT_EQ(Texto(menuVisto), "Nuevo | Eliminar | Modificar | - | Inhabilitar");
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].botones, Botones::AceptarCancelar);
    EXPECT_EQ(Texto(lista()), "L|Laser L|Windows|No Habilitada");
    // The button is off once the printer is no longer enabled.
    EXPECT_FALSE(f->CMDInhabilitar->isEnabled());
    // With no choice, the hook dismisses the menu, which now shows the entry disabled.
    eleccion.clear();
    QTest::mouseClick(f->Tabla->viewport(), Qt::RightButton, {}, celda);
    EXPECT_EQ(Texto(menuVisto), "Nuevo | Eliminar | Modificar | - | Inhabilitar (off)");
    EXPECT_EQ(claves().size(), 4);
    // With Shift held the grid's own menu opens instead.
    menuVisto.clear();
    // Shift skips the record menu, so the record-menu hook never runs and menuVisto stays empty.
    QTest::mouseClick(f->Tabla->viewport(), Qt::RightButton, Qt::ShiftModifier, celda);
    EXPECT_TRUE(menuVisto.isEmpty());
    EXPECT_TRUE(menuGrilla.contains("Configurar Grilla")) << Texto(menuGrilla);

    // The supervisor deletes it for every terminal, after the question.
    pantalla.reset();
    f = abre(true);
    ui.mensajes.clear();
    // Si answers the deletion question.
    ui.respuestas = {Respuesta::Si};
    pulsa(f->Tabla, Qt::Key_Delete);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "Si elimina la impresora Laser L\nNinguna terminal podra "
                                    "utilizarla.\n\nEstá seguro que desea eliminar la impresora ?");
    EXPECT_TRUE(claves().isEmpty());
    EXPECT_TRUE(lista().isEmpty());
}

TEST_P(PantallaImpresoras, TheDeviceListsOfferWhatTheQueueHasAndThePrinterIsGivenBack) {
    FRMImpresoras* f = abre();
    QStringList progreso;
    // Collects each progress text the screen sends while it fills its lists.
    QObject::connect(f, &FRMImpresoras::progreso, [&](const QString& t) { progreso << t; });
    // An empty list: Enter starts a new printer.
    pulsa(f->Tabla, Qt::Key_Return);
    ASSERT_EQ(f->TABDatos->currentIndex(), 1);
    EXPECT_EQ(f->tipo(), TipoImpresora::Windows);

    Elige(f->COMImpresora, ColaCups::Cola);
    // No paper source of the table: the device's current one, unrecognised.
    EXPECT_EQ(Texto(Entradas(f->COMAlimentacion)), "Otra (No reconocido);07");
    progreso.clear();
    Elige(f->COMImpresora, "Bandejas");
    // A device change sends these three loads in this order.
    EXPECT_EQ(Texto(progreso),
              "Cargando Alimentación | Cargando Tipos de Hojas | Cargando Fonts de Impresora");
    EXPECT_EQ(Texto(Entradas(f->COMAlimentacion)), "Bandeja superior;01 | Alimentación manual;04");
    // Twelve sizes are on this queue. A4 is the fifth entry.
    EXPECT_EQ(f->COMTamanos->count(), 12);
    EXPECT_EQ(f->COMTamanos->itemText(4), "A4, 210 x 297 mm");
    EXPECT_EQ(f->LBLDriver->text(), "Driver local: Generic PDF Printer");
    EXPECT_EQ(f->LBLPuerto->text(), "file://" + cola.carpeta() + "/salida/b.pdf");
    // Choosing a device switches the application's printer to it until the screen is left.
    EXPECT_EQ(Impresora()->dispositivo(), "Bandejas");
    // True Type fonts list their sizes; a font change refills its list.
    progreso.clear();
    Elige(f->OPTTipo, "True Type");
    EXPECT_EQ(f->COMFontNormal->texto(), "Liberation Mono");
    EXPECT_EQ(Texto(progreso), "Cargando Fonts de Impresora | Cargando Font Size Liberation Mono "
                               "| Cargando Font Size Liberation Mono");
    // 145 sizes run from 4 to 40 in quarters: (40 − 4) × 4 + 1.
    EXPECT_EQ(f->COMSizeNormal->count(), 145);
    EXPECT_EQ(f->COMSizeNormal->itemText(2), "4.50");

    // Leaving the edit and the screen gives the printer back.
    QTest::mouseClick(f->CMDCancelar, Qt::LeftButton);
    EXPECT_EQ(f->TABDatos->currentIndex(), 0);
    QTest::mouseClick(f->CMDCancelar, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    // The device current before the screen opened, the plain queue, is back.
    EXPECT_EQ(Impresora()->dispositivo(), ColaCups::Cola);
}

TEST_P(PantallaImpresoras, TrueTypeSizesTallerThanTheLineAreAskedFor) {
    FRMImpresoras* f = abre();
    pulsa(f->Tabla, Qt::Key_Insert);
    QTest::keyClicks(f->TXTCodigo, "T");
    escribe(f->TXTDescripcion, "Grande");
    Elige(f->COMImpresora, "Bandejas");
    Elige(f->OPTTipo, "True Type");
    // An eighth of an inch is 180 twips. A 14 point line of this font is over 240 twips, while 7
    // points fits.
    Elige(f->OPTSalto, "1/8\"");
    Elige(f->COMSizeNormal, "14");
    Elige(f->COMSizeComprimida, "7");
    const QString normal = QString::fromUtf8(
        "El tamaño (Font Size) para la letra normal excede el salto del renglón.\nSi opta por "
        "este valor puede ser que el salto de hoja no se realice correctamente.\nDesea "
        "seleccionar este valor?.");
    // Answering No keeps the user on the size and saves nothing.
    ui.respuestas = {Respuesta::No};
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(ui.mensajes.size(), 1) << Texto(ui.textos());
    EXPECT_EQ(ui.mensajes[0].texto, normal);
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
    EXPECT_TRUE(f->COMSizeNormal->hasFocus());
    EXPECT_TRUE(claves().isEmpty());

    // Kept: the compressed size fits an eighth of an inch, and the sizes are stored.
    ui.mensajes.clear();
    // Si accepts the normal size. The compressed one fits, so only one question is asked.
    ui.respuestas = {Respuesta::Si};
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_EQ(Texto(ui.textos()), normal.toStdString());
    const QString r1 = registro("LPTS1T1");
    // Record 1 keeps the normal size at 80 to 84 and the compressed size at 90 to 94,
    // left-justified in five characters.
    EXPECT_EQ(r1.mid(79, 5), "14   ");
    EXPECT_EQ(r1.mid(89, 5), "7    ");
    // Position 80 of record 0 holds "8" here, matching the eighth-of-an-inch step chosen.
    EXPECT_EQ(registro("LPTS1T0").mid(79, 1), "8");
    // The local registry entry gets no size.
    EXPECT_EQ(LeeImpresoraRegistro("T", "FontSizeNormal"), "");
}

TEST_P(PantallaImpresoras, AStoredFiscalPrinterIsShownAndItsCommandsReportSuccess) {
    DefinicionImpresora d;
    d.codigo = "F";
    d.descripcion = "Fiscal de caja";
    d.tipo = TipoImpresora::Fiscal;
    d.marca = "EPSON";
    d.modelo = "LX-300F";
    d.puerto = "/dev/ttyS0";
    d.puntoVenta = "0003";
    GuardaImpresora(d, true, true);
    FRMImpresoras* f = abre();
    EXPECT_EQ(Texto(lista()), "F|Fiscal de caja|Fiscal|EPSON / LX-300F");
    // New printers are of the other two kinds only.
    EXPECT_EQ(f->OPTImpresora->count(), 2);
    pulsa(f->Tabla, Qt::Key_Return);
    ASSERT_EQ(f->TABDatos->currentIndex(), 1);
    EXPECT_TRUE(f->FRAFiscal->isVisible());
    EXPECT_TRUE(f->FRAFiscal->isEnabled());
    EXPECT_EQ(f->COMModelo->texto(), "LX-300F");
    EXPECT_EQ(f->COMModelo->count(), 7);
    // Index 0 is the fiscal panel's port.
    EXPECT_EQ(f->COMPort[0]->texto(), "/dev/ttyS0");

    QTest::mouseClick(f->CMDProbarImp, Qt::LeftButton);
    // The test button gives a notice first and then the success message.
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[0].texto,
              "Esta opción solo controla la comunicación entre la computadora y la impresora "
              "fiscal, no se imprimira ningún comprobante.");
    EXPECT_EQ(ui.mensajes[0].titulo, "Prueba Impresora Fiscal");
    EXPECT_EQ(ui.mensajes[1].texto, "La prueba ha sido satisfactoria");
    ui.mensajes.clear();
    // No declines loading the logo after its warning.
    ui.respuestas = {Respuesta::No};
    QTest::mouseClick(f->CMDCargaLogo, Qt::LeftButton);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "!!! ATENCION !!!\nEste comando sólo puede ser ejecutado "
                                    "inmediatamente\ndespués de emitido el comando de cierre de "
                                    "jornada fiscal.\nDesea continuar ?");
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
    // Without a type of the list it cannot be saved: the type list takes the focus.
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_TRUE(f->OPTImpresora->hasFocus());
    EXPECT_EQ(claves().size(), 4);
}
