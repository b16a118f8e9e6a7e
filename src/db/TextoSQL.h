#pragma once
// SQL text for the engine in use: literals, dates, ranges and function rewrites.

#include <QString>

namespace RutinasBaseDatos {
// A quoted text literal with apostrophes doubled (and backslashes on MySQL and PostgreSQL),
// or NULL when nothing but blanks is left.
QString TextoSQL(const QString& texto);
// Date literal of a day number (days since 30/12/1899) in the grid connection's dialect.
QString FechaMinimaSQLGrillas(long dia);
// Rewrites the Jet string functions and ROUND for engines that lack them.
QString TraduceSQL(const QString& sql);
// " WHERE ..." or " AND ..." range condition on a field, or empty.
QString CondicionRango(const QString& campo, const QString& desde, const QString& hasta,
                       const QString& previa);
// Day number of a date and back.
long DiaDeFecha(int anio, int mes, int dia);
} // namespace RutinasBaseDatos
