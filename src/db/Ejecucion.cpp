#include "db/Ejecucion.h"

#include "db/ErrorBD.h"
#include "db/Fallos.h"
#include "db/Historial.h"
#include "db/Motor.h"
#include "db/RegistroErrores.h"
#include "db/TextoSQL.h"
#include "shell/Estado.h"
#include "shell/Ganchos.h"
#include "shell/Interaccion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>
#include <algorithm>
#include <sqlite3.h>
#include <unordered_map>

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

// What is kept of each connection's transactions: whether one is in progress (begun by
// Transaccion) and, on engines that begin them with a statement of their own, the three
// statements compiled once (a column of marks runs one transaction per cell).
struct EstadoTransaccion {
    bool activa = false;
    std::unique_ptr<QSqlQuery> sentencias[3]; // indexed by CodigoTransaccion
    QSqlError error; // filled by a failed begin or end (kept: a QSqlError allocates when made)
};

// An error as a new QSqlError is, put into one made earlier without allocating anew.
void Limpia(QSqlError& error) {
    static const QSqlError vacio;
    error = vacio;
}

std::unordered_map<QString, EstadoTransaccion>& Estados() {
    static std::unordered_map<QString, EstadoTransaccion> e;
    return e;
}

bool Activa(const QString& conexion) {
    const auto it = Estados().find(conexion);
    return it != Estados().end() && it->second.activa;
}

int& UltimasFilas() {
    static int filas = -1;
    return filas;
}

// Runs a statement once: true with the rows it changed (-1: the engine cannot tell), false
// with the engine's failure.
using Corrida = std::function<bool(int& filas, QSqlError& error)>;

// One statement without rows. Inside a PostgreSQL transaction a failed statement would spoil the
// whole transaction, so it runs under a savepoint and a failure undoes only itself, as on the
// other engines.
bool EjecutaUna(QSqlDatabase& db, const Motor& motor, const Corrida& corre, QSqlError& error) {
    const bool punto = motor.puntoPorSentencia() && Activa(db.connectionName());
    if (punto)
        QSqlQuery(db).exec("SAVEPOINT tvr_sentencia");
    UltimasFilas() = -1;
    int filas = -1;
    if (corre(filas, error)) {
        UltimasFilas() = filas;
        if (punto)
            QSqlQuery(db).exec("RELEASE SAVEPOINT tvr_sentencia");
        return true;
    }
    if (punto)
        QSqlQuery(db).exec("ROLLBACK TO SAVEPOINT tvr_sentencia");
    return false;
}

bool AbreUna(QSqlDatabase& db, const Motor& motor, const QString& sql, Recordset& rs,
             QSqlError& error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const bool punto = motor.puntoPorSentencia() && Activa(db.connectionName());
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

// The same value to bind: same type, nullness and contents.
bool MismoValor(const QVariant& a, const QVariant& b) {
    if (a.metaType() != b.metaType())
        return false;
    if (a.typeId() == QMetaType::QString) {
        // A null text, held either way, is bound as NULL; an empty one as ''.
        const QString& x = *static_cast<const QString*>(a.constData());
        const QString& y = *static_cast<const QString*>(b.constData());
        return x.isNull() == y.isNull() && x == y;
    }
    return a.isNull() == b.isNull() && a == b;
}

// The SQLite statement the driver compiled for a query; null on other engines.
sqlite3_stmt* SentenciaSQLite(const QSqlQuery& q) {
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(h.constData());
}

// Whether SQLite can be handed the value as the driver would hand it: NULL, a text, a whole
// number or a double. Other types go through the driver.
bool ValorSimple(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return v.isNull();
    }
}

// Binds one value; a text is handed over in UTF-8 kept in 'texto', which SQLite reads in place
// (no copy of its own) until the parameter is bound anew.
int LigaSQLite(sqlite3_stmt* s, int i, const QVariant& v, QByteArray& texto) {
    if (v.typeId() == QMetaType::QString) {
        const QString& t = *static_cast<const QString*>(v.constData());
        if (t.isNull()) // a null text, held either way
            return sqlite3_bind_null(s, i);
        QByteArray u = t.toUtf8();
        // An empty text is bound as one: a null pointer would bind NULL.
        const int r =
            sqlite3_bind_text(s, i, u.isEmpty() ? "" : u.constData(), int(u.size()), SQLITE_STATIC);
        texto = std::move(u); // the same bytes, now kept until the next binding
        return r;
    }
    if (v.isNull())
        return sqlite3_bind_null(s, i);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(s, i, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(s, i, v.toDouble());
    default:
        return sqlite3_bind_int64(s, i, v.toLongLong());
    }
}

enum class CorridaSQLite { Hecha, Fallida, NoCorrio };

