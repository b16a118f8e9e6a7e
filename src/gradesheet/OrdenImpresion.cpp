/*
 * Builds the sequence of (page, copy) pairs sent to the printer, either collated or grouped by
 * page.
 */
#include "gradesheet/OrdenImpresion.h"

QList<HojaImpresa> OrdenImpresion(int desde, int hasta, int copias, bool intercalar) {
    QList<HojaImpresa> orden;
    copias = qMax(1, copias);
    // An inverted range gives an empty list; copies below 1 have already been raised to 1.
    if (hasta < desde)
        return orden;
    orden.reserve((hasta - desde + 1) * copias);
    if (intercalar) {
        for (int c = 1; c <= copias; ++c)
            for (int p = desde; p <= hasta; ++p)
                orden.append({p, c});
    } else {
        for (int p = desde; p <= hasta; ++p)
            for (int c = 1; c <= copias; ++c)
                orden.append({p, c});
    }
    return orden;
}
