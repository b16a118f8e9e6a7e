// The message the SMTP transport builds: encodings and headers.
#include "LectorMIME.h"

#include "mail/MensajeMIME.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace MensajeMIME;

namespace {
// Splits on LF and drops the empty piece after a final newline, so each entry is one encoded line
// that still ends in CR.
QList<QByteArray> Lineas(const QByteArray& b) {
    QList<QByteArray> r = b.split('\n');
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}
} // namespace

// The text mixes multibyte UTF-8, a line far over 76 bytes, a trailing blank and a line starting
// with a dot. Together these exercise soft line breaks and escaping.
TEST(MensajeMIME, QuotedPrintableCortaLineasLargasYVuelveIgual) {
    const QString texto =
        QString("Año ñandú ").repeated(30) + "\nfin con blanco \n.punto\n\nÚltima";
    const QByteArray qp = QuotedPrintable(texto);
    for (const QByteArray& l : Lineas(qp)) {
        EXPECT_LE(l.size(), 77); // 76 and the CR
        EXPECT_FALSE(l.startsWith('.'));
        EXPECT_FALSE(l.endsWith(" \r"));
    }
    // Decoding yields CRLF line ends, so the expected text turns each LF into CRLF first.
    QString esperado = texto;
    esperado.replace("\n", "\r\n");
    EXPECT_EQ(QString::fromUtf8(DecodificaQP(qp)), esperado);
    // A blank before a line break is written as =20 so it survives transports that strip trailing
    // blanks. A dot at a line start becomes =2E so SMTP cannot mistake it for a terminator.
    EXPECT_TRUE(qp.contains("blanco=20\r\n"));
    EXPECT_TRUE(qp.contains("\r\n=2Epunto"));
}

TEST(MensajeMIME, AsuntoSimpleQuedaComoEs) {
    EXPECT_EQ(Encabezado("Subject", "Informe de error"), "Subject: Informe de error\r\n");
}

// The subject is long and holds accents, typographic quotes and an emoji. It must be split into
// encoded words over folded lines of at most 76 bytes and still decode to the same text.
TEST(MensajeMIME, AsuntoLargoConAcentosEnPalabrasCodificadas) {
    const QString asunto = QString("Período lectivo 2024 — Notas de “Álgebra” 😀 ").repeated(6);
    const QByteArray h = Encabezado("Subject", asunto);
    for (const QByteArray& l : Lineas(h))
        EXPECT_LE(l.size(), 77);
    EXPECT_EQ(DecodificaPalabras(LeeParte(h)["subject"]), asunto);
}

// The CR LF inside the value is encoded, not copied raw, so no new header line such as Bcc can
// start. Decoding returns the text unchanged.
TEST(MensajeMIME, UnSaltoDeLineaEnElAsuntoNoAgregaEncabezados) {
    const QByteArray h = Encabezado("Subject", "Hola\r\nBcc: espia@ejemplo.com");
    EXPECT_FALSE(h.contains("\nBcc"));
    EXPECT_EQ(DecodificaPalabras(LeeParte(h)["subject"]), "Hola\r\nBcc: espia@ejemplo.com");
}

// Surrounding blanks are trimmed, and a quoted display name may hold a comma. Rejected forms: no
// @, an empty local or domain part, blanks inside the address, an embedded line break, and more
// than one @.
TEST(MensajeMIME, LeeDireccion) {
    Direccion d;
    ASSERT_TRUE(LeeDireccion(" ana@ejemplo.com ", d));
    EXPECT_EQ(d.correo, "ana@ejemplo.com");
    EXPECT_TRUE(d.nombre.isEmpty());
    ASSERT_TRUE(LeeDireccion("\"Pérez, Ana\" <ana@ejemplo.com>", d));
    EXPECT_EQ(d.nombre, "Pérez, Ana");
    EXPECT_EQ(d.correo, "ana@ejemplo.com");
    EXPECT_FALSE(LeeDireccion("ana", d));
    EXPECT_FALSE(LeeDireccion("ana@", d));
    EXPECT_FALSE(LeeDireccion("@ejemplo.com", d));
    EXPECT_FALSE(LeeDireccion("ana perez@ejemplo.com", d));
    EXPECT_FALSE(LeeDireccion("ana@ejemplo.com>\r\nDATA", d));
    EXPECT_FALSE(LeeDireccion("a@b@c", d));
}

// An empty name leaves the bare address. Other names are encoded or quoted, with inner quotes
// escaped by backslashes.
TEST(MensajeMIME, DireccionesConNombre) {
    const QByteArray h = EncabezadoDirecciones(
        "To",
        {{"Pérez, Ana", "ana@ejemplo.com"}, {"", "luis@ejemplo.com"}, {"Juan \"J\"", "j@e.com"}});
    const QByteArray v = LeeParte(h)["to"];
    EXPECT_EQ(DecodificaPalabras(v), "Pérez, Ana <ana@ejemplo.com>, luis@ejemplo.com, "
                                     "\"Juan \\\"J\\\"\" <j@e.com>");
}

TEST(MensajeMIME, Fecha) {
    // An offset of -3 hours is written as -0300. Day, hour, minute and second are zero-padded to
    // two digits.
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone(-3 * 3600));
    EXPECT_EQ(FechaRFC5322(t), "Tue, 05 Mar 2024 14:07:09 -0300");
}

// Without attachments the message is a single text/plain part in quoted-printable, with the
// headers in this fixed order and TVR_VERSION expanded inside X-Mailer.
TEST(MensajeMIME, MensajeSinAdjuntos) {
    Mensaje m;
    m.remitente = {"Tavrino", "t@ejemplo.com"};
    m.destinatarios = {{"", "a@ejemplo.com"}};
    m.asunto = "Hola";
    m.cuerpo = "Texto";
    m.fecha = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone(0));
    m.idMensaje = "<x@ejemplo.com>";
    EXPECT_EQ(Arma(m), "Date: Tue, 05 Mar 2024 14:07:09 +0000\r\n"
                       "From: \"Tavrino\" <t@ejemplo.com>\r\n"
                       "To: a@ejemplo.com\r\n"
                       "Subject: Hola\r\n"
                       "Message-ID: <x@ejemplo.com>\r\n"
                       "MIME-Version: 1.0\r\n"
                       "X-Mailer: Tavrino " TVR_VERSION "\r\n"
                       "Content-Type: text/plain; charset=UTF-8\r\n"
                       "Content-Transfer-Encoding: quoted-printable\r\n"
                       "\r\n"
                       "Texto\r\n");
}

// One attachment makes a two-part multipart message with the text first. The file name appears
// both as a percent-encoded UTF-8 filename* and as an encoded-word name, and the binary content
// travels as base64.
TEST(MensajeMIME, AdjuntoConNombreNoAscii) {
    Mensaje m;
    m.remitente = {"", "t@ejemplo.com"};
    m.destinatarios = {{"", "a@ejemplo.com"}};
    m.adjuntos = {{"Año lectivo.txt", "text/plain", QByteArray("\x00\x01 datos", 8)}};
    const ParteMIME p = LeeParte(Arma(m));
    const QList<ParteMIME> partes = Partes(p);
    ASSERT_EQ(partes.size(), 2);
    EXPECT_EQ(partes[1]["content-disposition"],
              "attachment; filename*=UTF-8''A%C3%B1o%20lectivo.txt");
    EXPECT_EQ(DecodificaPalabras(Parametro(partes[1]["content-type"], "name")), "Año lectivo.txt");
    EXPECT_EQ(QByteArray::fromBase64(partes[1].cuerpo), QByteArray("\x00\x01 datos", 8));
}
