#include "shell/ui/CampoTexto.h"

#include <QMouseEvent>

namespace {
constexpr int kSinLimite = 32767; // QLineEdit's own default
}

CampoTexto::CampoTexto(QWidget* parent) : QLineEdit(parent) {}

void CampoTexto::ponLongitudMaxima(int n) {
    setMaxLength(n <= 0 ? kSinLimite : n);
}

int CampoTexto::longitudMaxima() const {
    return maxLength() >= kSinLimite ? 0 : maxLength();
}

void CampoTexto::ponMascara(const QString& mascara) {
    setInputMask(mascara.isEmpty() ? QString() : mascara + ";_");
}

void CampoTexto::ponClave(bool oculta) {
    setEchoMode(oculta ? Password : Normal);
}

QString CampoTexto::texto() const {
    return inputMask().isEmpty() ? text() : displayText();
}

void CampoTexto::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    Q_EMIT dobleClic();
}

void CampoTexto::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    Q_EMIT botonPresionado(e->button(), e->modifiers());
}
