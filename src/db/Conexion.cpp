#include "db/Conexion.h"

#include "db/Ejecucion.h"
#include "db/ErrorBD.h"
#include "db/Esquema.h"
#include "db/Fallos.h"
#include "db/Historial.h"
#include "db/Motor.h"
#include "db/RegistroErrores.h"
#include "shell/ClaveSesion.h"
#include "shell/Constantes.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/Llavero.h"
#include "shell/RutinasGenerales.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace RutinasBaseDatos {
namespace {
using RutinasGenerales::LeeIni;

QString Lee(const char* clave) {
    return LeeIni("DATOS", clave, ArchivoIni()).trimmed();
}

// The stored password: the desktop keyring's for this INI file, else the file's scrambled one.
QString ClaveGuardada() {
    if (const auto enLlavero = Llavero::Actual().lee(Llavero::CuentaBaseDatos(ArchivoIni())))
        return *enLlavero;
    return RutinasGenerales::CodificaPassword(Lee("PWD"), 0);
}

// Keeps a new password: in the keyring when the desktop has one (the file's old one is then
// stale and goes), else scrambled in the file when the scrambling gives it back unchanged.
void GuardaClave(const QString& clave) {
    if (Llavero::Actual().guarda(Llavero::CuentaBaseDatos(ArchivoIni()), clave)) {
        if (!Lee("PWD").isEmpty())
            RutinasGenerales::GrabaIni("DATOS", "PWD", QString(), ArchivoIni());
        return;
    }
    if (RutinasGenerales::PasswordGuardable(clave)) {
        RutinasGenerales::GrabaIni("DATOS", "PWD", RutinasGenerales::CodificaPassword(clave, 1),
                                   ArchivoIni());
        return;
    }
    Aviso("La contraseña no puede guardarse en " + Constantes::ArchivoIni +
              " (tiene blancos al principio o al final, caracteres especiales o más de 63 "
              "caracteres): se usará hasta cerrar el programa.",
          "Contraseña de la Base de Datos", Icono::Informacion);
}

QString ODefecto(const QString& v, const QString& defecto) {
    return v.isEmpty() ? defecto : v;
}

// The numeric value of the text (its leading digits, "3 cliente" is 3), kept to 2 or 3.
int Cursor(const QString& v) {
    const QString t = v.trimmed();
    qsizetype i = 0;
    while (i < t.size() && t[i].isDigit())
        ++i;
    const int n = t.left(std::min<qsizetype>(i, 9)).toInt();
    return (n >= 2 && n <= 3) ? n : 2;
}

// Reads every key of the INI file into the dialect of the run.
// The engine's own dialect is the default of each key.
Dialecto LeeDialecto(const QString& nombre, const Motor& motor) {
    Dialecto dl;
    dl.motor = nombre;
    const DialectoConexion base = motor.dialecto();
    DialectoConexion& p = dl.principal;
    p.ubicacionCursor = Cursor(Lee("CURSOR"));
    p.comodin = ODefecto(Lee("WILDCAR"), base.comodin);
    p.fecha = ODefecto(Lee("FECHA"), base.fecha);
    p.concatenacion = ODefecto(Lee("CONCATENACION"), base.concatenacion);
    p.formatoFecha = ODefecto(Lee("FORMATOFECHA"), base.formatoFecha);
    dl.deleteFrom = ODefecto(Lee("DELETE_FROM"), motor.deleteFrom());
    const int cursorGrillas = Cursor(Lee("CURSORDATA"));
    dl.grillas = p;
    if (cursorGrillas != p.ubicacionCursor) {
        dl.grillas.comodin = ODefecto(Lee("WILDCARDATA"), p.comodin);
        dl.grillas.fecha = ODefecto(Lee("FECHADATA"), p.fecha);
        dl.grillas.concatenacion = ODefecto(Lee("CONCATENACIONDATA"), p.concatenacion);
        dl.grillas.formatoFecha = ODefecto(Lee("FORMATOFECHADATA"), p.formatoFecha);
    }
    dl.grillas.ubicacionCursor = cursorGrillas;
    const QString tr = Lee("TRANSACCIONES").toUpper();
    dl.transacciones = tr.isEmpty() || tr == "S";
    if (motor.soloCursorServidor()) {
        dl.principal.ubicacionCursor = 2;
        dl.grillas.ubicacionCursor = 2;
    }
    return dl;
}

// "host", "host:port" or "host,port".
void PoneServidor(QSqlDatabase& db, const QString& servidor) {
    const qsizetype sep = std::max(servidor.lastIndexOf(':'), servidor.lastIndexOf(','));
    bool ok = false;
    const int puerto = sep > 0 ? servidor.mid(sep + 1).toInt(&ok) : 0;
    if (ok && puerto > 0) {
        db.setHostName(servidor.left(sep).trimmed());
        db.setPort(puerto);
    } else {
        db.setHostName(servidor);
    }
}

// A new database gets the program's tables; one that has some of them is changed only when
// the user agrees.
bool CompletaEsquema(QSqlDatabase& db, QSqlError& error) {
    const QStringList faltan = TablasFaltantes(db);
    if (faltan.isEmpty())
        return true;
    if (faltan.size() < 3 && !Pregunta("A la base de datos le faltan las tablas " +
                                           faltan.join(", ") + ". ¿Desea crearlas?",
                                       Constantes::TituloProducto))
        return true;
    for (const QString& s : SentenciasEsquema(MotorDe(db.connectionName()))) {
        const QString tabla = s.section(' ', 2, 2);
        if (!faltan.contains(tabla))
            continue;
        QSqlQuery q(db);
        if (!q.exec(s)) {
            error = q.lastError();
            return false;
        }
    }
    return true;
}
} // namespace

