#pragma once
// The output options a report's run starts from: which destinations are offered (the screen,
// the spreadsheet and delimited files, the txt file, the document, the logical printers usable
// on this terminal), what each destination lets the user set, and the checks that accept a
// choice and fill estado().OpcionesSalida. The options screen shows them; the checks talk to
// the user through Interaccion and tell the screen which field to go back to.

#include "shell/RegSalida.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace RutinasImpresion {

// The destination letters a run asks for, from what the caller left in EstadoSalida: empty
// means all of them ("PEAWI"), "X" the printers only.
QString LetrasPedidas(const QString& pedido);

// The entries ("text;value") of the destination list for the requested letters, in their order;
// letters other than A, P, E, W and I add nothing. "I" adds the usable printers (below), and
// when the whole list is then empty the user is told that there are no printers to choose.
QStringList CargoCombo(const QString& letras);
// The logical printers usable on this terminal, in code order: enabled here, and text-mode, or
// an installed printer's device for a Windows one. "M D Matricial;IM".
QStringList CargaImpresoras();

// What the selected destination lets the user set.
struct ReglasDestino {
    bool parar = false;          // "&Parar por cada hoja": the screen
    bool fechaUsuario = false;   // the date-and-user line: printer, txt file, document
    bool totales = false;        // "&Exportar Totales": spreadsheet and delimited files
    bool desplazamiento = false; // the left margin: printer
    bool archivo = false;        // the file name: txt, csv, prn and tab-separated files
};
ReglasDestino ReglasDe(Destino destino);

// The last state of the date-and-user option on this terminal; none when never stored.
std::optional<bool> FechaHoraUsuarioGuardada();
// The file name offered for file destinations: the last one accepted, else the program folder.
QString ArchivoPredeterminado();
// The destination entry (its value) last accepted on this terminal.
QString DestinoGuardado();

// The screen's fields as the user left them.
struct CamposSalida {
    QString valor;        // value of the selected destination entry; empty when none
    bool opciones = true; // the options frame is enabled (not the printer-only form)
    int nroHoja = 1, hojaInicial = 1, hastaHoja = 99999, desplazamiento = 0;
    bool parar = true, totales = true;
    bool fechaUsuario = false, fechaUsuarioHabilitado = false;
    QString fechaListado; // dd/mm/yyyy
    QString archivo;
};
// Where a refused choice sends the user back.
enum class CampoSalida { Ninguno, Destino, NroHoja, HojaInicial, HastaHoja, Archivo };

// The checks of "&Aceptar", in order; the first that fails is told (when it has a message,
// titled 'titulo' unless it has its own) and names the field to correct. When every check
// passes: the file name and the choices are kept for the next time, OpcionesSalida is filled,
// EstadoSalida becomes "ACEPTAR" and the result is Ninguno.
CampoSalida AceptaOpcionesSalida(const CamposSalida& c, const QString& titulo);

// The file dialog of "....": the extension of the destination, its filter and the folder of the
// current file text ('' when it names none).
QString FiltroArchivo(Destino destino);
QString CarpetaArchivo(const QString& archivo);

} // namespace RutinasImpresion
