#include "db/GuardaTransaccion.h"

#include "db/Ejecucion.h"

namespace RutinasBaseDatos {
GuardaTransaccion::GuardaTransaccion(bool forzar, const QString& conexion)
    : conexion_(conexion), forzar_(forzar) {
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
    return ok;
}
} // namespace RutinasBaseDatos
