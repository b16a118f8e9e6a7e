#pragma once
// What the record grids of the period and student screens share: opening them with their
// captions, reading the key of the current row, and wiring the grid to the screen.

#include "grid/ConsultaGrilla.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class Grilla;
class QWidget;

namespace GrillaRegistros {
// Opens (or re-reads, keeping the row) the grid's query and gives its columns their captions
// (field name, caption).
void Abre(Grilla& grilla, ConsultaGrilla& consulta, bool refresco,
          const QList<QPair<QString, QString>>& titulos);
// A click on a column header: sorts by that column; a second click turns the order round.
void OrdenaPorTitulo(Grilla& grilla, ConsultaGrilla& consulta, int col);
// A field of the current row, trimmed; empty when the grid has no row.
QString ValorFila(const Grilla& grilla, const char* campo);

// What the screen does on the grid's events.
struct Acciones {
    std::function<void()> filaCambiada;
    std::function<void(const QString&)> procesar; // record command: "N" or "M" on double click
    std::function<bool()> hayFila;
    std::function<void(Qt::KeyboardModifiers)> menuRegistro;
};
// Sorts the rows by a column whose header was clicked, the column alone in the grouping area;
// clicked again, the order turns descending.
void OrdenaPorTitulo(Grilla& grilla, ConsultaGrilla& consulta, int col);
// Shows the grouping area and the filter bar and wires: header click (sort), row change,
// double click ("M" on a row, "N" on an empty grid), the record menu, the grouping
// area and the filter buttons.
void Conecta(QWidget* pantalla, Grilla& grilla, ConsultaGrilla& consulta, Acciones acciones);
} // namespace GrillaRegistros
