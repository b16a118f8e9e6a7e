#include "shell/ui/CampoFecha.h"

#include "shell/Interaccion.h"
#include "shell/RutinasConversion.h"
#include "shell/ui/RutinasFormulario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

CampoFecha::CampoFecha(QWidget* parent) : QLineEdit(parent) {
    setInputMask("99/99/9999;_");
    setContextMenuPolicy(Qt::NoContextMenu); // the right button opens the calendar
}

bool CampoFecha::vacia() const {
    return !displayText().contains(QRegularExpression("[0-9]"));
}

bool CampoFecha::completa() const {
    return !displayText().contains('_');
}

QDate CampoFecha::fecha() const {
    if (!completa())
        return {};
    const QString t = displayText();
    const QDate f(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.left(2).toInt());
    if (!f.isValid() || f < minimo_ || f > maximo_)
        return {};
    return f;
}

bool CampoFecha::valida() const {
    return vacia() || fecha().isValid();
}

long CampoFecha::valor() const {
    const QDate f = fecha();
    return f.isValid() ? RutinasConversion::DiaDeFecha(f) : 0;
}

void CampoFecha::ponValor(long dia) {
    if (dia == 0)
        limpia();
    else
        ponFecha(RutinasConversion::FechaDeDia(dia));
}

void CampoFecha::ponFecha(const QDate& f) {
    if (!f.isValid())
        limpia();
    else
        setText(f.toString("dd/MM/yyyy"));
}

void CampoFecha::limpia() {
    setText(QString());
}

void CampoFecha::mueve(int dias) {
    const QDate f = fecha();
    if (!f.isValid())
        return;
    const QDate n = f.addDays(dias);
    if (n < minimo_ || n > maximo_)
        return;
    const int cursor = cursorPosition();
    ponFecha(n);
    setCursorPosition(cursor);
}

void CampoFecha::ponLimites(const QDate& minimo, const QDate& maximo) {
    minimo_ = minimo;
    maximo_ = maximo;
}

void CampoFecha::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    deselect(); // dates are typed over, not replaced
    setCursorPosition(0);
}

void CampoFecha::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Only a move to another control of the same window is checked; the message box itself
    // takes the focus to another window.
    QWidget* destino = QApplication::focusWidget();
    if (avisando_ || !destino || destino->window() != window() || valida())
        return;
    // A button pressed with the mouse would act on the invalid date before the message is
    // shown: its click is held back until the date has been checked.
    auto* b = qobject_cast<QAbstractButton*>(destino);
    if (b && e->reason() == Qt::MouseFocusReason && !salidaLibre(b)) {
        sueltaBoton();
        boton_ = b;
        b->installEventFilter(this);
    }
    QPointer<QWidget> d(destino);
    QTimer::singleShot(0, this, [this, d] { verifica(d); });
}

void CampoFecha::verifica(QWidget* destino) {
    const auto fin = qScopeGuard([this] { sueltaBoton(); });
    if (valida() || !isEnabled())
        return;
    if (auto* b = qobject_cast<QAbstractButton*>(destino); b && salidaLibre(b))
        return;
    avisando_ = true;
    Aviso(aviso_, window()->windowTitle(), icono_);
    avisando_ = false;
    RutinasFormulario::PoneFoco(this);
}

bool CampoFecha::event(QEvent* e) {
    // A button's access key clicks it without taking the focus from the field: with an
    // impossible date the key is kept here and the date checked, as when leaving the field.
    if (e->type() == QEvent::ShortcutOverride && !avisando_ && !valida()) {
        const QKeySequence tecla(static_cast<QKeyEvent*>(e)->keyCombination());
        for (QAbstractButton* b : window()->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || !b->isEnabled() || QKeySequence::mnemonic(b->text()) != tecla)
                continue;
            if (salidaLibre(b))
                break;
            e->accept();
            QPointer<QWidget> d(b);
            QTimer::singleShot(0, this, [this, d] { verifica(d); });
            return true;
        }
    }
    return QLineEdit::event(e);
}

bool CampoFecha::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == boton_ && evento->type() == QEvent::MouseButtonRelease) {
        boton_->setDown(false);
        sueltaBoton();
        return true;
    }
    return QLineEdit::eventFilter(objeto, evento);
}

void CampoFecha::ponAviso(const QString& texto, Icono icono) {
    aviso_ = texto;
    icono_ = icono;
}

void CampoFecha::dejaSalirPor(QAbstractButton* boton) {
    if (boton)
        libres_.append(boton);
}

bool CampoFecha::salidaLibre(const QAbstractButton* boton) const {
    if (boton->text() == "&Cancelar")
        return true;
    for (const QPointer<QAbstractButton>& b : libres_)
        if (b == boton)
            return true;
    return false;
}

void CampoFecha::sueltaBoton() {
    if (boton_)
        boton_->removeEventFilter(this);
    boton_ = nullptr;
}

void CampoFecha::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    Q_EMIT dobleClic();
}

void CampoFecha::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    Q_EMIT botonPresionado(e->button(), e->modifiers());
}
