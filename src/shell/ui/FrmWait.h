#pragma once
// The wait window: a message, and a "&Cancelar" button the caller polls between steps of its
// work. Display codes: 6 and 9 show the window (9 without the button), 26 and 29 only
// replace the message when it is already shown, 100 (or any other) closes it.

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

class FrmWait : public QDialog {
    Q_OBJECT
public:
    explicit FrmWait(QWidget* parent = nullptr);

    // 0, or an error number when the window could not be shown.
    int Display(int codigo, const QString& mensaje, const QString& titulo);
    // 0 until a button is pressed, then its number (2 is "&Cancelar").
    int respuesta() const { return respuesta_; }
    QPushButton* boton(int numero) const; // 1 to 7
    QLabel* etiqueta() const { return mensaje_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void muestra(bool conBoton, const QString& mensaje, const QString& titulo);
    void ubica(bool conBoton);

    QLabel* mensaje_;
    QList<QPushButton*> botones_;
    int respuesta_ = 0;
};
