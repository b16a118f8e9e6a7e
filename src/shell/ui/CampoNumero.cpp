#include "shell/ui/CampoNumero.h"

#include "shell/Estado.h"

#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <cmath>
#include <limits>

CampoNumero::CampoNumero(int decimales, QWidget* parent)
    : QLineEdit(parent), decimales_(decimales), visibles_(qMin(decimales, 2)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::NoContextMenu); // the right button opens the calculator
    ponSeparadores(estado().regional.decimal, estado().regional.miles);
    setText(formatea(0));
}

CampoMoneda::CampoMoneda(QWidget* parent) : CampoNumero(4, parent) {}

CampoEntero::CampoEntero(QWidget* parent) : CampoNumero(0, parent) {}

void CampoNumero::ponSeparadores(const QString& decimal, const QString& miles) {
    double v = 0;
    const bool habia = lee(text(), v);
    decimal_ = decimal.isEmpty() ? QStringLiteral(".") : decimal.left(1);
    miles_ = miles.left(1) == decimal_ ? QString() : miles.left(1);
    ponValidador();
    if (habia)
        setText(formatea(v));
}

void CampoNumero::ponDecimalesVisibles(int n) {
    visibles_ = qBound(0, n, decimales_);
    setText(formatea(valor()));
}

void CampoNumero::ponValidador() {
    QString patron = "-?[0-9" + QRegularExpression::escape(miles_) + "]*";
    if (decimales_ > 0)
        patron += "(" + QRegularExpression::escape(decimal_) + "[0-9]{0," +
                  QString::number(decimales_) + "})?";
    setValidator(new QRegularExpressionValidator(QRegularExpression(patron), this));
}

bool CampoNumero::lee(const QString& t, double& v) const {
    QString s = t.trimmed();
    if (!miles_.isEmpty())
        s.remove(miles_);
    s.replace(decimal_, ".");
    if (s.isEmpty()) {
        v = 0;
        return true;
    }
    bool ok = false;
    v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (decimales_ == 0)
        return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    return std::abs(v) < 1e15;
}

QString CampoNumero::formatea(double v) const {
    QString t = QString::number(std::abs(v), 'f', visibles_);
    QString entera = t.section('.', 0, 0);
    const QString fraccion = t.section('.', 1);
    if (!miles_.isEmpty())
        for (qsizetype i = entera.size() - 3; i > 0; i -= 3)
            entera.insert(i, miles_);
    QString r = (v < 0 ? "-" : "") + entera;
    if (!fraccion.isEmpty())
        r += decimal_ + fraccion;
    return r;
}

double CampoNumero::valor() const {
    double v = 0;
    if (!lee(text(), v))
        return 0;
    const double escala = std::pow(10.0, decimales_);
    return std::round(v * escala) / escala;
}

void CampoNumero::ponValor(double v) {
    const double escala = std::pow(10.0, decimales_);
    v = std::round(v * escala) / escala;
    double viejo = 0;
    if (!hasFocus() || !lee(text(), viejo) || viejo != v)
        setText(hasFocus() ? QString::number(v, 'f', decimales_).replace('.', decimal_)
                           : formatea(v));
    if (hasFocus() && seleccionaAlEntrar_)
        selectAll();
}

void CampoNumero::normaliza() {
    double v = 0;
    if (!lee(text(), v)) {
        setText(formatea(0));
        Q_EMIT valorInvalido();
        return;
    }
    setText(formatea(valor()));
}

void CampoNumero::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (seleccionaAlEntrar_)
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
}

void CampoNumero::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    normaliza();
}

void CampoNumero::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    Q_EMIT dobleClic();
}

void CampoNumero::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    Q_EMIT botonPresionado(e->button(), e->modifiers());
}
