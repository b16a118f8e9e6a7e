/*
 * Fills a period-kind combo, makes a year field take the current year on a double click, and turns
 * any text into a kind code the combo holds.
 */
#include "course/ui/CamposPeriodo.h"

#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"

#include <QDate>

namespace CamposPeriodo {
void LlenaTipos(ListaCombo* combo) {
    combo->limpia();
    combo->agrega(QStringList{"Cuatrimestre;C", "Libre;L", "Regularizados;R"});
    combo->setCurrentIndex(0);
}

void AnoActualAlDobleClic(CampoTexto* ano) {
    QObject::connect(ano, &CampoTexto::dobleClic, ano,
                     [ano] { ano->ponTexto(QString::number(QDate::currentDate().year())); });
}

QString CodigoValido(const QString& codigo) {
    const QString c = codigo.trimmed();
    // For example, " L " gives "L", while "X" or "" gives "C".
    return c == "L" || c == "R" ? c : QStringLiteral("C");
}
} // namespace CamposPeriodo
