#include "output/SalidaImpresora.h"

#include "shell/Interaccion.h"

// Printing on logical printers comes with their definitions; until then the printer
// destination is refused as an unknown one.
namespace RutinasImpresion {
void AbreSalidaImpresora(RegSalida& s) {
    Aviso("Tipo de salida [I] erroneo.", QStringLiteral("Leer Tabla Impresora"),
          Icono::Informacion);
    s.anula = -1;
}
void NuevaHojaImpresora(RegSalida&) {}
bool LineaImpresora(RegSalida&) {
    return false;
}
RutinasExportacion::ErrorNumerado ErrorPuerto(RegSalida&) {
    return {};
}
void FinHojaImpresora(RegSalida&) {}
void FinSalidaImpresora(RegSalida&) {}
} // namespace RutinasImpresion
