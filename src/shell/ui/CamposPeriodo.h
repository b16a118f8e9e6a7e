#pragma once
// Pieces the screens that ask for a period share: the period-kind list, the year field that
// takes the current year on a double click, and the three fields as the dialogs build them.

#include <QString>

class CampoTexto;
class ListaCombo;
class QWidget;

namespace CamposPeriodo {
// "Cuatrimestre;C", "Libre;L", "Regularizados;R", the first one selected.
void LlenaTipos(ListaCombo* combo);
// A double click writes the current year (four digits).
void AnoActualAlDobleClic(CampoTexto* ano);
// The code of a period kind as the combo stores it ("C" when the text is not a known code).
QString CodigoValido(const QString& codigo);

// A text field named 'nombre' that takes at most 'largo' characters (0: no limit).
CampoTexto* Texto(QWidget* padre, const char* nombre, int largo);

// TXTAno (digits only, four at most, the current year on a double click), COMCRL (the kinds,
// the first one selected) and TXTNro (one character), children of 'padre'.
struct Campos {
    CampoTexto* ano;
    ListaCombo* crl;
    CampoTexto* nro;
};
Campos Crea(QWidget* padre);
} // namespace CamposPeriodo
