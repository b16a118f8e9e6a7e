#pragma once
// The grid's own file writers: a delimited file and an HTML table of the displayed texts of the
// visible columns, in display order.

#include "grid/export/TablaExportable.h"

#include <QString>

namespace RutinasExportacion {

// Each value (and caption, with 'encabezado') between 'comillas', the values separated by
// 'separador', lines ended by CR LF, UTF-8. A 'comillas' inside a value is doubled.
// Gives empty text, or the error message when the file could not be written; a failed
// export leaves no file behind.
QString ExportaDelimitado(const TablaExportable& tabla, Registros registros, const QString& archivo,
                          const QString& separador, const QString& comillas, bool encabezado);

// An HTML page holding one table: the captions, then one row per exported row. 'tag' goes
// inside the table's opening tag (its attributes, as "border=1"). Replaces an existing file.
QString ExportaHtml(const TablaExportable& tabla, Registros registros, const QString& archivo,
                    const QString& tag);

} // namespace RutinasExportacion
