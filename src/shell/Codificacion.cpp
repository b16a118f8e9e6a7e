/*
 * Reads and writes text in UTF-8, with or without a byte-order mark, or in Windows-1252.
 * Decodifica detects the encoding and can report it, so a caller can hand that Tipo back to
 * Codifica and write the file in the encoding it came in. Windows-1252 is handled by hand: bytes
 * 0x80–0x9F go through the kAltos table, and all other bytes map to the code point of the same
 * value.
 */
#include "shell/Codificacion.h"

#include <QStringDecoder>
#include <array>

namespace Codificacion {
namespace {
// Code points of bytes 0x80 to 0x9F in Windows-1252; 0 marks the five unassigned bytes,
// which are read as the control character of the same value.
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

const QByteArray kBom("\xEF\xBB\xBF");
} // namespace

Tipo Detecta(const QByteArray& bytes) {
    if (bytes.startsWith(kBom))
        return Tipo::Utf8ConBom;
    // A stateless decoder flags any invalid sequence, including one cut off at the end. Valid or
    // empty input counts as UTF-8.
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = dec.decode(bytes);
    return dec.hasError() ? Tipo::Windows1252 : Tipo::Utf8;
}

QString DesdeWindows1252(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Outside 0x80–0x9F, and for the five unassigned bytes, the byte value is used as the code
        // point.
        if (b >= 0x80 && b <= 0x9F && kAltos[b - 0x80] != 0)
            s.append(QChar(kAltos[b - 0x80]));
        else
            s.append(QChar(b));
    }
    return s;
}

QByteArray AWindows1252(const QString& texto) {
    QByteArray out;
    out.reserve(texto.size());
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        // These ranges encode as their own value; anything else is searched in the table.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i) {
            // A code point in 0x80–0x9F, such as decoding yields for an unassigned byte, has no
            // entry and becomes '?'.
            if (kAltos[i] == u && u != 0) {
                b = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(b);
    }
    return out;
}

QString Decodifica(const QByteArray& bytes, Tipo* tipo) {
    const Tipo t = Detecta(bytes);
    if (tipo)
        *tipo = t;
    switch (t) {
    case Tipo::Utf8ConBom:
        // The mark is removed so it does not show up as a character in the text.
        return QString::fromUtf8(bytes.mid(kBom.size()));
    case Tipo::Utf8:
        return QString::fromUtf8(bytes);
    case Tipo::Windows1252:
        break;
    }
    return DesdeWindows1252(bytes);
}

QByteArray Codifica(const QString& texto, Tipo tipo) {
    switch (tipo) {
    case Tipo::Utf8ConBom:
        // The mark is written again, so Detecta reports Utf8ConBom when the file is read back.
        return kBom + texto.toUtf8();
    case Tipo::Utf8:
        return texto.toUtf8();
    case Tipo::Windows1252:
        break;
    }
    return AWindows1252(texto);
}
} // namespace Codificacion
