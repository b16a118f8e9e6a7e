/*
 * Begins a transaction on a connection when the guard is built and ends it exactly once. When an
 * operation is named, an OperacionHistorial is set up on the connection before the transaction
 * begins. termina commits or rolls back, then ends the operation. The destructor rolls back any
 * transaction left unended.
 */
#include "db/GuardaTransaccion.h"

#include "db/Ejecucion.h"
#include "db/Motor.h"

#include <QSqlDatabase>

namespace RutinasBaseDatos {
GuardaTransaccion::GuardaTransaccion(bool forzar, const QString& conexion)
    : conexion_(conexion), forzar_(forzar) {
    // With no operation named, nothing is named in the history.
    Transaccion(conexion_, CodigoTransaccion::Comienza, forzar_);
}

GuardaTransaccion::GuardaTransaccion(const QString& operacion, bool forzar, const QString& conexion)
    : conexion_(conexion), forzar_(forzar) {
    comienza(operacion, {});
}

GuardaTransaccion::GuardaTransaccion(const QString& operacion, const QString& grupo)
    : conexion_(ConexionPrincipal), forzar_(false) {
    comienza(operacion, grupo);
}

void GuardaTransaccion::comienza(const QString& operacion, const QString& grupo) {
    // Named before the transaction begins and forgotten after it ends; the connection is looked
    // up once for both (a column of marks runs one transaction per cell).
    QSqlDatabase db = QSqlDatabase::database(conexion_, false);
    const Motor& motor = MotorDe(db);
    // Naming the operation first lets the triggers read it from the transaction's first change.
    operacion_.emplace(operacion, conexion_, db, motor, grupo);
    Transaccion(conexion_, db, motor, CodigoTransaccion::Comienza, forzar_);
}

GuardaTransaccion::~GuardaTransaccion() {
    // Leaving the block without termina rolls the transaction back.
    if (!terminada_)
        termina(false);
}

bool GuardaTransaccion::termina(bool ok) {
    QSqlDatabase db = QSqlDatabase::database(conexion_, false);
    const Motor& motor = MotorDe(db);
    // A second call runs no statement but still returns 'ok' as it was passed.
    if (!terminada_)
        Transaccion(conexion_, db, motor,
                    ok ? CodigoTransaccion::Confirma : CodigoTransaccion::Anula, forzar_);
    terminada_ = true;
    if (operacion_) {
        // Ends the operation after the commit or rollback, on the connection already looked up.
        operacion_->termina(db, motor);
        operacion_.reset();
    }
    return ok;
}
} // namespace RutinasBaseDatos