QString CadenaODBC(const QString& cadena, const QString& servidor, const QString& base,
                   const QString& usuario, const QString& clave) {
    // Without a string of the user's own, the server names the data source (or is itself a
    // complete ODBC string), as the "Data Source" of the provider did.
    QString c = cadena;
    QString srv = servidor.trimmed();
    if (c.isEmpty()) {
        c = srv.isEmpty() || srv.contains('=') ? srv : "DSN=" + srv;
        srv.clear();
    }
    // A driver named in the string is ODBC form too: every string here goes to an ODBC driver.
    const QString may = c.toUpper();
    const bool odbc = may.contains("DSN=") || may.contains("DSN =") || may.contains("DRIVER=") ||
                      may.contains("DRIVER =");
    const auto agrega = [&](const QString& v, const char* enOdbc, const char* otra) {
        if (!v.trimmed().isEmpty())
            c += QString::fromLatin1(odbc ? enOdbc : otra) + v.trimmed();
    };
    agrega(usuario, ";UID=", ";User ID=");
    agrega(clave, ";PWD=", ";Password=");
    agrega(srv, ";SERVER=", ";SERVER=");
    agrega(base, ";DATABASE=", ";DATABASE=");
    return c;
}

int AbreConexion(const QString& conexion, QString proveedor, QString servidor, QString base,
                 QString usuario, QString clave, QString cadena, const QString& descripcion,
                 const QString& sistema) {
    Q_UNUSED(sistema); // the Jet workgroup file has no meaning on these engines
    interaccion().relojArena(true);
    const QString titulo = descripcion.isEmpty()
                               ? QStringLiteral("Error en la Apertura de la Base de Datos")
                               : "Error en la Apertura de la Base de Datos de " + descripcion;
    const QString driver = DriverDe(proveedor, estado().DialectoSQL.motor, cadena);
    const Motor& motor = Motor::De(driver, estado().DialectoSQL.motor);
    // A MySQL server on this very computer is reached locally, with no user or password.
    if (proveedor.trimmed().toUpper() == "MYSQLPROV" && cadena.isEmpty() &&
        servidor.trimmed().compare(NombrePC(), Qt::CaseInsensitive) == 0) {
        servidor.clear();
        clave.clear();
        usuario.clear();
    }
    auto falla = [&](const ErrorBD& e) {
        const QString m = InformaFallo(e, "Abrir Base de Datos", titulo, {}, 0);
        EnviaError("Abrir base de datos", m);
        return 1;
    };
    if (driver.isEmpty() || !QSqlDatabase::isDriverAvailable(driver)) {
        const QString motivo =
            driver.isEmpty()
                ? "El motor de base de datos indicado en " + Constantes::ArchivoIni + " (" +
                      ODefecto(proveedor, estado().DialectoSQL.motor) +
                      ") no está disponible en esta plataforma. Indique en PROVEEDOR y BASE "
                      "un motor SQLite, PostgreSQL, MySQL, InterBase u ODBC."
                : "No está instalado el controlador " + driver + " de Qt.";
        interaccion().relojArena(false);
        return falla(ErrorBD::Propio(-2147467259, motivo, ODefecto(proveedor, driver)));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, conexion);
        if (driver == "QODBC") {
            db.setDatabaseName(CadenaODBC(cadena, servidor, base, usuario, clave));
        } else if (driver == "QSQLITE") {
            // A Windows path keeps its folders: "C:\Datos\TVR1.db" must not become a new file
            // of that name in the current folder.
            db.setDatabaseName(QString(servidor.isEmpty() ? base : servidor).replace('\\', '/'));
        } else {
            PoneServidor(db, servidor);
            db.setDatabaseName(base);
            db.setUserName(usuario);
            db.setPassword(clave);
        }
        db.setConnectOptions(motor.opciones());
        QSqlError error;
        bool ok = db.open();
        if (!ok)
            error = db.lastError();
        else if (!motor.preparaSesion(db, error) || !CompletaEsquema(db, error) ||
                 !PreparaHistorial(db, error))
            ok = false;
        interaccion().relojArena(false);
        if (ok) {
            OlvidaTransaccion(conexion); // a new connection has none in progress
            return 0;
        }
        db.close();
        const ErrorBD e = ErrorBD::De(error, driver);
        if (e.esCredencial()) {
            // Refused credentials are recorded; the caller asks for the password.
            QFile log(ArchivoLog());
            if (log.open(QIODevice::Append))
                GrabaLog(log, e.numero, e.descripcion, "Abrir Base de Datos", {}, e.origen,
                         e.estadoSQL, e.nativo, 0);
            return 2;
        }
        return falla(e);
    }
}

