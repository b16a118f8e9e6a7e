#pragma once
// A transaction for the length of a block: begun when the guard is made, rolled back when the
// block is left without ending it, so no early return or failure can leave one open.

#include "db/Conexion.h"
#include "db/Historial.h"

#include <QString>
#include <optional>

namespace RutinasBaseDatos {
class GuardaTransaccion {
public:
    // 'forzar' as in Transaccion: also on engines where the INI file turns transactions off.
    explicit GuardaTransaccion(bool forzar = false, const QString& conexion = ConexionPrincipal);
    // The changes of the block are kept in the history under this operation, as one group.
    explicit GuardaTransaccion(const QString& operacion, bool forzar = false,
                               const QString& conexion = ConexionPrincipal);
    // The same, adding the changes to a group begun earlier (empty: a new one).
    GuardaTransaccion(const QString& operacion, const QString& grupo);
    // A text literal would otherwise turn into the 'forzar' flag.
    GuardaTransaccion(const char*, bool = false, const QString& = ConexionPrincipal) = delete;
    ~GuardaTransaccion();
    GuardaTransaccion(const GuardaTransaccion&) = delete;
    GuardaTransaccion& operator=(const GuardaTransaccion&) = delete;

    // Commits when 'ok', else rolls back; gives 'ok' back.
    bool termina(bool ok);
    void confirma() { termina(true); }

private:
    void comienza(const QString& operacion, const QString& grupo);

    std::optional<OperacionHistorial> operacion_;
    QString conexion_;
    bool forzar_;
    bool terminada_ = false;
};
} // namespace RutinasBaseDatos
