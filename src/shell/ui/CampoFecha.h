#pragma once
// Date field: day/month/year with "/" (ten characters, "_" in empty places); its value is a day
// number (days since 30 December 1899), 0 when empty. Leaving it with a date that does not
// exist shows "Fecha inválida", unless the focus goes to the screen's "&Cancelar".

#include "shell/Interaccion.h"

#include <QDate>
#include <QLineEdit>
#include <QPointer>

class QAbstractButton;

class CampoFecha : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoFecha(QWidget* parent = nullptr);

    long valor() const; // 0 when empty or not a date
    void ponValor(long dia);
    QDate fecha() const; // invalid when empty or not a date
    void ponFecha(const QDate& f);
    QString texto() const { return displayText(); }

    bool vacia() const;    // every digit place blank
    bool completa() const; // no blank place
    bool valida() const;   // empty, or a date that exists within the limits
    void limpia();
    // One day later or earlier, staying within the limits; an empty or invalid date stays.
    void mueve(int dias);

    // Screens that word the impossible-date message their own way.
    void ponAviso(const QString& texto, Icono icono);
    // A button that, like "&Cancelar", leaves the field without the date being checked.
    void dejaSalirPor(QAbstractButton* boton);

    void ponLimites(const QDate& minimo, const QDate& maximo);
    QDate minimo() const { return minimo_; }
    QDate maximo() const { return maximo_; }

Q_SIGNALS:
    void dobleClic();
    void botonPresionado(Qt::MouseButton boton, Qt::KeyboardModifiers teclas);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool event(QEvent* e) override;

private:
    void verifica(QWidget* destino);
    void sueltaBoton();
    bool salidaLibre(const QAbstractButton* boton) const;

    QDate minimo_{1900, 1, 1};
    QDate maximo_{2099, 12, 31};
    bool avisando_ = false;
    QString aviso_ = QStringLiteral("Fecha inválida");
    Icono icono_ = Icono::Exclamacion;
    QList<QPointer<QAbstractButton>> libres_;
    // A button clicked while the date was invalid: its click is held back.
    QPointer<QAbstractButton> boton_;
};
