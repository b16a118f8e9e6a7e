#pragma once
// The type of a column as the console's field list names it.

#include <QString>

namespace RutinasConsulta {
// "Entero", "Alfanumerico", "Fecha/Hora", ... for a column type code; "Indefinido" for a code
// it does not know.
QString TextoTipo(int codigo);
} // namespace RutinasConsulta
