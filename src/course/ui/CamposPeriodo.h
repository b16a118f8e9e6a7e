#pragma once
// Pieces the period, student and grade-entry screens share: the period-kind list and the
// year field that takes the current year on a double click.

#include <QString>

class CampoTexto;
class ListaCombo;

namespace CamposPeriodo {
// "Cuatrimestre;C", "Libre;L", "Regularizados;R", the first one selected.
void LlenaTipos(ListaCombo* combo);
// A double click writes the current year (four digits).
void AnoActualAlDobleClic(CampoTexto* ano);
// The code of a period kind as the combo stores it ("C" when the text is not a known code).
QString CodigoValido(const QString& codigo);
} // namespace CamposPeriodo
