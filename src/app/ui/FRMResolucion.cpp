/*
 * Builds a warning dialog with the style's warning icon, a word-wrapped text label and a centred
 * Aceptar button. Its title and text come from RutinasInicio::TextoResolucion for the given reason
 * and size. When that gives nothing, the title stays "Internacional" and the label stays empty.
 * texto() reads the label back.
 */
#include "app/ui/FRMResolucion.h"

#include "app/RutinasInicio.h"
#include "shell/Interaccion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

FRMResolucion::FRMResolucion(const QString& razon, int ancho, int alto, QWidget* parent)
    : QDialog(parent) {
    setObjectName("FRMResolucion");
    setWindowTitle("Internacional");
    // The hourglass is on only while the dialog is being built, and is turned off at the end of
    // the constructor.
    interaccion().relojArena(true);

    auto* imagen = new QLabel(this);
    const int lado = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(lado, lado));
    imagen->setAlignment(Qt::AlignTop);
    LBLTexto = new QLabel(this);
    LBLTexto->setObjectName("LBLTexto");
    LBLTexto->setWordWrap(true);
    LBLTexto->setMinimumWidth(360);
    auto* aceptar = new QPushButton("&Aceptar", this);
    aceptar->setObjectName("CMDAceptar");
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);

    // The size arguments are passed on unchanged; the callers here give 0, 0 for regional reasons.
    if (const auto aviso = RutinasInicio::TextoResolucion(razon, ancho, alto)) {
        setWindowTitle(aviso->titulo);
        LBLTexto->setText(aviso->texto);
    }

    auto* fila = new QHBoxLayout;
    fila->addWidget(imagen);
    fila->addWidget(LBLTexto, 1);
    auto* boton = new QHBoxLayout;
    boton->addStretch();
    boton->addWidget(aceptar);
    boton->addStretch();
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(fila);
    todo->addLayout(boton);
    interaccion().relojArena(false);
}

QString FRMResolucion::texto() const {
    return LBLTexto->text();
}
