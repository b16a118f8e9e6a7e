#pragma once
// The printer destination of a run: the writer's fixed points on a logical printer.

#include "grid/export/ErrorArchivo.h"
#include "shell/RegSalida.h"

namespace RutinasImpresion {
// Loads the chosen logical printer into the run and opens it (InicioSalida, "I").
void AbreSalidaImpresora(RegSalida& s);
// The start of a written sheet: compressed font, or the compressed-pitch and 1/6 codes.
void NuevaHojaImpresora(RegSalida& s);
// One line (s.texto already carries the left margin). False when it could not be written.
bool LineaImpresora(RegSalida& s);
// The number and description of the last failed write to a text-mode port.
RutinasExportacion::ErrorNumerado ErrorPuerto(RegSalida& s);
// The end of a sheet: a new page, or the text-mode sheet fed to its last line.
void FinHojaImpresora(RegSalida& s);
// The end of the run: normal pitch, the last sheet fed when asked, the printer closed.
void FinSalidaImpresora(RegSalida& s);
} // namespace RutinasImpresion
