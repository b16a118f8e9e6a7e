#include "db/ErrorBD.h"

#include <QStringList>

namespace {
// Codes of the familiar provider errors, so reports read alike on every engine.
constexpr long kFalloGeneral = -2147467259; // unspecified failure
constexpr long kFalloComando = -2147217900; // the command could not run
} // namespace

QString ErrorBD::Origen(const QString& driver) {
    if (driver == "QSQLITE")
        return "SQLite";
    if (driver == "QPSQL")
        return "PostgreSQL";
    if (driver == "QMYSQL")
        return "MySQL";
    if (driver == "QODBC")
        return "ODBC";
    if (driver == "QIBASE")
        return "InterBase";
    return driver;
}

ErrorBD ErrorBD::De(const QSqlError& e, const QString& driver) {
    ErrorBD r;
    r.descripcion = e.databaseText().trimmed();
    if (r.descripcion.isEmpty())
        r.descripcion = e.driverText().trimmed();
    r.origen = Origen(driver);
    r.nativo = e.nativeErrorCode().trimmed();
    r.delProveedor = !r.nativo.isEmpty();
    bool numerico = false;
    const long n = r.nativo.toLong(&numerico);
    if (driver == "QPSQL") {
        r.estadoSQL = r.nativo; // PostgreSQL reports its SQLSTATE
        numerico = false;
    } else {
        r.estadoSQL = r.nativo;
    }
    if (numerico)
        r.numero = n;
    else
        r.numero = e.type() == QSqlError::ConnectionError ? kFalloGeneral : kFalloComando;
    return r;
}

ErrorBD ErrorBD::Propio(long numero, const QString& descripcion, const QString& origen) {
    ErrorBD r;
    r.numero = numero;
    r.descripcion = descripcion;
    r.origen = origen;
    return r;
}

bool ErrorBD::esBloqueo() const {
    static const QStringList otros = {"3260", "3218", "3624", "3046", "3187"};
    if (otros.contains(estadoSQL))
        return true;
    if (origen == "SQLite")
        return nativo == "5" || nativo == "6"; // busy, locked
    if (origen == "PostgreSQL")
        return nativo == "55P03" || nativo == "40P01" || nativo == "40001";
    if (origen == "MySQL")
        return nativo == "1205" || nativo == "1213";
    return false;
}

bool ErrorBD::anulaTransaccion() const {
    return origen == "MySQL" && nativo == "1213";
}

bool ErrorBD::esCredencial() const {
    // A refused login comes without SQLSTATE, only the server's text, which follows the
    // server's language: English, or Spanish on the installations this program serves.
    if (origen == "PostgreSQL")
        return nativo == "28P01" || nativo == "28000" ||
               descripcion.contains("password authentication failed") ||
               descripcion.contains(QString::fromUtf8("autentificación password falló")) ||
               descripcion.contains("no password supplied");
    if (origen == "MySQL")
        return nativo == "1045";
    if (origen == "ODBC")
        return nativo.startsWith("28000");
    return false;
}

QString ErrorBD::mensaje() const {
    QString m = "Error Nº: " + QString::number(numero) + "\r\n";
    m += "   " + descripcion + "\r\n";
    m += "   (Origen: " + origen + ")\r\n";
    if (delProveedor) {
        m += "   (Estado de SQL: " + estadoSQL + ")\r\n";
        m += "   (Error nativo: " + nativo + ")\r\n";
    }
    return m;
}

ErrorBD ErrorBD::DeConexion(const QSqlDatabase& db, const QSqlError& e) {
    if (e.isValid() && e.type() != QSqlError::NoError)
        return De(e, db.driverName());
    return Propio(-2147467259,
                  QString::fromUtf8("La conexión con la base de datos no está abierta."),
                  Origen(db.driverName()));
}
