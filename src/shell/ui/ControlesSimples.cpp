/*
 * Thin subclasses of Qt's label and spin box: the label can fill its background with a colour, and
 * the picture box loads a file and reports mouse presses.
 */
#include "shell/ui/ControlesSimples.h"

#include <QMouseEvent>
#include <QPixmap>

Etiqueta::Etiqueta(const QString& texto, QWidget* parent) : QLabel(texto, parent) {}

void Etiqueta::ponColorFondo(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
    // The Window colour is only painted when automatic background filling is on.
    setAutoFillBackground(true);
}

QColor Etiqueta::colorFondo() const {
    return palette().color(QPalette::Window);
}

CampoGiro::CampoGiro(QWidget* parent) : QSpinBox(parent) {}

CuadroImagen::CuadroImagen(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

bool CuadroImagen::ponArchivo(const QString& archivo) {
    // The file name is kept even when the picture cannot be read.
    archivo_ = archivo;
    const QPixmap p(archivo);
    setPixmap(p);
    return !p.isNull();
}

QSize CuadroImagen::tamano() const {
    return pixmap().isNull() ? QSize() : pixmap().size();
}

void CuadroImagen::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    Q_EMIT botonPresionado(e->button(), e->modifiers());
}