// A run of a statement compiled on SQLite, handed to SQLite directly: the values bound as the
// driver binds them, only those that changed since the last run. NoCorrio, with the statement
// left ready for the driver, when it could not be handed over (not SQLite, a value of another
// type). A failed run is told as the driver tells it, without running it again: SQLite may
// have undone the whole transaction (a full disk, an I/O error, a trigger's ROLLBACK), and a
// second run would store the command on its own, outside it.
CorridaSQLite CorreEnSQLite(QSqlQuery& q, const QVariantList& valores, Ligados& ligados, int& filas,
                            QSqlError& error) {
    sqlite3_stmt* s = SentenciaSQLite(q);
    if (!s || sqlite3_bind_parameter_count(s) != valores.size() ||
        !std::all_of(valores.begin(), valores.end(), ValorSimple))
        return CorridaSQLite::NoCorrio;
    const bool todos = ligados.valores.size() != valores.size();
    if (ligados.textos.size() != valores.size())
        ligados.textos.resize(valores.size());
    for (qsizetype i = 0; i < valores.size(); ++i)
        if ((todos || !MismoValor(ligados.valores[i], valores[i])) &&
            LigaSQLite(s, int(i) + 1, valores[i], ligados.textos[i]) != SQLITE_OK) {
            ligados.valores.clear();
            return CorridaSQLite::NoCorrio;
        }
    ligados.valores = valores;
    sqlite3* base = sqlite3_db_handle(s);
    const int r = sqlite3_step(s);
    if (r == SQLITE_DONE || r == SQLITE_ROW) {
        sqlite3_reset(s);
        filas = sqlite3_changes(base);
        return CorridaSQLite::Hecha;
    }
    // The driver's words: its text, SQLite's message, and the code the driver reports (a
    // plain SQLITE_ERROR is made specific by the reset).
    const int codigo = r == SQLITE_ERROR ? sqlite3_reset(s) : r;
    error = QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                      QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(base))),
                      QSqlError::ConnectionError, QString::number(codigo));
    sqlite3_reset(s);
    ligados.valores.clear();
    return CorridaSQLite::Fallida;
}

// A run of a compiled statement with its values: handed to SQLite directly when it can be,
// otherwise through the driver with every value bound again (those the driver holds may be
// older than the statement's own).
bool CorreCompilada(QSqlQuery& q, const QVariantList& valores, Ligados& ligados, int& filas,
                    QSqlError& error) {
    switch (CorreEnSQLite(q, valores, ligados, filas, error)) {
    case CorridaSQLite::Hecha:
        return true;
    case CorridaSQLite::Fallida:
        return false;
    case CorridaSQLite::NoCorrio:
        break;
    }
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.bindValue(int(i), valores[i]);
    ligados.valores = valores;
    if (q.exec()) {
        filas = q.numRowsAffected();
        return true;
    }
    ligados.valores.clear();
    error = q.lastError();
    return false;
}

// Whether SQLite has undone the connection's transaction by itself (see CorreEnSQLite): there
// is nothing left to roll back.
bool DeshechaPorSQLite(const QSqlQuery& q) {
    sqlite3_stmt* s = SentenciaSQLite(q);
    return s && sqlite3_get_autocommit(sqlite3_db_handle(s));
}
// Begins, commits or rolls back on the connection.
bool Termina(QSqlDatabase& db, const Motor& motor, CodigoTransaccion codigo, QSqlError& error,
             EstadoTransaccion& estado) {
    if (!db.isOpen())
        return false;
    // The history a bulk operation gathered goes in before its commit, or the commit does not.
    if (codigo == CodigoTransaccion::Confirma && !motor.vuelcaHistorial(db, error))
        return false;
    if (motor.comienzo().isEmpty()) {
        const bool ok = codigo == CodigoTransaccion::Comienza   ? db.transaction()
                        : codigo == CodigoTransaccion::Confirma ? db.commit()
                                                                : db.rollback();
        error = db.lastError();
        return ok;
    }
    // The driver does not know of a transaction begun by a statement of our own.
    const QString texto = codigo == CodigoTransaccion::Comienza   ? motor.comienzo()
                          : codigo == CodigoTransaccion::Confirma ? QStringLiteral("COMMIT")
                                                                  : QStringLiteral("ROLLBACK");
    // Compiled once; again when the connection was opened anew under the same name.
    auto& q = estado.sentencias[int(codigo)];
    if (!q || q->driver() != db.driver()) {
        q = std::make_unique<QSqlQuery>(db);
        if (!q->prepare(texto)) {
            error = q->lastError();
            q.reset();
            return false;
        }
    }
    if (codigo == CodigoTransaccion::Anula && DeshechaPorSQLite(*q))
        return true;
    int filas = 0;
    Ligados ligados;
    return CorreCompilada(*q, {}, ligados, filas, error);
}

