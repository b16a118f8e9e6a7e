#pragma once
// The engines the program speaks, each saying only where it differs from the common SQL of
// Motor. Private to the data layer: everything else asks Motor.

#include "db/Motor.h"

#include <QSqlQuery>
#include <algorithm>

namespace RutinasBaseDatos::Motores {
class SQLite final : public Motor {
public:
    QString nombre() const override { return "SQLITE"; }
    QString comienzo() const override {
        // The write lock at once, so that a transaction never has to give way halfway through
        // to a writer of another terminal.
        return QStringLiteral("BEGIN IMMEDIATE");
    }
    bool esBloqueo(const ErrorBD& e) const override {
        return Motor::esBloqueo(e) || e.nativo == "5" || e.nativo == "6"; // busy, locked
    }
    QString opciones() const override { return "QSQLITE_BUSY_TIMEOUT=500"; }
    bool preparaSesion(QSqlDatabase& db, QSqlError& error) const override {
        // WAL, so that terminals can share the file; the count proves the file is a database.
        return Ejecuta(db,
                       {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                        "SELECT COUNT(*) FROM sqlite_master"},
                       error);
    }
    bool grillaConConexionPropia() const override { return true; }
    QString mayorDe() const override { return "MAX"; }
    QHash<QString, QString> tiposDeclarados(const QSqlDatabase& db,
                                            const QString& tabla) const override {
        // The driver reports every column by the value it holds; the table says what it is.
        QHash<QString, QString> tipos;
        QSqlQuery q(db);
        if (q.exec("PRAGMA table_info(\"" + QString(tabla).replace('"', "\"\"") + "\")"))
            while (q.next())
                tipos.insert(q.value(1).toString().toUpper(), q.value(2).toString());
        return tipos;
    }
    QString subcadena() const override { return "SUBSTR("; }

    // Change history.
    QString tipoIdentidad() const override;
    QString tipoFechaHora() const override;
    bool registraHistorial() const override { return true; }
    bool preparaHistorial(QSqlDatabase& db, const QString& usuarioPC, const QString& equipo,
                          QSqlError& error) const override;
    bool creaDisparadores(QSqlDatabase& db, QSqlError& error) const override;
    bool poneOperacion(QSqlDatabase& db, const QString& operacion, const QString& grupo,
                       QSqlError& error) const override;
    void difiereHistorial(QSqlDatabase& db) const override;
    bool vuelcaHistorial(QSqlDatabase& db, QSqlError& error) const override;

    // Catalog.
    bool leeTablas(const QSqlDatabase& db, QStringList& tablas, ErrorBD& error) const override;
    bool leeColumnas(const QSqlDatabase& db, const QString& tabla, QList<ColumnaCatalogo>& columnas,
                     ErrorBD& error) const override;
    bool leeIndices(const QSqlDatabase& db, const QString& tabla, QList<IndiceCatalogo>& indices,
                    ErrorBD& error) const override;
    QString consultaVersion() const override;
    int tipoPorAfinidad(const QString& nombre) const override;
};

class PostgreSQL final : public Motor {
public:
    bool nulosAlFinal() const override { return true; }
    QString nombre() const override { return "POSTGRESQL"; }
    ReglasCitas citas() const override { return {true}; }
    QString subcadena() const override { return "SUBSTR("; }
    bool puntoPorSentencia() const override { return true; }
    bool nativoEsEstadoSQL() const override { return true; }
    bool esBloqueo(const ErrorBD& e) const override {
        return Motor::esBloqueo(e) || e.nativo == "55P03" || esInterbloqueo(e);
    }
    bool esInterbloqueo(const ErrorBD& e) const override {
        // A deadlock, or a transaction that cannot be serialised: only undoing it helps.
        return e.nativo == "40P01" || e.nativo == "40001";
    }
    bool esCredencial(const ErrorBD& e) const override {
        // A refused login comes without SQLSTATE, only the server's text, which follows the
        // server's language: English, or Spanish on the installations this program serves.
        return e.nativo == "28P01" || e.nativo == "28000" ||
               e.descripcion.contains("password authentication failed") ||
               e.descripcion.contains(QString::fromUtf8("autentificación password falló")) ||
               e.descripcion.contains("no password supplied");
    }
    QString opciones() const override { return "connect_timeout=60"; }
    bool preparaSesion(QSqlDatabase& db, QSqlError& error) const override {
        // Literals are written with backslashes as they are: a server still set to read escapes
        // in them would change the text, or end a literal early.
        if (!Ejecuta(db, {"SET standard_conforming_strings = on"}, error))
            return false;
        // A blocked statement comes back after a short wait and is tried again; the wait is
        // longer than the server's deadlock check, so that a deadlock is found (and its
        // transaction undone) instead of both terminals timing out and trying again forever.
        QSqlQuery q(db);
        long espera = 1000;
        if (q.exec("SELECT EXTRACT(EPOCH FROM current_setting('deadlock_timeout')::interval) "
                   "* 1000") &&
            q.next())
            espera = static_cast<long>(q.value(0).toDouble());
        const long limite = std::max(2000L, 2 * espera + 500);
        return Ejecuta(db, {"SET lock_timeout = " + QString::number(limite)}, error);
    }

    // Change history.
    QString tipoIdentidad() const override;
    QString tipoFechaHora() const override;
    bool registraHistorial() const override { return true; }
    bool preparaHistorial(QSqlDatabase& db, const QString& usuarioPC, const QString& equipo,
                          QSqlError& error) const override;
    bool poneOperacion(QSqlDatabase& db, const QString& operacion, const QString& grupo,
                       QSqlError& error) const override;

