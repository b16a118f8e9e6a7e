#include "grid/ConsultaGrilla.h"

namespace RutinasGrilla {
QString ComponeSentencia(const ConsultaGrilla& c) {
    QString filtro = c.Filtro;
    if (c.Clausula.contains("WHERE ")) {
        // Only the filter's own leading WHERE gives way; one inside a typed value is text.
        const qsizetype p = filtro.indexOf("WHERE ");
        if (p >= 0 && filtro.left(p).trimmed().isEmpty())
            filtro.replace(p, 6, "AND   ");
    }
    return c.Sentencia + " " + c.Clausula + " " + filtro + " " + c.Orden;
}
} // namespace RutinasGrilla
