/*
 * Reads the MariaDB test server from the environment and opens named connections to it. BaseMy
 * gives a test a database with a random name, created when it is built and dropped when it is
 * destroyed, and writes INI files that point the program at it. Administrative statements run on a
 * one-off connection that is removed before the call returns.
 */
#include "ServidorMariaDB.h"

#include "shell/Estado.h"
#include "shell/RutinasGenerales.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

std::optional<ServidorMy> ServidorMy::DelEntorno() {
    const QString host = qEnvironmentVariable("TVR_MY_HOST");
    if (host.isEmpty())
        return std::nullopt;
    ServidorMy s;
    s.host = host;
    // An unset or non-numeric TVR_MY_PORT reads as 0 and becomes 3306.
    s.puerto = qEnvironmentVariableIntValue("TVR_MY_PORT");
    if (s.puerto == 0)
        s.puerto = 3306;
    s.usuario = qEnvironmentVariable("TVR_MY_USER", "tavrino");
    s.clave = qEnvironmentVariable("TVR_MY_PASSWORD", "tavrino");
    s.base = qEnvironmentVariable("TVR_MY_DB", "tavrino");
    return s;
}

// Returns the handle whether or not it opened, after warning on failure, so callers must check
// isOpen.
QSqlDatabase ServidorMy::conecta(const QString& nombreConexion, const QString& baseDatos) const {
    QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", nombreConexion);
    db.setHostName(host);
    db.setPort(puerto);
    db.setUserName(usuario);
    db.setPassword(clave);
    db.setDatabaseName(baseDatos);
    if (!db.open())
        qWarning("%s", qPrintable(db.lastError().text()));
    return db;
}

namespace {
// Runs one administrative statement on the server's own database.
bool Administra(const ServidorMy& s, const QString& sql) {
    const QString nombre = "admin-" + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        // conecta already warned if the connection failed, so only query errors are reported
        // below.
        QSqlDatabase db = s.conecta(nombre, s.base);
        if (db.isOpen()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        }
        db.close();
    }
    // Runs after the scope has destroyed db, so Qt can drop the connection without warning that it
    // is in use.
    QSqlDatabase::removeDatabase(nombre);
    return ok;
}
} // namespace

BaseMy::BaseMy() {
    // With no server, host stays empty and both constructor and destructor skip the server.
    srv_ = ServidorMy::DelEntorno().value_or(ServidorMy{});
    nombre_ = "tvr_" + QUuid::createUuid().toString(QUuid::Id128).left(16);
    if (!srv_.host.isEmpty())
        Administra(srv_, "CREATE DATABASE " + nombre_ + " CHARACTER SET utf8mb4");
}

BaseMy::~BaseMy() {
    if (!srv_.host.isEmpty()) {
        // Every connection of the process is closed and removed first, so none still uses the
        // database when it is dropped.
        for (const QString& c : QSqlDatabase::connectionNames()) {
            QSqlDatabase::database(c, false).close();
            QSqlDatabase::removeDatabase(c);
        }
        Administra(srv_, "DROP DATABASE IF EXISTS " + nombre_);
    }
}

void BaseMy::escribeIni() const {
    escribeIni(ArchivoIni(), RutinasGenerales::CodificaPassword(srv_.clave, 1));
}

void BaseMy::escribeIni(const QString& archivoIni, const QString& clave) const {
    QFile f(archivoIni);
    if (!f.open(QIODevice::WriteOnly))
        return;
    // Same layout as the PostgreSQL file apart from the provider lines; the three-argument arg
    // fills %3 to %5 in one pass, so a "%" in a value is not substituted again.
    const QString ini = QString("[DATOS]\r\nPROVEEDOR=MySQL\r\nBASE=MYSQL\r\n"
                                "SERVER=%1:%2\r\nARCHIVO=%3\r\nUSUARIO=%4\r\nPWD=%5\r\n")
                            .arg(srv_.host)
                            .arg(srv_.puerto)
                            .arg(nombre_, srv_.usuario, clave);
    f.write(ini.toUtf8());
}
