#pragma once
// The conventions a screen takes on with one object: its fields in tab order, Enter moving to
// the next field, the shared function keys, Escape on its cancel button, the calendar on date
// fields and the calculator on number fields.
//
//     auto* c = new Convenciones(this);
//     c->campos({TXTNombre, TXTAno, COMCRL, CMDAceptar, CMDCancelar}).cancelar(CMDCancelar);
//     c->prepara(); // when the screen opens: centred, controls formatted

#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QKeyEvent;
class QWidget;

class Convenciones : public QObject {
    Q_OBJECT
public:
    explicit Convenciones(QWidget* formulario);
    ~Convenciones() override;

    // The screen's fields in tab order (numbers 0, 1, ...); Tab follows the same order.
    Convenciones& campos(std::initializer_list<QWidget*> controles);
    Convenciones& campos(const QList<QWidget*>& controles);
    // Escape clicks this button.
    Convenciones& cancelar(QAbstractButton* boton);
    // Enter stays with this control (a multi-line text, a grid).
    Convenciones& enterPropio(QWidget* control);
    // The screen's own key handling, asked first; true when it used the key.
    std::function<bool(QWidget* activo, QKeyEvent* tecla)> teclas;

    // Centres the screen and formats its controls; numbers the fields by focus order when
    // none was declared; wires the calendar and the calculator.
    void prepara();

    QWidget* formulario() const { return formulario_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool tecla(QWidget* foco, QKeyEvent* e);
    void conectaCampos();

    QPointer<QWidget> formulario_;
    QPointer<QAbstractButton> cancelar_;
};
