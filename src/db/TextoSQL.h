#pragma once
// SQL text for the engine in use: literals, dates, ranges and function rewrites.

#include <QString>
#include <QVariant>

namespace RutinasBaseDatos {
class Motor;

// A quoted text literal in the engine's quoting, or NULL when nothing but blanks is left.
QString TextoSQL(const QString& texto);
// The value a bound parameter takes for what TextoSQL writes as a literal: the same text
// (blanks at the end and NUL characters dropped), a null text where TextoSQL writes NULL.
QVariant ValorSQL(const QString& texto);
// Date literal of a day number (days since 30/12/1899) in the grid connection's dialect.
QString FechaMinimaSQLGrillas(long dia);
// Rewrites the Jet string functions and ROUND for engines that lack them, outside literals,
// quoted names and comments (the main connection's engine, or the one given).
QString TraduceSQL(const QString& sql);
QString TraduceSQL(const QString& sql, const Motor& motor);
// " WHERE ..." or " AND ..." range condition on a field, or empty.
QString CondicionRango(const QString& campo, const QString& desde, const QString& hasta,
                       const QString& previa);
// Day number of a date and back.
long DiaDeFecha(int anio, int mes, int dia);
} // namespace RutinasBaseDatos
