#pragma once
// The export commands of the grid menu: "Exportar a Excel", "Exportar a Archivo",
// "Exportar al Clipboard" and "Exportar a la Impresora".

#include "grid/export/TablaExportable.h"

#include <QString>

class Grilla;
class QPrinter;
class QWidget;

namespace RutinasExportacion {
// "No hay registros para exportar" when the grid has no rows, else the dialog, modally.
void ExportoExcel(const TablaExportable& tabla, QWidget* padre = nullptr);
void ExportoArchivo(const TablaExportable& tabla, QWidget* padre = nullptr);
// The printout in a print preview, from which the user prints.
void ExportoImpresora(const TablaExportable& tabla, const QString& nombreGrilla,
                      QWidget* padre = nullptr);
// Prints straight to the printer (or its PDF file); false when it could not start.
bool ImprimeGrilla(const TablaExportable& tabla, const QString& nombreGrilla, QPrinter& impresora);

// What the exports need of a grid: its model, visible columns, selection and shown texts.
// The grid must outlive the description.
TablaExportable TablaDeGrilla(Grilla& grilla);

// The four entries of the grid menu, on a grid.
void ExportarAExcel(Grilla& grilla);
void ExportarAArchivo(Grilla& grilla);
void ExportarAlClipboard(Grilla& grilla);
void ExportarALaImpresora(Grilla& grilla);
// Plugs the four into the grid menu; called once at start-up.
void InstalaExportadores();
} // namespace RutinasExportacion