    // Catalog.
    bool leeTablas(const QSqlDatabase& db, QStringList& tablas, ErrorBD& error) const override;
    bool leeColumnas(const QSqlDatabase& db, const QString& tabla, QList<ColumnaCatalogo>& columnas,
                     ErrorBD& error) const override;
    bool leeIndices(const QSqlDatabase& db, const QString& tabla, QList<IndiceCatalogo>& indices,
                    ErrorBD& error) const override;
    QString consultaVersion() const override;
};

class MySQL final : public Motor {
public:
    QString nombre() const override { return "MYSQL"; }
    DialectoConexion dialecto() const override {
        DialectoConexion d = Motor::dialecto();
        d.concatenacion = "+";
        return d;
    }
    QString subcadena() const override { return "SUBSTRING("; }
    QString longitud() const override { return "CHAR_LENGTH("; }
    // Its SUBSTRING gives nothing from a start of 0 and counts a negative one from the end,
    // which would cut short texts: its own LEFT and RIGHT instead.
    bool tieneIzquierdaYDerecha() const override { return true; }
    bool esBloqueo(const ErrorBD& e) const override {
        return Motor::esBloqueo(e) || e.nativo == "1205" || esInterbloqueo(e);
    }
    bool esInterbloqueo(const ErrorBD& e) const override { return e.nativo == "1213"; }
    bool esCredencial(const ErrorBD& e) const override { return e.nativo == "1045"; }
    // Rows found, not rows changed: an update storing the value a row already holds still finds
    // its row (FilasAfectadas).
    QString opciones() const override { return "MYSQL_OPT_CONNECT_TIMEOUT=60;CLIENT_FOUND_ROWS"; }
    int bytesPorCaracter(const QSqlDatabase& db) const override {
        // Sizes come in bytes of the connection's character set (four a character in utf8mb4).
        QSqlQuery q(db);
        if (q.exec("SELECT MAXLEN FROM information_schema.CHARACTER_SETS WHERE "
                   "CHARACTER_SET_NAME = @@character_set_results") &&
            q.next())
            return std::max(1, q.value(0).toInt());
        return 1;
    }
    bool preparaSesion(QSqlDatabase& db, QSqlError& error) const override {
        // A backslash is an ordinary character, as on every other engine: a value ending in one
        // can never close its quotes.
        return Ejecuta(db,
                       {"SET SESSION innodb_lock_wait_timeout = 1",
                        "SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), "
                        "'NO_BACKSLASH_ESCAPES')"},
                       error);
    }

    // Change history.
    QString tipoIdentidad() const override;
    QString tipoFechaHora() const override;
    bool registraHistorial() const override { return true; }
    bool preparaHistorial(QSqlDatabase& db, const QString& usuarioPC, const QString& equipo,
                          QSqlError& error) const override;
    bool poneOperacion(QSqlDatabase& db, const QString& operacion, const QString& grupo,
                       QSqlError& error) const override;

    // Catalog.
    bool leeTablas(const QSqlDatabase& db, QStringList& tablas, ErrorBD& error) const override;
    bool leeColumnas(const QSqlDatabase& db, const QString& tabla, QList<ColumnaCatalogo>& columnas,
                     ErrorBD& error) const override;
    bool leeIndices(const QSqlDatabase& db, const QString& tabla, QList<IndiceCatalogo>& indices,
                    ErrorBD& error) const override;
    QString consultaVersion() const override;
    std::optional<ColumnaCatalogo> tipoPropio(const QString& nombre) const override;
    QString nombreServidor(const QString& version, const QString& origen) const override;
};

class SQLServer final : public Motor {
public:
    QString nombre() const override { return "SQL SERVER"; }
    QString tipoIdentidad() const override { return "BIGINT IDENTITY(1,1) PRIMARY KEY"; }
    QString tipoFechaHora() const override { return "DATETIME2"; }
    DialectoConexion dialecto() const override {
        DialectoConexion d = Motor::dialecto();
        d.concatenacion = "+";
        return d;
    }
    QString tipoReal() const override { return "FLOAT"; }
    QString subcadena() const override { return "SUBSTRING("; }
    QString longitud() const override { return "LEN("; }
    bool transaccionForzada() const override { return true; }
};

class Oracle final : public Motor {
public:
    bool nulosAlFinal() const override { return true; }
    QString nombre() const override { return "ORACLE"; }
    QString tipoIdentidad() const override {
        return "NUMBER(19) GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    }
    DialectoConexion dialecto() const override {
        DialectoConexion d = Motor::dialecto();
        d.formatoFecha = "TO_DATE";
        return d;
    }
    QString tipoTexto() const override { return "VARCHAR2"; }
    QString tipoReal() const override { return "FLOAT"; }
    QString subcadena() const override { return "SUBSTR("; }
    bool quitaAlias() const override { return true; }
    bool transaccionForzada() const override { return true; }
};

class InterBase final : public Motor {
public:
    QString nombre() const override { return "INTERBASE"; }
    bool quitaRedondeo() const override { return true; }
};

class Access final : public Motor {
public:
    QString nombre() const override { return "ACCESS"; }
    DialectoConexion dialecto() const override { return {}; } // #, MM/DD/YYYY, +
    QString deleteFrom() const override { return "DELETE * FROM"; }
    bool transaccionForzada() const override { return true; }
    bool soloCursorServidor() const override { return true; }
};

// An engine reached through ODBC under a name the program does not know: common SQL.
class Generico final : public Motor {
public:
    QString nombre() const override { return "ODBC"; }
};

} // namespace RutinasBaseDatos::Motores
