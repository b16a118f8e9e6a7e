/*
 * Shows one picture file in a resizable dialog. The picture's height follows the window's height
 * and a scale step that mouse clicks change: each resize or click recomputes the shown copy from
 * the pixmap loaded once. If the file does not load, the label stays empty.
 */
#include "course/ui/FRMFoto.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

FRMFoto::FRMFoto(const QString& archivo, QWidget* parent) : QDialog(parent) {
    setObjectName("FRMFoto");
    setWindowTitle(QStringLiteral("Imagen"));
    Imagen = new QLabel(this);
    Imagen->setObjectName("Imagen");
    Imagen->setAlignment(Qt::AlignCenter);
    Imagen->setMinimumSize(1, 1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Imagen);
    original_.load(archivo);
    resize(400, 400);
    ajusta();
}

void FRMFoto::Muestra(const QString& archivo) {
    FRMFoto f(archivo);
    f.exec();
}

void FRMFoto::ajusta() {
    if (original_.isNull())
        return;
    // A step is a tenth of the height, truncated. At a height of 400: step -2 gives 320 and step 3
    // gives 520. The floor of -9 keeps at least a tenth, and qMax keeps one pixel.
    const int alto = qMax(1, height() + height() * escala_ / 10);
    Imagen->setPixmap(original_.scaledToHeight(alto, Qt::SmoothTransformation));
}

void FRMFoto::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    ajusta();
}

void FRMFoto::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        escala_ = qMax(-9, escala_ - 1);
    else if (e->button() == Qt::RightButton)
        ++escala_;
    ajusta();
}
