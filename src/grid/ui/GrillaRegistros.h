#pragma once
// What the bound record grids share: opening them with their captions, sorting by a clicked
// header and reading the key of the current row.

#include "grid/ConsultaGrilla.h"

#include <QList>
#include <QPair>
#include <QString>

class Grilla;

namespace GrillaRegistros {
// Opens (or re-reads, keeping the row) the grid's query and gives its columns their captions
// (field name, caption).
void Abre(Grilla& grilla, ConsultaGrilla& consulta, bool refresco,
          const QList<QPair<QString, QString>>& titulos);
// A click on a column header: sorts by that column; a second click turns the order round.
void OrdenaPorTitulo(Grilla& grilla, ConsultaGrilla& consulta, int col);
// A field of the current row, trimmed; empty when the grid has no row.
QString ValorFila(const Grilla& grilla, const char* campo);

} // namespace GrillaRegistros
