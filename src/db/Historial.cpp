#include "db/Historial.h"

#include "db/ErrorBD.h"
#include "db/Esquema.h"
#include "db/Fallos.h"
#include "db/Motor.h"
#include "db/RegistroErrores.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

namespace RutinasBaseDatos {
namespace {
// The operation in force on each connection.
QHash<QString, QString>& Grupos() {
    static QHash<QString, QString> g;
    return g;
}

void Pone(const QString& conexion, const QString& operacion, const QString& grupo) {
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    if (!db.isOpen())
        return;
    // A connection that cannot take the setting fails its next statement, which reports it.
    QSqlError error;
    MotorDe(db).poneOperacion(db, operacion, grupo, error);
}
} // namespace

QString NuevoGrupoHistorial() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

OperacionHistorial::OperacionHistorial(const QString& operacion, const QString& conexion,
                                       const QString& grupo)
    : conexion_(conexion) {
    const auto it = Grupos().constFind(conexion);
    if (it != Grupos().constEnd()) {
        grupo_ = *it;
        return;
    }
    propia_ = true;
    grupo_ = grupo.isEmpty() ? NuevoGrupoHistorial() : grupo;
    Grupos().insert(conexion, grupo_);
    Pone(conexion_, operacion, grupo_);
}

OperacionHistorial::~OperacionHistorial() {
    if (!propia_)
        return;
    Grupos().remove(conexion_);
    Pone(conexion_, {}, {});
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
    Grupos().remove(db.connectionName());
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
