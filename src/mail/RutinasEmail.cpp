#include "mail/RutinasEmail.h"

#include "mail/Curl.h"
#include "mail/MensajeMIME.h"
#include "shell/Constantes.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/RutinasGenerales.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace RutinasEmail {
namespace {

// Failure numbers of our own steps: those of the Simple MAPI control, so that whoever
// supports an installation reads the numbers they always read. A failure of the SMTP
// transfer gives libcurl's code, one of the mail program its exit code.
constexpr int kFalla = 32002;                   // mapFailure: no mail program, it could not run
constexpr int kFallaIngreso = 32003;            // mapLoginFail: the SMTP settings are incomplete
constexpr int kAdjuntoNoEncontrado = 32011;     // mapAttachmentNotFound
constexpr int kAdjuntoNoSeAbre = 32012;         // mapAttachmentOpenFailure
constexpr int kDestinatarioDesconocido = 32014; // mapUnknownRecipient

const QString kExito = QStringLiteral("El Mail fue enviado a la bandeja de salida sin errores.");
const QString kFracaso = QStringLiteral("El envio del Mail a la bandeja de salida falló.");

// How long the mail program is waited for: past it, the program is taken as open with the
// message (xdg-email may wait until the mail client it started is closed).
constexpr int kEsperaProgramaMs = 10000;

// The first failure of a run; later ones are skipped, as the algorithm says.
struct Resultado {
    int numero = 0;
    QString descripcion;
    void falla(int n, const QString& d) {
        if (numero == 0) {
            numero = n;
            descripcion = d;
        }
    }
    bool ok() const { return numero == 0; }
};

struct Envio {
    QString asunto, cuerpo;
    QStringList destinatarios; // as written, trimmed
    struct Archivo {
        QString ruta, nombre;
    };
    QList<Archivo> adjuntos;
};

QStringList Partes(const QString& texto) {
    QStringList r;
    for (const QString& p : texto.split(';'))
        if (!p.trimmed().isEmpty())
            r << p.trimmed();
    return r;
}

bool TieneControl(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

QString NoResuelto(const QString& d) {
    return QString("No se pudo resolver el destinatario «%1».").arg(d);
}

// ---------------------------------------------------------------- the mail program

// The program named by TVR1_PROGRAMA_CORREO, else xdg-email; empty when it is not there.
QString ProgramaCorreo(QString& nombre) {
    nombre = qEnvironmentVariable("TVR1_PROGRAMA_CORREO");
    if (nombre.trimmed().isEmpty())
        nombre = "xdg-email";
    if (nombre.contains('/')) {
        const QFileInfo f(nombre);
        return f.isFile() && f.isExecutable() ? f.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(nombre);
}

// A recipient as one argument of the mail program. A leading "mailto:" is dropped so that
// no recipient can carry URL fields of its own (an attachment, say); one that starts with
// '-' would read as an option and is refused.
bool ArgumentoDestinatario(const QString& d, QString& arg) {
    arg = d;
    if (arg.startsWith("mailto:", Qt::CaseInsensitive))
        arg = arg.mid(7).trimmed();
    return !arg.isEmpty() && !arg.startsWith('-') && !TieneControl(arg);
}

// Meaning of xdg-email's exit codes.
QString SignificadoSalida(int codigo) {
    switch (codigo) {
    case 1:
        return "error en los argumentos";
    case 2:
        return "no existe un archivo adjunto";
    case 3:
        return "no se encontró un programa de correo instalado";
    case 4:
        return "no pudo abrir el programa de correo";
    case 5:
        return "no tiene permiso para leer un archivo adjunto";
    default:
        return {};
    }
}

bool HaySMTP();

// How to get mail going on a machine that has no way to send it.
QString ComoConfigurarCorreo() {
    return QString("Instale un programa de correo del escritorio (por ejemplo Thunderbird o "
                   "Evolution, con el paquete xdg-utils) o configure el envío por SMTP en la "
                   "sección [CORREO] de %1.")
        .arg(Constantes::ArchivoIni);
}

void EnviaPorPrograma(const Envio& e, const QString& programa, const QString& nombre,
                      const QStringList& destinatarios, Resultado& r) {
    QStringList args{"--utf8"};
    if (!e.asunto.isEmpty())
        args << "--subject" << e.asunto;
    // Lines end in LF here: xdg-email turns each LF into CR LF itself.
    if (!e.cuerpo.isEmpty())
        args << "--body" << QString(e.cuerpo).replace("\r\n", "\n");
    for (const Envio::Archivo& a : e.adjuntos)
        args << "--attach" << a.ruta;
    args << destinatarios;

    // Error output to a file rather than a pipe: a mail client started by the program may
    // live on after it and must not hold a pipe of ours.
    QTemporaryFile errores(QDir::tempPath() + "/tvr-correo-XXXXXX.txt");
    errores.open();
    auto* p = new QProcess;
    p->setProgram(programa);
    p->setArguments(args);
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(errores.fileName());
    p->start();
    if (!p->waitForStarted(10000)) {
        r.falla(kFalla, QString("No se pudo ejecutar el programa de correo «%1»: %2")
                            .arg(nombre, p->errorString()));
        delete p;
        return;
    }
    QElapsedTimer reloj;
    reloj.start();
    while (!p->waitForFinished(50)) {
        if (p->state() == QProcess::NotRunning)
            break;
        interaccion().procesaEventos();
        if (reloj.elapsed() > kEsperaProgramaMs) {
            // Still running: the mail program has the message. Leave it be.
            QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
            return;
        }
    }
    if (p->exitStatus() == QProcess::CrashExit) {
        r.falla(kFalla,
                QString("El programa de correo «%1» terminó de forma anormal.").arg(nombre));
    } else if (p->exitCode() != 0) {
        QString d = QString("El programa de correo «%1» terminó con el código %2")
                        .arg(nombre, QString::number(p->exitCode()));
        const QString significado = SignificadoSalida(p->exitCode());
        d += significado.isEmpty() ? QString(".") : ": " + significado + ".";
        // What the launcher wrote is its own business: the teacher reads what it means and,
        // when there is no way to send at all, how to set one up.
        if (p->exitCode() == 3 && !HaySMTP())
            d += "\n" + ComoConfigurarCorreo();
        r.falla(p->exitCode(), d);
    }
    delete p;
}

// ---------------------------------------------------------------- SMTP

struct ConfigSMTP {
    QString url;     // smtp://host:port/ or smtps://host:port/
    QString destino; // host:port, for messages
    QString usuario, clave;
    MensajeMIME::Direccion remitente;
    bool tlsObligatorio = false;
    bool tlsPorClave = false; // required because a password goes, not because the INI says so
};

bool HaySMTP() {
    return !RutinasGenerales::LeeIni("CORREO", "SERVIDOR", ArchivoIni()).trimmed().isEmpty();
}

bool LeeConfigSMTP(ConfigSMTP& c, Resultado& r) {
    const QString ini = ArchivoIni();
    auto lee = [&](const char* clave) {
        return RutinasGenerales::LeeIni("CORREO", clave, ini).trimmed();
    };
    QString servidor = lee("SERVIDOR");
    const bool tls = lee("TLS").compare("S", Qt::CaseInsensitive) == 0;
    if (!servidor.contains("://"))
        servidor.prepend("smtp://");
    const QUrl u(servidor);
    bool smtps = u.scheme().compare("smtps", Qt::CaseInsensitive) == 0;
    int puerto = lee("PUERTO").toInt();
    if (puerto <= 0)
        puerto = u.port(smtps ? 465 : (tls ? 587 : 25));
    if (tls && puerto == 465)
        smtps = true;
    if (u.host().isEmpty() || puerto <= 0 || puerto > 65535) {
        r.falla(kFallaIngreso, QString("El servidor de correo «%1» de la sección [CORREO] de %2 "
                                       "no es válido.")
                                   .arg(lee("SERVIDOR"), Constantes::ArchivoIni));
        return false;
    }
    QString host = u.host(QUrl::FullyEncoded);
    if (host.contains(':'))
        host = "[" + host + "]";
    c.destino = host + ":" + QString::number(puerto);
    // The path names the domain that curl gives in EHLO.
    c.url = QString(smtps ? "smtps://" : "smtp://") + c.destino + "/" +
            QString::fromLatin1(QUrl::toPercentEncoding(QSysInfo::machineHostName()));
    c.usuario = lee("USUARIO");
    // A user and password never travel unencrypted, unless the INI file says so explicitly
    // (TLS=N) for a server on this machine, where nothing crosses the network.
    const bool sinCifrarPermitido =
        lee("TLS").compare("N", Qt::CaseInsensitive) == 0 && ServidorLocal(u.host());
    c.tlsPorClave = !tls && !smtps && !c.usuario.isEmpty() && !sinCifrarPermitido;
    c.tlsObligatorio = tls || smtps || c.tlsPorClave;
    c.clave = RutinasGenerales::CodificaPassword(RutinasGenerales::LeeIni("CORREO", "PWD", ini), 0);
    QString remitente = lee("REMITENTE");
    if (remitente.isEmpty())
        remitente = c.usuario;
    if (!MensajeMIME::LeeDireccion(remitente, c.remitente)) {
        r.falla(
            kFallaIngreso,
            QString(
                "Falta la dirección del remitente: clave REMITENTE de la sección [CORREO] de %1.")
                .arg(Constantes::ArchivoIni));
        return false;
    }
    if (c.remitente.nombre.isEmpty())
        c.remitente.nombre = Constantes::TituloProducto;
    return true;
}

struct Lectura {
    QByteArray datos;
    qsizetype pos = 0;
};

size_t LeeDatos(char* buffer, size_t tam, size_t n, void* usuario) {
    auto* l = static_cast<Lectura*>(usuario);
    const size_t cuanto = qMin(tam * n, size_t(l->datos.size() - l->pos));
    memcpy(buffer, l->datos.constData() + l->pos, cuanto);
    l->pos += qsizetype(cuanto);
    return cuanto;
}

// Keeps the server's last refusal (a 4xx or 5xx reply), for the failure description. Only
// what the server said: what we sent (the credentials among it) is never looked at.
int Depura(CURL*, curl_infotype tipo, char* datos, size_t tam, void* usuario) {
    if (tipo == CURLINFO_HEADER_IN) {
        const QString linea = QString::fromUtf8(datos, qsizetype(tam)).trimmed();
        if (linea.startsWith('4') || linea.startsWith('5'))
            *static_cast<QString*>(usuario) = linea.left(300);
    }
    return 0;
}

int Progreso(void* usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* reloj = static_cast<QElapsedTimer*>(usuario);
    if (reloj->elapsed() > 100) {
        interaccion().procesaEventos();
        reloj->restart();
    }
    return 0;
}

QString TextoCurl(CURLcode c) {
    switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return "No se encontró el servidor de correo";
    case CURLE_COULDNT_CONNECT:
        return "No se pudo conectar con el servidor de correo";
    case CURLE_OPERATION_TIMEDOUT:
        return "El servidor de correo no respondió a tiempo";
    case CURLE_LOGIN_DENIED:
        return "El servidor de correo rechazó el usuario o la contraseña";
    case CURLE_USE_SSL_FAILED:
        return "El servidor de correo no admite conexiones seguras (STARTTLS)";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return "Falló la conexión segura (TLS) con el servidor de correo";
    case CURLE_SEND_ERROR:
        return "El servidor de correo rechazó el mensaje";
    case CURLE_RECV_ERROR:
        return "Se cortó la comunicación con el servidor de correo";
    case CURLE_WEIRD_SERVER_REPLY:
        return "El servidor de correo dio una respuesta inesperada";
    default:
        return "Falló el envío por el servidor de correo";
    }
}

void EnviaPorSMTP(const ConfigSMTP& c, const MensajeMIME::Mensaje& m, Resultado& r) {
    const FuncionesCurl* api = Curl();
    CURL* curl = api ? api->easy_init() : nullptr;
    if (!curl) {
        r.falla(kFalla, "No se pudo preparar el envío por SMTP.");
        return;
    }
    Lectura lectura{MensajeMIME::Arma(m)};
    char error[CURL_ERROR_SIZE] = {};
    QString respuesta;
    QElapsedTimer reloj;
    reloj.start();

    const QByteArray url = c.url.toUtf8();
    const QByteArray de = "<" + m.remitente.correo.toUtf8() + ">";
    const QByteArray usuario = c.usuario.toUtf8();
    QByteArray clave = c.clave.toUtf8();
    curl_slist* rcpt = nullptr;
    for (const MensajeMIME::Direccion& d : m.destinatarios)
        rcpt = api->slist_append(rcpt, ("<" + d.correo.toUtf8() + ">").constData());

    api->easy_setopt(curl, CURLOPT_URL, url.constData());
    api->easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
    api->easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    api->easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    api->easy_setopt(curl, CURLOPT_READFUNCTION, LeeDatos);
    api->easy_setopt(curl, CURLOPT_READDATA, &lectura);
    api->easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(lectura.datos.size()));
    if (!c.usuario.isEmpty()) {
        api->easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        api->easy_setopt(curl, CURLOPT_PASSWORD, clave.constData());
    }
    // STARTTLS whenever the server offers it; required when the INI file says so.
    api->easy_setopt(curl, CURLOPT_USE_SSL,
                     long(c.tlsObligatorio ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    api->easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    api->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    api->easy_setopt(curl, CURLOPT_VERBOSE, 1L); // to the function below, never to a log
    api->easy_setopt(curl, CURLOPT_DEBUGFUNCTION, Depura);
    api->easy_setopt(curl, CURLOPT_DEBUGDATA, &respuesta);
    api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progreso);
    api->easy_setopt(curl, CURLOPT_XFERINFODATA, &reloj);

    const CURLcode codigo = api->easy_perform(curl);
    api->slist_free_all(rcpt);
    api->easy_cleanup(curl);
    clave.fill('\0');

    if (codigo != CURLE_OK) {
        QString d = TextoCurl(codigo) + " (" + c.destino + ").";
        if (codigo == CURLE_USE_SSL_FAILED && c.tlsPorClave)
            d += QString("\nEl usuario y la contraseña no se envían sin cifrar. Sólo para un "
                         "servidor de esta computadora puede permitirse con TLS=N en la sección "
                         "[CORREO] de %1.")
                     .arg(Constantes::ArchivoIni);
        const QString detalle = QString::fromUtf8(error).trimmed();
        if (!respuesta.isEmpty())
            d += "\nRespuesta del servidor: " + respuesta;
        else if (!detalle.isEmpty())
            d += "\n" + detalle;
        r.falla(int(codigo), d);
    }
}

// Attachments read for SMTP; a file that cannot be read fails the send, as MAPI did.
bool LeeAdjuntos(const Envio& e, QList<MensajeMIME::Adjunto>& lista, Resultado& r) {
    QMimeDatabase tipos;
    for (const Envio::Archivo& a : e.adjuntos) {
        QFile f(a.ruta);
        if (!QFileInfo(a.ruta).isFile()) {
            r.falla(kAdjuntoNoEncontrado,
                    QString("No se encontró el archivo adjunto «%1».").arg(a.ruta));
            return false;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            r.falla(kAdjuntoNoSeAbre, QString("No se pudo abrir el archivo adjunto «%1»: %2")
                                          .arg(a.ruta, f.errorString()));
            return false;
        }
        lista.append({a.nombre, tipos.mimeTypeForFile(a.ruta, QMimeDatabase::MatchExtension).name(),
                      f.readAll()});
    }
    return true;
}

} // namespace

bool EnviaPorSMTP(bool mostrarDialogo) {
    return !mostrarDialogo && HaySMTP();
}

bool ServidorLocal(const QString& servidor) {
    QString host = servidor.trimmed();
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    // The URL parser writes addresses in their one normal form ("::1", "127.0.0.1").
    host = QUrl("smtp://" + (host.contains(':') ? "[" + host + "]" : host)).host();
    static const QRegularExpression v4(QStringLiteral("^127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    return host.compare("localhost", Qt::CaseInsensitive) == 0 || host == "::1" ||
           v4.match(host).hasMatch();
}

bool CheckAttachment(const QString& adjunto, QString& ruta, QString& nombre) {
    const QString a = adjunto.trimmed();
    ruta.clear();
    nombre.clear();
    if (a.isEmpty())
        return false;
    const qsizetype corte = qMax(a.lastIndexOf('/'), a.lastIndexOf('\\'));
    if (corte >= 0) {
        ruta = a;
        nombre = a.mid(corte + 1);
    } else {
        ruta = CarpetaPrograma() + a;
        nombre = a;
    }
    return !nombre.isEmpty();
}

int Send(const QString& destinatarios, const QString& asunto, const QString& cuerpo,
         bool mostrarDialogo, QString& mensaje, const QString& adjuntos) {
    // 1. The sending window, painted before anything else.
    interaccion().ventanaEnvio(true);
    interaccion().procesaEventos();
    Resultado r;

    // 2. "Sign on": the SMTP settings, or the mail program.
    const bool smtp = EnviaPorSMTP(mostrarDialogo);
    ConfigSMTP config;
    QString programa, nombrePrograma;
    if (smtp) {
        LeeConfigSMTP(config, r);
    } else {
        programa = ProgramaCorreo(nombrePrograma);
        if (programa.isEmpty())
            r.falla(kFalla,
                    QString("No se encontró el programa de correo «%1». ").arg(nombrePrograma) +
                        ComoConfigurarCorreo());
    }

    // 3. The new message.
    Envio e;
    e.asunto = asunto;
    e.cuerpo = cuerpo;

    // 4. Recipients, each one resolved.
    QStringList argumentos;
    QList<MensajeMIME::Direccion> direcciones;
    for (const QString& d : Partes(destinatarios)) {
        if (smtp) {
            MensajeMIME::Direccion dir;
            if (MensajeMIME::LeeDireccion(d, dir))
                direcciones.append(dir);
            else
                r.falla(kDestinatarioDesconocido, NoResuelto(d));
        } else {
            QString arg;
            if (ArgumentoDestinatario(d, arg))
                argumentos << arg;
            else
                r.falla(kDestinatarioDesconocido, NoResuelto(d));
        }
    }
    if (smtp && direcciones.isEmpty())
        r.falla(kDestinatarioDesconocido, "El mensaje no tiene destinatarios.");

    // 5. Usable attachments.
    for (const QString& a : adjuntos.split(';')) {
        Envio::Archivo archivo;
        if (CheckAttachment(a, archivo.ruta, archivo.nombre))
            e.adjuntos.append(archivo);
    }

    // 6. Send, unless an earlier step left nothing that could be sent.
    if (r.ok()) {
        if (smtp) {
            MensajeMIME::Mensaje m;
            m.remitente = config.remitente;
            m.destinatarios = direcciones;
            m.asunto = asunto;
            m.cuerpo = cuerpo;
            if (LeeAdjuntos(e, m.adjuntos, r))
                EnviaPorSMTP(config, m, r);
        } else {
            EnviaPorPrograma(e, programa, nombrePrograma, argumentos, r);
        }
    }

    // 7. The result message.
    if (r.ok())
        mensaje = kExito;
    else
        mensaje = kFracaso + "\n\nError Nº: " + QString::number(r.numero) + "\n" + r.descripcion;

    // 8. Close the sending window.
    interaccion().ventanaEnvio(false);
    return r.numero;
}

} // namespace RutinasEmail
