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
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>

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

// A copy of the INI file without any password, for the error report: the database
// password must not leave the machine in a mail.
QString IniSinClaves() {
    QFile f(ArchivoIni());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A connection string of the user's own may carry a password too: that part goes.
    static const QRegularExpression enCadena(R"(;?[ \t]*\b(?:PWD|PASSWORD)[ \t]*=[^;\r]*)",
                                             QRegularExpression::CaseInsensitiveOption);
    QByteArray salida;
    for (const QByteArray& linea : f.readAll().split('\n')) {
        const qsizetype igual = linea.indexOf('=');
        if (igual >= 0 && linea.left(igual).trimmed().toUpper() == "PWD")
            continue;
        QString resto = QString::fromLatin1(linea.mid(igual + 1)); // bytes kept as they are
        if (igual >= 0)
            resto.remove(enCadena);
        salida += (igual >= 0 ? linea.left(igual + 1) + resto.toLatin1() : linea) + '\n';
    }
    if (salida.endsWith('\n'))
        salida.chop(1);
    const QString dir = QDir::tempPath() + "/tavrino-informe-" +
                        QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    QSaveFile copia(dir + "/" + Constantes::ArchivoIni);
    if (!copia.open(QIODevice::WriteOnly))
        return {};
    copia.write(salida);
    return copia.commit() ? copia.fileName() : QString();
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
    const QString ini = IniSinClaves();
    if (!ini.isEmpty())
        adjuntos += ";" + ini;
    interaccion().relojArena(true);
    QString resultado;
    RutinasEmail::Send(destino, asunto, cuerpo, false, resultado, adjuntos);
    interaccion().relojArena(false);
    Aviso(resultado, "Enviar mail", Icono::Informacion);
}
} // namespace RutinasBaseDatos
