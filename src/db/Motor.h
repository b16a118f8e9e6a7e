#pragma once
// What differs between the database engines the program speaks, in one place: one object per
// engine, chosen from the driver a connection actually uses. Everything else in the program
// asks the engine instead of comparing engine names.

#include "db/CatalogoBD.h"
#include "db/ErrorBD.h"
#include "db/PartesSQL.h"
#include "shell/Estado.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace RutinasBaseDatos {
class Motor {
public:
    virtual ~Motor() = default;

    // The engine of a Qt driver ("QPSQL", ...). ODBC, and Jet files (no driver here), reach
    // several engines: there the name the INI file gives ("BASE") tells which.
    static const Motor& De(const QString& driver, const QString& nombre);
    // The engine name when the INI file gives none.
    static QString NombrePorDefecto(const QString& proveedor, const QString& cadena);
    // The engine of the run: that of the open main connection, else the one the dialect names.
    static const Motor& EnUso();

    // "SQLITE", "POSTGRESQL", "MYSQL", "SQL SERVER", "ORACLE", "INTERBASE", "ACCESS", or
    // "ODBC" for another engine reached through ODBC.
    virtual QString nombre() const = 0;

    // SQL text.
    // A text literal: apostrophes doubled; every other character, backslash included, as it is
    // (sessions are set so that no engine reads escapes in literals).
    virtual QString literal(const QString& texto) const;
    virtual ReglasCitas citas() const { return {}; }
    // The dialect when the INI file sets none of its keys.
    virtual DialectoConexion dialecto() const;
    virtual QString deleteFrom() const { return QStringLiteral("DELETE FROM"); }
    virtual QString tipoTexto() const { return QStringLiteral("VARCHAR"); }
    virtual QString tipoReal() const { return QStringLiteral("DOUBLE PRECISION"); }
    // Both connections use server cursors whatever the INI file says.
    virtual bool soloCursorServidor() const { return false; }
    // Whether ORDER BY puts NULL after every value unless told NULLS FIRST.
    virtual bool nulosAlFinal() const { return false; }

    // The Jet string functions LEFT$, MID$ and RIGHT$, rewritten with these (no substring
    // function: left as written); Oracle drops " AS " before aliases; InterBase has no ROUND.
    virtual QString subcadena() const { return {}; }
    virtual QString longitud() const { return QStringLiteral("LENGTH("); }
    // LEFT( and RIGHT( of the engine's own take the place of LEFT$ and RIGHT$.
    virtual bool tieneIzquierdaYDerecha() const { return false; }
    // The function that gives the greater of two numbers, where a substring start below 1
    // counts from the end of the text (empty: it does not).
    virtual QString mayorDe() const { return {}; }
    virtual bool quitaAlias() const { return false; }
    virtual bool quitaRedondeo() const { return false; }

    // Transactions and locks.
    // A forced transaction runs here even when the INI file turns transactions off.
    virtual bool transaccionForzada() const { return false; }
    // The statement that begins a transaction; empty: the driver's own.
    virtual QString comienzo() const { return {}; }
    // Each statement inside a transaction runs under a savepoint, so that a failed one undoes
    // only itself (PostgreSQL would otherwise spoil the whole transaction).
    virtual bool puntoPorSentencia() const { return false; }
    // Another terminal holds the records: the statement is tried again.
    virtual bool esBloqueo(const ErrorBD& e) const;
    // Terminals wait for each other: the engine undid (or must undo) the whole transaction.
    virtual bool esInterbloqueo(const ErrorBD&) const { return false; }
    // The engine reports an SQLSTATE as its native error, never an error number.
    virtual bool nativoEsEstadoSQL() const { return false; }
    // The engine refused the user name or password.
    virtual bool esCredencial(const ErrorBD& e) const;

    // Connection set-up: driver options before opening, and the session settings after.
    virtual QString opciones() const { return {}; }
    virtual bool preparaSesion(QSqlDatabase& db, QSqlError& error) const;
    // A grid reads on a connection of its own (SQLite keeps every statement of one connection
    // on one snapshot while any of them is still being read).
    virtual bool grillaConConexionPropia() const { return false; }

