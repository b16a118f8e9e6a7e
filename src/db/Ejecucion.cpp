#include "db/Ejecucion.h"

#include "db/ErrorBD.h"
#include "db/Fallos.h"
#include "db/RegistroErrores.h"
#include "db/TextoSQL.h"
#include "shell/Estado.h"
#include "shell/Ganchos.h"
#include "shell/Interaccion.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

namespace RutinasBaseDatos {
namespace {
constexpr int kPausaBloqueo = 2000;      // between retries of a locked statement
constexpr qint64 kAvisoBloqueo = 180000; // a notice after each three minutes of waiting

const QString kAvisoTresMinutos =
    "Pasaron 3 minutos y hay registros bloqueados por otra terminal, oprima Aceptar para "
    "volver a intentar la actualización.";

bool EnConsola() {
    return estado().MarcaConsulta == "ConsultaSQL";
}

// Connections with a transaction in progress (begun by Transaccion).
QHash<QString, bool>& Activas() {
    static QHash<QString, bool> a;
    return a;
}

// One statement without rows. Inside a PostgreSQL transaction a failed statement would spoil
// the whole transaction, so it runs under a savepoint and a failure undoes only itself, as on
// the other engines.
bool EjecutaUna(QSqlDatabase& db, const QString& sql, QSqlError& error) {
    const bool punto = db.driverName() == "QPSQL" && Activas().value(db.connectionName());
    QSqlQuery q(db);
    if (punto)
        q.exec("SAVEPOINT tvr_sentencia");
    if (q.exec(sql)) {
        if (punto)
            QSqlQuery(db).exec("RELEASE SAVEPOINT tvr_sentencia");
        return true;
    }
    error = q.lastError();
    if (punto)
        QSqlQuery(db).exec("ROLLBACK TO SAVEPOINT tvr_sentencia");
    return false;
}

bool AbreUna(QSqlDatabase& db, const QString& sql, Recordset& rs, QSqlError& error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const bool punto = db.driverName() == "QPSQL" && Activas().value(db.connectionName());
    if (punto)
        QSqlQuery(db).exec("SAVEPOINT tvr_sentencia");
    if (!q.exec(sql)) {
        error = q.lastError();
        if (punto)
            QSqlQuery(db).exec("ROLLBACK TO SAVEPOINT tvr_sentencia");
        return false;
    }
    const QSqlRecord campos = q.record();
    const int n = campos.count();
    QVector<QVector<QVariant>> filas;
    while (q.next()) {
        QVector<QVariant> f(n);
        for (int i = 0; i < n; ++i)
            f[i] = q.value(i);
        filas.append(std::move(f));
    }
    if (q.lastError().isValid()) { // the engine failed while the rows were being read
        error = q.lastError();
        if (punto)
            QSqlQuery(db).exec("ROLLBACK TO SAVEPOINT tvr_sentencia");
        return false;
    }
    if (punto)
        QSqlQuery(db).exec("RELEASE SAVEPOINT tvr_sentencia");
    rs.carga(campos, std::move(filas));
    return true;
}

// A lock is waited out and the statement tried again, unless the engine has undone the whole
// transaction over it: the statement alone would then run outside the transaction, and the
// work before it would be lost without a word. That is a failure for the caller to roll back.
bool EsperaBloqueo(const QSqlDatabase& db, const ErrorBD& e) {
    return e.esBloqueo() && !(e.anulaTransaccion() && Activas().value(db.connectionName()));
}

void TerminaPorFallo(const QString& operacion, const QString& mensaje) {
    EnviaError(operacion, mensaje);
    CierraConexiones();
    interaccion().terminaPrograma(1);
}
} // namespace

namespace {
RelojBloqueos RelojDelSistema() {
    static QElapsedTimer monotono;
    if (!monotono.isValid())
        monotono.start();
    return {[] { return monotono.elapsed(); },
            [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }};
}
} // namespace

RelojBloqueos& Reloj() {
    static RelojBloqueos r = RelojDelSistema();
    static const bool reinicio = (RegistraReinicio([] { r = RelojDelSistema(); }), true);
    (void)reinicio;
    return r;
}

void RelojPorDefecto() {
    Reloj() = RelojDelSistema();
}

int AbreRecordset(Recordset& rs, QString& sql, int tipoCursor, int ubicacion,
                  const QString& conexion) {
    Q_UNUSED(tipoCursor); // every result set is read whole: a static snapshot
    Q_UNUSED(ubicacion);
    CierraRecordset(rs);
    if (!EnConsola())
        sql = TraduceSQL(sql);
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    long reintentos = 0;
    for (;;) {
        QSqlError error;
        if (db.isOpen() && AbreUna(db, sql, rs, error))
            return rs.cantidad() > 0 ? 1 : 0;
        const ErrorBD e = ErrorBD::DeConexion(db, error);
        if (EsperaBloqueo(db, e)) {
            Reloj().espera(kPausaBloqueo);
            ++reintentos;
            continue;
        }
        const QString m = InformaFallo(e, "Armar Recordset", "Armar Recordset", sql, reintentos);
        if (EnConsola())
            return 0;
        TerminaPorFallo("Armar Recordset", m);
    }
}

int AbreRecordset(Recordset& rs, QString& sql) {
    return AbreRecordset(rs, sql, CursorEstatico, estado().DialectoSQL.principal.ubicacionCursor,
                         ConexionPrincipal);
}

bool EjecutaSQL(QString sql, int ubicacion, const QString& conexion, bool informa,
                const QString& titulo) {
    Q_UNUSED(ubicacion);
    if (!EnConsola())
        sql = TraduceSQL(sql);
    qint64 inicio = Reloj().ahoraMs();
    const QString t = titulo.isEmpty() ? QStringLiteral("Execute") : titulo;
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    long reintentos = 0;
    for (;;) {
        QSqlError error;
        if (db.isOpen() && EjecutaUna(db, sql, error))
            return true;
        const ErrorBD e = ErrorBD::DeConexion(db, error);
        if (EsperaBloqueo(db, e)) {
            Reloj().espera(kPausaBloqueo);
            ++reintentos;
            if (Reloj().ahoraMs() - inicio > kAvisoBloqueo) {
                Aviso(kAvisoTresMinutos, t, Icono::Informacion);
                inicio = Reloj().ahoraMs();
            }
            continue;
        }
        if (informa) {
            const QString m = InformaFallo(e, t, t, sql, reintentos);
            if (!EnConsola())
                EnviaError("Execute", m);
        }
        return false;
    }
}

bool EjecutaSQL(const QString& sql, const QString& titulo) {
    return EjecutaSQL(sql, estado().DialectoSQL.principal.ubicacionCursor, ConexionPrincipal, true,
                      titulo);
}

void Transaccion(const QString& conexion, const QString& codigo, bool forzar) {
    const QString c = codigo.trimmed().toUpper();
    const Dialecto& d = estado().DialectoSQL;
    const bool opera =
        d.transacciones ||
        (forzar && (d.motor == "SQL SERVER" || d.motor == "ACCESS" || d.motor == "ORACLE"));
    if (!opera || (c != "B" && c != "C" && c != "R"))
        return;
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    bool& activa = Activas()[conexion];
    if ((c != "B") != activa)
        return; // nothing to end, or one already in progress: transactions do not nest
    if (db.isOpen() && !db.driver()->hasFeature(QSqlDriver::Transactions)) {
        Aviso("Error Nº: 3251\r\nEl proveedor o la Base de Datos no admite o soporta "
              "Transacciones.\r\nSeleccione la Opción Configurar " +
                  QStringLiteral("TVR1Base.ini") + " y destilde la opción Transacciones.\r\n",
              "Transaccion", Icono::Informacion);
        estado().DialectoSQL.transacciones = false;
        return;
    }
    for (;;) {
        bool ok = false;
        QSqlError error;
        if (db.isOpen()) {
            if (db.driverName() == "QSQLITE") {
                // Take the write lock at once, so that a transaction never has to give way
                // halfway through to a writer of another terminal.
                QSqlQuery q(db);
                ok = q.exec(c == "B" ? "BEGIN IMMEDIATE" : c == "C" ? "COMMIT" : "ROLLBACK");
                error = q.lastError();
            } else {
                ok = c == "B" ? db.transaction() : c == "C" ? db.commit() : db.rollback();
                error = db.lastError();
            }
        }
        if (ok) {
            activa = c == "B";
            return;
        }
        const ErrorBD e = ErrorBD::DeConexion(db, error);
        if (e.esBloqueo()) {
            Reloj().espera(kPausaBloqueo);
            continue;
        }
        activa = false;
        // Its record and message carry the failure alone, without SQL state or native error.
        const QString m = InformaFallo(ErrorBD::Propio(e.numero, e.descripcion, e.origen),
                                       "Transaccion", "Transaccion", {}, 0);
        TerminaPorFallo("Transaccion", m);
    }
}

void OlvidaTransaccion(const QString& conexion) {
    Activas().remove(conexion);
}

bool CierraRecordset(Recordset& rs) {
    const bool abierto = rs.abierto();
    rs.cierra();
    return abierto;
}
} // namespace RutinasBaseDatos
