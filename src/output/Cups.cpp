/*
 * Loads libcups the first time it is needed and reports jobs it did not take. Cups hands out the
 * function table, TrabajoRechazado reads the calling thread's last status, and
 * AvisaTrabajoRechazado shows it to the user.
 */
#include "output/Cups.h"

#include "output/CapacidadesImpresora.h"
#include "shell/BibliotecaAlUsar.h"
#include "shell/Interaccion.h"

namespace RutinasImpresion {
namespace {
const FuncionesCups* Carga() {
    // Static, so the returned pointer outlives Carga. The && chain stops at the first missing
    // symbol, and then the whole table is refused.
    static FuncionesCups f{};
    BibliotecaAlUsar lib("cups", 2);
    const bool todas =
        lib.toma("cupsGetNamedDest", f.getNamedDest) && lib.toma("cupsFreeDests", f.freeDests) &&
        lib.toma("cupsGetOption", f.getOption) && lib.toma("cupsCopyDestInfo", f.copyDestInfo) &&
        lib.toma("cupsFreeDestInfo", f.freeDestInfo) &&
        lib.toma("cupsFindDestSupported", f.findDestSupported) &&
        lib.toma("cupsFindDestDefault", f.findDestDefault) &&
        lib.toma("cupsGetDestMediaDefault", f.getDestMediaDefault) &&
        lib.toma("ippGetCount", f.ippGetCount) && lib.toma("ippGetString", f.ippGetString) &&
        lib.toma("pwgMediaForPWG", f.pwgMediaForPWG) && lib.toma("cupsLastError", f.lastError) &&
        lib.toma("cupsLastErrorString", f.lastErrorString);
    return todas ? &f : nullptr;
}
} // namespace

const FuncionesCups* Cups() {
    static const FuncionesCups* f = Carga(); // thread-safe, once
    return f;
}

std::optional<QString> TrabajoRechazado() {
    const FuncionesCups* c = Cups();
    // Without the library no job can have gone to a queue.
    if (!c || c->lastError() < IPP_STATUS_ERROR_BAD_REQUEST)
        return std::nullopt;
    QString motivo = QString::fromUtf8(c->lastErrorString()).trimmed();
    // The notice adds its own ")." after the reason, so a trailing period would double it.
    if (motivo.endsWith('.'))
        motivo.chop(1);
    if (motivo.isEmpty())
        motivo = QString::number(int(c->lastError()), 16);
    // Not reaching the scheduler at all comes with the system's words for the socket only.
    if (c->lastError() == IPP_STATUS_ERROR_INTERNAL ||
        c->lastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        motivo = QString::fromUtf8("no se pudo comunicar con el servicio de impresión: ") + motivo;
    return motivo;
}

void AvisaTrabajoRechazado(const QString& motivo, const QString& impresora) {
    Aviso(QString::fromUtf8("Error Nº: 482\r\nError de impresora: el sistema de impresión no "
                            "aceptó el trabajo (") +
              motivo + ").\r\nImpresora: " + impresora.trimmed(),
          QStringLiteral("Error en Impresora"), Icono::Error);
}

} // namespace RutinasImpresion
