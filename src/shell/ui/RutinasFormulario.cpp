/*
 * Gathers what all screens share. PreparaFormulario centres a screen and then runs
 * FormateaControles over every descendant. Tab numbers live in a dynamic property read by
 * OrdenTab; NumeraPorFoco sets them from the focus chain, and ControlActivo and ProximoCampo use
 * them to walk the fields. TeclasEspeciales turns keys into field actions or into mouse clicks
 * built by EnviaRaton. The plugs held by Conectores let other subsystems supply the grid look, the
 * grid search and the picture window, and each plug is checked before use.
 */
#include "shell/ui/RutinasFormulario.h"

#include "shell/Estado.h"
#include "shell/Ganchos.h"
#include "shell/Interaccion.h"
#include "shell/RutinasExternas.h"
#include "shell/RutinasImagen.h"
#include "shell/ui/CampoFecha.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ControlesSimples.h"
#include "shell/ui/FRMCalendario.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

namespace RutinasFormulario {
namespace {
// Name of the dynamic property that holds a control's tab number.
const char* const kOrden = "ordenTab";

// Inner parts of a composite control (a combo's editor, a spin box's text) are not fields.
bool EsParteInterna(const QWidget* w, const QWidget* formulario) {
    // The walk stops at the form, so neither the form itself nor anything above it is looked at.
    for (const QWidget* p = w->parentWidget(); p && p != formulario; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QCalendarWidget*>(p))
            return true;
    }
    return false;
}

void EnviaRaton(QWidget* w, QEvent::Type tipo, Qt::MouseButton boton, Qt::KeyboardModifiers mod) {
    QWidget* destino = w;
    QPoint punto = w->rect().center();
    // An item view takes its mouse events on its viewport, so the click goes there. It lands on
    // the current cell's centre, or on the viewport's centre when no cell is current.
    if (auto* vista = qobject_cast<QAbstractItemView*>(w)) {
        destino = vista->viewport();
        const QRect r = vista->visualRect(vista->currentIndex());
        punto = r.isValid() ? r.center() : destino->rect().center();
    }
    const QPointF global = destino->mapToGlobal(QPointF(punto));
    // A release carries no held buttons; a press or double click carries the button pressed.
    QMouseEvent e(tipo, QPointF(punto), global, boton,
                  tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(boton), mod);
    QCoreApplication::sendEvent(destino, &e);
}

void BotonDerecho(QWidget* w, Qt::KeyboardModifiers mod) {
    EnviaRaton(w, QEvent::MouseButtonPress, Qt::RightButton, mod);
    EnviaRaton(w, QEvent::MouseButtonRelease, Qt::RightButton, mod);
    // The signal is emitted directly, so a control whose menu comes through
    // customContextMenuRequested gets the request as well as the mouse events.
    if (w->contextMenuPolicy() == Qt::CustomContextMenu)
        Q_EMIT w->customContextMenuRequested(w->rect().center());
}

void DobleClic(QWidget* w) {
    // A view takes a double click only on the cell it was pressed on.
    if (qobject_cast<QAbstractItemView*>(w)) {
        EnviaRaton(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier);
        EnviaRaton(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier);
    }
    // Press, release, double click, release is the order of events in a real double click.
    EnviaRaton(w, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier);
    EnviaRaton(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier);
}

void VentanaImagenSimple(const QString& archivo) {
    QDialog d(QApplication::activeWindow());
    d.setWindowTitle(QFileInfo(archivo).fileName());
    auto* l = new QVBoxLayout(&d);
    auto* imagen = new QLabel(&d);
    imagen->setPixmap(QPixmap(archivo));
    imagen->setAlignment(Qt::AlignCenter);
    l->addWidget(imagen);
    d.adjustSize();
    // Centres and formats the dialog, then runs it modally until it is closed.
    PreparaFormulario(&d);
    d.exec();
}
} // namespace

Enchufes& Conectores() {
    static Enchufes e;
    // The comma expression runs RegistraReinicio once, on the first call, handing it a callback
    // that empties every plug.
    static const bool reinicio = (RegistraReinicio([] { e = {}; }), true);
    (void)reinicio;
    return e;
}

void PreparaFormulario(QWidget* formulario) {
    if (!formulario)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(formulario->parentWidget())) {
        if (QMdiArea* area = sub->mdiArea()) {
            const QSize a = area->viewport()->size();
            // qMax keeps the top-left corner in view when the child window is larger than the
            // area.
            sub->move(qMax(0, (a.width() - sub->width()) / 2),
                      qMax(0, (a.height() - sub->height()) / 2));
        }
    } else if (formulario->isWindow()) {
        // frameGeometry counts the title bar and borders, so the whole window is centred. A widget
        // that is neither a child window nor a window is not moved, but it is still formatted.
        QScreen* pantalla =
            formulario->screen() ? formulario->screen() : QGuiApplication::primaryScreen();
        if (pantalla) {
            const QRect a = pantalla->availableGeometry();
            const QSize t = formulario->frameGeometry().size();
            formulario->move(a.x() + (a.width() - t.width()) / 2,
                             a.y() + (a.height() - t.height()) / 2);
        }
    }
    FormateaControles(formulario);
}

