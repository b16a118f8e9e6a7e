#include "db/RegistroErrores.h"

#include "db/Fallos.h"
#include "mail/RutinasEmail.h"
#include "shell/Constantes.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/RutinasGenerales.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace RutinasBaseDatos {
namespace {
// A number as the log prints it: a blank in front unless negative, and one after.
QString Impreso(long n) {
    return (n < 0 ? "" : " ") + QString::number(n) + " ";
}

// One record is a fixed number of lines: line ends inside a field become blanks.
QString EnUnaLinea(QString s) {
    s.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
    return s;
}

QString Desconocido(QString s) {
    s = s.trimmed().left(255);
    return s.isEmpty() ? QStringLiteral("Desconocido") : s;
}

const QString kPrefijoCopia = QStringLiteral("tavrino-informe-");

// A password given inside a connection string: "PWD=x", "Password = x", and the ODBC braced
// form "PWD={a;b}" whose value may hold semicolons ("}}" is a brace inside it; an unclosed
// brace runs to the end of the line).
const QRegularExpression& ClaveEnCadena() {
    static const QRegularExpression r(
        R"(;?[ \t]*\b(?:PWD|PASSWORD)[ \t]*=[ \t]*(?:\{(?:[^}\r]|\}\})*\}?|[^;\r]*))",
        QRegularExpression::CaseInsensitiveOption);
    return r;
}

bool EsClave(const QByteArray& nombre) {
    const QByteArray n = nombre.trimmed().toUpper();
    return n == "PWD" || n == "PASSWORD";
}

// The INI file's text without any password: the database password must not leave the machine
// in a mail. A commented-out line that holds a password goes whole.
QByteArray SinClaves(const QByteArray& ini) {
    QByteArray salida;
    for (const QByteArray& linea : ini.split('\n')) {
        const qsizetype igual = linea.indexOf('=');
        if (igual >= 0 && EsClave(linea.left(igual)))
            continue;
        // Bytes kept as they are: Latin-1 maps every byte to one character and back.
        const QString texto = QString::fromLatin1(linea);
        if (linea.trimmed().startsWith(';')) {
            const QString sinMarca = texto.trimmed().remove(QRegularExpression("^;+"));
            const qsizetype i = sinMarca.indexOf('=');
            if (texto.contains(ClaveEnCadena()) || (i >= 0 && EsClave(sinMarca.left(i).toLatin1())))
                continue;
            salida += linea + '\n';
            continue;
        }
        QString resto = texto.mid(igual + 1);
        if (igual >= 0)
            resto.remove(ClaveEnCadena());
        salida += (igual >= 0 ? linea.left(igual + 1) + resto.toLatin1() : linea) + '\n';
    }
    if (salida.endsWith('\n'))
        salida.chop(1);
    return salida;
}

// A copy of the INI file without passwords, in a folder of its own readable by this user only.
// Gives the folder in 'carpeta'.
QString IniSinClaves(QString& carpeta) {
    QFile f(ArchivoIni());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray texto = SinClaves(f.readAll());
    QTemporaryDir dir(QDir::tempPath() + "/" + kPrefijoCopia +
                      QString::number(QCoreApplication::applicationPid()) + "-XXXXXX");
    if (!dir.isValid())
        return {};
    QSaveFile copia(dir.path() + "/" + Constantes::ArchivoIni);
    if (!copia.open(QIODevice::WriteOnly))
        return {};
    copia.write(texto);
    if (!copia.commit())
        return {};
    dir.setAutoRemove(false);
    carpeta = dir.path();
    return copia.fileName();
}
} // namespace

QString ArchivoLog() {
    return CarpetaPrograma() + NombreEjecutable() + ".log";
}

QString NombrePC() {
    return Desconocido(QSysInfo::machineHostName());
}

QString UsuarioRed() {
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty())
        u = qEnvironmentVariable("USERNAME");
    // A session started without those variables (a service, cron, "env -i") is still someone's:
    // the password database knows whose.
    if (u.trimmed().isEmpty()) {
        passwd entrada{};
        passwd* encontrada = nullptr;
        std::vector<char> buffer(16384);
        if (getpwuid_r(geteuid(), &entrada, buffer.data(), buffer.size(), &encontrada) == 0 &&
            encontrada && encontrada->pw_name)
            u = QString::fromLocal8Bit(encontrada->pw_name);
    }
    return Desconocido(u);
}

