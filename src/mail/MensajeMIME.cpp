/*
 * Builds the raw bytes of an outgoing message: headers folded at 76 columns with RFC 2047 words
 * for values that are not plain ASCII, a quoted-printable UTF-8 body, and base64 attachments
 * inside multipart/mixed. Arma writes in order the date, From, To, Subject and Message-ID, then
 * the text part and each attachment between boundary lines. The header helpers measure the current
 * line with Columna, so each folding decision depends on what was appended before it.
 */
#include "mail/MensajeMIME.h"

#include <QUuid>

namespace MensajeMIME {
namespace {
const QByteArray CRLF = "\r\n";
constexpr int kLinea = 76; // longest line written, as RFC 2045 asks of encoded text

bool EsControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// Printable ASCII without the start of an encoded word: may be written as it is.
bool EsAsciiSimple(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    // Plain text holding "=?" could be read as the start of an encoded word by a mail reader, so
    // it is encoded as well.
    return !s.contains("=?");
}

// Characters of the text split into pieces whose UTF-8 fits 'capacidad' bytes; a character
// (a surrogate pair included) is never split.
QList<QByteArray> Trozos(const QString& texto, int primera, int resto) {
    // Starts with one empty piece, so an empty text still yields one (empty) encoded word.
    QList<QByteArray> trozos{QByteArray()};
    int capacidad = primera;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        qsizetype n = 1;
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            n = 2;
        const QByteArray car = texto.mid(i, n).toUtf8();
        i += n - 1;
        // A new piece opens only when the current one is not empty, so a character larger than the
        // capacity still gets a piece of its own; from the second piece on the capacity is
        // 'resto'.
        if (!trozos.last().isEmpty() && trozos.last().size() + car.size() > capacidad) {
            trozos.append(QByteArray());
            capacidad = resto;
        }
        trozos.last() += car;
    }
    return trozos;
}

// The text as RFC 2047 "B" encoded words of at most 75 characters, folded onto new lines;
// 'usado' is how much of the first line is already taken.
QByteArray PalabrasCodificadas(const QString& texto, int usado) {
    const QByteArray inicio = "=?UTF-8?B?", fin = "?=";
    const int sobra = int(inicio.size() + fin.size());
    // Base64 writes 4 characters per 3 bytes, after the 12 characters of "=?UTF-8?B?" and "?=".
    // Example: a continuation line has 75 free columns: (75-12)/4*3 = 45 bytes, 60 base64
    // characters, a 72-character word.
    auto bytesPara = [&](int libre) { return qMax(3, (libre - sobra) / 4 * 3); };
    const QList<QByteArray> trozos =
        Trozos(texto, bytesPara(kLinea - usado), bytesPara(kLinea - 1));
    QByteArray r;
    for (const QByteArray& t : trozos) {
        if (!r.isEmpty())
            r += "\r\n ";
        r += inicio + t.toBase64() + fin;
    }
    return r;
}

// Display name of an address: as a quoted string, or encoded words when not plain ASCII.
QByteArray Frase(const QString& nombre, int usado) {
    if (!EsAsciiSimple(nombre))
        return PalabrasCodificadas(nombre, usado);
    QByteArray r = "\"";
    for (QChar c : nombre) {
        if (c == '"' || c == '\\')
            r += '\\';
        // EsAsciiSimple has already limited the name to 0x20-0x7E, so the cast to char loses
        // nothing.
        r += char(c.unicode());
    }
    return r + "\"";
}

// Length of the last line of a text being built.
int Columna(const QByteArray& r) {
    const qsizetype fin = r.lastIndexOf('\n');
    // Counts bytes after the last LF. Example: "To: a,\r\n b" gives 2, the leading space included.
    return int(fin < 0 ? r.size() : r.size() - fin - 1);
}

QByteArray Dominio(const QString& correo) {
    const qsizetype arroba = correo.lastIndexOf('@');
    const QString d = arroba < 0 ? QString() : correo.mid(arroba + 1);
    return d.isEmpty() ? QByteArray("tavrino.invalid") : d.toUtf8();
}

// Parameter value of a file name: a quoted string, or encoded words / RFC 2231 text.
bool NombreAsciiSimple(const QString& nombre) {
    return EsAsciiSimple(nombre) && !nombre.contains('"') && !nombre.contains('\\');
}
} // namespace

