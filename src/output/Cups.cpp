#include "output/Cups.h"

#include "output/CapacidadesImpresora.h"
#include "shell/Interaccion.h"

#include <QLibrary>

namespace RutinasImpresion {
namespace {
template <class F> bool Resuelve(QLibrary& lib, const char* nombre, F& funcion) {
    funcion = reinterpret_cast<F>(lib.resolve(nombre));
    return funcion != nullptr;
}

const FuncionesCups* Carga() {
    static QLibrary lib("cups", 2);
    static FuncionesCups f{};
    if (!lib.load())
        return nullptr;
    const bool todas = Resuelve(lib, "cupsGetNamedDest", f.getNamedDest) &&
                       Resuelve(lib, "cupsFreeDests", f.freeDests) &&
                       Resuelve(lib, "cupsGetOption", f.getOption) &&
                       Resuelve(lib, "cupsCopyDestInfo", f.copyDestInfo) &&
                       Resuelve(lib, "cupsFreeDestInfo", f.freeDestInfo) &&
                       Resuelve(lib, "cupsFindDestSupported", f.findDestSupported) &&
                       Resuelve(lib, "cupsFindDestDefault", f.findDestDefault) &&
                       Resuelve(lib, "cupsGetDestMediaDefault", f.getDestMediaDefault) &&
                       Resuelve(lib, "ippGetCount", f.ippGetCount) &&
                       Resuelve(lib, "ippGetString", f.ippGetString) &&
                       Resuelve(lib, "pwgMediaForPWG", f.pwgMediaForPWG) &&
                       Resuelve(lib, "cupsLastError", f.lastError) &&
                       Resuelve(lib, "cupsLastErrorString", f.lastErrorString);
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
