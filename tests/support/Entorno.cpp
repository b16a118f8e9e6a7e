/*
 * Gives each test its own temporary folder, which SetUp names in TVR1_HOME and TVR1_REGISTRO
 * before it resets state and hooks and installs the scripted interaction and a keyring that holds
 * nothing. TearDown removes every Qt SQL connection, then resets the same pieces again. ServidorPG
 * reads the PostgreSQL test server from the environment. BasePG creates a database with a random
 * name there when it is built, drops it when it is destroyed, and writes INI files that point at
 * it. Administrative statements go through a one-off connection that is removed before the call
 * returns.
 */
#include "Entorno.h"

#include "shell/Estado.h"
#include "shell/Ganchos.h"
#include "shell/Llavero.h"
#include "shell/RutinasGenerales.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {
// Tests never reach the desktop's keyring: by default there is none, as in CI.
class SinLlavero final : public Llavero::Almacen {
public:
    // Reading always yields no value and saving always reports failure, so code under test behaves
    // as on a machine without a keyring.
    std::optional<QString> lee(const QString&) override { return std::nullopt; }
    bool guarda(const QString&, const QString&) override { return false; }
};
// A single static instance whose address is handed to Llavero::Instala, so it outlives every test.
SinLlavero sinLlavero;
} // namespace

void Entorno::SetUp() {
    ASSERT_TRUE(dir.isValid());
    // Both variables point inside the fresh temporary folder, so each test starts with an empty
    // program folder and registry file.
    qputenv("TVR1_HOME", dir.path().toUtf8());
    qputenv("TVR1_REGISTRO", (dir.path() + "/registro.ini").toUtf8());
    ReiniciaEstado();
    ReiniciaGanchos();
    InstalaInteraccion(&ui);
    Llavero::Instala(&sinLlavero);
}

void Entorno::TearDown() {
    // Every named connection is removed, so the next test opens its own from scratch instead of
    // reusing one bound to this test's folder.
    for (const QString& c : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(c);
    ReiniciaGanchos();
    // Puts the empty keyring back in case the test installed another store.
    Llavero::Instala(&sinLlavero);
    ReiniciaEstado();
}

QString Entorno::carpeta() const {
    return dir.path() + "/";
}

void Entorno::escribe(const QString& nombre, const QByteArray& bytes) const {
    QFile f(ruta(nombre));
    // ASSERT_TRUE inside a helper returns only from escribe, not from the test, so the calling
    // test keeps running after a failed open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Entorno::lee(const QString& nombre) const {
    QFile f(ruta(nombre));
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Only TVR_PG_HOST decides whether a server exists; an unset or non-numeric TVR_PG_PORT reads as 0
// and becomes 5432.
std::optional<ServidorPG> ServidorPG::DelEntorno() {
    const QString host = qEnvironmentVariable("TVR_PG_HOST");
    if (host.isEmpty())
        return std::nullopt;
    ServidorPG s;
    s.host = host;
    s.puerto = qEnvironmentVariableIntValue("TVR_PG_PORT");
    if (s.puerto == 0)
        s.puerto = 5432;
    s.usuario = qEnvironmentVariable("TVR_PG_USER", "tavrino");
    s.clave = qEnvironmentVariable("TVR_PG_PASSWORD", "tavrino");
    s.base = qEnvironmentVariable("TVR_PG_DB", "tavrino");
    return s;
}

namespace {
// Runs one administrative statement on the server's own database.
bool Administra(const ServidorPG& s, const QString& sql) {
    // A fresh UUID-based name keeps this connection apart from any the test already opened.
    const QString nombre = "admin-" + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        // The inner scope destroys this handle before removeDatabase, which Qt requires to drop a
        // connection without warning that it is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", nombre);
        db.setHostName(s.host);
        db.setPort(s.puerto);
        db.setUserName(s.usuario);
        db.setPassword(s.clave);
        db.setDatabaseName(s.base);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        } else {
            qWarning("%s", qPrintable(db.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return ok;
}
} // namespace

BasePG::BasePG() {
    // With no server, host stays empty and both constructor and destructor skip the server, though
    // a name is still generated.
    srv_ = ServidorPG::DelEntorno().value_or(ServidorPG{});
    // Id128 gives 32 hex digits without braces or dashes; the first 16 make a 20-character name,
    // usable unquoted in SQL.
    nombre_ = "tvr_" + QUuid::createUuid().toString(QUuid::Id128).left(16);
    if (!srv_.host.isEmpty())
        Administra(srv_, "CREATE DATABASE " + nombre_);
}

BasePG::~BasePG() {
    if (!srv_.host.isEmpty()) {
        // Every connection of the process is closed and removed before the drop, not only those to
        // this database.
        for (const QString& c : QSqlDatabase::connectionNames()) {
            QSqlDatabase::database(c, false).close();
            QSqlDatabase::removeDatabase(c);
        }
        // IF EXISTS lets the drop pass when creation failed, and FORCE makes PostgreSQL end any
        // session still attached.
        Administra(srv_, "DROP DATABASE IF EXISTS " + nombre_ + " WITH (FORCE)");
    }
}

void BasePG::escribeIni() const {
    // Writes ArchivoIni with the password passed through RutinasGenerales::CodificaPassword with 1
    // as its second argument.
    escribeIni(ArchivoIni(), RutinasGenerales::CodificaPassword(srv_.clave, 1));
}

void BasePG::escribeIni(const QString& archivoIni, const QString& clave) const {
    QFile f(archivoIni);
    if (!f.open(QIODevice::WriteOnly))
        return;
    // Lines end in CRLF; for example, host "db" and port 5432 give "SERVER=db:5432". The
    // three-argument arg fills %3 to %5 in one pass, so a "%" inside a name or password is not
    // substituted again.
    const QString ini = QString("[DATOS]\r\nPROVEEDOR=PostgreSQL\r\nBASE=POSTGRESQL\r\n"
                                "SERVER=%1:%2\r\nARCHIVO=%3\r\nUSUARIO=%4\r\nPWD=%5\r\n")
                            .arg(srv_.host)
                            .arg(srv_.puerto)
                            .arg(nombre_, srv_.usuario, clave);
    f.write(ini.toUtf8());
}
