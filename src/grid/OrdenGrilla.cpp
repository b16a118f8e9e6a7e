#include "grid/OrdenGrilla.h"

namespace RutinasGrilla {
QString OrdenDeLista(const QList<TerminoOrden>& terminos) {
    QString orden;
    for (const TerminoOrden& t : terminos) {
        orden += orden.isEmpty() ? " ORDER BY " : ",";
        orden += t.campo + (t.descendente ? " DESC" : " ASC");
    }
    return orden.trimmed();
}

QString OrdenDeAgrupadas(const QString& ordenAnterior, const QStringList& campos,
                         bool descendente) {
    QString nuevo;
    for (const QString& c : campos) {
        nuevo += nuevo.isEmpty() ? " ORDER BY " : ", ";
        nuevo += c + (descendente ? " DESC" : "");
    }
    // Text before "ORDER BY" (a GROUP BY, a HAVING) stays; the blank before it goes.
    const qsizetype p = ordenAnterior.indexOf("ORDER BY") + 1; // 1-based, 0 when missing
    if (p == 0)
        return ordenAnterior + nuevo;
    if (p >= 3)
        return ordenAnterior.left(p - 2) + nuevo;
    return nuevo;
}
} // namespace RutinasGrilla