void CierraConexion(const QString& conexion) {
    OlvidaTransaccion(conexion);
    if (!QSqlDatabase::contains(conexion))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(conexion, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(conexion);
}

void CierraConexiones() {
    CierraConexion(ConexionPrincipal);
    CierraConexion(ConexionGrillas);
}

void Desconecta() {
    CierraConexiones();
}

void AbreBaseDatos(const std::function<void()>& alConectar) {
    for (;;) {
        QString archivo = Lee("ARCHIVO");
        const QString cadena = Lee("CONEXION");
        QString servidor = Lee("SERVER");
        const QString proveedor = Lee("PROVEEDOR");
        QString motor = Lee("BASE").toUpper();
        if (motor.isEmpty())
            motor = Motor::NombrePorDefecto(proveedor, cadena);
        const QString driver = DriverDe(proveedor, motor, cadena);
        const bool embebida = driver == "QSQLITE";
        // The embedded file has no password: the keyring is not woken for it.
        const QString clave = embebida        ? QString()
                              : ClaveSesion() ? *ClaveSesion()
                                              : ClaveGuardada();
        if (archivo.isEmpty() && cadena.isEmpty())
            archivo = embebida ? "TVR1.db" : "TVR1.MDB";
        if (!archivo.isEmpty() && !archivo.contains('\\') && !archivo.contains('/') &&
            servidor.isEmpty())
            archivo = CarpetaPrograma() + archivo;
        const QString usuario = ODefecto(Lee("USUARIO"), embebida ? QString() : "Admin");
        estado().DialectoSQL = LeeDialecto(motor, Motor::De(driver, motor));
        if (servidor.isEmpty() && !archivo.isEmpty()) {
            servidor = archivo; // a database file is the data source itself
            archivo.clear();
        }
        const QString sistema = Lee("SYSTEMMDW");
        const int r = AbreConexion(ConexionPrincipal, proveedor, servidor, archivo, usuario, clave,
                                   cadena, "Datos", sistema);
        if (r == 1) {
            CierraConexiones();
            interaccion().terminaPrograma(1);
        }
        if (r == 2) {
            const std::optional<QString> nueva = interaccion().pideContrasena("Datos");
            if (!nueva) {
                CierraConexiones();
                interaccion().terminaPrograma(1);
            }
            // The typed password opens the database for the rest of the run, wherever it could
            // be kept (or not): a correct password is never asked for again.
            ClaveSesion() = *nueva;
            GuardaClave(*nueva);
            CierraConexion(ConexionPrincipal);
            continue;
        }
        AbreConexion(ConexionGrillas, proveedor, servidor, archivo, usuario, clave, cadena, "Datos",
                     sistema);
        if (alConectar)
            alConectar();
        return;
    }
}
} // namespace RutinasBaseDatos