void CierraFormulario(QWidget* formulario) {
    if (!formulario)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(formulario->parentWidget()))
        sub->close();
    else
        formulario->close();
}

void FormateaControles(QWidget* formulario) {
    const Separadores& r = estado().regional;
    const QColor grisClaro(0xC0, 0xC0, 0xC0);
    // Every descendant loses bold. After that, only the first matching type below applies, so a
    // ListaOpciones, though an item view, never reaches formatoGrilla.
    for (QWidget* w : formulario->findChildren<QWidget*>()) {
        if (w->font().bold()) {
            QFont f = w->font();
            f.setBold(false);
            w->setFont(f);
        }
        if (auto* n = qobject_cast<CampoNumero*>(w)) {
            n->ponSeparadores(r.decimal, r.miles);
            n->ponSeleccionaAlEntrar(true);
        } else if (auto* t = qobject_cast<CampoTexto*>(w)) {
            // With verificaLongitud "1", each text field left without a maximum length is
            // reported, one message box per field.
            if (estado().verificaLongitud == "1" && t->longitudMaxima() == 0)
                Aviso("El objeto " + t->objectName() + " tiene longitud = 0 ", "Error de Longitud",
                      Icono::Informacion);
        } else if (auto* g = qobject_cast<QSpinBox*>(w)) {
            if (g->toolTip() == "CSSpin")
                g->setToolTip(QString());
        } else if (auto* c = qobject_cast<ListaCombo*>(w)) {
            c->ponBusquedaIncremental(true);
        } else if (auto* o = qobject_cast<ListaOpciones*>(w)) {
            QPalette p = o->palette();
            p.setColor(QPalette::Base, o->palette().color(QPalette::Button));
            o->setPalette(p);
        } else if (auto* e = qobject_cast<QLabel*>(w)) {
            // Only labels that paint their own background in exactly light grey (C0C0C0) take the
            // button colour.
            if (e->autoFillBackground() && e->palette().color(QPalette::Window) == grisClaro) {
                QPalette p = e->palette();
                p.setColor(QPalette::Window, p.color(QPalette::Button));
                e->setPalette(p);
            }
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            // Views inside composite controls, such as a combo's popup list, are left alone.
            if (Conectores().formatoGrilla && !EsParteInterna(v, formulario))
                Conectores().formatoGrilla(v);
        }
    }
}

int OrdenTab(const QWidget* control) {
    if (!control)
        return -1;
    bool ok = false;
    // A control without the property gives an invalid value, so ok is false and the answer is -1.
    const int n = control->property(kOrden).toInt(&ok);
    return ok ? n : -1;
}

void PonOrdenTab(QWidget* control, int orden) {
    if (control)
        control->setProperty(kOrden, orden);
}

void NumeraPorFoco(QWidget* formulario) {
    const QList<QWidget*> hijos = formulario->findChildren<QWidget*>();
    // One numbered control means the screen has its own order, and that order is left untouched.
    for (const QWidget* w : hijos)
        if (OrdenTab(w) >= 0)
            return;
    int n = 0;
    for (QWidget* w = formulario->nextInFocusChain(); w && w != formulario;
         w = w->nextInFocusChain()) {
        // The focus chain runs through the whole window. Only descendants that take Tab and are
        // real fields get numbers, counting 0, 1, 2 in chain order.
        if (!formulario->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) ||
            qobject_cast<QTabBar*>(w) || EsParteInterna(w, formulario) || OrdenTab(w) >= 0)
            continue;
        PonOrdenTab(w, n++);
    }
}

QWidget* ControlActivo(QWidget* formulario) {
    if (!formulario)
        return nullptr;
    QWidget* w = QApplication::focusWidget();
    // While the window is not active (a dialog just closed) its remembered focus counts.
    if (!w || !(w == formulario || formulario->isAncestorOf(w)))
        w = formulario->focusWidget();
    if (!w || !(w == formulario || formulario->isAncestorOf(w)))
        return nullptr;
    // Climbs from the focused inner editor to the nearest numbered ancestor, so a combo's line
    // edit reports the combo. When no ancestor is numbered, the focused widget itself is returned.
    for (QWidget* p = w; p && p != formulario; p = p->parentWidget())
        if (OrdenTab(p) >= 0)
            return p;
    return w;
}

bool PoneFoco(QWidget* control) {
    if (!control || !control->isVisible() || !control->isEnabled() ||
        !(control->focusPolicy() & Qt::TabFocus))
        return false;
    control->setFocus(Qt::TabFocusReason);
    return true;
}

