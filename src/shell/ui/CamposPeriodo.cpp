/*
 * Builds the period fields that period dialogs share: Crea makes the year, kind and number
 * controls as children of the given parent and wires the year field's double click.
 */
#include "shell/ui/CamposPeriodo.h"

#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"

#include <QDate>
#include <QRegularExpressionValidator>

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
    // Trimming lets " L " match; any other text, empty included, becomes "C".
    return c == "L" || c == "R" ? c : QStringLiteral("C");
}

CampoTexto* Texto(QWidget* padre, const char* nombre, int largo) {
    auto* t = new CampoTexto(padre);
    t->setObjectName(nombre);
    t->ponLongitudMaxima(largo);
    return t;
}

Campos Crea(QWidget* padre) {
    Campos c;
    c.ano = Texto(padre, "TXTAno", 4);
    // The validator is owned by the field; together with the four-character limit it allows only
    // up to four digits.
    c.ano->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), c.ano));
    AnoActualAlDobleClic(c.ano);
    c.crl = new ListaCombo(padre);
    c.crl->setObjectName("COMCRL");
    LlenaTipos(c.crl);
    c.nro = Texto(padre, "TXTNro", 1);
    return c;
}
} // namespace CamposPeriodo
