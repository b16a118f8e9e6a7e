/*
 * Parses the raw message that the test SMTP server keeps. LeeParte splits the headers from the
 * body at the first blank line and unfolds folded fields. Partes cuts a multipart body at its
 * boundary and reads each piece with LeeParte. The other helpers decode a quoted parameter, RFC
 * 2047 words and quoted-printable text, so that tests can compare what arrived with what was sent.
 */
#pragma once
// Reads back, in the tests, the messages the SMTP transport writes.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>

struct ParteMIME {
    QMap<QByteArray, QByteArray> encabezados; // field names in lower case, values unfolded
    QByteArray cuerpo;
    QByteArray operator[](const char* campo) const { return encabezados.value(campo); }
};

inline ParteMIME LeeParte(const QByteArray& crudo) {
    ParteMIME p;
    // With no blank line, the whole text is headers and the body is empty.
    const qsizetype corte = crudo.indexOf("\r\n\r\n");
    const QByteArray cab = corte < 0 ? crudo : crudo.left(corte);
    p.cuerpo = corte < 0 ? QByteArray() : crudo.mid(corte + 4);
    QByteArray ultimo;
    for (const QByteArray& linea : cab.split('\n')) {
        QByteArray l = linea;
        if (l.endsWith('\r'))
            l.chop(1);
        // A line that starts with a blank continues the last field and keeps its leading blank:
        // 'a,' followed by ' b' gives 'a, b'.
        if ((l.startsWith(' ') || l.startsWith('\t')) && !ultimo.isEmpty()) {
            p.encabezados[ultimo] += l;
            continue;
        }
        const qsizetype dos = l.indexOf(':');
        if (dos <= 0)
            continue;
        ultimo = l.left(dos).trimmed().toLower();
        p.encabezados[ultimo] = l.mid(dos + 1).trimmed();
    }
    return p;
}

inline QByteArray Parametro(const QByteArray& valor, const QByteArray& nombre) {
    // Only quoted values match, so an unquoted parameter gives an empty result.
    const QRegularExpression re(QString::fromLatin1(nombre) + "=\"([^\"]*)\"");
    return re.match(QString::fromLatin1(valor)).captured(1).toLatin1();
}

inline QList<ParteMIME> Partes(const ParteMIME& mensaje) {
    const QByteArray limite = "--" + Parametro(mensaje["content-type"], "boundary");
    QList<ParteMIME> r;
    const QList<QByteArray> trozos = [&] {
        QList<QByteArray> t;
        qsizetype desde = mensaje.cuerpo.indexOf(limite);
        while (desde >= 0) {
            // A piece runs from after the CR LF of the boundary line to the CR LF before the next
            // boundary. With boundary B, '--B\r\nA\r\n--B--' gives the single piece 'A', and the
            // closing delimiter, with nothing after it, ends the loop.
            const qsizetype hasta = mensaje.cuerpo.indexOf("\r\n" + limite, desde + limite.size());
            if (hasta < 0)
                break;
            t << mensaje.cuerpo.mid(desde + limite.size() + 2, hasta - desde - limite.size() - 2);
            desde = hasta + 2;
        }
        return t;
    }();
    for (const QByteArray& t : trozos)
        r << LeeParte(t);
    return r;
}

// RFC 2047 "B" words in UTF-8; blanks between two words are dropped, as the RFC says.
inline QString DecodificaPalabras(const QByteArray& valor) {
    const QRegularExpression re("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?=(\\s+(?==\\?))?");
    QString r;
    qsizetype pos = 0;
    const QString v = QString::fromLatin1(valor);
    auto it = re.globalMatch(v);
    while (it.hasNext()) {
        const auto m = it.next();
        r += v.mid(pos, m.capturedStart() - pos);
        r += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        pos = m.capturedEnd();
    }
    return r + v.mid(pos);
}

inline QByteArray DecodificaQP(const QByteArray& qp) {
    QByteArray r;
    for (qsizetype i = 0; i < qp.size(); ++i) {
        if (qp[i] != '=') {
            r += qp[i];
        } else if (qp.mid(i + 1, 2) == "\r\n") {
            i += 2;
        } else {
            r += char(qp.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return r;
}