void ProximoCampo(QWidget* formulario) {
    if (!formulario)
        return;
    QList<QWidget*> controles;
    int ultimo = -1;
    for (QWidget* w : formulario->findChildren<QWidget*>()) {
        const int n = OrdenTab(w);
        if (n >= 0) {
            controles << w;
            ultimo = qMax(ultimo, n);
        }
    }
    if (controles.isEmpty())
        return;
    // With no active or numbered control the target is -1 + 1 = 0, the first field. Past the last
    // number it wraps to 0.
    int objetivo = OrdenTab(ControlActivo(formulario)) + 1;
    if (objetivo > ultimo)
        objetivo = 0;
    // A control that cannot take focus moves the target on, and a second pass finds numbers whose
    // controls were already passed. Example: list order 2, 0, 1 with 0 active: the first pass
    // skips 2 and 0, finds 1 disabled and targets 2; the second pass focuses 2. When no control
    // can take focus, the focus stays where it was.
    for (int pasada = 0; pasada < 2; ++pasada) {
        for (QWidget* w : controles) {
            if (OrdenTab(w) != objetivo)
                continue;
            if (PoneFoco(w))
                return;
            objetivo = objetivo >= ultimo ? 0 : objetivo + 1;
        }
    }
}

bool TeclasEspeciales(QWidget* activo, QKeyEvent* tecla) {
    if (!activo || !tecla)
        return false;
    const int key = tecla->key();
    const Qt::KeyboardModifiers mod = tecla->modifiers();
    // Home counts only from the main keys, while +, -, period and comma count only from the
    // keypad.
    const bool teclado = mod & Qt::KeypadModifier;
    const bool sinMod = !(mod & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    auto* vista = qobject_cast<QAbstractItemView*>(activo);

    // The first matching type wins: a number goes to 0, a date is emptied with its cursor at the
    // start, and a text is cleared.
    if (key == Qt::Key_Home && sinMod && !teclado) {
        if (auto* n = qobject_cast<CampoNumero*>(activo)) {
            n->ponValor(0);
            return true;
        }
        if (auto* f = qobject_cast<CampoFecha*>(activo)) {
            f->limpia();
            f->setCursorPosition(0);
            return true;
        }
        if (auto* t = qobject_cast<CampoTexto*>(activo)) {
            t->clear();
            return true;
        }
        return false;
    }
    if (teclado && (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
        if (auto* f = qobject_cast<CampoFecha*>(activo)) {
            f->mueve(key == Qt::Key_Plus ? 1 : -1);
            return true;
        }
        return false;
    }
    if (teclado && (key == Qt::Key_Period || key == Qt::Key_Comma)) {
        auto* m = qobject_cast<CampoMoneda*>(activo);
        // The keypad's decimal key types ',' in money fields when the regional decimal is ','.
        // Otherwise the key is left to normal handling.
        if (m && estado().regional.decimal == ",") {
            m->insert(",");
            return true;
        }
        return false;
    }
    // Function keys are taken whatever the modifiers: F3 searches a grid, F4 shift-right-clicks a
    // grid, F5 double-clicks the active control, and F6 to F12 right-click it.
    switch (key) {
    case Qt::Key_F3:
        if (vista && Conectores().busquedaGrilla) {
            Conectores().busquedaGrilla(vista);
            return true;
        }
        return false;
    case Qt::Key_F4:
        if (vista) {
            BotonDerecho(vista, Qt::ShiftModifier);
            return true;
        }
        return false;
    case Qt::Key_F5:
        DobleClic(activo);
        return true;
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F9:
    case Qt::Key_F10:
    case Qt::Key_F11:
    case Qt::Key_F12:
        BotonDerecho(activo, Qt::NoModifier);
        return true;
    default:
        return false;
    }
}

void EligeFecha(QWidget* formulario, CampoFecha* campo) {
    if (!campo)
        return;
    // An empty, incomplete or invalid field opens the calendar at today's date.
    const QDate inicio = campo->vacia() || !campo->completa() || !campo->fecha().isValid()
                             ? QDate::currentDate()
                             : campo->fecha();
    // The field is re-enabled and refocused whether or not the calendar was accepted.
    campo->setEnabled(false);
    QDate elegida;
    const bool aceptado = FRMCalendario::Elige(campo->window(), inicio, elegida);
    campo->setEnabled(true);
    campo->setFocus(Qt::OtherFocusReason);
    if (aceptado) {
        campo->ponFecha(elegida);
        ProximoCampo(formulario);
    }
}

bool AbreDocumento(const QString& archivo) {
    QString relativo = archivo;
    relativo.replace('\\', '/');
    // The image folder is joined with no separator added, so "fotos\a.bmp" becomes
    // CarpetaImagenes() + "fotos/a.bmp".
    const QString ruta = RutinasImagen::CarpetaImagenes() + relativo;
    // The kind comes from the last three characters, uppercased: "notas.txt" gives TXT, while
    // "foto.jpeg" gives PEG and goes to the system.
    const QString ext = archivo.right(3).toUpper();
    if (ext == "TXT")
        return RutinasExternas::AbreEditor(ruta);
    if (ext == "BMP" || ext == "WMF") {
        if (Conectores().ventanaImagen)
            Conectores().ventanaImagen(ruta);
        else
            VentanaImagenSimple(ruta);
        // Pictures count as opened whichever window shows them.
        return true;
    }
    return RutinasExternas::AbreConSistema(ruta);
}
} // namespace RutinasFormulario
