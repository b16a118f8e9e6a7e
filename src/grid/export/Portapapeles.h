#pragma once
// "Exportar al Clipboard": the selected rows as tab-separated text.

#include "grid/export/TablaExportable.h"

#include <QString>

namespace RutinasExportacion {
// The captions, each followed by a TAB, then CR LF; then for each selected row, in selection
// order, the displayed texts the same way. The columns are the selected block's when a block
// is selected, else every visible column.
QString TextoPortapapeles(const TablaExportable& tabla);
// The command: asks, puts the text on the clipboard and tells how many rows went.
void ExportoClipboard(const TablaExportable& tabla);
} // namespace RutinasExportacion
