/*
 * Maps an integer column type code, as CargoCampos receives it from the catalog, to the Spanish
 * label shown in the field list's "Tipo" column.
 */
#include "sqlconsole/TiposCampo.h"

namespace RutinasConsulta {
QString TextoTipo(int codigo) {
    // Several codes share one label: four codes give "Entero" and six give "Alfanumerico". The
    // grouping affects only the text shown.
    switch (codigo) {
    case 2:
    case 3:
    case 16:
    case 20:
        return QStringLiteral("Entero");
    case 17:
    case 18:
    case 19:
    case 21:
        return QStringLiteral("Entero sin signo");
    case 4:
        return QString::fromUtf8("Simple precisión");
    case 5:
        return QString::fromUtf8("Doble precisión");
    case 6:
        return QStringLiteral("Currency");
    case 14:
        return QStringLiteral("Decimal variant");
    case 131:
        return QStringLiteral("Numerico");
    case 11:
        return QStringLiteral("Boolean");
    case 132:
        return QStringLiteral("Definido por el usuario");
    case 12:
        return QString::fromUtf8("Variant de automatización");
    case 72:
        return QStringLiteral("Identificador global");
    case 7:
    case 133:
    case 134:
    case 135:
        return QStringLiteral("Fecha/Hora");
    case 8:
        return QStringLiteral("Puntero a un BSTR");
    case 129:
    case 130:
    case 200:
    case 201:
    case 202:
    case 203:
        return QStringLiteral("Alfanumerico");
    case 128:
        return QStringLiteral("Binario longitud fija");
    case 204:
    case 205:
        return QStringLiteral("Binario longitud variable");
    // Any code not listed, negative ones included, ends here, so the function always returns some
    // label.
    default:
        return QStringLiteral("Indefinido");
    }
}
} // namespace RutinasConsulta
