#include "db/Historial.h"

#include "db/ErrorBD.h"
#include "db/Esquema.h"
#include "db/Fallos.h"
#include "db/Motor.h"
#include "db/RegistroErrores.h"

#include <QList>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

namespace RutinasBaseDatos {
namespace {
// The group in force on each connection that names an operation: a few connections at most, so
// a short list (a column of marks names and forgets its operation once per cell).
struct GrupoVigente {
    QString conexion, grupo;
};

QList<GrupoVigente>& Grupos() {
    static QList<GrupoVigente> g;
    return g;
}

qsizetype GrupoDe(const QString& conexion) {
    const QList<GrupoVigente>& g = Grupos();
    for (qsizetype i = 0; i < g.size(); ++i)
        if (g[i].conexion == conexion)
            return i;
    return -1;
}

void OlvidaGrupo(const QString& conexion) {
    const qsizetype i = GrupoDe(conexion);
    if (i >= 0)
        Grupos().remove(i);
}

void Pone(QSqlDatabase& db, const Motor& motor, const QString& operacion, const QString& grupo) {
    if (!db.isOpen())
        return;
    // A connection that cannot take the setting fails its next statement, which reports it.
    static QSqlError ignorado;
    motor.poneOperacion(db, operacion, grupo, ignorado);
}

void Pone(const QString& conexion, const QString& operacion, const QString& grupo) {
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    Pone(db, MotorDe(db), operacion, grupo);
}
} // namespace

QString NuevoGrupoHistorial() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

OperacionHistorial::OperacionHistorial(const QString& operacion, const QString& conexion,
                                       const QString& grupo)
    : conexion_(conexion) {
    comienza(operacion, nullptr, nullptr, grupo);
}

OperacionHistorial::OperacionHistorial(const QString& operacion, const QString& conexion,
                                       QSqlDatabase& db, const Motor& motor, const QString& grupo)
    : conexion_(conexion) {
    comienza(operacion, &db, &motor, grupo);
}

void OperacionHistorial::comienza(const QString& operacion, QSqlDatabase* db, const Motor* motor,
                                  const QString& grupo) {
    const qsizetype i = GrupoDe(conexion_);
    if (i >= 0) {
        grupo_ = Grupos()[i].grupo;
        return;
    }
    propia_ = true;
    grupo_ = grupo.isEmpty() ? NuevoGrupoHistorial() : grupo;
    Grupos().append({conexion_, grupo_});
    if (db)
        Pone(*db, *motor, operacion, grupo_);
    else
        Pone(conexion_, operacion, grupo_);
}

OperacionHistorial::~OperacionHistorial() {
    if (!propia_)
        return;
    OlvidaGrupo(conexion_);
    Pone(conexion_, {}, {});
}

void OperacionHistorial::termina(QSqlDatabase& db, const Motor& motor) {
    if (!propia_)
        return;
    propia_ = false;
    OlvidaGrupo(conexion_);
    Pone(db, motor, {}, {});
}

namespace {
int& Diferidos() {
    static int n = 0;
    return n;
}

// The connections whose triggers wait for AseguraHistorial.
QSet<QString>& Pendientes() {
    static QSet<QString> p;
    return p;
}

// The waiting connections whose failure to make them has been told: it is told once, not
// before every statement that tries again.
QSet<QString>& Avisados() {
    static QSet<QString> a;
    return a;
}

void Pendiente(const QString& conexion, bool pendiente) {
    if (pendiente) {
        Pendientes().insert(conexion);
    } else {
        Pendientes().remove(conexion);
        Avisados().remove(conexion);
    }
    detalle::hayHistorialPendiente = !Pendientes().isEmpty();
}
} // namespace

HistorialDiferido::HistorialDiferido() {
    ++Diferidos();
}

HistorialDiferido::~HistorialDiferido() {
    --Diferidos();
}

bool detalle::CreaHistorialPendiente() {
    if (Diferidos() > 0)
        return true; // still opening: nothing changes periods or students then
    bool ok = true;
    const QSet<QString> pendientes = Pendientes();
    for (const QString& conexion : pendientes) {
        QSqlDatabase db = QSqlDatabase::database(conexion, false);
        QSqlError error;
        if (!db.isOpen() || MotorDe(db).creaDisparadores(db, error)) {
            Pendiente(conexion, false);
            continue;
        }
        ok = false;
        if (Avisados().contains(conexion))
            continue;
        Avisados().insert(conexion);
        const ErrorBD e = ErrorBD::De(error, db.driverName());
        EnviaError("Abrir base de datos",
                   InformaFallo(e, "Abrir Base de Datos",
                                "Error en la Apertura de la Base de Datos de Datos", {}, 0));
    }
    return ok;
}

bool PreparaHistorial(QSqlDatabase& db, QSqlError& error) {
    OlvidaGrupo(db.connectionName());
    Pendiente(db.connectionName(), false);
    const Motor& motor = MotorDe(db);
    // Without the tables whose changes it keeps (the user declined to create them) there is
    // nothing to record.
    if (!TieneTabla(db, "ALUMNOS") || !TieneTabla(db, "PERIODOS"))
        return true;
    if (!TieneTabla(db, TablaHistorial))
        for (const QString& s : SentenciasHistorial(motor)) {
            QSqlQuery q(db);
            if (!q.exec(s)) {
                error = q.lastError();
                return false;
            }
        }
    if (!motor.preparaHistorial(db, UsuarioRed(), NombrePC(), error))
        return false;
    if (Diferidos() > 0 && db.connectionName() == ConexionPrincipal) {
        Pendiente(db.connectionName(), true);
        return true;
    }
    return motor.creaDisparadores(db, error);
}
} // namespace RutinasBaseDatos
