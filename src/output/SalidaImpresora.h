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

// Opening (abre) or closing a printer: an installed one keeps its previous settings aside and
// gets the run's; a text-mode one has its port opened and set to normal pitch.
void AbreImpresora(RegSalida& s, bool abre);
// The file a text-mode printer's port names: "LPT1" or "LPT2:" the machine's parallel printer
// devices (/dev/lp0, /dev/lp1), "COM1" its serial ports (/dev/ttyS0); anything else (a USB
// printer device such as /dev/usb/lp0, or any file) as written.
QString ArchivoPuerto(const QString& puerto);
// Fonts on an installed printer by letters: "N" normal, "C" compressed, "B" bold on,
// "U" bold off, applied in that order.
void CambiaLetra(RegSalida& s, const QString& letras);
} // namespace RutinasImpresion
