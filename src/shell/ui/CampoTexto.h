#pragma once
// Text field: maximum length (0 = none), an input mask whose empty places show "_", and
// masking of typed characters for passwords.

#include <QLineEdit>

class CampoTexto : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoTexto(QWidget* parent = nullptr);

    void ponLongitudMaxima(int n); // 0 = no limit
    int longitudMaxima() const;
    // Mask in Qt's notation without the blank part ("99/99/9999", ">AAA"); empty removes it.
    void ponMascara(const QString& mascara);
    void ponClave(bool oculta);

    // The text as shown: with a mask, "_" in every empty place.
    QString texto() const;
    void ponTexto(const QString& t) { setText(t); }
    void limpia() { clear(); }

Q_SIGNALS:
    void dobleClic();
    void botonPresionado(Qt::MouseButton boton, Qt::KeyboardModifiers teclas);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};