bool LeeDireccion(const QString& texto, Direccion& d) {
    const QString t = texto.trimmed();
    QString nombre, correo = t;
    // Only "Nombre <correo>" with the '>' last splits out a name; otherwise the whole trimmed text
    // is taken as the address and the name stays empty.
    const qsizetype abre = t.lastIndexOf('<');
    if (abre >= 0 && t.endsWith('>')) {
        correo = t.mid(abre + 1, t.size() - abre - 2).trimmed();
        nombre = t.left(abre).trimmed();
        if (nombre.size() >= 2 && nombre.startsWith('"') && nombre.endsWith('"'))
            nombre = nombre.mid(1, nombre.size() - 2);
    }
    for (QChar c : nombre)
        if (EsControl(c))
            return false;
    const qsizetype arroba = correo.indexOf('@');
    // Exactly one '@', neither first nor last: "@b", "a@" and "a@b@c" are all refused.
    if (arroba <= 0 || arroba != correo.lastIndexOf('@') || arroba == correo.size() - 1)
        return false;
    static const QString prohibidos = QStringLiteral("<>()[],;:\\\"");
    for (QChar c : correo)
        if (EsControl(c) || c.isSpace() || prohibidos.contains(c))
            return false;
    d.nombre = nombre;
    d.correo = correo;
    return true;
}

QByteArray Encabezado(const QByteArray& campo, const QString& valor) {
    const QByteArray inicio = campo + ": ";
    // Even plain ASCII is encoded when it would not fit the line, since a value is never folded at
    // its own spaces.
    if (EsAsciiSimple(valor) && inicio.size() + valor.size() <= kLinea)
        return inicio + valor.toLatin1() + CRLF;
    return inicio + PalabrasCodificadas(valor, int(inicio.size())) + CRLF;
}

QByteArray EncabezadoDirecciones(const QByteArray& campo, const QList<Direccion>& lista) {
    QByteArray r = campo + ": ";
    bool primera = true;
    for (const Direccion& d : lista) {
        const QByteArray correo = d.correo.toUtf8();
        int largo = int(correo.size());
        if (!d.nombre.isEmpty())
            largo += int(d.nombre.size()) + 5;
        if (!primera)
            r += Columna(r) + 2 + largo > kLinea ? ",\r\n " : ", ";
        primera = false;
        if (d.nombre.isEmpty())
            r += correo;
        else
            r += Frase(d.nombre, Columna(r)) + " <" + correo + ">";
    }
    return r + CRLF;
}

QByteArray QuotedPrintable(const QString& texto) {
    QString t = texto;
    // CR LF and a lone CR both become LF first, so each line end turns into exactly one CR LF.
    t.replace("\r\n", "\n").replace('\r', '\n');
    const QStringList lineas = t.split('\n');
    QByteArray r;
    for (qsizetype l = 0; l < lineas.size(); ++l) {
        if (l > 0)
            r += CRLF;
        const QByteArray b = lineas[l].toUtf8();
        int columna = 0;
        for (qsizetype i = 0; i < b.size(); ++i) {
            const uchar c = uchar(b[i]);
            const bool ultimo = i == b.size() - 1;
            // A space or tab at the end of a line is encoded (=20, =09) because trailing
            // whitespace may be stripped in transit.
            const bool literal =
                (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !ultimo);
            QByteArray cod = literal
                                 ? QByteArray(1, char(c))
                                 : "=" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
            // Example: at column 74 a three-character "=C3" would reach 77, so the soft break
            // comes first.
            if (columna + cod.size() > kLinea - 1) { // room for the soft break's '='
                r += "=\r\n";
                columna = 0;
            }
            if (columna == 0 && c == '.') // a line starting with a dot: safe from SMTP's escape
                cod = "=2E";
            r += cod;
            columna += int(cod.size());
        }
    }
    return r;
}

