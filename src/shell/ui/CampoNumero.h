#pragma once
// Number fields: the currency field (four decimal places, no currency symbol) and the
// long-integer field. Both use the regional separators, select their text on entry and show
// the value grouped in thousands once the field is left.

#include <QLineEdit>

class CampoNumero : public QLineEdit {
    Q_OBJECT
public:
    double valor() const;
    void ponValor(double v);
    // Separators in force; PreparaFormulario sets the regional ones.
    void ponSeparadores(const QString& decimal, const QString& miles);
    void ponSeleccionaAlEntrar(bool s) { seleccionaAlEntrar_ = s; }
    bool seleccionaAlEntrar() const { return seleccionaAlEntrar_; }
    // Decimal places shown (up to the places kept).
    void ponDecimalesVisibles(int n);
    void limpia() { ponValor(0); }

Q_SIGNALS:
    void dobleClic();
    void botonPresionado(Qt::MouseButton boton, Qt::KeyboardModifiers teclas);
    // The text could not be read as a value of the field; the value became 0.
    void valorInvalido();

protected:
    CampoNumero(int decimales, QWidget* parent);
    // Reads a text of the field; false when it is not a value of the field.
    bool lee(const QString& t, double& v) const;
    QString formatea(double v) const;

    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void ponValidador();
    void normaliza();
    // Shows a text without counting it as the user's edit.
    void muestra(const QString& t);
    QString textoEdicion() const;

    int decimales_;
    int visibles_;
    double valor_ = 0;     // the value kept, with all its places
    bool editado_ = false; // the text was typed since the value was last kept
    bool mostrando_ = false;
    QString decimal_ = ",";
    QString miles_ = ".";
    bool seleccionaAlEntrar_ = true;
};

// Currency: a decimal value kept to four places.
class CampoMoneda : public CampoNumero {
    Q_OBJECT
public:
    explicit CampoMoneda(QWidget* parent = nullptr);
};

// Long integer: a whole number; a value it cannot hold resets it to 0.
class CampoEntero : public CampoNumero {
    Q_OBJECT
public:
    explicit CampoEntero(QWidget* parent = nullptr);
    qint32 valorEntero() const { return qint32(valor()); }
};
