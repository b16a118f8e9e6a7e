#include "shell/ui/CampoTexto.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <algorithm>

namespace {
constexpr int kSinLimite = 32767; // QLineEdit's own default
constexpr int kCorto = 8;         // up to this many characters a field does not stretch
constexpr int kLargo = 32;        // wider fields show this many characters and scroll
} // namespace

CampoTexto::CampoTexto(QWidget* parent) : QLineEdit(parent) {}

void CampoTexto::ponLongitudMaxima(int n) {
    setMaxLength(n <= 0 ? kSinLimite : n);
    if (n <= 0) {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    // As wide as the text it can hold. Short fields hold codes and numbers: room for their
    // widest capitals, and no more. Longer ones hold words, measured by the average letter (a
    // little more, for capitals and accents), up to a line of a name; they may grow wider.
    const QFontMetrics m = fontMetrics();
    const bool corto = n <= kCorto;
    const int texto = corto ? m.horizontalAdvance(QString(n, QLatin1Char('W')))
                            : std::min(n, kLargo) * m.averageCharWidth() * 11 / 10;
    // QLineEdit's own hint is 17 "x" plus its margins and frame: keep those, change the text.
    const int ancho =
        QLineEdit::sizeHint().width() - 17 * m.horizontalAdvance(QLatin1Char('x')) + texto;
    if (corto) {
        setFixedWidth(ancho);
    } else {
        setMinimumWidth(ancho);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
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
