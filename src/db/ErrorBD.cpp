/*
 * Turns a Qt SQL error into the program's ErrorBD report and formats it for the user. Most of the
 * work is in De, which picks the description, source, native code and number from the QSqlError
 * and the driver that raised it. DeConexion falls back to a connection-not-open failure when the
 * driver gave no error. The lock, deadlock and credential checks ask the Motor chosen by the
 * stored driver and the configured engine.
 */
#include "db/ErrorBD.h"

#include "db/Motor.h"
#include "shell/Estado.h"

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
    // The engine's text is preferred; the driver's own text is used only when the engine gave
    // none.
    r.descripcion = e.databaseText().trimmed();
    if (r.descripcion.isEmpty())
        r.descripcion = e.driverText().trimmed();
    r.origen = Origen(driver);
    r.driver = driver;
    r.nativo = e.nativeErrorCode().trimmed();
    r.delProveedor = !r.nativo.isEmpty();
    bool numerico = false;
    const long n = r.nativo.toLong(&numerico);
    r.estadoSQL = r.nativo;
    // The driver alone says what its native codes are (an SQLSTATE, even when made of digits
    // only, is never an error number).
    if (RutinasBaseDatos::Motor::De(driver, {}).nativoEsEstadoSQL())
        numerico = false;
    // For example, native "5" on a driver whose codes are not SQLSTATEs gives numero 5. An empty
    // native code gives kFalloComando for a statement error, with delProveedor false.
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
    return RutinasBaseDatos::Motor::De(driver, estado().DialectoSQL.motor).esBloqueo(*this);
}

bool ErrorBD::esInterbloqueo() const {
    return RutinasBaseDatos::Motor::De(driver, estado().DialectoSQL.motor).esInterbloqueo(*this);
}

bool ErrorBD::esCredencial() const {
    return RutinasBaseDatos::Motor::De(driver, estado().DialectoSQL.motor).esCredencial(*this);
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
    // Any error the driver actually reported is used. Only a missing one becomes a not-open
    // failure.
    if (e.isValid() && e.type() != QSqlError::NoError)
        return De(e, db.driverName());
    // This is the same number as kFalloGeneral. The driver is set afterwards so that esBloqueo can
    // still find the right Motor.
    ErrorBD r =
        Propio(-2147467259, QString::fromUtf8("La conexión con la base de datos no está abierta."),
               Origen(db.driverName()));
    r.driver = db.driverName();
    return r;
}
