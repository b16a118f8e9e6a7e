#pragma once
// The order in which pages and copies go to the printer.

#include <QList>

struct HojaImpresa {
    int pagina = 0;
    int copia = 0; // from 1
    bool operator==(const HojaImpresa&) const = default;
};

// Collated: the whole range 'copias' times (1, 2, 3, 1, 2, 3); otherwise each page 'copias'
// times in a row (1, 1, 2, 2, 3, 3). Fewer than one copy prints one.
QList<HojaImpresa> OrdenImpresion(int desde, int hasta, int copias, bool intercalar);
