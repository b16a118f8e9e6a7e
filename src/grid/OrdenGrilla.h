#pragma once
// The ORDER BY clauses of the sort dialog and of the grouping area.

#include <QList>
#include <QString>
#include <QStringList>

namespace RutinasGrilla {
struct TerminoOrden {
    QString campo; // qualified field name
    bool descendente = false;
};

// "ORDER BY A ASC,B DESC" from the dialog's list, empty for an empty list.
QString OrdenDeLista(const QList<TerminoOrden>& terminos);
// The grouping area's clause " ORDER BY A, B" (each with " DESC" when descending), keeping
// what stood before "ORDER BY" in the old order; no fields leave only that.
QString OrdenDeAgrupadas(const QString& ordenAnterior, const QStringList& campos, bool descendente);
} // namespace RutinasGrilla
