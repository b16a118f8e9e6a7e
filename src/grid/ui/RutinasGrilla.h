#pragma once
// The commands every grid offers: opening and re-reading its query, the command menu, sorting,
// hiding columns, searching, filtering and its layout. Each receives the grid and the screen's
// query texts, which it changes in place.

#include "grid/ConsultaGrilla.h"

#include <QPoint>
#include <QString>
#include <functional>

class Grilla;
class QAction;
class QMenu;
class QWidget;

namespace RutinasGrilla {
// Composes the statement and opens it on the grid connection (hourglass meanwhile). A failure
// is reported and logged as every failed read; outside the SQL console it ends the program.
bool AbroGrilla(Grilla& grilla, ConsultaGrilla& consulta);
// Re-reads keeping the current row at the same height in the grid; errors are passed over.
void RefrescoGrilla(Grilla& grilla, ConsultaGrilla& consulta);

// The commands of the grid menu.
enum class ComandoGrilla {
    Ninguno,
    Ordena,              // "O"
    Busca,               // "B"
    Filtra,              // "F"
    QuitaFiltros,        // "L"
    Refresca,            // "R"
    OcultaColumnas,      // "I"
    MuestraColumnas,     // "V"
    Configura,           // "C"
    GuardaDiseno,        // "G"
    ExportaExcel,        // "E"
    ExportaArchivo,      // "T"
    ExportaPortapapeles, // "14": added after the designed entries
    ExportaImpresora,    // "15"
};
// The command under the code the menu stores in OpcionMenu; Ninguno for any other code.
ComandoGrilla ComandoDeCodigo(const QString& codigo);

// The grid command menu: sets its entries' state, shows it, runs the chosen command and gives
// its code ("O", "B", ..., "14", "15"; empty when none was chosen).
QString MenuGrilla(Grilla& grilla, ConsultaGrilla& consulta, const QPoint& donde);
// The grid command menu reduced to its first two entries (codes "O" and "B"), with the
// caller's captions and states; every other entry is hidden meanwhile and afterwards the menu
// is put back. Gives the chosen code, empty when none; runs nothing.
QString MenuGrillaReducido(const QString& primera, bool habilitaPrimera, const QString& segunda,
                           bool habilitaSegunda, const QPoint& donde);
// The main window's shared popup "PopUpGrilla". Without a registered one the menu named
// "PopUpGrilla" is used, and without that the grid builds its own.
void RegistraMenuGrilla(std::function<QMenu*()> menu);
// Plugs the grid into every screen: F3 opens the search on a bound grid, and the screens' common
// look gives every grid the caption of its grouping area. The start-up composition calls it.
void InstalaConectores();
// How a menu is shown and an entry chosen; tests replace it.
using MuestraMenuFn = std::function<QAction*(QMenu* menu, const QPoint& donde)>;
void PonMuestraMenu(MuestraMenuFn muestra);

// Sorting through the dialog "Ordenar" and by the grouping area.
void OrdenoGrilla(Grilla& grilla, ConsultaGrilla& consulta);
void OrdenoAgrupadas(Grilla& grilla, ConsultaGrilla& consulta);
// The column's field as TABLE.FIELD when its table is known.
QString CalificoCampo(const Grilla& grilla, int col);
// OcultaColumnas hides the columns of the selected range, MuestraColumnas shows them all;
// another command does nothing. The codes are "I" and "V".
void OcultoColumnas(Grilla& grilla, ComandoGrilla comando);
void OcultoColumnas(Grilla& grilla, const QString& codigo);

// Search ("Buscar", F3) and filters ("Filtrar", "Eliminar Filtros", a column's filter button).
void BuscoGrilla(Grilla& grilla);
void FiltroColumna(Grilla& grilla, ConsultaGrilla& consulta, int col);
// Filtra applies the filter texts of the columns; QuitaFiltros clears them first. The codes
// are "F" and "L".
void FiltroGrilla(Grilla& grilla, ConsultaGrilla& consulta, ComandoGrilla comando);
void FiltroGrilla(Grilla& grilla, ConsultaGrilla& consulta, const QString& codigo);

// Layouts kept per grid name and user.
void CargoGrilla(Grilla& grilla, const QString& nombreGrilla);
void GuardoGrilla(Grilla& grilla, const QString& nombreGrilla);
void ConfiguroGrilla(Grilla& grilla, const QString& nombreGrilla);
} // namespace RutinasGrilla
