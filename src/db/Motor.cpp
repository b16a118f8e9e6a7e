/*
 * Common behaviour every engine inherits unless it overrides it, plus the lookups that map a
 * connection to its engine: a closed connection passes an empty driver to Motor::De, so the
 * dialect's engine name decides.
 */
#include "db/Motor.h"

#include "db/Conexion.h"

#include <QSqlQuery>

namespace RutinasBaseDatos {
QString Motor::literal(const QString& texto) const {
    // Copies before replace, since texto is const; O'Brien becomes 'O''Brien'.
    return "'" + QString(texto).replace('\'', "''") + "'";
}

DialectoConexion Motor::dialecto() const {
    DialectoConexion d;
    d.fecha = "'";
    d.formatoFecha = "YYYY-MM-DD";
    d.concatenacion = "||";
    return d;
}

bool Motor::esBloqueo(const ErrorBD& e) const {
    // The record-locking codes of database files, whatever the engine behind them.
    static const QStringList codigos = {"3260", "3218", "3624", "3046", "3187"};
    // Tested against the SQLSTATE field, not the native code.
    return codigos.contains(e.estadoSQL);
}

bool Motor::esCredencial(const ErrorBD& e) const {
    return e.nativo.startsWith("28000"); // ODBC's invalid authorization
}

bool Motor::preparaSesion(QSqlDatabase&, QSqlError&) const {
    return true;
}

// Statements before a failing one stay executed.
bool Motor::Ejecuta(QSqlDatabase& db, const QStringList& sentencias, QSqlError& error) {
    for (const QString& s : sentencias) {
        QSqlQuery q(db);
        if (!q.exec(s)) {
            error = q.lastError();
            return false;
        }
    }
    return true;
}

const Motor& Motor::EnUso() {
    return MotorDe(ConexionPrincipal);
}

const Motor& MotorDe(const QString& conexion) {
    // Looks the connection up without opening it.
    return MotorDe(QSqlDatabase::database(conexion, false));
}

const Motor& MotorDe(const QSqlDatabase& db) {
    return Motor::De(db.isOpen() ? db.driverName() : QString(), estado().DialectoSQL.motor);
}
} // namespace RutinasBaseDatos
