/*
 * Exercises the keyboard, focus and validation conventions of the form fields, driving real key
 * and mouse events through Qt Test inside GoogleTest. Each test gets a fresh Pantalla from SetUp.
 * Before the screen is built, SetUp sets comma as the decimal separator and point as the thousands
 * separator in the shared estado. It then shows and activates the screen so that focus and key
 * events are delivered. Convenciones is handed the six fields and the cancel button, and prepara()
 * runs last. Messages meant for the user are collected in ui.mensajes, which the tests check by
 * count, text and title.
 */
#include "Entorno.h"
#include "ImprimeQt.h"

#include "shell/Estado.h"
#include "shell/RutinasConversion.h"
#include "shell/ui/CampoFecha.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ControlesSimples.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/FRMCalendario.h"
#include "shell/ui/FrmWait.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"
#include "shell/ui/RutinasFormulario.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A screen with one field of each kind, set up as every screen is.
class Pantalla : public QWidget {
public:
    // Qt puts children in the focus chain in creation order, so the order of these `new` calls is
    // the tab order the Enter tests expect. Reordering them changes where Enter moves.
    Pantalla() {
        setWindowTitle("Prueba");
        TXTNombre = new CampoTexto(this);
        TXTNombre->setObjectName("TXTNombre");
        // A text field left at length 0 is reported when the length check is on (see
        // FieldWithoutLengthIsReportedWhenTheCheckIsOn); this field is given 10.
        TXTNombre->ponLongitudMaxima(10);
        TXTImporte = new CampoMoneda(this);
        TXTCantidad = new CampoEntero(this);
        TXTFecha = new CampoFecha(this);
        COMCRL = new ListaCombo(this);
        // Combo entries are "text;code": ListsHoldTextAndCode reads code "R" with text
        // "Regularizados", and the first entry is selected from the start.
        COMCRL->agrega({"Cuatrimestre;C", "Libre;L", "Regularizados;R"});
        OPTImagen = new ListaOpciones(this);
        // Here the halves are "code;text", matching Orden::CodigoTexto: codigo() gives "D" and
        // textoItem(1) gives "General".
        OPTImagen->ponEntradas({"D;Directorio", "G;General", "P;Período"},
                               ListaOpciones::Orden::CodigoTexto);
        CMDAceptar = new QPushButton("&Aceptar", this);
        CMDCancelar = new QPushButton("&Cancelar", this);
        auto* l = new QVBoxLayout(this);
        for (QWidget* w :
             std::initializer_list<QWidget*>{TXTNombre, TXTImporte, TXTCantidad, TXTFecha, COMCRL,
                                             OPTImagen, CMDAceptar, CMDCancelar})
            l->addWidget(w);
        // Only the six fields are handed to the conventions. The buttons stay out of the Enter
        // walk, so Enter wraps from OPTImagen back to TXTNombre.
        conv = new Convenciones(this);
        conv->campos({TXTNombre, TXTImporte, TXTCantidad, TXTFecha, COMCRL, OPTImagen})
            .cancelar(CMDCancelar);
        // Connected before prepara() so that every route to cancel (Escape, Enter on the button, a
        // click or Alt+C) is counted in cancelados.
        connect(CMDCancelar, &QPushButton::clicked, this, [this] { ++cancelados; });
        conv->prepara();
    }
    CampoTexto* TXTNombre;
    CampoMoneda* TXTImporte;
    CampoEntero* TXTCantidad;
    CampoFecha* TXTFecha;
    ListaCombo* COMCRL;
    ListaOpciones* OPTImagen;
    QPushButton* CMDAceptar;
    QPushButton* CMDCancelar;
    Convenciones* conv;
    // Counts clicks on CMDCancelar; tests compare it with 0 or 1 to tell whether cancel was
    // reached.
    int cancelados = 0;
};

// Sends one press-and-release to w; with no modifier given it is a plain key.
void Teclea(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(w, k, m);
}
} // namespace

