#pragma once
// A cell value as text by the regional settings of the run, as a text export writes it.

#include <QString>
#include <QVariant>

namespace RutinasExportacion {
// Null is empty text; numbers carry the regional decimal symbol and no thousands separator;
// dates are day/month/year (with the time when there is one).
QString TextoRegional(const QVariant& valor);
// Whether the value is a text (written as text in a spreadsheet).
bool EsTexto(const QVariant& valor);
// Whether the value is a number (written as a number in a spreadsheet).
bool EsNumero(const QVariant& valor);
} // namespace RutinasExportacion
