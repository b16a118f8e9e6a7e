#pragma once
// The four texts from which a grid screen's statement is built, kept by the screen and changed
// by the grid commands (sort, filter).

#include <QString>

struct ConsultaGrilla {
    QString Sentencia; // SELECT ... FROM ...
    QString Clausula;  // the screen's own condition: empty or "WHERE ..."
    QString Filtro;    // the column filters: empty, or " WHERE ..." / " AND ..."
    QString Orden;     // empty or an ORDER BY clause, possibly after other text
};

namespace RutinasGrilla {
// The statement sent to the database. When both the screen's condition and the filter hold
// "WHERE ", the filter's first one becomes "AND   " (same length) so there is one WHERE.
QString ComponeSentencia(const ConsultaGrilla& c);
} // namespace RutinasGrilla
