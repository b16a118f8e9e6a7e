#pragma once
// A transaction for the length of a block: begun when the guard is made, rolled back when the
// block is left without ending it, so no early return or failure can leave one open.

#include "db/Conexion.h"

#include <QString>

namespace RutinasBaseDatos {
class GuardaTransaccion {
public:
    // 'forzar' as in Transaccion: also on engines where the INI file turns transactions off.
    explicit GuardaTransaccion(bool forzar = false, const QString& conexion = ConexionPrincipal);
    ~GuardaTransaccion();
    GuardaTransaccion(const GuardaTransaccion&) = delete;
    GuardaTransaccion& operator=(const GuardaTransaccion&) = delete;

    // Commits when 'ok', else rolls back; gives 'ok' back.
    bool termina(bool ok);
    void confirma() { termina(true); }

private:
    QString conexion_;
    bool forzar_;
    bool terminada_ = false;
};
} // namespace RutinasBaseDatos
