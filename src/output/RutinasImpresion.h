#pragma once
// The output writer: every listing streams its lines through these routines, which page them
// and send them where the user chose (RegSalida::destino): the screen viewer, a txt file, a
// logical printer, an .xlsx workbook, an .odt document or a csv / prn / tab-separated file.
//
// How a report runs (the listings follow it):
//
//   estado().EstadoSalida = "";              // or the destination letters it allows
//   MuestraOpcionesSalida();                 // the output-options screen, modal
//   if (estado().EstadoSalida != "ACEPTAR") return;        // nothing is output
//   RegSalida s = estado().OpcionesSalida;
//   InicioSalida(s);
//   if (s.anula) return;                     // the destination could not be opened
//   s.linea = 80;                            // no sheet started yet
//   estado().EstadoSalida = "";
//   for each line:
//       if (!HojaIniciada(s) || s.linea >= s.lineasHoja - 6) {  // the report's own rule
//           if (!CambiaHoja(s)) break;       // past the last sheet, or the viewer cancelled
//           ...write the heading lines the same way as the lines below...
//       }
//       s.texto = "...";                     // the line as text (P, A, I, W)
//       estado().Celdas[1] = "$...";         // and as cells (E, C, R, T)
//       ImprimeLinea(s);
//       if (s.anula) break;                  // a write failed and the user cancelled
//   TerminaSalida(s, cancelado);             // never FinHoja for the last sheet
//
// Cells (estado().Celdas[1..25]): "#" + a number with a point as decimal mark is a number;
// "|" + day/month/year is a date (empty or "__/__/____" is none); "$" + text keeps the text as
// it is; anything else is plain text. The writer empties every cell after each line. A line
// whose 25 cells are blank writes no row in a spreadsheet or delimited file and does not
// count as a line there.
//
// Sheets numbered below s.hojaInicial are counted line by line exactly as written ones but
// nothing of them is written, so that a partial run breaks where a full one does.
//
// The logic never shows a window: the screens that the writer opens (the viewer, the options
// screen, the logical-printers screen) are installed by the screen layer through the hooks
// below; without them the writer goes on as if the user had continued (viewer) or ends the
// run as cancelled (the options, which it needs to choose a printer again).

#include "shell/RegSalida.h"

#include <QString>
#include <functional>

namespace RutinasImpresion {

// --- The run, step by step -----------------------------------------------------------------

// Resets the context (keeping what the options screen filled) and opens the destination.
// On return s.anula is -1 when the run must not go on (the user has been told).
void InicioSalida(RegSalida& s);
// Starts the next sheet (counted even when not written); writes the date-and-user line first
// when s.fechaUsuario is 1.
void NuevaHoja(RegSalida& s);
// Writes s.texto and the cells as one line of the current sheet. A failed write asks Retry or
// Cancel; Cancel leaves s.anula = -1 and does not count the line.
void ImprimeLinea(RegSalida& s);
// Ends the current sheet: shows the viewer when stopping at each sheet, pads txt sheets and
// text-mode printer sheets, starts a new page on a printer. Does nothing before the first
// sheet. The viewer may leave "FIN" in estado().EstadoSalida.
void FinHoja(RegSalida& s);
// Ends the run: final showing of the viewer, keep-or-discard of a workbook or document,
// closing the file (deleted when estado().EstadoSalida is "FIN") or the printer. Failures
// inside are ignored.
void FinSalida(RegSalida& s);

// --- Helpers for reports -------------------------------------------------------------------

// Whether NuevaHoja has run since InicioSalida.
bool HojaIniciada(const RegSalida& s);
// The sheet change of a report: FinHoja; then, unless the run was stopped, NuevaHoja when the
// current sheet is below the last one. False (and "FIN" in EstadoSalida) when the report must
// stop; true when a new sheet was started and its heading goes next.
bool CambiaHoja(RegSalida& s);
// The end of a report: a run that started no sheet, was cancelled (by the report, in the
// viewer or after a failed write) ends as cancelled ("FIN": nothing kept, no final showing);
// a run that stopped after its last sheet (CambiaHoja) ends normally. Then FinSalida.
void TerminaSalida(RegSalida& s, bool cancelado);

// --- Shared routines -----------------------------------------------------------------------

// Copies the context into estado().OpcionesSalida and shows the screen viewer modally; the
// viewer leaves "C" or "FIN" in EstadoSalida. Nothing while the sheet is not written.
void MuestraPantalla(RegSalida& s);
// A base name for the sheet files of a screen run, in the temporary folder: the day and time
// "DDHHMMSS", moved on until no file of that name with ".001" exists.
QString ArchivoTemporal();
// "á", "é", "í", "ó", "ú" become "a", "e", "i", "o", "u"; everything else ("ñ", capitals) stays.
QString SacaAcentos(const QString& texto);
// The sheet file n (1-based) of a screen run: base + ".001", ".002", ...
QString ArchivoHoja(const QString& base, int n);

// The spreadsheet and word-processor destinations are built in; only an explicit "0" in the
// terminal's version setting ("Varios", "ExcelVersion" / "WordVersion") turns them off.
bool ExcelHabilitado();
bool WordHabilitado();
// Tells the user that the spreadsheet ("Excel") or the document ("Word") destination is off.
void AvisaProductoAusente(const QString& producto);

// The regional separator of the delimited files: a tab for "T", else the list separator.
QString SeparadorCampos(Destino d);
// The extension of a file destination: "txt" (A, T), "csv" (C), "prn" (R); empty otherwise.
QString ExtensionDestino(Destino d);

// --- Screens the writer opens (installed by the screen layer; tests install their own) ------

// The screen viewer over the sheet files described by estado().OpcionesSalida.
std::function<void()>& VisorPantalla();
// The output-options screen: fills OpcionesSalida and leaves "ACEPTAR" in EstadoSalida (with
// "X" in EstadoSalida it offers printers only). Reports call MuestraOpcionesSalida().
std::function<void()>& PantallaOpciones();
// The logical-printers screen, shown when a printer is not enabled on this terminal (the
// printer is then read again; still not enabled, the printer-only options follow).
std::function<void()>& PantallaImpresoras();
// Shows the output options when installed; without them nothing is accepted.
void MuestraOpcionesSalida();

} // namespace RutinasImpresion
