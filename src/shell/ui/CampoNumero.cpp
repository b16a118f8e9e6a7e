/*
 * Keeps a number field's value apart from its text: valor_ holds the rounded value and editado_
 * says whether the user has typed since it was kept. Entering the field shows the plain edit text,
 * leaving it reads the typed text back through lee and shows it grouped through formatea. muestra
 * writes text without raising editado_. Changing the separators or the visible places reads the
 * value first and shows it again afterwards.
 */
#include "shell/ui/CampoNumero.h"

#include "shell/Estado.h"

#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {
// Rounds half away from zero at the given places: 1.23456 with 4 places scales to 12345.6, rounds
// to 12346 and gives 1.2346.
double Redondea(double v, int decimales) {
    const double escala = std::pow(10.0, decimales);
    return std::round(v * escala) / escala;
}
} // namespace

CampoNumero::CampoNumero(int decimales, QWidget* parent)
    : QLineEdit(parent), decimales_(decimales), visibles_(qMin(decimales, 2)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::NoContextMenu); // the right button opens the calculator
    // Any text change not made through muestra counts as the user's edit.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!mostrando_)
            editado_ = true;
    });
    ponSeparadores(estado().regional.decimal, estado().regional.miles);
}

CampoMoneda::CampoMoneda(QWidget* parent) : CampoNumero(4, parent) {}

CampoEntero::CampoEntero(QWidget* parent) : CampoNumero(0, parent) {}

void CampoNumero::muestra(const QString& t) {
    mostrando_ = true;
    setText(t);
    mostrando_ = false;
}

void CampoNumero::ponSeparadores(const QString& decimal, const QString& miles) {
    // The value is read with the old separators before they are replaced, then shown again with
    // the new ones.
    const double v = valor();
    decimal_ = decimal.isEmpty() ? QStringLiteral(".") : decimal.left(1);
    // A thousands mark equal to the decimal separator would make the text ambiguous, so none is
    // used then.
    miles_ = miles.left(1) == decimal_ ? QString() : miles.left(1);
    ponValidador();
    ponValor(v);
}

void CampoNumero::ponDecimalesVisibles(int n) {
    visibles_ = qBound(0, n, decimales_);
    ponValor(valor());
}

void CampoNumero::ponValidador() {
    // With "." for thousands, "," for decimals and 4 places the pattern is
    // -?[0-9\.]*(,[0-9]{0,4})?, so at most one decimal separator and four places can be typed.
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
    // Thousands marks go before the decimal separator becomes ".": "1.234,5" turns into "1234.5".
    s.replace(decimal_, ".");
    // Blank text reads as 0 and counts as valid.
    if (s.isEmpty()) {
        v = 0;
        return true;
    }
    bool ok = false;
    v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    // Whole-number fields take only what a qint32 holds; decimal fields must stay below 1e15 in
    // size.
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
    // The minus is added only when a shown digit is not zero, so -0.001 with two places shows
    // "0.00".
    QString r = (v < 0 && t.contains(QRegularExpression("[1-9]")) ? "-" : "") + entera;
    if (!fraccion.isEmpty())
        r += decimal_ + fraccion;
    return r;
}

// The value with every kept place and no thousands marks, for typing over.
QString CampoNumero::textoEdicion() const {
    // Trailing zeros and a bare point are dropped: 12.5 with 4 places gives "12.5000", then
    // "12.5", then "12,5" with a comma separator.
    QString t = QString::number(valor_, 'f', decimales_);
    if (t.contains('.')) {
        while (t.endsWith('0'))
            t.chop(1);
        if (t.endsWith('.'))
            t.chop(1);
    }
    return t.replace('.', decimal_);
}

double CampoNumero::valor() const {
    // Until the user types, the kept value with all its places is returned, not the shorter text
    // on display.
    if (!editado_)
        return valor_;
    double v = 0;
    return lee(text(), v) ? Redondea(v, decimales_) : 0;
}

void CampoNumero::ponValor(double v) {
    valor_ = Redondea(v, decimales_);
    editado_ = false;
    // With the focus the plain edit text is shown, otherwise the grouped one.
    muestra(hasFocus() ? textoEdicion() : formatea(valor_));
    if (hasFocus() && seleccionaAlEntrar_)
        selectAll();
}

void CampoNumero::normaliza() {
    if (!editado_) {
        muestra(formatea(valor_));
        return;
    }
    double v = 0;
    // Unreadable text keeps 0 as the value before valorInvalido is emitted.
    const bool ok = lee(text(), v);
    ponValor(ok ? v : 0);
    if (!ok)
        Q_EMIT valorInvalido();
}

void CampoNumero::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (!editado_)
        muestra(textoEdicion());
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
