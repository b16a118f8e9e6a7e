/*
 * Turns the cells of the current line, kept in estado().Celdas from index 1, into export values.
 * UltimaCelda bounds the range, ValoresCeldas converts each cell by its leading mark, and
 * VaciaCeldas blanks every cell for the next line.
 */
#include "output/CeldasSalida.h"

#include "shell/Estado.h"
#include "shell/RutinasConversion.h"

#include <QDate>

namespace RutinasImpresion {

int UltimaCelda() {
    const auto& celdas = estado().Celdas;
    // Index 0 is never tested, so text only in cell 0 still gives 0.
    for (int n = int(celdas.size()) - 1; n >= 1; --n)
        if (!celdas[n].trimmed().isEmpty())
            return n;
    return 0;
}

QList<QVariant> ValoresCeldas(int ultima, bool libro) {
    using namespace RutinasConversion;
    QList<QVariant> valores;
    valores.reserve(ultima);
    for (int n = 1; n <= ultima; ++n) {
        const QString& c = estado().Celdas[n];
        const QString resto = c.mid(1);
        if (c.startsWith('#')) {
            valores << QVariant(ConvierteNumero(resto));
        } else if (c.startsWith('|')) {
            const long dia = FechaDeTexto(resto, "D");
            // A day of 0 from FechaDeTexto means no date and gives a null QDate, not an empty
            // variant.
            valores << (dia != 0 ? QVariant(FechaDeDia(dia))
                                 : QVariant(QMetaType(QMetaType::QDate)));
        } else {
            const QString t = c.startsWith('$') ? resto : c;
            if (libro)
                valores << (t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()));
            else
                valores << QVariant(t);
        }
    }
    return valores;
}

void VaciaCeldas() {
    for (QString& c : estado().Celdas)
        c.clear();
}

} // namespace RutinasImpresion
