#include "grid/ConsultaGrilla.h"

namespace RutinasGrilla {
QString ComponeSentencia(const ConsultaGrilla& c) {
    QString filtro = c.Filtro;
    if (c.Clausula.contains("WHERE ")) {
        const qsizetype p = filtro.indexOf("WHERE ");
        if (p >= 0)
            filtro.replace(p, 6, "AND   ");
    }
    return c.Sentencia + " " + c.Clausula + " " + filtro + " " + c.Orden;
}
} // namespace RutinasGrilla
