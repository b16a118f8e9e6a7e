#pragma once
// Numbers, fixed-width texts and dates read from and written to text, by the regional
// separators of the run.

#include <QDate>
#include <QString>
#include <QVariant>

namespace RutinasConversion {
// The trimmed text read as a number by the regional separators; empty or unreadable text is 0.
double ValorNumerico(const QString& texto);
// A number kept as text with ',' between thousands and '.' as decimal mark, whatever the
// regional separators are.
double ConvierteNumero(const QString& texto);
// The value as text (null as empty), padded with blanks or cut to exactly 'ancho'.
QString AjustaTexto(const QVariant& valor, int ancho);
// The value kept between the two bounds, given in any order.
double LimitaValor(double valor, double cota1, double cota2);
// Day number of a date text: order "D" is day, month, year ("31/12/2004"); any other order is
// year, month, day ("20041231"). Slashes are ignored; empty or all-"_" text gives 0. Months
// and days out of range carry over.
long FechaDeTexto(const QString& texto, const QString& orden);

// Days since 30 December 1899 and back.
long DiaDeFecha(const QDate& fecha);
QDate FechaDeDia(long dia);
// A date built like the carry-over rule above: month 13 is January of the next year, day 0
// the last day of the month before; two-digit years are 1930 to 2029.
QDate FechaCompuesta(int anio, int mes, int dia);
} // namespace RutinasConversion
