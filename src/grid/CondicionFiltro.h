#pragma once
// The SQL condition built from the grid's column filters, and the literals of the values the
// user typed in them.

#include "grid/CamposGrilla.h"

#include <QList>
#include <QString>

namespace RutinasGrilla {
// One column's condition: one value, or "from | to".
struct CondicionColumna {
    QString campo; // qualified field name (CalificoCampo)
    TipoCampo tipo = TipoCampo::Texto;
    QString condicion;
};

struct FiltroArmado {
    QString filtro;    // for ConsultaGrilla::Filtro: " WHERE ..." or " AND ...", or empty
    QString enMemoria; // the same conditions joined by AND, without WHERE
};

// Joins the columns' conditions in order. Columns whose value cannot be read (a date that does
// not exist) are left out.
FiltroArmado ArmaFiltro(const QList<CondicionColumna>& condiciones, const QString& clausula);

// A value typed by the user as an SQL literal of the field's kind: numbers by the regional
// separators written with a point, dates "dd/mm/yyyy" in the grid connection's dialect, texts
// quoted with their apostrophes doubled. Empty when the value cannot be read.
QString LiteralFiltro(const QString& valor, TipoCampo tipo);
} // namespace RutinasGrilla
