#include "db/Historial.h"

#include "db/Esquema.h"
#include "db/Motor.h"
#include "db/RegistroErrores.h"

#include <QHash>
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

bool PreparaHistorial(QSqlDatabase& db, QSqlError& error) {
    Grupos().remove(db.connectionName());
    const Motor& motor = MotorDe(db.connectionName());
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
    return motor.preparaHistorial(db, UsuarioRed(), NombrePC(), error);
}
} // namespace RutinasBaseDatos
