/*
 * Applies a screen's keyboard conventions through an application-wide event filter, installed on
 * construction and removed on destruction. A key press is looked at only while it is delivered to
 * the focused widget inside this screen and outside any nested screen marked with kFormulario;
 * tecla then tries the screen's own handler, Enter, Escape and the shared keys in that order.
 * Markers are kept as widget properties, so a field already connected is not connected again when
 * prepara runs twice.
 */
#include "shell/ui/Convenciones.h"

#include "shell/RutinasExternas.h"
#include "shell/ui/CampoFecha.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/RutinasFormulario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

using namespace RutinasFormulario;

namespace {
const char* const kEnterPropio = "enterPropio";
const char* const kConectado = "convencionesConectado";
const char* const kFormulario = "convencionesFormulario";

// Walks up from the widget to the screen, so a control placed inside one marked by enterPropio
// also keeps Enter.
bool EnterPropio(QWidget* w, QWidget* formulario) {
    for (QWidget* p = w; p && p != formulario; p = p->parentWidget())
        if (p->property(kEnterPropio).toBool())
            return true;
    return false;
}
} // namespace

// Parented to the screen, so it is deleted with it; the property lets an outer screen's
// conventions step aside for this one.
Convenciones::Convenciones(QWidget* formulario) : QObject(formulario), formulario_(formulario) {
    formulario->setProperty(kFormulario, true);
    qApp->installEventFilter(this);
}

Convenciones::~Convenciones() {
    // qApp is null once the application object has been destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

Convenciones& Convenciones::campos(std::initializer_list<QWidget*> controles) {
    return campos(QList<QWidget*>(controles));
}

Convenciones& Convenciones::campos(const QList<QWidget*>& controles) {
    QWidget* anterior = nullptr;
    int n = 0;
    for (QWidget* w : controles) {
        // Null entries are skipped without taking a number, so the numbers stay consecutive.
        if (!w)
            continue;
        PonOrdenTab(w, n++);
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
    return *this;
}

Convenciones& Convenciones::cancelar(QAbstractButton* boton) {
    cancelar_ = boton;
    return *this;
}

Convenciones& Convenciones::enterPropio(QWidget* control) {
    if (control)
        control->setProperty(kEnterPropio, true);
    return *this;
}

void Convenciones::prepara() {
    if (!formulario_)
        return;
    NumeraPorFoco(formulario_);
    PreparaFormulario(formulario_);
    conectaCampos();
}

void Convenciones::conectaCampos() {
    QWidget* f = formulario_;
    for (CampoFecha* c : f->findChildren<CampoFecha*>()) {
        if (c->property(kConectado).toBool())
            continue;
        c->setProperty(kConectado, true);
        connect(c, &CampoFecha::botonPresionado, this, [this, c](Qt::MouseButton b) {
            if (b == Qt::RightButton)
                EligeFecha(formulario_, c);
        });
    }
    for (CampoNumero* c : f->findChildren<CampoNumero*>()) {
        if (c->property(kConectado).toBool())
            continue;
        c->setProperty(kConectado, true);
        connect(c, &CampoNumero::botonPresionado, this, [](Qt::MouseButton b) {
            if (b == Qt::RightButton)
                RutinasExternas::AbreCalculadora();
        });
    }
}

bool Convenciones::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress || !formulario_)
        return false;
    // Only the first delivery, to the widget with the focus, is previewed.
    auto* foco = qobject_cast<QWidget*>(objeto);
    if (!foco || foco != QApplication::focusWidget())
        return false;
    if (foco != formulario_ && !formulario_->isAncestorOf(foco))
        return false;
    // A screen inside this one (a child window) has its own conventions.
    for (QWidget* w = foco; w && w != formulario_; w = w->parentWidget())
        if (w->property(kFormulario).toBool())
            return false;
    return tecla(foco, static_cast<QKeyEvent*>(evento));
}

bool Convenciones::tecla(QWidget* foco, QKeyEvent* e) {
    QWidget* activo = ControlActivo(formulario_);
    // When no active control is reported, the focused widget stands in for it.
    if (!activo)
        activo = foco;
    if (teclas && teclas(activo, e))
        return true;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Shift+Enter is left to the control.
    if (enter && !(e->modifiers() & Qt::ShiftModifier)) {
        // Enter on a command button presses it.
        if (auto* b = qobject_cast<QPushButton*>(foco)) {
            b->click();
            return true;
        }
        // Returning false lets the key reach the control itself.
        if (EnterPropio(foco, formulario_))
            return false;
        ProximoCampo(formulario_);
        return true;
    }
    // Escape is consumed even when the cancel button is disabled, so then it does nothing at all.
    if (e->key() == Qt::Key_Escape && cancelar_ && e->modifiers() == Qt::NoModifier) {
        if (cancelar_->isEnabled())
            cancelar_->click();
        return true;
    }
    return TeclasEspeciales(activo, e);
}
