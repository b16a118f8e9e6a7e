#pragma once
// The cells of the current line (estado().Celdas[1..25]) as the values a workbook or a
// delimited file receives.

#include <QList>
#include <QVariant>

namespace RutinasImpresion {
// The number of the last non-blank cell, 0 when every cell is blank.
int UltimaCelda();
// Cells 1 to 'ultima' as values: a "#" cell a double (its rest read with a point as decimal
// mark), a "|" cell a QDate (null when its rest holds no date), a "$" cell its rest and a plain
// cell itself as text. For a workbook texts are trimmed; for a delimited file they keep their
// leading blanks (the file writer drops the trailing ones).
QList<QVariant> ValoresCeldas(int ultima, bool libro);
void VaciaCeldas();
} // namespace RutinasImpresion
