#pragma once
// The export commands of the grid menu: "Exportar a Excel", "Exportar a Archivo",
// "Exportar al Clipboard" and "Exportar a la Impresora".

#include "grid/export/TablaExportable.h"

#include <QString>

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
} // namespace RutinasExportacion