class Campos : public Entorno {
protected:
    // The separators must be set before Pantalla is built, so the number fields read and show
    // "1.234,5" style text from the start.
    void SetUp() override {
        Entorno::SetUp();
        estado().regional.decimal = ",";
        estado().regional.miles = ".";
        p = std::make_unique<Pantalla>();
        p->show();
        QApplication::setActiveWindow(p.get());
        // Waiting for activation is needed because keyboard focus, and so every key test, depends
        // on the window being active. A failure here ends SetUp and the test is skipped.
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
    }
    void TearDown() override {
        // The screen is destroyed before the base TearDown, while the environment it relies on
        // still exists.
        p.reset();
        Entorno::TearDown();
    }
    // Focuses a field and waits for the events that follow.
    void enfoca(QWidget* w) {
        // Tab focus reason imitates arriving by tab; number fields select their text on that kind
        // of entry.
        w->setFocus(Qt::TabFocusReason);
        // Lets focus-in handlers run before the check and before any keys are sent.
        QApplication::processEvents();
        // A fatal assertion in a helper only leaves enfoca, not the calling test.
        ASSERT_TRUE(w->hasFocus());
    }
    // Returns the application-wide focus widget, which may be a child that p does not hold, such
    // as a grid's cell editor.
    QWidget* foco() const { return QApplication::focusWidget(); }
    std::unique_ptr<Pantalla> p;
};