// A lock is waited out and the statement tried again. Terminals that wait for each other
// (a deadlock) are not a wait: inside a transaction the whole transaction is undone at once,
// so that the other terminal goes on, and the failure is reported for the caller to give up;
// retrying the statement alone would keep the locks taken before it, or run it outside the
// transaction the engine has already undone.
bool EsperaBloqueo(QSqlDatabase& db, const Motor& motor, const ErrorBD& e) {
    if (Activa(db.connectionName()) && motor.esInterbloqueo(e)) {
        QSqlError ignorado;
        EstadoTransaccion& estado = Estados()[db.connectionName()];
        Termina(db, motor, CodigoTransaccion::Anula, ignorado, estado);
        estado.activa = false;
        return false;
    }
    return motor.esBloqueo(e);
}

void TerminaPorFallo(const QString& operacion, const QString& mensaje) {
    EnviaError(operacion, mensaje);
    CierraConexiones();
    interaccion().terminaPrograma(1);
}

// A command run until it is done or fails: locks are waited out, a failure is reported with the
// statement that 'texto' gives.
bool EjecutaConEspera(QSqlDatabase& db, const Motor& motor, bool informa, const QString& titulo,
                      const Corrida& corre, const std::function<QString()>& texto,
                      QSqlError& error) {
    AseguraHistorial(); // no change goes unrecorded
    qint64 inicio = Reloj().ahoraMs();
    const QString t = titulo.isEmpty() ? QStringLiteral("Execute") : titulo;
    long reintentos = 0;
    for (;;) {
        Limpia(error);
        if (db.isOpen() && EjecutaUna(db, motor, corre, error))
            return true;
        const ErrorBD e = ErrorBD::DeConexion(db, error);
        if (EsperaBloqueo(db, motor, e)) {
            Reloj().espera(kPausaBloqueo);
            ++reintentos;
            if (Reloj().ahoraMs() - inicio > kAvisoBloqueo) {
                Aviso(kAvisoTresMinutos, t, Icono::Informacion);
                inicio = Reloj().ahoraMs();
            }
            continue;
        }
        if (informa) {
            const QString m = InformaFallo(e, t, t, texto(), reintentos);
            if (!EnConsola())
                EnviaError("Execute", m);
        }
        return false;
    }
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

namespace {
// Opens the result set, waiting out locks: 1 with rows, 0 empty, -1 failed (nothing shown).
int AbreEsperando(Recordset& rs, const QString& sql, const QString& conexion, ErrorBD& fallo,
                  long& reintentos) {
    AseguraHistorial(); // a statement with rows may change some too
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    const Motor& motor = MotorDe(conexion);
    reintentos = 0;
    for (;;) {
        QSqlError error;
        if (db.isOpen() && AbreUna(db, motor, sql, rs, error))
            return rs.cantidad() > 0 ? 1 : 0;
        fallo = ErrorBD::DeConexion(db, error);
        if (!EsperaBloqueo(db, motor, fallo))
            return -1;
        Reloj().espera(kPausaBloqueo);
        ++reintentos;
    }
}
} // namespace

int AbreRecordsetUsuario(Recordset& rs, QString& sql) {
    CierraRecordset(rs);
    sql = TraduceSQL(sql, MotorDe(ConexionPrincipal));
    ErrorBD e;
    long reintentos = 0;
    const int r = AbreEsperando(rs, sql, ConexionPrincipal, e, reintentos);
    if (r < 0) {
        QFile log(ArchivoLog());
        if (log.open(QIODevice::Append))
            GrabaLog(log, e.numero, e.descripcion, "Armar Recordset", sql, e.origen, e.estadoSQL,
                     e.nativo, reintentos);
    }
    return r;
}

int AbreRecordset(Recordset& rs, QString& sql, int tipoCursor, int ubicacion,
                  const QString& conexion) {
    Q_UNUSED(tipoCursor); // every result set is read whole: a static snapshot
    Q_UNUSED(ubicacion);
    CierraRecordset(rs);
    if (!EnConsola())
        sql = TraduceSQL(sql, MotorDe(conexion));
    ErrorBD e;
    long reintentos = 0;
    const int r = AbreEsperando(rs, sql, conexion, e, reintentos);
    if (r >= 0)
        return r;
    const QString m = InformaFallo(e, "Armar Recordset", "Armar Recordset", sql, reintentos);
    if (!EnConsola())
        TerminaPorFallo("Armar Recordset", m);
    return 0;
}

int AbreRecordset(Recordset& rs, QString& sql) {
    return AbreRecordset(rs, sql, CursorEstatico, estado().DialectoSQL.principal.ubicacionCursor,
                         ConexionPrincipal);
}

bool EjecutaSQL(QString sql, int ubicacion, const QString& conexion, bool informa,
                const QString& titulo) {
    Q_UNUSED(ubicacion);
    const Motor& motor = MotorDe(conexion);
    if (!EnConsola())
        sql = TraduceSQL(sql, motor);
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    QSqlError error;
    return EjecutaConEspera(
        db, motor, informa, titulo,
        [&](int& filas, QSqlError& error) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                error = q.lastError();
                return false;
            }
            filas = q.numRowsAffected();
            return true;
        },
        [&] { return sql; }, error);
}

