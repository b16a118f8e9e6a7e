/*
 * Keeps a fixed table of fiscal printer brands with their models, looks up one brand's models, and
 * accepts fiscal commands without any device exchange.
 */
#include "output/ImpresoraFiscal.h"

namespace RutinasImpresion {

const QList<QPair<QString, QStringList>>& MarcasFiscales() {
    // Built once, on the first call, and returned by reference for the rest of the run.
    static const QList<QPair<QString, QStringList>> marcas = {
        {"HASAR",
         {"SMH/P-614F", "SMH/PL-8F", "SMH/P-615F", "SMH/P-PR4F", "SMH/P-930F", "SMH/P-951F",
          "SMH/P-320F", "SMH/PJ-20F"}},
        {"EPSON",
         {"TM-2000AF+", "LX-300F", "TM-300A/F", "TM-300AF+", "TM-U950F", "TM-T285F", "TM-2000AF"}},
        {"NCR", {"2008"}},
        {"OLIVETTI", {"320F"}}};
    return marcas;
}

QStringList ModelosFiscales(const QString& marca) {
    // The brand is trimmed but compared case-sensitively; an unknown brand gives an empty list.
    for (const auto& [m, modelos] : MarcasFiscales())
        if (m == marca.trimmed())
            return modelos;
    return {};
}

bool EjecutaComandoFiscal(ComandoFiscal, const QString&, const QString&, const QString&,
                          const QString&) {
    // No fiscal device protocol is spoken here; the command is taken as done.
    return true;
}

} // namespace RutinasImpresion
