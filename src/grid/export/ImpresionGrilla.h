#pragma once
// The grid's printout: page header in italic, the column headers on every page and the page
// number centred at the foot ("Page: " and the number), drawn on any paged device (a printer,
// the preview or a PDF file).

#include "grid/export/TablaExportable.h"

#include <QPagedPaintDevice>
#include <QString>

namespace RutinasExportacion {
// Draws every page; gives the number of pages. Prints the selected block of cells when one is
// selected, else all rows and visible columns. Columns keep their widths (never below their
// captions'); those that do not fit across a page go on the next pages, with the same rows.
int DibujaGrilla(const TablaExportable& tabla, const QString& encabezado,
                 QPagedPaintDevice& dispositivo);
// Whether the columns are wider than the device's page held upright: then it goes landscape.
bool GrillaApaisada(const TablaExportable& tabla, QPagedPaintDevice& dispositivo);
} // namespace RutinasExportacion