SentenciaRepetida::SentenciaRepetida(QString sql, QString titulo, const QString& conexion)
    : sql_(std::move(sql)), titulo_(std::move(titulo)), conexion_(conexion),
      db_(QSqlDatabase::database(conexion, false)), motor_(&MotorDe(conexion)) {
    if (!EnConsola())
        sql_ = TraduceSQL(sql_, *motor_);
}

SentenciaRepetida::~SentenciaRepetida() = default;

bool SentenciaRepetida::ejecuta(const QVariantList& valores,
                                const std::function<QString()>& texto) {
    // A connection closed meanwhile (reopened under the same name): compiled again on the new one.
    if (!db_.isOpen()) {
        db_ = QSqlDatabase::database(conexion_, false);
        motor_ = &MotorDe(conexion_);
        consulta_.reset();
    }
    return EjecutaConEspera(
        db_, *motor_, true, titulo_,
        [&](int& filas, QSqlError& error) {
            // Compiled on its first run, and again after a run that could not compile it.
            if (!consulta_ || !preparada_) {
                consulta_ = std::make_unique<QSqlQuery>(db_);
                preparada_ = consulta_->prepare(sql_);
                ligados_.valores.clear();
                if (!preparada_) {
                    error = consulta_->lastError();
                    return false;
                }
            }
            return CorreCompilada(*consulta_, valores, ligados_, filas, error);
        },
        [&] { return EnConsola() ? texto() : TraduceSQL(texto(), *motor_); }, error_);
}

bool EjecutaSQL(const QString& sql, const QString& titulo) {
    return EjecutaSQL(sql, estado().DialectoSQL.principal.ubicacionCursor, ConexionPrincipal, true,
                      titulo);
}

int FilasAfectadas() {
    return UltimasFilas();
}

void Transaccion(const QString& conexion, const QString& codigo, bool forzar) {
    // The letters the transaction codes are written with; another code does nothing.
    const QString c = codigo.trimmed().toUpper();
    if (c == "B")
        Transaccion(conexion, CodigoTransaccion::Comienza, forzar);
    else if (c == "C")
        Transaccion(conexion, CodigoTransaccion::Confirma, forzar);
    else if (c == "R")
        Transaccion(conexion, CodigoTransaccion::Anula, forzar);
}

void Transaccion(const QString& conexion, CodigoTransaccion codigo, bool forzar) {
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    Transaccion(conexion, db, MotorDe(db), codigo, forzar);
}

void Transaccion(const QString& conexion, QSqlDatabase& db, const Motor& motor,
                 CodigoTransaccion codigo, bool forzar) {
    AseguraHistorial(); // before the transaction: its rollback would take the triggers along
    EstadoTransaccion& e = Estados()[conexion];
    const bool opera = estado().DialectoSQL.transacciones || (forzar && motor.transaccionForzada());
    if (!opera)
        return;
    bool& activa = e.activa;
    if ((codigo != CodigoTransaccion::Comienza) != activa)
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
        QSqlError& error = e.error;
        Limpia(error);
        const bool ok = Termina(db, motor, codigo, error, e);
        if (ok) {
            activa = codigo == CodigoTransaccion::Comienza;
            if (activa)
                motor.difiereHistorial(db);
            return;
        }
        const ErrorBD fallo = ErrorBD::DeConexion(db, error);
        if (motor.esBloqueo(fallo)) {
            Reloj().espera(kPausaBloqueo);
            continue;
        }
        activa = false;
        // Its record and message carry the failure alone, without SQL state or native error.
        const QString m =
            InformaFallo(ErrorBD::Propio(fallo.numero, fallo.descripcion, fallo.origen),
                         "Transaccion", "Transaccion", {}, 0);
        TerminaPorFallo("Transaccion", m);
    }
}

void OlvidaTransaccion(const QString& conexion) {
    Estados().erase(conexion);
}

bool CierraRecordset(Recordset& rs) {
    const bool abierto = rs.abierto();
    rs.cierra();
    return abierto;
}
} // namespace RutinasBaseDatos