// Enter walks the six fields in creation order and, after the last, wraps to the first.
TEST_F(Campos, EnterWalksTheFieldsInTabOrderAndWraps) {
    enfoca(p->TXTNombre);
    const QList<QWidget*> orden = {p->TXTImporte, p->TXTCantidad, p->TXTFecha,
                                   p->COMCRL,     p->OPTImagen,   p->TXTNombre};
    for (QWidget* esperado : orden) {
        Teclea(foco(), Qt::Key_Return);
        EXPECT_EQ(foco(), esperado);
    }
    // Keypad Enter too; disabled and hidden fields are stepped over.
    p->TXTImporte->setEnabled(false);
    p->TXTCantidad->hide();
    Teclea(foco(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(foco(), p->TXTFecha);
    // Shift+Enter is not a move.
    Teclea(foco(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(foco(), p->TXTFecha);
}

// The only field left enabled is the focused one, and the buttons are not among the walked fields,
// so Enter has no other target.
TEST_F(Campos, EnterWithEveryOtherFieldDisabledStaysPut) {
    for (QWidget* w : std::initializer_list<QWidget*>{p->TXTNombre, p->TXTImporte, p->TXTFecha,
                                                      p->COMCRL, p->OPTImagen})
        w->setEnabled(false);
    enfoca(p->TXTCantidad);
    Teclea(foco(), Qt::Key_Return);
    EXPECT_EQ(foco(), p->TXTCantidad);
}

// A field added later is placed in the tab order with PonOrdenTab and marked with enterPropio, so
// Enter stays with it instead of moving on.
TEST_F(Campos, EnterLeftToTheControlsThatKeepIt) {
    auto* cuerpo = new CampoTexto(p.get());
    p->layout()->addWidget(cuerpo);
    RutinasFormulario::PonOrdenTab(cuerpo, 6);
    p->conv->enterPropio(cuerpo);
    enfoca(cuerpo);
    Teclea(cuerpo, Qt::Key_Return);
    EXPECT_EQ(foco(), cuerpo);
    // Enter on a button presses it.
    enfoca(p->CMDCancelar);
    Teclea(p->CMDCancelar, Qt::Key_Return);
    EXPECT_EQ(p->cancelados, 1);
}

// Home empties each field kind: text to "", number values to 0, and the date back to its empty
// mask.
TEST_F(Campos, HomeClearsEachKindOfField) {
    enfoca(p->TXTNombre);
    QTest::keyClicks(p->TXTNombre, "hola");
    Teclea(p->TXTNombre, Qt::Key_Home);
    EXPECT_EQ(p->TXTNombre->text(), "");

    enfoca(p->TXTImporte);
    QTest::keyClicks(p->TXTImporte, "12,5");
    EXPECT_DOUBLE_EQ(p->TXTImporte->valor(), 12.5);
    Teclea(p->TXTImporte, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(p->TXTImporte->valor(), 0);

    enfoca(p->TXTCantidad);
    QTest::keyClicks(p->TXTCantidad, "77");
    Teclea(p->TXTCantidad, Qt::Key_Home);
    EXPECT_EQ(p->TXTCantidad->valorEntero(), 0);

    enfoca(p->TXTFecha);
    // Eight digits fill the date mask, and the separators are supplied by the mask.
    QTest::keyClicks(p->TXTFecha, "31122004");
    EXPECT_EQ(p->TXTFecha->texto(), "31/12/2004");
    Teclea(p->TXTFecha, Qt::Key_Home);
    // An emptied date shows the bare mask, reports vacia() and a value of 0.
    EXPECT_EQ(p->TXTFecha->texto(), "__/__/____");
    EXPECT_TRUE(p->TXTFecha->vacia());
    EXPECT_EQ(p->TXTFecha->valor(), 0);
}

// Keypad + and - add or subtract one day and carry across month and year: 31/12/2004 + 1 gives
// 01/01/2005, then two steps back give 30/12/2004.
TEST_F(Campos, KeypadPlusAndMinusMoveADateWithinItsLimits) {
    enfoca(p->TXTFecha);
    QTest::keyClicks(p->TXTFecha, "31122004");
    Teclea(p->TXTFecha, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(p->TXTFecha->texto(), "01/01/2005");
    Teclea(p->TXTFecha, Qt::Key_Minus, Qt::KeypadModifier);
    Teclea(p->TXTFecha, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(p->TXTFecha->texto(), "30/12/2004");
    // valor() holds the day count from RutinasConversion::DiaDeFecha, not the text.
    EXPECT_EQ(p->TXTFecha->valor(), RutinasConversion::DiaDeFecha(QDate(2004, 12, 30)));

    // With limits 30–31 Dec, - at the lower bound stays put and two + steps stop at the upper
    // bound.
    p->TXTFecha->ponLimites(QDate(2004, 12, 30), QDate(2004, 12, 31));
    Teclea(p->TXTFecha, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(p->TXTFecha->texto(), "30/12/2004");
    Teclea(p->TXTFecha, Qt::Key_Plus, Qt::KeypadModifier);
    Teclea(p->TXTFecha, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(p->TXTFecha->texto(), "31/12/2004");

    // An empty date stays empty.
    Teclea(p->TXTFecha, Qt::Key_Home);
    Teclea(p->TXTFecha, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(p->TXTFecha->vacia());
}

// F5 on a field emits dobleClic. The slot connected here fills the date, so the test can see that
// the signal arrived synchronously.
TEST_F(Campos, F5DoubleClicksAndF6PressesTheRightButton) {
    QSignalSpy dobleFecha(p->TXTFecha, &CampoFecha::dobleClic);
    QSignalSpy dobleTexto(p->TXTNombre, &CampoTexto::dobleClic);
    QSignalSpy boton(p->TXTNombre, &CampoTexto::botonPresionado);
    QObject::connect(p->TXTFecha, &CampoFecha::dobleClic, p.get(),
                     [this] { p->TXTFecha->ponFecha(QDate(2024, 3, 1)); });
    enfoca(p->TXTFecha);
    Teclea(p->TXTFecha, Qt::Key_F5);
    EXPECT_EQ(dobleFecha.count(), 1);
    EXPECT_EQ(p->TXTFecha->texto(), "01/03/2024");
    enfoca(p->TXTNombre);
    Teclea(p->TXTNombre, Qt::Key_F5);
    EXPECT_EQ(dobleTexto.count(), 1);
    // F9 emits botonPresionado carrying Qt::RightButton. More than one emission is allowed, so
    // only the last one is checked.
    Teclea(p->TXTNombre, Qt::Key_F9);
    ASSERT_GE(boton.count(), 1);
    EXPECT_EQ(boton.last().at(0).value<Qt::MouseButton>(), Qt::RightButton);
}

// Keys that do not fit a number are dropped: "12a3" typed into the integer field leaves "123".
TEST_F(Campos, NumberFieldsTakeOnlyNumbersInTheRegionalForm) {
    enfoca(p->TXTCantidad);
    QTest::keyClicks(p->TXTCantidad, "12a3");
    EXPECT_EQ(p->TXTCantidad->text(), "123");

    // Keypad decimal point is the comma here; the other point groups thousands.
    enfoca(p->TXTImporte);
    QTest::keyClicks(p->TXTImporte, "1");
    // The keypad point inserts the regional decimal, here ",". The "x" is dropped, giving "1,5".
    Teclea(p->TXTImporte, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(p->TXTImporte, "5x");
    EXPECT_EQ(p->TXTImporte->text(), "1,5");
    EXPECT_DOUBLE_EQ(p->TXTImporte->valor(), 1.5);
    Teclea(p->TXTImporte, Qt::Key_Home);
    // Five decimals are typed but only four are kept: 1234.56789 reads back as 1234.5678, not
    // rounded to 1234.5679.
    QTest::keyClicks(p->TXTImporte, "1.234,56789");
    EXPECT_DOUBLE_EQ(p->TXTImporte->valor(), 1234.5678); // four places kept
    // On leaving, the field shows two decimals with thousands grouping ("1.234,57"), while the
    // value keeps all four.
    Teclea(foco(), Qt::Key_Return);
    EXPECT_EQ(p->TXTImporte->text(), "1.234,57");
    EXPECT_DOUBLE_EQ(p->TXTImporte->valor(), 1234.5678); // shown rounded, kept whole
    enfoca(p->TXTImporte);
    // On re-entry the full value returns without grouping, so it can be edited.
    EXPECT_EQ(p->TXTImporte->text(), "1234,5678");
    Teclea(foco(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(p->TXTImporte->valor(), 1234.5678);

    // Entering a number field selects its text, so typing replaces it.
    enfoca(p->TXTImporte);
    // The short wait lets the selection made on entry settle before typing, so "9" replaces the
    // whole text and the value becomes 9.
    QTest::qWait(10);
    QTest::keyClicks(p->TXTImporte, "9");
    EXPECT_DOUBLE_EQ(p->TXTImporte->valor(), 9);
}

TEST_F(Campos, LongIntegerThatDoesNotFitResetsToZero) {
    QSignalSpy invalido(p->TXTCantidad, &CampoEntero::valorInvalido);
    enfoca(p->TXTCantidad);
    // Eleven digits exceed the largest 32-bit int (2147483647), so leaving resets the field to 0
    // and emits valorInvalido once.
    QTest::keyClicks(p->TXTCantidad, "99999999999");
    Teclea(p->TXTCantidad, Qt::Key_Return);
    EXPECT_EQ(p->TXTCantidad->valorEntero(), 0);
    EXPECT_EQ(p->TXTCantidad->text(), "0");
    EXPECT_EQ(invalido.count(), 1);
    enfoca(p->TXTCantidad);
    // On re-entry the "0" is selected, so "-" replaces it. A lone sign is not a number and also
    // leaves "0".
    QTest::keyClicks(p->TXTCantidad, "-");
    Teclea(p->TXTCantidad, Qt::Key_Return);
    EXPECT_EQ(p->TXTCantidad->text(), "0");
    enfoca(p->TXTCantidad);
    QTest::keyClicks(p->TXTCantidad, "1234567");
    Teclea(p->TXTCantidad, Qt::Key_Return);
    // A valid integer is shown with point grouping on leaving: 1234567 becomes "1.234.567".
    EXPECT_EQ(p->TXTCantidad->text(), "1.234.567");
    EXPECT_EQ(p->TXTCantidad->valorEntero(), 1234567);
}

TEST_F(Campos, ImpossibleDateIsRefusedOnLeavingUnlessGoingToCancel) {
    enfoca(p->TXTFecha);
    // 31/02/2024 does not exist. Enter refuses it: one "Fecha inválida" message titled with the
    // window title, focus kept, and value 0.
    QTest::keyClicks(p->TXTFecha, "31022024");
    Teclea(p->TXTFecha, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "Fecha inválida");
    EXPECT_EQ(ui.mensajes[0].titulo, "Prueba");
    EXPECT_EQ(foco(), p->TXTFecha);
    EXPECT_EQ(p->TXTFecha->valor(), 0);

    // An incomplete date is not a date either; the cancel button is let through.
    Teclea(p->TXTFecha, Qt::Key_Home);
    QTest::keyClicks(p->TXTFecha, "1203");
    // Moving focus to the cancel button with an incomplete date adds no message, so the count
    // stays at 1.
    p->CMDCancelar->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(ui.mensajes.size(), 1);

    // An empty date, and a real one, leave quietly.
    enfoca(p->TXTFecha);
    Teclea(p->TXTFecha, Qt::Key_Home);
    Teclea(p->TXTFecha, Qt::Key_Return);
    // After an empty date leaves on Enter, "x" goes to whichever widget took the focus.
    QTest::keyClicks(foco(), "x");
    enfoca(p->TXTFecha);
    // 2024 is a leap year, so 29/02 is accepted without a message.
    QTest::keyClicks(p->TXTFecha, "29022024");
    Teclea(p->TXTFecha, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(p->TXTFecha->fecha(), QDate(2024, 2, 29));
}

// The right click runs the calendar dialog modally and blocks. The zero-delay timer fires once
// that dialog's event loop runs, so the lambda can inspect and drive it.
TEST_F(Campos, RightClickOnADateOpensTheCalendar) {
    p->TXTFecha->ponFecha(QDate(2004, 12, 31));
    QDate inicio;
    QTimer::singleShot(0, [&] {
        auto* cal = qobject_cast<FRMCalendario*>(QApplication::activeModalWidget());
        ASSERT_NE(cal, nullptr);
        EXPECT_EQ(cal->windowTitle(), "Calendario");
        // While the calendar is open the date field is disabled. The calendar starts at the
        // field's date, read into inicio.
        EXPECT_FALSE(p->TXTFecha->isEnabled());
        inicio = cal->fecha();
        cal->calendario()->setSelectedDate(QDate(2005, 1, 15));
        // Aceptar is found by its label and clicked, which closes the dialog and returns control
        // after mouseClick.
        for (QPushButton* b : cal->findChildren<QPushButton*>())
            if (b->text() == "&Aceptar")
                b->click();
    });
    QTest::mouseClick(p->TXTFecha, Qt::RightButton);
    EXPECT_EQ(inicio, QDate(2004, 12, 31));
    EXPECT_EQ(p->TXTFecha->texto(), "15/01/2005");
    EXPECT_TRUE(p->TXTFecha->isEnabled());
    // Accepting a date moves focus on to the next field, COMCRL.
    EXPECT_EQ(p->focusWidget(), p->COMCRL); // moved on to the next field

    // Cancelling keeps the date and the focus.
    QTimer::singleShot(0, [] {
        if (auto* cal = qobject_cast<FRMCalendario*>(QApplication::activeModalWidget()))
            cal->reject();
    });
    QTest::mouseClick(p->TXTFecha, Qt::RightButton);
    EXPECT_EQ(p->TXTFecha->texto(), "15/01/2005");
    EXPECT_EQ(p->focusWidget(), p->TXTFecha);
}

TEST_F(Campos, ListsHoldTextAndCode) {
    // ponCodigo returns false for an unknown code and leaves the current selection at "R".
    EXPECT_EQ(p->COMCRL->codigo(), "C");
    EXPECT_TRUE(p->COMCRL->ponCodigo("R"));
    EXPECT_EQ(p->COMCRL->texto(), "Regularizados");
    EXPECT_FALSE(p->COMCRL->ponCodigo("X"));
    EXPECT_EQ(p->COMCRL->codigo(), "R");

    ListaCombo ordenada;
    // Sorting is switched on before agrega, and entries come out alphabetical by text.
    ordenada.ponOrdenada(true);
    ordenada.agrega({"zeta@x", "alfa@x", "medio@x"});
    EXPECT_EQ(ordenada.textoItem(0), "alfa@x");
    EXPECT_EQ(ordenada.textoItem(2), "zeta@x");

    EXPECT_EQ(p->OPTImagen->codigo(), "D");
    EXPECT_EQ(p->OPTImagen->textoItem(1), "General");
    QSignalSpy cambio(p->OPTImagen, &ListaOpciones::cambio);
    enfoca(p->OPTImagen);
    // Down in the options list moves from D to G and emits cambio exactly once.
    Teclea(p->OPTImagen, Qt::Key_Down);
    EXPECT_EQ(p->OPTImagen->codigo(), "G");
    EXPECT_EQ(cambio.count(), 1);
}

// Escape on a field clicks the button given to cancelar().
TEST_F(Campos, EscapePressesCancel) {
    enfoca(p->TXTNombre);
    Teclea(p->TXTNombre, Qt::Key_Escape);
    EXPECT_EQ(p->cancelados, 1);
}

TEST_F(Campos, FieldWithoutLengthIsReportedWhenTheCheckIsOn) {
    // With verificaLongitud at "1", PreparaFormulario reports each text field of length 0. Only
    // the unlimited field is named, so exactly one message is expected.
    estado().verificaLongitud = "1";
    QWidget w;
    w.setWindowTitle("Otra");
    auto* t = new CampoTexto(&w);
    t->setObjectName("TXTSinLargo");
    auto* con = new CampoTexto(&w);
    con->ponLongitudMaxima(5);
    RutinasFormulario::PreparaFormulario(&w);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "El objeto TXTSinLargo tiene longitud = 0 ");
    EXPECT_EQ(ui.mensajes[0].titulo, "Error de Longitud");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
}

// Mask "99/99" shows blanks as "_", and takes only digits: "12a3" gives "12/3_".
TEST_F(Campos, TextFieldMaskAndPassword) {
    CampoTexto t;
    t.ponMascara("99/99");
    EXPECT_EQ(t.texto(), "__/__");
    QTest::keyClicks(&t, "12a3");
    EXPECT_EQ(t.texto(), "12/3_");
    // Clearing the mask makes the length limit the only rule: 3 cuts "abcdef" to "abc". A limit of
    // 0 reads back as 0.
    t.ponMascara("");
    t.ponLongitudMaxima(3);
    t.clear();
    QTest::keyClicks(&t, "abcdef");
    EXPECT_EQ(t.texto(), "abc");
    EXPECT_EQ(t.longitudMaxima(), 3);
    t.ponLongitudMaxima(0);
    EXPECT_EQ(t.longitudMaxima(), 0);
    t.ponClave(true);
    EXPECT_EQ(t.echoMode(), QLineEdit::Password);
}

// Display(6, …) returns 0 and shows the window titled with its third argument. Of buttons 1–7,
// only button 2 ("&Cancelar") is visible.
TEST_F(Campos, WaitWindowCodes) {
    FrmWait w;
    EXPECT_EQ(w.Display(6, "Imprimiendo página 1", "Impresión"), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Impresión");
    EXPECT_TRUE(w.boton(2)->isVisible());
    EXPECT_EQ(w.boton(2)->text(), "&Cancelar");
    for (int n : {1, 3, 4, 5, 6, 7})
        EXPECT_FALSE(w.boton(n)->isVisible()) << n;
    // respuesta() is 0 until a button is clicked, and then holds that button's number.
    EXPECT_EQ(w.respuesta(), 0);
    w.boton(2)->click();
    EXPECT_EQ(w.respuesta(), 2);
    // 26 on a shown window only replaces the message.
    w.Display(26, "Imprimiendo página 2", "Otro");
    EXPECT_EQ(w.etiqueta()->text(), "Imprimiendo página 2");
    EXPECT_EQ(w.windowTitle(), "Impresión");
    EXPECT_EQ(w.respuesta(), 2);
    // Code 100 hides the window and resets respuesta() to 0.
    w.Display(100, "", "");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.respuesta(), 0);
    // 29 on a hidden window shows it without the button.
    w.Display(29, "Espere", "Preview");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.boton(2)->isVisible());
    // The shown window is at least 200×100.
    EXPECT_GE(w.width(), 200);
    EXPECT_GE(w.height(), 100);
    // Closing the window also leaves respuesta() at 0.
    w.close();
    EXPECT_EQ(w.respuesta(), 0);
}

// After PreparaFormulario, the child's subwindow is centred in the area's viewport using the
// subwindow's own frame size. The move to (0,0) beforehand makes the shift observable.
TEST_F(Campos, PreparaFormularioCentresChildWindowsInTheMainArea) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto* hijo = new QWidget;
    hijo->resize(300, 200);
    QMdiSubWindow* sub = area.addSubWindow(hijo);
    sub->show();
    sub->move(0, 0);
    RutinasFormulario::PreparaFormulario(hijo);
    const QSize a = area.viewport()->size();
    EXPECT_EQ(sub->x(), (a.width() - sub->width()) / 2);
    EXPECT_EQ(sub->y(), (a.height() - sub->height()) / 2);
    EXPECT_GT(sub->x(), 0);

    // A light grey label takes the button face; a bold font is made plain.
    auto* etiqueta = new Etiqueta("Nota", hijo);
    // The background is light grey (192,192,192), which is replaced by the palette's button
    // colour.
    etiqueta->ponColorFondo(QColor(0xC0, 0xC0, 0xC0));
    QFont f = etiqueta->font();
    f.setBold(true);
    etiqueta->setFont(f);
    RutinasFormulario::PreparaFormulario(hijo);
    EXPECT_EQ(etiqueta->colorFondo(), etiqueta->palette().color(QPalette::Button));
    EXPECT_FALSE(etiqueta->font().bold());
}

TEST_F(Campos, FunctionKeysOnAGrid) {
    // The model is a stack local. The grid is owned by p and is placed after the fields with tab
    // index 6.
    QStandardItemModel modelo(3, 2);
    auto* grilla = new QTableView(p.get());
    grilla->setModel(&modelo);
    p->layout()->addWidget(grilla);
    RutinasFormulario::PonOrdenTab(grilla, 6);
    grilla->setCurrentIndex(modelo.index(1, 1));
    QSignalSpy doble(grilla, &QAbstractItemView::doubleClicked);
    QWidget* buscada = nullptr;
    RutinasFormulario::Conectores().busquedaGrilla = [&](QWidget* g) { buscada = g; };
    enfoca(grilla);
    // F5 on a grid emits doubleClicked for the current cell (1,1). That opens a cell editor, which
    // takes focus.
    Teclea(grilla, Qt::Key_F5);
    ASSERT_EQ(doble.count(), 1);
    EXPECT_EQ(doble[0][0].toModelIndex(), modelo.index(1, 1));
    // F3 from the editor calls the busquedaGrilla hook with the grid itself, not the editor.
    Teclea(foco(), Qt::Key_F3); // the cell editor the double click opened belongs to the grid
    EXPECT_EQ(buscada, grilla);
    // The hook captures the local buscada by reference, so it is cleared before the test ends and
    // later tests cannot call into a dead frame.
    RutinasFormulario::Conectores().busquedaGrilla = nullptr;
    // F3 elsewhere does nothing.
    enfoca(p->TXTNombre);
    buscada = nullptr;
    Teclea(p->TXTNombre, Qt::Key_F3);
    EXPECT_EQ(buscada, nullptr);
}

// An inner widget gets its own Convenciones with two fields, and b keeps its own Enter.
TEST_F(Campos, AScreenInsideAnotherHandlesItsOwnKeys) {
    auto* interior = new QWidget(p.get());
    auto* a = new CampoTexto(interior);
    auto* b = new CampoTexto(interior);
    auto* l = new QVBoxLayout(interior);
    l->addWidget(a);
    l->addWidget(b);
    p->layout()->addWidget(interior);
    auto* conv = new Convenciones(interior);
    conv->campos({a, b}).enterPropio(b);
    enfoca(a);
    Teclea(a, Qt::Key_Return);
    // The inner conventions move Enter from a to b.
    EXPECT_EQ(foco(), b);
    // Keys the inner screen leaves alone do not reach the outer one's conventions.
    Teclea(b, Qt::Key_Return);
    EXPECT_EQ(foco(), b);
    // The inner conventions have no cancel button, and Escape must not reach the outer screen's
    // cancel, so cancelados stays 0.
    Teclea(b, Qt::Key_Escape);
    EXPECT_EQ(p->cancelados, 0);
}

TEST_F(Campos, CombosSearchAsTheUserTypes) {
    enfoca(p->COMCRL);
    // Typing searches by entry text regardless of case: "re" selects "Regularizados", code R.
    QTest::keyClicks(p->COMCRL, "re");
    EXPECT_EQ(p->COMCRL->codigo(), "R");
    // Waiting past the keyboard input interval starts a new search, so "L" matches "Libre" instead
    // of extending "re".
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClicks(p->COMCRL, "L");
    EXPECT_EQ(p->COMCRL->codigo(), "L");

    // An editable list completes what is typed from its entries.
    ListaCombo* emails = new ListaCombo(p.get());
    emails->setEditable(true);
    emails->ponOrdenada(true);
    emails->agrega({"zeta@x", "alfa@x"});
    emails->setEditText(QString());
    p->layout()->addWidget(emails);
    // FormateaControles runs after the entries are added, and the editable list then completes
    // "ze" to "zeta@x".
    RutinasFormulario::FormateaControles(p.get());
    enfoca(emails);
    QTest::keyClicks(emails, "ze");
    EXPECT_EQ(emails->currentText(), "zeta@x");
}

TEST_F(Campos, AButtonClickedWithAnImpossibleDateWaitsForTheDate) {
    int aceptados = 0;
    QObject::connect(p->CMDAceptar, &QPushButton::clicked, p.get(), [&] { ++aceptados; });
    enfoca(p->TXTFecha);
    QTest::keyClicks(p->TXTFecha, "31022024");
    // A mouse click on Aceptar while the date is impossible does not emit clicked. It shows one
    // message, returns focus to the date and leaves the button released.
    QTest::mouseClick(p->CMDAceptar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(aceptados, 0);
    EXPECT_EQ(ui.textos(), QStringList{"Fecha inválida"});
    EXPECT_EQ(foco(), p->TXTFecha);
    EXPECT_FALSE(p->CMDAceptar->isDown());

    // Once the date is right the button works as always.
    Teclea(p->TXTFecha, Qt::Key_Home);
    QTest::keyClicks(p->TXTFecha, "29022024");
    // With 29/02/2024 typed, the same click goes through.
    QTest::mouseClick(p->CMDAceptar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(aceptados, 1);

    // "&Cancelar" is never held back.
    enfoca(p->TXTFecha);
    Teclea(p->TXTFecha, Qt::Key_Home);
    // "3102" is incomplete, yet clicking cancel runs it and adds no message, so the total stays 1.
    QTest::keyClicks(p->TXTFecha, "3102");
    QTest::mouseClick(p->CMDCancelar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(p->cancelados, 1);
    EXPECT_EQ(ui.mensajes.size(), 1);
}

TEST_F(Campos, AButtonsAccessKeyWithAnImpossibleDateChecksTheDateFirst) {
    int aceptados = 0;
    QObject::connect(p->CMDAceptar, &QPushButton::clicked, p.get(), [&] { ++aceptados; });
    enfoca(p->TXTFecha);
    QTest::keyClicks(p->TXTFecha, "31022024");
    // Alt+A triggers Aceptar's access key. The date is checked first, so the message appears,
    // focus returns and the typed text stays as it was.
    QTest::keyClick(p->TXTFecha, Qt::Key_A, Qt::AltModifier);
    // The access key clicks with an animation, so 200 ms passes before the counters are read.
    QTest::qWait(200); // past the button's animated click
    EXPECT_EQ(aceptados, 0);
    EXPECT_EQ(ui.textos(), QStringList{"Fecha inválida"});
    EXPECT_EQ(foco(), p->TXTFecha);
    EXPECT_EQ(p->TXTFecha->texto(), "31/02/2024");

    // "&Cancelar" is let through; a right date lets "&Aceptar" through.
    QTest::keyClick(p->TXTFecha, Qt::Key_C, Qt::AltModifier);
    QTest::qWait(200);
    EXPECT_EQ(p->cancelados, 1);
    Teclea(p->TXTFecha, Qt::Key_Home);
    QTest::keyClicks(p->TXTFecha, "29022024");
    QTest::keyClick(p->TXTFecha, Qt::Key_A, Qt::AltModifier);
    QTest::qWait(200);
    EXPECT_EQ(aceptados, 1);
    EXPECT_EQ(ui.mensajes.size(), 1);
}