QByteArray Base64Lineas(const QByteArray& datos) {
    const QByteArray b = datos.toBase64();
    QByteArray r;
    for (qsizetype i = 0; i < b.size(); i += kLinea)
        r += b.mid(i, kLinea) + CRLF;
    return r;
}

QByteArray FechaRFC5322(const QDateTime& t) {
    static const char* const dias[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = t.date();
    const QTime h = t.time();
    // Offset in minutes: -10800 seconds gives -180, written as "-0300". dayOfWeek counts Monday as
    // 1.
    const int desvio = t.offsetFromUtc() / 60;
    const int abs = desvio < 0 ? -desvio : desvio;
    return QString::asprintf("%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", dias[d.dayOfWeek() - 1],
                             d.day(), meses[d.month() - 1], d.year(), h.hour(), h.minute(),
                             h.second(), desvio < 0 ? '-' : '+', abs / 60, abs % 60)
        .toLatin1();
}

QByteArray Arma(const Mensaje& m) {
    const QDateTime fecha = m.fecha.isValid() ? m.fecha : QDateTime::currentDateTime();
    const QByteArray id = !m.idMensaje.isEmpty()
                              ? m.idMensaje
                              : "<" + QUuid::createUuid().toString(QUuid::Id128).toLatin1() + "@" +
                                    Dominio(m.remitente.correo) + ">";
    const QByteArray limite =
        !m.limite.isEmpty() ? m.limite
                            : "=_Tavrino_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    QByteArray r;
    r += "Date: " + FechaRFC5322(fecha) + CRLF;
    r += EncabezadoDirecciones("From", {m.remitente});
    if (!m.destinatarios.isEmpty())
        r += EncabezadoDirecciones("To", m.destinatarios);
    r += Encabezado("Subject", m.asunto);
    r += "Message-ID: " + id + CRLF;
    r += "MIME-Version: 1.0\r\n";
    r += "X-Mailer: Tavrino " TVR_VERSION "\r\n";
    const QByteArray texto = "Content-Type: text/plain; charset=UTF-8\r\n"
                             "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
                             QuotedPrintable(m.cuerpo) + CRLF;
    // Without attachments the text part's own headers follow the top-level ones directly.
    if (m.adjuntos.isEmpty())
        return r + texto;
    r += "Content-Type: multipart/mixed; boundary=\"" + limite + "\"\r\n\r\n";
    r += "This is a multi-part message in MIME format.\r\n";
    r += "--" + limite + CRLF + texto;
    for (const Adjunto& a : m.adjuntos) {
        const QByteArray tipo =
            a.tipo.isEmpty() ? QByteArray("application/octet-stream") : a.tipo.toLatin1();
        r += "--" + limite + CRLF;
        if (NombreAsciiSimple(a.nombre)) {
            const QByteArray n = a.nombre.toLatin1();
            r += "Content-Type: " + tipo + "; name=\"" + n + "\"\r\n";
            r += "Content-Disposition: attachment; filename=\"" + n + "\"\r\n";
        } else {
            // RFC 2231 for the file name; encoded words in "name" for older readers.
            r += "Content-Type: " + tipo + ";\r\n name=\"" + PalabrasCodificadas(a.nombre, 7) +
                 "\"\r\n";
            r += "Content-Disposition: attachment;\r\n filename*=UTF-8''" +
                 a.nombre.toUtf8().toPercentEncoding() + CRLF;
        }
        r += "Content-Transfer-Encoding: base64\r\n\r\n";
        r += Base64Lineas(a.datos);
    }
    // The boundary followed by "--" closes the multipart body.
    r += "--" + limite + "--\r\n";
    return r;
}

} // namespace MensajeMIME
