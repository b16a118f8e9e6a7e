#pragma once
// The plain controls of the screens: label, spin button and picture box.

#include <QLabel>
#include <QSpinBox>

class Etiqueta : public QLabel {
    Q_OBJECT
public:
    explicit Etiqueta(const QString& texto = {}, QWidget* parent = nullptr);
    void ponColorFondo(const QColor& c);
    QColor colorFondo() const;
};

class CampoGiro : public QSpinBox {
    Q_OBJECT
public:
    explicit CampoGiro(QWidget* parent = nullptr);
    int valor() const { return value(); }
    void ponValor(int v) { setValue(v); }
    void ponMaximo(int m) { setMaximum(m); }
    QString texto() const { return text(); }
};

class CuadroImagen : public QLabel {
    Q_OBJECT
public:
    explicit CuadroImagen(QWidget* parent = nullptr);
    // Loads the picture of a file; false (and an empty box) when it cannot be read.
    bool ponArchivo(const QString& archivo);
    QString archivo() const { return archivo_; }
    QSize tamano() const;

Q_SIGNALS:
    void botonPresionado(Qt::MouseButton boton, Qt::KeyboardModifiers teclas);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    QString archivo_;
};
