/*
 * Runs a non-modal wait window that the caller drives through Display while it keeps working and
 * polls between steps. muestra sets the title and text, then sizes and centres the window; ubica
 * lays out the label and the one button ever shown. A button click stores that button's number in
 * respuesta_, and closing the window or pressing Escape puts it back to 0.
 */
#include "shell/ui/FrmWait.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
// The window's measures were given in twips: 15 to a pixel on a 96-dpi screen.
constexpr int Px(int twips) {
    return twips / 15;
}
} // namespace

FrmWait::FrmWait(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmWait");
    setModal(false);
    mensaje_ = new QLabel(this);
    mensaje_->setAlignment(Qt::AlignCenter);
    const char* textos[] = {"&Aceptar", "&Cancelar", "An&ular", "&Reintentar",
                            "&Ignorar", "&Si",       "&No"};
    // Button i+1 answers i+1, so "&Cancelar" is number 2. All buttons start hidden, and only
    // number 2 is ever made visible.
    for (int i = 0; i < 7; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(textos[i]), this);
        b->setAutoDefault(false);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] { respuesta_ = i + 1; });
        botones_ << b;
    }
}

QPushButton* FrmWait::boton(int numero) const {
    return numero >= 1 && numero <= botones_.size() ? botones_[numero - 1] : nullptr;
}

int FrmWait::Display(int codigo, const QString& mensaje, const QString& titulo) {
    switch (codigo) {
    case 6:
    case 9:
        muestra(codigo == 6, mensaje, titulo);
        return 0;
    case 26:
    case 29:
        // A hidden window given code 26 or 29 is shown as with 6 or 9. A shown one keeps its title
        // and button and only takes the new message.
        if (isVisible()) {
            mensaje_->setText(mensaje);
            mensaje_->adjustSize();
            ubica(boton(2)->isVisible());
            repaint();
            return 0;
        }
        muestra(codigo == 26, mensaje, titulo);
        return 0;
    default:
        respuesta_ = 0;
        hide();
        return 0;
    }
}

void FrmWait::muestra(bool conBoton, const QString& mensaje, const QString& titulo) {
    respuesta_ = 0;
    setWindowTitle(titulo);
    mensaje_->setText(mensaje);
    mensaje_->adjustSize();
    boton(2)->setVisible(conBoton);
    ubica(conBoton);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
    }
    show();
    raise();
    // repaint paints at once, because the caller may not go back to the event loop before its next
    // step.
    repaint();
}

void FrmWait::ubica(bool conBoton) {
    QPushButton* cancelar = boton(2);
    const QSize m = mensaje_->sizeHint();
    const QSize b = cancelar->sizeHint();
    // Example: a 300x40 message with an 80x30 button gives width max(200, 326) = 326 and height
    // max(100, 40+45+10+30) = 125. The message then sits at (13, 10) and the button at (123, 60).
    const int ancho = qMax(Px(3000), m.width() + Px(390));
    const int alto = conBoton ? qMax(Px(1500), m.height() + Px(675) + Px(150) + b.height())
                              : qMax(Px(1500), m.height() + Px(675));
    setFixedSize(ancho, alto);
    if (conBoton) {
        mensaje_->setGeometry((ancho - m.width()) / 2, Px(150), m.width(), m.height());
        cancelar->setGeometry((ancho - b.width()) / 2, Px(150) + m.height() + Px(150), b.width(),
                              b.height());
    } else {
        mensaje_->setGeometry((ancho - m.width()) / 2, (alto - m.height()) / 2, m.width(),
                              m.height());
    }
}

// Closing the window leaves answer 0, so a caller polling respuesta does not take it as Cancelar.
void FrmWait::closeEvent(QCloseEvent* e) {
    respuesta_ = 0;
    QDialog::closeEvent(e);
}

// Escape calls reject, which here only hides the window and sets no dialog result.
void FrmWait::reject() {
    respuesta_ = 0;
    hide();
}
