#pragma once
// The notice shown when the screen is too small or the regional settings do not suit the
// program.

#include <QDialog>

class QLabel;

class FRMResolucion : public QDialog {
    Q_OBJECT
public:
    // 'razon' is "Resolucion", "Internacional", "Currency" or "iLZero".
    FRMResolucion(const QString& razon, int ancho, int alto, QWidget* parent = nullptr);

    QString texto() const;

private:
    QLabel* LBLTexto = nullptr;
};
