/*
 * Runs the loopback SMTP server that the mail tests talk to. The constructor binds a listening
 * socket on a port the system picks and starts a thread that accepts one client at a time and
 * holds a small SMTP dialogue with it. The dialogue records each command, the DATA content and the
 * AUTH PLAIN credentials into members shared with the test thread under m_, and each getter copies
 * them out under the same lock. The destructor sets fin_, which the accept loop checks after each
 * 100 ms poll or finished conversation, and joins the thread before closing the socket.
 */
#include "ServidorSMTP.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Reads one line (without CR LF); false when the client is gone or silent for 10 s.
bool LeeLinea(int s, QByteArray& buffer, QByteArray& linea) {
    for (;;) {
        // A whole line already in the buffer is served first, so bytes that a single recv brought
        // in past a CR LF wait for the next call.
        const qsizetype fin = buffer.indexOf("\r\n");
        if (fin >= 0) {
            linea = buffer.left(fin);
            buffer.remove(0, fin + 2);
            return true;
        }
        pollfd p{s, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0)
            return false;
        char tmp[4096];
        const ssize_t n = recv(s, tmp, sizeof tmp, 0);
        if (n <= 0)
            return false;
        buffer.append(tmp, n);
    }
}

// MSG_NOSIGNAL keeps a client that has already closed from raising SIGPIPE in the test process;
// send errors are ignored.
void Escribe(int s, const QByteArray& texto) {
    const QByteArray t = texto + "\r\n";
    (void)send(s, t.constData(), size_t(t.size()), MSG_NOSIGNAL);
}
} // namespace

ServidorSMTP::ServidorSMTP(int codigoRcpt, bool conAuth)
    : codigoRcpt_(codigoRcpt), conAuth_(conAuth) {
    escucha_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname reads it back for puerto().
    dir.sin_port = 0;
    bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
    listen(escucha_, 4);
    socklen_t largo = sizeof dir;
    getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo);
    puerto_ = ntohs(dir.sin_port);
    hilo_ = std::thread([this] { atiende(); });
}

ServidorSMTP::~ServidorSMTP() {
    fin_ = true;
    hilo_.join();
    close(escucha_);
}

void ServidorSMTP::atiende() {
    while (!fin_) {
        pollfd p{escucha_, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        const int s = accept(escucha_, nullptr, nullptr);
        if (s < 0)
            continue;
        conversa(s);
        close(s);
    }
}

void ServidorSMTP::conversa(int s) {
    QByteArray buffer, linea;
    Escribe(s, "220 prueba.local ESMTP Tavrino-Prueba");
    while (LeeLinea(s, buffer, linea)) {
        const QByteArray cmd = linea.toUpper();
        {
            std::lock_guard<std::mutex> l(m_);
            // AUTH lines carry credentials: recorded by name only.
            comandos_ << QString::fromUtf8(cmd.startsWith("AUTH") ? QByteArray("AUTH") : linea);
        }
        auto credenciales = [&](const QByteArray& b64) {
            // The AUTH PLAIN payload is the base64 of an authorization id, a user and a password
            // separated by NUL bytes; only a split into exactly three parts is kept.
            const QList<QByteArray> partes = QByteArray::fromBase64(b64).split('\0');
            std::lock_guard<std::mutex> l(m_);
            if (partes.size() == 3) {
                usuario_ = QString::fromUtf8(partes[1]);
                clave_ = QString::fromUtf8(partes[2]);
            }
        };
        if (cmd.startsWith("EHLO")) {
            Escribe(s, "250-prueba.local");
            if (conAuth_)
                Escribe(s, "250-AUTH PLAIN");
            Escribe(s, "250 8BITMIME");
        } else if (cmd.startsWith("HELO")) {
            Escribe(s, "250 prueba.local");
        } else if (cmd.startsWith("AUTH PLAIN")) {
            // 'AUTH PLAIN' is 10 characters long. Credentials on the same line are used; otherwise
            // an empty 334 asks for them on the next line.
            QByteArray resto = linea.mid(10).trimmed();
            if (resto.isEmpty()) {
                Escribe(s, "334 ");
                if (!LeeLinea(s, buffer, resto))
                    return;
            }
            credenciales(resto);
            Escribe(s, "235 2.7.0 Autenticado");
        } else if (cmd.startsWith("MAIL FROM")) {
            Escribe(s, "250 2.1.0 OK");
        } else if (cmd.startsWith("RCPT TO")) {
            // 250 accepts each recipient. Any other code refuses it with that number, so 550 gives
            // '550 5.1.1 Destinatario desconocido'.
            Escribe(s, codigoRcpt_ == 250
                           ? QByteArray("250 2.1.5 OK")
                           : QByteArray::number(codigoRcpt_) + " 5.1.1 Destinatario desconocido");
        } else if (cmd == "DATA") {
            Escribe(s, "354 Termine con <CRLF>.<CRLF>");
            QByteArray datos;
            // A lone '.' ends the data and a leading '.' is dropped, so '..x' arrives as '.x'. A
            // later DATA replaces datos_.
            while (LeeLinea(s, buffer, linea) && linea != ".") {
                if (linea.startsWith('.'))
                    linea.remove(0, 1);
                datos += linea + "\r\n";
            }
            {
                std::lock_guard<std::mutex> l(m_);
                datos_ = datos;
            }
            Escribe(s, "250 2.0.0 Aceptado");
        } else if (cmd == "QUIT") {
            Escribe(s, "221 2.0.0 Adios");
            return;
        } else if (cmd == "RSET" || cmd == "NOOP") {
            Escribe(s, "250 OK");
        } else {
            // Anything else, STARTTLS included, gets 502, and EHLO never offers STARTTLS, so a
            // client that requires TLS finds none here.
            Escribe(s, "502 5.5.2 No implementado");
        }
    }
}

QStringList ServidorSMTP::comandos() const {
    std::lock_guard<std::mutex> l(m_);
    return comandos_;
}
QByteArray ServidorSMTP::datos() const {
    std::lock_guard<std::mutex> l(m_);
    return datos_;
}
QString ServidorSMTP::usuario() const {
    std::lock_guard<std::mutex> l(m_);
    return usuario_;
}
QString ServidorSMTP::clave() const {
    std::lock_guard<std::mutex> l(m_);
    return clave_;
}
