#pragma once
// The Internet message (RFC 5322 with MIME) that the SMTP transport of RutinasEmail sends:
// UTF-8 text in quoted-printable, RFC 2047 encoded words in headers, attachments in base64
// inside multipart/mixed. Internal to the mail sender; kept apart so tests can read it.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace MensajeMIME {

struct Direccion {
    QString nombre; // display name, may be empty
    QString correo; // local@domain
};

struct Adjunto {
    QString nombre; // file name shown to the recipient
    QString tipo;   // MIME type; application/octet-stream when empty
    QByteArray datos;
};

struct Mensaje {
    Direccion remitente;
    QList<Direccion> destinatarios;
    QString asunto;
    QString cuerpo;
    QList<Adjunto> adjuntos;
    QDateTime fecha;      // now when invalid
    QByteArray idMensaje; // "<...@...>"; generated when empty
    QByteArray limite;    // multipart boundary; generated when empty
};

// Reads "Nombre <correo>" or a bare address. False when the text holds no usable address
// (no '@', blanks, control characters or characters that would end an SMTP command).
bool LeeDireccion(const QString& texto, Direccion& d);

// One header field, ending in CR LF, folded; its value in RFC 2047 encoded words when it is
// not plain printable ASCII that fits the line (so no value can start a header of its own).
QByteArray Encabezado(const QByteArray& campo, const QString& valor);
// A list of addresses as a header field ("From", "To").
QByteArray EncabezadoDirecciones(const QByteArray& campo, const QList<Direccion>& lista);

// Text as quoted-printable lines of at most 76 characters, line ends turned into CR LF.
QByteArray QuotedPrintable(const QString& texto);
// Bytes in base64, lines of 76 characters ending in CR LF.
QByteArray Base64Lineas(const QByteArray& datos);
// "Tue, 05 Mar 2024 14:07:09 -0300".
QByteArray FechaRFC5322(const QDateTime& t);

// The whole message, lines ending in CR LF.
QByteArray Arma(const Mensaje& m);

} // namespace MensajeMIME
