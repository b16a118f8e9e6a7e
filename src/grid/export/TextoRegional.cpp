#include "grid/export/TextoRegional.h"

#include "shell/Estado.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace RutinasExportacion {

bool EsNumero(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool EsTexto(const QVariant& valor) {
    return valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QChar;
}

namespace {
// QString::number(v, 'g', 15), many times faster for the usual values (an export writes one per
// numeric cell): when the shortest text that reads back the same number has at most fifteen
// significant digits, those are the digits "%.15g" gives, laid out the same way.
QString Numero15(double v) {
    if (v == 0)
        return QStringLiteral("0"); // -0 too
    char b[40];
    const auto r = std::isnormal(v) // subnormals carry fewer digits: left to Qt
                       ? std::to_chars(b, b + sizeof b, v, std::chars_format::scientific)
                       : std::to_chars_result{b, std::errc::invalid_argument};
    if (r.ec != std::errc())
        return QString::number(v, 'g', 15);
    const std::string_view t(b, size_t(r.ptr - b));
    const size_t e = t.find('e');
    std::string digitos;
    for (const char c : t.substr(0, e))
        if (c >= '0' && c <= '9')
            digitos += c;
    if (digitos.size() > 15)
        return QString::number(v, 'g', 15);
    // The exponent is read from the written characters only: to_chars ends no string, so
    // reading on past them would take whatever the buffer held for more exponent digits.
    std::string_view exponente = t.substr(e + 1);
    if (!exponente.empty() && exponente.front() == '+')
        exponente.remove_prefix(1);
    int x = 0;
    std::from_chars(exponente.data(), exponente.data() + exponente.size(), x);
    if (x < -4 || x >= 15)
        return QString::fromLatin1(t.data(), qsizetype(t.size())); // d.ddde+XX, as printf
    std::string f = v < 0 ? "-" : "";
    if (x < 0) {
        f += "0.";
        f.append(size_t(-x - 1), '0');
        f += digitos;
    } else if (digitos.size() <= size_t(x) + 1) {
        f += digitos;
        f.append(size_t(x) + 1 - digitos.size(), '0');
    } else {
        f += digitos.substr(0, size_t(x) + 1);
        f += '.';
        f += digitos.substr(size_t(x) + 1);
    }
    return QString::fromLatin1(f.data(), qsizetype(f.size()));
}
} // namespace

QString TextoRegional(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Numero15(valor.toDouble()).replace('.', estado().regional.decimal);
    case QMetaType::QDate:
        return valor.toDate().toString("dd/MM/yyyy");
    case QMetaType::QDateTime: {
        const QDateTime d = valor.toDateTime();
        if (d.time() == QTime(0, 0))
            return d.date().toString("dd/MM/yyyy");
        return d.toString("dd/MM/yyyy HH:mm:ss");
    }
    case QMetaType::QTime:
        return valor.toTime().toString("HH:mm:ss");
    // The usual cells written without the general conversion (the same text).
    case QMetaType::QString:
        return *static_cast<const QString*>(valor.constData());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(valor.toLongLong());
    default:
        return valor.toString();
    }
}

} // namespace RutinasExportacion