    // Change history: the table HISTORIAL is filled by the database itself, in the transaction
    // of each change, so that no path (screens, imports, SQL typed in the console) escapes it.
    // The identity column of the table and the type of its date and time.
    virtual QString tipoIdentidad() const { return QStringLiteral("INTEGER NOT NULL PRIMARY KEY"); }
    virtual QString tipoFechaHora() const { return QStringLiteral("TIMESTAMP"); }
    // The engine records the changes (engines without it keep the table but no history).
    virtual bool registraHistorial() const { return false; }
    // On a connection just opened, where HISTORIAL exists: creates what records the changes
    // when it is missing and gives the connection the computer's user and name.
    virtual bool preparaHistorial(QSqlDatabase&, const QString& /*usuarioPC*/,
                                  const QString& /*equipo*/, QSqlError&) const {
        return true;
    }
    // Engines whose triggers belong to each connection (SQLite) create them here, after
    // preparaHistorial and outside any transaction; until then the connection refuses every
    // change to periods and students. Elsewhere nothing is left to do.
    virtual bool creaDisparadores(QSqlDatabase&, QSqlError&) const { return true; }
    // Names the operation and group of the changes that follow on the connection; empty texts
    // end it (the changes then count as "Otra", grouped by transaction).
    virtual bool poneOperacion(QSqlDatabase&, const QString& /*operacion*/,
                               const QString& /*grupo*/, QSqlError&) const {
        return true;
    }
    // Right after a transaction begins: the engine may gather the history of a bulk operation's
    // changes on the side, to write it at once before the commit (vuelcaHistorial).
    virtual void difiereHistorial(QSqlDatabase&) const {}
    // Right before the commit: writes the history gathered; false (the commit must not happen)
    // when it could not.
    virtual bool vuelcaHistorial(QSqlDatabase&, QSqlError&) const { return true; }

    // Catalog.
    // The declared column types of a table by column name in capitals, where the driver does
    // not report them itself (empty: the driver's are right).
    virtual QHash<QString, QString> tiposDeclarados(const QSqlDatabase&, const QString&) const {
        return {};
    }
    // What the database says about itself (the SQL console's lists), read the way the engine
    // keeps it; the common forms read what the driver reports. False with 'error' when the
    // catalog could not be read.
    virtual bool leeTablas(const QSqlDatabase& db, QStringList& tablas, ErrorBD& error) const;
    virtual bool leeColumnas(const QSqlDatabase& db, const QString& tabla,
                             QList<ColumnaCatalogo>& columnas, ErrorBD& error) const;
    virtual bool leeIndices(const QSqlDatabase& db, const QString& tabla,
                            QList<IndiceCatalogo>& indices, ErrorBD& error) const;
    // The query that gives the server's version (empty: none).
    virtual QString consultaVersion() const { return {}; }
    // The DBMS's name for a server that reports a version (origen: the driver's engine name).
    virtual QString nombreServidor(const QString&, const QString& origen) const { return origen; }
    // A column type this engine names its own way (MySQL's FLOAT is the four-byte one).
    virtual std::optional<ColumnaCatalogo> tipoPropio(const QString&) const { return {}; }
    // The type of a name none of the known types is, where the engine takes any name and
    // stores by its affinity (SQLite); TipoIndefinido elsewhere.
    virtual int tipoPorAfinidad(const QString&) const { return TipoIndefinido; }
    // The bytes one character can take in the sizes the driver gives of text columns.
    virtual int bytesPorCaracter(const QSqlDatabase&) const { return 1; }

protected:
    // Runs the statements in turn; false with the failure at the first that fails.
    static bool Ejecuta(QSqlDatabase& db, const QStringList& sentencias, QSqlError& error);
};

// The engine of a named connection (the run's engine when it is not open).
const Motor& MotorDe(const QString& conexion);
// The same, for a connection already at hand.
const Motor& MotorDe(const QSqlDatabase& db);
} // namespace RutinasBaseDatos
