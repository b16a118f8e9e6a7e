// The mail sender: SMTP to a server of the test's own, the stand-in mail program, the
// failure messages, and the attachments.
#include "Entorno.h"
#include "LectorMIME.h"
#include "ServidorSMTP.h"

#include "mail/RutinasEmail.h"
#include "shell/Estado.h"
#include "shell/RutinasGenerales.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gmock/gmock.h>

// Readable failures: QString and QStringList as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
// Prints a QStringList in failure messages as a bracketed list of quoted items.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "[\"" << l.join("\", \"").toStdString() << "\"]";
}

using RutinasEmail::CheckAttachment;
using RutinasEmail::Send;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {
// The exact text Send leaves in mensaje when it returns 0.
const QString kExito = "El Mail fue enviado a la bandeja de salida sin errores.";
// The text Send leaves in mensaje on failure: Fracaso(7, "x") gives the fixed heading, a blank
// line, "Error Nº: 7" and then "x" on the last line.
QString Fracaso(int n, const QString& descripcion) {
    return QString("El envio del Mail a la bandeja de salida falló.\n\nError Nº: %1\n%2")
        .arg(n)
        .arg(descripcion);
}

class Correo : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        // Cleared on both sides so that a program path from the outer environment or from an
        // earlier test never reaches Send; only programaFalso or the test itself sets it.
        qunsetenv("TVR1_PROGRAMA_CORREO");
    }
    void TearDown() override {
        qunsetenv("TVR1_PROGRAMA_CORREO");
        Entorno::TearDown();
    }

    // Writes one key of section [CORREO] into the test's INI file, which is where Send reads its
    // settings.
    void ini(const QString& clave, const QString& valor) {
        RutinasGenerales::GrabaIni("CORREO", clave, valor, ArchivoIni());
    }
    // The smallest SMTP setup: the loopback server on its own port, plus a sender address.
    void servidorEnIni(const ServidorSMTP& s) {
        ini("SERVIDOR", "127.0.0.1");
        ini("PUERTO", QString::number(s.puerto()));
        ini("REMITENTE", "Tavrino <tavrino@ejemplo.com>");
    }

    // The stand-in mail program: records each argument in a file of its own and ends with
    // 'salida', writing 'error' to its error output.
    void programaFalso(int salida = 0, const QString& error = {}) {
        // printf '%s' writes each argument byte for byte into argN, with no newline added and
        // nothing expanded, and argc holds their count, so argumentos() sees exactly what the
        // program received.
        QString guion = "#!/bin/sh\nD='" + dir.path() +
                        "'\ni=0\n"
                        "for a in \"$@\"; do i=$((i+1)); printf '%s' \"$a\" > \"$D/arg$i\"; done\n"
                        "echo $i > \"$D/argc\"\n";
        if (!error.isEmpty())
            guion += "echo '" + error + "' >&2\n";
        guion += QString("exit %1\n").arg(salida);
        escribe("correo.sh", guion.toUtf8());
        // Owner execute permission lets Send run the script directly, by the path put in
        // TVR1_PROGRAMA_CORREO.
        QFile::setPermissions(ruta("correo.sh"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("TVR1_PROGRAMA_CORREO", ruta("correo.sh").toUtf8());
    }
    // argc exists only once the script has run.
    bool programaCorrio() const { return QFile::exists(ruta("argc")); }
    QStringList argumentos() const {
        QStringList r;
        // The count the script wrote says how many argN files to read, in order.
        const int n = lee("argc").trimmed().toInt();
        for (int i = 1; i <= n; ++i)
            r << QString::fromUtf8(lee(QString("arg%1").arg(i)));
        return r;
    }
};

// ------------------------------------------------------------------ CheckAttachment

TEST_F(Correo, CheckAttachmentSeparaRutaYNombre) {
    QString r, n;
    // Empty or blank text names no attachment.
    EXPECT_FALSE(CheckAttachment("", r, n));
    EXPECT_FALSE(CheckAttachment("   ", r, n));
    ASSERT_TRUE(CheckAttachment("/var/tmp/notas.txt", r, n));
    EXPECT_EQ(r, "/var/tmp/notas.txt");
    EXPECT_EQ(n, "notas.txt");
    // A backslash path splits at its last backslash, and a name with spaces stays whole.
    ASSERT_TRUE(CheckAttachment("C:\\Docs\\Planilla 2024.xls", r, n));
    EXPECT_EQ(r, "C:\\Docs\\Planilla 2024.xls");
    EXPECT_EQ(n, "Planilla 2024.xls");
    ASSERT_TRUE(CheckAttachment("notas.txt", r, n)); // a bare name: a file of the program folder
    EXPECT_EQ(r, carpeta() + "notas.txt");
    EXPECT_EQ(n, "notas.txt");
    EXPECT_FALSE(CheckAttachment("/var/tmp/", r, n)); // a folder names no file
}

// ------------------------------------------------------------------ SMTP

TEST_F(Correo, InformeDeErrorPorSMTPLlegaCompleto) {
    ServidorSMTP smtp;
    servidorEnIni(smtp);
    QByteArray log;
    // 300 lines holding control and high bytes check that the attachment goes through base64 byte
    // for byte.
    for (int i = 0; i < 300; ++i)
        log += QByteArray::number(i) + " Operacion: Armar Recordset \x01\x02\xff\xfe\r\n";
    escribe("tavrino.log", log);
    // The non-ASCII characters in the subject must come back unchanged through the RFC 2047 words
    // that DecodificaPalabras reads.
    const QString asunto = "Error en Tavrino V. 1.0 — Operación: Armar Recordset (año 2024)";
    // The body holds a line that starts with '.', so the client's dot-stuffing and the server's
    // undoing of it must leave the text exactly as given.
    const QString cuerpo = "Error Nro.: -2147217900 Descripcion: Sintaxis incorrecta\r\n"
                           "Usuario: Pérez, Ñandú\r\nSistema: Tavrino V. 1.0\r\n"
                           ".linea que empieza con punto\r\nVersion: 1.0.12";
    // Two attachments separated by ';': the log and the INI file itself.
    const QString adjuntos = carpeta() + "tavrino.log;" + carpeta() + "TVR1Base.ini";
    QString mensaje;

    // Recipients are split at ';' with the surrounding blanks removed, giving one RCPT TO each.
    const int r =
        Send("asesor@ejemplo.com; soporte@ejemplo.org", asunto, cuerpo, false, mensaje, adjuntos);

    EXPECT_EQ(r, 0) << mensaje.toStdString();
    EXPECT_EQ(mensaje, kExito);
    EXPECT_EQ(ui.envios, 1);
    // Send reports only through its result and mensaje, and ui.envios counts one attempt.
    EXPECT_TRUE(ui.mensajes.isEmpty()); // the caller shows the result
    EXPECT_FALSE(programaCorrio());

    const QStringList cmds = smtp.comandos();
    const QStringList de = cmds.filter(QRegularExpression("^MAIL FROM:"));
    ASSERT_EQ(de.size(), 1) << cmds.join(" | ").toStdString();
    EXPECT_TRUE(de[0].startsWith("MAIL FROM:<tavrino@ejemplo.com>")) << de[0].toStdString();
    const QStringList para = cmds.filter(QRegularExpression("^RCPT TO:"));
    ASSERT_EQ(para.size(), 2);
    EXPECT_TRUE(para[0].startsWith("RCPT TO:<asesor@ejemplo.com>"));
    EXPECT_TRUE(para[1].startsWith("RCPT TO:<soporte@ejemplo.org>"));

    const QByteArray datos = smtp.datos();
    // Split at LF, each line keeps its CR, so 999 allows 998 characters plus CR LF, which is the
    // 1000-octet SMTP line limit.
    for (const QByteArray& linea : datos.split('\n'))
        EXPECT_LE(linea.size(), 999);
    const ParteMIME m = LeeParte(datos);
    EXPECT_EQ(DecodificaPalabras(m["subject"]), asunto);
    EXPECT_THAT(m["from"].toStdString(), HasSubstr("<tavrino@ejemplo.com>"));
    EXPECT_THAT(m["to"].toStdString(), HasSubstr("asesor@ejemplo.com"));
    EXPECT_THAT(m["to"].toStdString(), HasSubstr("soporte@ejemplo.org"));
    EXPECT_EQ(m["mime-version"], "1.0");
    // The Message-ID must be a single angle-bracketed id whose domain is the sender's domain,
    // ejemplo.com.
    EXPECT_TRUE(QRegularExpression("^<[^@<>]+@ejemplo\\.com>$").match(m["message-id"]).hasMatch())
        << m["message-id"].toStdString();
    const QDateTime fecha = QDateTime::fromString(QString::fromLatin1(m["date"]), Qt::RFC2822Date);
    ASSERT_TRUE(fecha.isValid()) << m["date"].toStdString();
    // The Date header must parse as RFC 2822 and lie within two minutes of now.
    EXPECT_LT(qAbs(fecha.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_THAT(m["content-type"].toStdString(), HasSubstr("multipart/mixed"));

    const QList<ParteMIME> partes = Partes(m);
    // The text part comes first, then one part per attachment in the order given.
    ASSERT_EQ(partes.size(), 3);
    EXPECT_THAT(partes[0]["content-type"].toStdString(), HasSubstr("text/plain; charset=UTF-8"));
    EXPECT_EQ(partes[0]["content-transfer-encoding"], "quoted-printable");
    EXPECT_EQ(QString::fromUtf8(DecodificaQP(partes[0].cuerpo)), cuerpo);

    EXPECT_EQ(partes[1]["content-transfer-encoding"], "base64");
    EXPECT_EQ(Parametro(partes[1]["content-disposition"], "filename"), "tavrino.log");
    EXPECT_THAT(partes[1]["content-disposition"].toStdString(), HasSubstr("attachment"));
    EXPECT_EQ(QByteArray::fromBase64(partes[1].cuerpo), log);
    EXPECT_EQ(Parametro(partes[2]["content-disposition"], "filename"), "TVR1Base.ini");
    EXPECT_EQ(QByteArray::fromBase64(partes[2].cuerpo), lee("TVR1Base.ini"));
}

TEST_F(Correo, SMTPSeAutenticaConLaClaveDescifradaYNoLaMuestra) {
    // This server refuses every recipient with 550 and offers AUTH PLAIN.
    ServidorSMTP smtp(550, true);
    ini("SERVIDOR", "127.0.0.1");
    ini("PUERTO", QString::number(smtp.puerto()));
    ini("USUARIO", "docente@ejemplo.com"); // no REMITENTE: the user is the sender
    // The INI holds the encoded password, and the server must receive it decoded.
    ini("PWD", RutinasGenerales::CodificaPassword("Secreto$123", 1));
    ini("TLS", "N"); // a server of this machine, unencrypted by the INI file's explicit say
    QString mensaje;

    const int r = Send("nadie@ejemplo.com", "Prueba", "Texto", false, mensaje, "");

    EXPECT_EQ(smtp.usuario(), "docente@ejemplo.com");
    EXPECT_EQ(smtp.clave(), "Secreto$123");
    EXPECT_TRUE(
        smtp.comandos().filter("MAIL FROM").value(0).startsWith("MAIL FROM:<docente@ejemplo.com>"));
    // Credentials are sent before the recipient is refused. The refusal gives 55 and quotes the
    // server's reply, never the password.
    EXPECT_EQ(r, 55);
    EXPECT_EQ(mensaje,
              Fracaso(55, QString("El servidor de correo rechazó el mensaje (127.0.0.1:%1).\n"
                                  "Respuesta del servidor: 550 5.1.1 Destinatario desconocido")
                              .arg(smtp.puerto())));
    EXPECT_THAT(mensaje.toStdString(), Not(HasSubstr("Secreto")));
}

TEST_F(Correo, SMTPRechazaDestinatario) {
    ServidorSMTP smtp(550);
    servidorEnIni(smtp);
    QString mensaje;
    const int r = Send("a@ejemplo.com;b@ejemplo.com", "Asunto", "Cuerpo", false, mensaje, "");
    EXPECT_EQ(r, 55);
    EXPECT_EQ(mensaje,
              Fracaso(55, QString("El servidor de correo rechazó el mensaje (127.0.0.1:%1).\n"
                                  "Respuesta del servidor: 550 5.1.1 Destinatario desconocido")
                              .arg(smtp.puerto())));
    // Refused at RCPT TO, the message never reaches DATA.
    EXPECT_TRUE(smtp.datos().isEmpty());
    EXPECT_EQ(ui.envios, 1);
}

TEST_F(Correo, SMTPConTLSObligatorioYServidorSinSTARTTLS) {
    ServidorSMTP smtp;
    servidorEnIni(smtp);
    // TLS=S requires STARTTLS, which this server never offers, so neither AUTH nor MAIL FROM may
    // reach it.
    ini("TLS", "S");
    ini("USUARIO", "docente@ejemplo.com");
    ini("PWD", RutinasGenerales::CodificaPassword("Secreto$123", 1));
    QString mensaje;
    const int r = Send("a@ejemplo.com", "Asunto", "Cuerpo", false, mensaje, "");
    EXPECT_EQ(r, 64); // CURLE_USE_SSL_FAILED: nothing goes in the clear
    EXPECT_TRUE(mensaje.startsWith(Fracaso(64, QString("El servidor de correo no admite conexiones "
                                                       "seguras (STARTTLS) (127.0.0.1:%1).")
                                                   .arg(smtp.puerto()))))
        << mensaje.toStdString();
    EXPECT_TRUE(smtp.comandos().filter("MAIL FROM").isEmpty());
    EXPECT_TRUE(smtp.comandos().filter("AUTH").isEmpty());
    EXPECT_TRUE(smtp.clave().isEmpty());
}

// Without TLS=N for a server of this machine, a password never goes out unencrypted: a
// server that offers no STARTTLS gets no AUTH, and the message says why.
TEST_F(Correo, SMTPNoEnviaLaClaveSinCifrarSinPermisoExpreso) {
    // Only 'n ' trims to 'n', and it is accepted even though it is lower case; empty, 'S' and 'NO'
    // all refuse to send the password in the clear.
    for (const char* tls : {"", "S", "NO", "n "}) {
        SCOPED_TRACE(tls);
        ServidorSMTP smtp(250, true);
        servidorEnIni(smtp);
        ini("USUARIO", "docente@ejemplo.com");
        ini("PWD", RutinasGenerales::CodificaPassword("Secreto$123", 1));
        ini("TLS", tls);
        QString mensaje;
        const int r = Send("a@ejemplo.com", "Asunto", "Cuerpo", false, mensaje, "");
        if (QString(tls).trimmed() == "n") { // TLS=N in any case: allowed on this machine
            EXPECT_EQ(r, 0) << mensaje.toStdString();
            EXPECT_EQ(smtp.clave(), "Secreto$123");
            continue;
        }
        EXPECT_EQ(r, 64);
        QString esperado = QString("El servidor de correo no admite conexiones seguras (STARTTLS) "
                                   "(127.0.0.1:%1).")
                               .arg(smtp.puerto());
        // With TLS=S the missing STARTTLS is reason enough; every other value also gets the
        // sentence about TLS=N.
        if (QString(tls) != "S")
            esperado += "\nEl usuario y la contraseña no se envían sin cifrar. Sólo para un "
                        "servidor de esta computadora puede permitirse con TLS=N en la sección "
                        "[CORREO] de TVR1Base.ini.";
        EXPECT_TRUE(mensaje.startsWith(Fracaso(64, esperado))) << mensaje.toStdString();
        EXPECT_TRUE(smtp.comandos().filter("AUTH").isEmpty())
            << smtp.comandos().join('|').toStdString();
        EXPECT_TRUE(smtp.clave().isEmpty());
        EXPECT_TRUE(smtp.comandos().filter("MAIL FROM").isEmpty());
    }
    // Without a user there is no password to protect: the message goes as before.
    ServidorSMTP smtp;
    servidorEnIni(smtp);
    QString mensaje;
    EXPECT_EQ(Send("a@ejemplo.com", "Asunto", "Cuerpo", false, mensaje, ""), 0)
        << mensaje.toStdString();
}

// TLS=N lets a password go unencrypted only to this machine itself.
TEST_F(Correo, SoloLocalhostYLasDireccionesDeBucleSonEstaComputadora) {
    // Any 127.x.x.x address, the IPv6 loopback in short, bracketed or full form, either case of
    // localhost, and any of these with surrounding blanks all count as this machine.
    for (const char* local : {"localhost", "LOCALHOST", "127.0.0.1", "127.10.0.2", "::1", "[::1]",
                              "0:0:0:0:0:0:0:1", " 127.0.0.1 "})
        EXPECT_TRUE(RutinasEmail::ServidorLocal(local)) << local;
    // Names that merely contain a local one do not count, and neither do other private addresses,
    // the empty text or 128.0.0.1.
    for (const char* remoto :
         {"smtp.ejemplo.com", "192.168.1.5", "10.0.0.1", "localhost.ejemplo.com",
          "127.0.0.1.ejemplo.com", "::2", "", "128.0.0.1"})
        EXPECT_FALSE(RutinasEmail::ServidorLocal(remoto)) << remoto;
}

TEST_F(Correo, SMTPSinServidorEscuchando) {
    int puerto;
    {
        // Opened and closed at once, so its port has no listener when Send connects.
        ServidorSMTP cerrado;
        puerto = cerrado.puerto();
    }
    ini("SERVIDOR", "127.0.0.1");
    ini("PUERTO", QString::number(puerto));
    ini("REMITENTE", "tavrino@ejemplo.com");
    QString mensaje;
    const int r = Send("a@ejemplo.com", "Asunto", "Cuerpo", false, mensaje, "");
    EXPECT_EQ(r, 7); // CURLE_COULDNT_CONNECT
    EXPECT_TRUE(
        mensaje.startsWith(Fracaso(7, QString("No se pudo conectar con el servidor de correo "
                                              "(127.0.0.1:%1).")
                                          .arg(puerto))))
        << mensaje.toStdString();
}

TEST_F(Correo, SMTPConAdjuntoInexistenteNoEnvia) {
    ServidorSMTP smtp;
    servidorEnIni(smtp);
    QString mensaje;
    // A bare attachment name is looked for in carpeta(); when it is missing, Send stops with 32011
    // before any connection.
    const int r = Send("a@ejemplo.com", "Asunto", "Cuerpo", false, mensaje, "falta.log");
    EXPECT_EQ(r, 32011);
    EXPECT_EQ(mensaje,
              Fracaso(32011, "No se encontró el archivo adjunto «" + carpeta() + "falta.log»."));
    EXPECT_TRUE(smtp.comandos().isEmpty());
}

TEST_F(Correo, SMTPConDestinatarioInvalidoNoEnvia) {
    ServidorSMTP smtp;
    servidorEnIni(smtp);
    QString mensaje;
    // A recipient carrying CR LF and angle brackets is refused as a whole with 32014, and the
    // message names it; the server hears nothing.
    const int r = Send("a@ejemplo.com;b@ejemplo.com>\r\nRCPT TO:<c@ejemplo.com", "Asunto", "Cuerpo",
                       false, mensaje, "");
    EXPECT_EQ(r, 32014);
    EXPECT_EQ(mensaje, Fracaso(32014, "No se pudo resolver el destinatario "
                                      "«b@ejemplo.com>\r\nRCPT TO:<c@ejemplo.com»."));
    EXPECT_TRUE(smtp.comandos().isEmpty());
}

TEST_F(Correo, SMTPSinRemitente) {
    ServidorSMTP smtp;
    ini("SERVIDOR", "127.0.0.1");
    ini("PUERTO", QString::number(smtp.puerto()));
    QString mensaje;
    // With neither REMITENTE nor USUARIO there is no sender, so Send returns 32003 before
    // connecting.
    const int r = Send("a@ejemplo.com", "Asunto", "Cuerpo", false, mensaje, "");
    EXPECT_EQ(r, 32003);
    EXPECT_EQ(mensaje, Fracaso(32003, "Falta la dirección del remitente: clave REMITENTE de la "
                                      "sección [CORREO] de TVR1Base.ini."));
    EXPECT_TRUE(smtp.comandos().isEmpty());
}

// ------------------------------------------------------------------ the mail program

TEST_F(Correo, ConDialogoUsaElProgramaDeCorreoConArgumentosLiterales) {
    ServidorSMTP smtp; // configured, but the dialog asks for the mail program
    servidorEnIni(smtp);
    programaFalso();
    escribe("notas.txt", "notas");
    // Quotes, $(), backticks and other shell characters must reach the program as one literal
    // argument and run nothing; HACK1 and HACK2 are looked for in the test folder and in the
    // working folder.
    const QString raro = "o'hara\"$(touch HACK1)`touch HACK2`|&<>*?@ejemplo.com";
    QString mensaje;

    // Empty entries between ';' are skipped and the MAILTO: prefix is removed; the trailing ';'
    // after the attachments adds no attachment.
    const int r = Send("ana@ejemplo.com; " + raro + " ;; MAILTO:luis@ejemplo.com",
                       "Asunto con ñ y \"comillas\"", "Línea 1\r\nLínea 2 $HOME", true, mensaje,
                       "notas.txt;" + carpeta() + "sub/otro.pdf;");

    EXPECT_EQ(r, 0) << mensaje.toStdString();
    EXPECT_EQ(mensaje, kExito);
    EXPECT_EQ(ui.envios, 1);
    // The arguments come as --utf8, the subject, the body with CR LF turned into LF, one --attach
    // per file with bare names resolved against carpeta(), and then the recipients.
    EXPECT_EQ(
        argumentos(),
        QStringList({"--utf8", "--subject", "Asunto con ñ y \"comillas\"", "--body",
                     "Línea 1\nLínea 2 $HOME", "--attach", carpeta() + "notas.txt", "--attach",
                     carpeta() + "sub/otro.pdf", "ana@ejemplo.com", raro, "luis@ejemplo.com"}));
    EXPECT_FALSE(QFile::exists(ruta("HACK1")) || QFile::exists("HACK1"));
    EXPECT_FALSE(QFile::exists(ruta("HACK2")) || QFile::exists("HACK2"));
    EXPECT_TRUE(smtp.comandos().isEmpty());
}

TEST_F(Correo, SinDialogoNiServidorUsaElProgramaDeCorreo) {
    programaFalso();
    QString mensaje;
    const int r = Send("", "", "", false, mensaje, "");
    EXPECT_EQ(r, 0);
    EXPECT_EQ(mensaje, kExito);
    // An empty subject, body and recipient list are left out, leaving only --utf8.
    EXPECT_EQ(argumentos(), QStringList({"--utf8"})); // nothing empty is passed
}

TEST_F(Correo, ProgramaDeCorreoQueFalla) {
    // Exit code 4 with an error text: mensaje explains the code but leaves the error text out.
    programaFalso(4, "xdg-email: no method available for opening mailto:");
    QString mensaje;
    const int r = Send("ana@ejemplo.com", "Asunto", "Cuerpo", true, mensaje, "");
    EXPECT_EQ(r, 4);
    // The launcher's own output is not shown: only what its code means.
    EXPECT_EQ(mensaje, Fracaso(4, "El programa de correo «" + ruta("correo.sh") +
                                      "» terminó con el código 4: no pudo abrir el programa de "
                                      "correo."));
    EXPECT_EQ(ui.envios, 1);
}

TEST_F(Correo, ProgramaDeCorreoConCodigoDesconocido) {
    // An exit code with no known explanation is reported by its number only.
    programaFalso(9);
    QString mensaje;
    EXPECT_EQ(Send("ana@ejemplo.com", "", "", true, mensaje, ""), 9);
    EXPECT_EQ(mensaje, Fracaso(9, "El programa de correo «" + ruta("correo.sh") +
                                      "» terminó con el código 9."));
}

TEST_F(Correo, ProgramaDeCorreoInexistente) {
    // A path that names no file gives 32002, with advice on installing a mail program or setting
    // up SMTP.
    qputenv("TVR1_PROGRAMA_CORREO", ruta("no-existe.sh").toUtf8());
    QString mensaje;
    const int r = Send("ana@ejemplo.com", "Asunto", "Cuerpo", true, mensaje, "");
    EXPECT_EQ(r, 32002);
    EXPECT_EQ(mensaje,
              Fracaso(32002, "No se encontró el programa de correo «" + ruta("no-existe.sh") +
                                 "». Instale un programa de correo del escritorio (por "
                                 "ejemplo Thunderbird o Evolution, con el paquete xdg-utils) o "
                                 "configure el envío por SMTP en la sección [CORREO] de "
                                 "TVR1Base.ini."));
    EXPECT_EQ(ui.envios, 1);
}

TEST_F(Correo, ProgramaDeCorreoPorNombreQueNoEstaEnElPath) {
    // A bare program name is looked for along PATH; when it is not found, Send gives the same
    // 32002 and names it.
    qputenv("TVR1_PROGRAMA_CORREO", "tavrino-correo-que-no-existe");
    QString mensaje;
    EXPECT_EQ(Send("ana@ejemplo.com", "", "", true, mensaje, ""), 32002);
    EXPECT_THAT(mensaje.toStdString(), HasSubstr("«tavrino-correo-que-no-existe»"));
}

TEST_F(Correo, DestinatarioQuepareceOpcionNoSeEntrega) {
    programaFalso();
    QString mensaje;
    // A recipient starting with '--' could pass as an option, so it is refused with 32014 and the
    // program never runs.
    const int r = Send("ana@ejemplo.com;--attach=/etc/passwd", "", "", true, mensaje, "");
    EXPECT_EQ(r, 32014);
    EXPECT_EQ(mensaje,
              Fracaso(32014, "No se pudo resolver el destinatario «--attach=/etc/passwd»."));
    EXPECT_FALSE(programaCorrio());
}

} // namespace
