#include "shell/RutinasConversion.h"

#include "shell/Estado.h"

#include <cmath>

namespace RutinasConversion {
namespace {
// Day 0 of the count: 31 December 1899 is day 1 and 1 January 1900 is day 2.
const QDate kDiaCero(1899, 12, 30);

// A whole number between blanks; anything else (a "_" of an empty place) reads as 0.
int Entero(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}
} // namespace

double ValorNumerico(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    const Separadores& r = estado().regional;
    // With no decimal mark set, '.' is used; with no thousands mark, none is removed.
    const QChar decimal = r.decimal.isEmpty() ? QChar('.') : r.decimal[0];
    const QChar miles = r.miles.isEmpty() ? QChar() : r.miles[0];
    if (!r.moneda.isEmpty())
        t.remove(r.moneda);
    QString limpio;
    limpio.reserve(t.size());
    for (const QChar c : t) {
        // With decimal ',' and thousands '.', "1.234,5" becomes "1234.5" and reads 1234.5; a '.'
        // or ',' that the region does not use makes the whole text 0.
        if (c == decimal)
            limpio += '.';
        else if (!miles.isNull() && c == miles && miles != decimal)
            continue;
        else if (c == '.' || c == ',')
            return 0; // a separator this region does not use
        else
            limpio += c;
    }
    limpio = limpio.trimmed();
    bool ok = false;
    const double v = limpio.toDouble(&ok);
    // toDouble also reads "nan" and "inf", which are letters, not numbers, to the user.
    return ok && std::isfinite(v) ? v : 0;
}

double ConvierteNumero(const QString& texto) {
    const Separadores& r = estado().regional;
    QString t;
    t.reserve(texto.size());
    // With decimal ',' and thousands '.', the stored "1,234.5" becomes "1.234,5", which
    // ValorNumerico reads as 1234.5.
    for (const QChar c : texto) {
        if (c == ',')
            t += r.miles;
        else if (c == '.')
            t += r.decimal;
        else
            t += c;
    }
    return ValorNumerico(t);
}

QString AjustaTexto(const QVariant& valor, int ancho) {
    if (ancho <= 0)
        return {};
    const QString t = valor.isNull() ? QString() : valor.toString();
    return t.leftJustified(ancho, ' ', true);
}

double LimitaValor(double valor, double cota1, double cota2) {
    const double menor = qMin(cota1, cota2);
    const double mayor = qMax(cota1, cota2);
    if (valor > mayor)
        return mayor;
    if (valor < menor)
        return menor;
    return valor;
}

long FechaDeTexto(const QString& texto, const QString& orden) {
    QString t = texto;
    t.remove('/');
    t = t.trimmed();
    // Slashes go before this test, so "__/__/____" counts as empty.
    if (t.isEmpty() || QString(t).remove('_').isEmpty())
        return 0;
    int anio, mes, dia;
    if (orden == "D") {
        dia = Entero(t.left(2));
        mes = Entero(t.mid(2, 2));
        // The slashes are gone by now, so "31/12/2004" and "31122004" both give day 31, month 12,
        // year 2004.
        anio = Entero(t.right(4));
    } else {
        anio = Entero(t.left(4));
        mes = Entero(t.mid(4, 2));
        dia = Entero(t.right(2));
    }
    const QDate f = FechaCompuesta(anio, mes, dia);
    return f.isValid() ? DiaDeFecha(f) : 0;
}

long DiaDeFecha(const QDate& fecha) {
    return long(kDiaCero.daysTo(fecha));
}

QDate FechaDeDia(long dia) {
    return kDiaCero.addDays(dia);
}

QDate FechaCompuesta(int anio, int mes, int dia) {
    // Years 0 to 29 become 2000 to 2029 and 30 to 99 become 1930 to 1999; other years are kept.
    if (anio >= 0 && anio < 30)
        anio += 2000;
    else if (anio >= 30 && anio < 100)
        anio += 1900;
    // Building from 1 January and adding lets parts carry over: 2004, month 13, day 0 goes to 1
    // January 2005 and back one day to 31 December 2004.
    return QDate(anio, 1, 1).addMonths(mes - 1).addDays(dia - 1);
}
} // namespace RutinasConversion