void GrabaLog(QIODevice& log, long numero, const QString& descripcion, const QString& operacion,
              const QString& sql, const QString& origen, const QString& estadoSQL,
              const QString& nativo, long reintentos) {
    const QDateTime ahora = QDateTime::currentDateTime();
    QString r = Constantes::Version + " " + ahora.toString("dd/MM/yyyy") + " " +
                ahora.toString("HH:mm:ss") + " Usuario: " + estado().UsuarioActual.left(8) +
                " PC Name: " + NombrePC() + " Usuario de red: " + UsuarioRed() + "\r\n";
    r += "       Operacion: " + operacion + " Error Nro.:" + Impreso(numero) +
         " Descripcion: " + EnUnaLinea(descripcion) + "\r\n";
    r += "       Origen: " + origen + "  Estado de SQL: " + estadoSQL +
         "   Error nativo: " + nativo + "   Reintentos: " + Impreso(reintentos) + "\r\n";
    if (!sql.trimmed().isEmpty())
        r += "       SQL: " + EnUnaLinea(sql) + "\r\n";
    log.write(r.toUtf8());
}

QString InformaFallo(const ErrorBD& e, const QString& operacion, const QString& titulo,
                     const QString& sql, long reintentos) {
    QFile log(ArchivoLog());
    if (log.open(QIODevice::Append)) { // a log that cannot be written loses the record only
        GrabaLog(log, e.numero, e.descripcion, operacion, sql, e.origen, e.estadoSQL, e.nativo,
                 reintentos);
        log.close();
    }
    const QString m = e.mensaje();
    interaccion().relojArena(false);
    Aviso(m, titulo, Icono::Error);
    return m;
}

void EnviaError(const QString& operacion, const QString& mensaje) {
    const QString correo = RutinasGenerales::LeeIni("DATOS", "E-MAIL", ArchivoIni()).trimmed();
    if (correo.compare("NULL", Qt::CaseInsensitive) == 0)
        return;
    const QString asunto = "Error " + NombreEjecutable() + " " + operacion;
    const QString cuerpo = mensaje + "\r\nUsuario: " + estado().DatosGenerales.profesor.trimmed() +
                           "\r\nSistema: " + Constantes::TituloPrograma +
                           "\r\nVersion: " + Constantes::Version;
    const QString pregunta =
        correo.isEmpty()
            ? "Desea enviar el error por mail a " + Constantes::NombreFabricante() + "?"
            : QStringLiteral("Desea enviar el error por mail al asesor técnico?");
    const QString destino = correo.isEmpty() ? Constantes::CorreoSoporte() : correo;
    if (!Pregunta(pregunta, "Enviar el error por Mail"))
        return;
    QString adjuntos = ArchivoLog();
    QString carpetaCopia;
    const QString ini = IniSinClaves(carpetaCopia);
    if (!ini.isEmpty())
        adjuntos += ";" + ini;
    interaccion().relojArena(true);
    QString resultado;
    RutinasEmail::Send(destino, asunto, cuerpo, false, resultado, adjuntos);
    // SMTP has read the copy by now; a mail program may still need it, so that copy goes at
    // the next start.
    if (!carpetaCopia.isEmpty() && RutinasEmail::EnviaPorSMTP(false))
        QDir(carpetaCopia).removeRecursively();
    interaccion().relojArena(false);
    Aviso(resultado, "Enviar mail", Icono::Informacion);
}
QByteArray IniSinClaves(const QByteArray& ini) {
    return SinClaves(ini);
}

void BorraCopiasInforme() {
    const QString propia =
        kPrefijoCopia + QString::number(QCoreApplication::applicationPid()) + "-";
    const QDir temporal(QDir::tempPath());
    for (const QFileInfo& d :
         temporal.entryInfoList({kPrefijoCopia + "*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        // None of a program still running (another user's copies cannot be removed anyway).
        if (d.fileName().startsWith(propia))
            continue;
        const QString pid = d.fileName().mid(kPrefijoCopia.size()).section('-', 0, 0);
        if (QDir("/proc").exists() && QDir("/proc/" + pid).exists())
            continue;
        QDir(d.absoluteFilePath()).removeRecursively();
    }
}
} // namespace RutinasBaseDatos
