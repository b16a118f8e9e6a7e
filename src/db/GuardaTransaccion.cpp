#include "db/GuardaTransaccion.h"

#include "db/Ejecucion.h"

namespace RutinasBaseDatos {
GuardaTransaccion::GuardaTransaccion(bool forzar, const QString& conexion)
    : conexion_(conexion), forzar_(forzar) {
    Transaccion(conexion_, CodigoTransaccion::Comienza, forzar_);
}

GuardaTransaccion::GuardaTransaccion(const QString& operacion, bool forzar, const QString& conexion)
    : conexion_(conexion), forzar_(forzar) {
    // Named before the transaction begins and forgotten after it ends.
    operacion_.emplace(operacion, conexion_);
    Transaccion(conexion_, CodigoTransaccion::Comienza, forzar_);
}

GuardaTransaccion::GuardaTransaccion(const QString& operacion, const QString& grupo)
    : conexion_(ConexionPrincipal), forzar_(false) {
    operacion_.emplace(operacion, conexion_, grupo);
    Transaccion(conexion_, CodigoTransaccion::Comienza, forzar_);
}

GuardaTransaccion::~GuardaTransaccion() {
    if (!terminada_)
        Transaccion(conexion_, CodigoTransaccion::Anula, forzar_);
}

bool GuardaTransaccion::termina(bool ok) {
    if (!terminada_)
        Transaccion(conexion_, ok ? CodigoTransaccion::Confirma : CodigoTransaccion::Anula,
                    forzar_);
    terminada_ = true;
    operacion_.reset();
    return ok;
}
} // namespace RutinasBaseDatos
