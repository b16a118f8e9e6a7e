/*
 * Builds search criteria and tests values against them. ArmaCriterio normalises the typed value
 * for the field's kind. texto() writes the criterion as an SQL condition with the grid dialect's
 * wildcard. Coincide compares a value read from the result against it in memory. EsNumero and the
 * date readers turn what the user typed and what the engines return into values that can be
 * compared.
 */
#include "grid/CriterioBusqueda.h"

#include "db/TextoSQL.h"
#include "shell/Estado.h"
#include "shell/RutinasConversion.h"

#include <QDateTime>
#include <cmath>

namespace RutinasGrilla {
namespace {
// Only spaces are removed, not tabs or other blanks.
QString SinBlancosFinales(QString s) {
    while (!s.isEmpty() && s.back() == ' ')
        s.chop(1);
    return s;
}
} // namespace

// ValorNumerico gives 0 both for a zero and for what is not a number; a zero is written with
// zeros, signs, blanks and the regional marks only.
bool EsNumero(const QString& texto) {
    const QString t = texto.trimmed();
    // A blank counts as a number because it reads as 0, and any non-zero reading proves a number.
    if (t.isEmpty() || RutinasConversion::ValorNumerico(t) != 0)
        return true;
    const Separadores& r = estado().regional;
    for (const QChar c : t)
        if (c != '0' && c != '-' && c != '+' && c != ' ' && !r.decimal.contains(c) &&
            !r.miles.contains(c) && !r.moneda.contains(c))
            return false;
    // The characters are all allowed marks, so at least one '0' is needed: "0,00" is a number, but
    // "-" or "," alone is not.
    return t.contains('0');
}

QDate FechaDeValor(const QVariant& valor) {
    if (valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate();
    case QMetaType::QDateTime:
        return valor.toDateTime().date();
    default:
        // Text is read as an ISO date from its first ten characters, so "2024-03-01 14:07" gives 1
        // March 2024; text that does not parse gives a null QDate.
        return QDate::fromString(valor.toString().left(10), Qt::ISODate);
    }
}

QDateTime FechaHoraDeValor(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    // ISO text: "2024-03-01 14:07:09.440", with a 'T' or without a time.
    QString texto = valor.toString().trimmed();
    // The space between date and time becomes the 'T' that Qt's ISO parsing expects.
    if (texto.size() > 10 && texto[10] == ' ')
        texto[10] = 'T';
    const QDateTime f = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (f.isValid())
        return f;
    // When the date and time do not parse, the date alone is tried and given midnight, or the
    // result is invalid.
    const QDate dia = FechaDeValor(valor);
    return dia.isValid() ? QDateTime(dia, QTime(0, 0)) : QDateTime();
}

CriterioBusqueda ArmaCriterio(const QString& campo, TipoCampo tipo, int compara,
                              const QString& valor, const QDate& fecha) {
    CriterioBusqueda c;
    c.campo = campo;
    c.tipo = tipo;
    // Only text fields keep the chosen comparison.
    c.compara = tipo == TipoCampo::Texto ? compara : TodoElCampo;
    c.valor = valor.trimmed();
    if (tipo == TipoCampo::Numero) {
        c.valido = EsNumero(c.valor);
        // A blank reads as "0". valor is then rewritten from the number with up to 15 significant
        // digits, so texto() and the search use the same number whatever separators were typed.
        c.numero = RutinasConversion::ValorNumerico(c.valor.isEmpty() ? "0" : c.valor);
        c.valor = QString::number(c.numero, 'g', 15);
    } else if (tipo == TipoCampo::Fecha) {
        c.fecha = fecha;
    }
    return c;
}

QString CriterioBusqueda::texto() const {
    using RutinasBaseDatos::DiaDeFecha;
    // An invalid date passes 0 to FechaMinimaSQLGrillas.
    if (tipo == TipoCampo::Fecha)
        return campo + " = " +
               RutinasBaseDatos::FechaMinimaSQLGrillas(
                   fecha.isValid() ? DiaDeFecha(fecha.year(), fecha.month(), fecha.day()) : 0);
    if (tipo == TipoCampo::Numero)
        return campo + " = " + valor;
    // Apostrophes are doubled inside the quotes, so a first-positions search for O'Neil writes
    // campo LIKE 'O''Neil' followed by the wildcard.
    const QString w = estado().DialectoSQL.grillas.comodin;
    QString v = valor;
    v.replace('\'', "''");
    if (compara == PrimerasPosiciones)
        return campo + " LIKE '" + v + w + "'";
    if (compara == CualquierParte)
        return campo + " LIKE '" + w + v + w + "'";
    return campo + " = '" + v + "'";
}

bool Coincide(const CriterioBusqueda& c, const QVariant& valor) {
    switch (c.tipo) {
    case TipoCampo::Fecha:
        // A criterion without a valid date matches nothing.
        return c.fecha.isValid() && FechaDeValor(valor) == c.fecha;
    case TipoCampo::Numero: {
        if (!c.valido || valor.isNull())
            return false;
        bool ok = false;
        const double v = valor.toDouble(&ok);
        // The tolerance is relative: 1e-9 times the sought number, but at least 1e-9. For 1000,
        // values within 1e-6 match.
        return ok && std::fabs(v - c.numero) <= 1e-9 * std::max(1.0, std::fabs(c.numero));
    }
    case TipoCampo::Texto:
        break;
    }
    // A null value never matches, not even an empty search text.
    if (valor.isNull())
        return false;
    // Trailing blanks are dropped on both sides, so a padded "ANA   " equals "ANA".
    const QString v = SinBlancosFinales(valor.toString());
    const QString buscado = SinBlancosFinales(c.valor);
    switch (c.compara) {
    case PrimerasPosiciones:
        return v.startsWith(buscado, Qt::CaseInsensitive);
    case CualquierParte:
        return v.contains(buscado, Qt::CaseInsensitive);
    default:
        return v.compare(buscado, Qt::CaseInsensitive) == 0;
    }
}
} // namespace RutinasGrilla
