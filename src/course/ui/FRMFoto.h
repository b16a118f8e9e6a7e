#pragma once
// The picture window of a student: one picture filling the window at the window's height; a
// left click makes it one step smaller, a right click one step larger.

#include <QDialog>
#include <QPixmap>

class QLabel;

class FRMFoto : public QDialog {
    Q_OBJECT
public:
    explicit FRMFoto(const QString& archivo, QWidget* parent = nullptr);
    // The scale setting the clicks change: the picture is shown at the window's inner height
    // plus one tenth of it per step.
    int escala() const { return escala_; }
    bool tieneImagen() const { return !original_.isNull(); }
    QLabel* Imagen;

    // Shows a student's picture modally, centred, with the file name as caption.
    static void Muestra(const QString& archivo);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void ajusta();
    QPixmap original_;
    int escala_ = 0;
};
