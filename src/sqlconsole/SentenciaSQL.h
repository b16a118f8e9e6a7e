#pragma once
// What the console does with the text of its editor: tells a query from commands, splits the
// commands and runs them in one transaction, and builds statements from the table lists.

#include <QString>
#include <QStringList>

namespace RutinasConsulta {
inline const QString TituloConsulta = QStringLiteral("Consultas SQL");
// Refusal of a text that is neither a query nor marked as commands.
extern const QString MensajeSelect;
// The question asked before commands run.
extern const QString PreguntaComandos;

enum class ClaseSentencia {
    Consulta,  // begins with SELECT (any case): its rows go to the grid
    Comandos,  // begins with "@@": statements that return no rows
    Rechazada, // anything else
};
ClaseSentencia Clasifica(const QString& texto);

// The statements of a "@@" text, ready to run: split at each ";" that stands outside a quoted
// literal, name or comment, each trimmed, without its "@@" mark and the line breaks around it; blank
// pieces are left out.
QStringList PartesComandos(const QString& texto);

// Runs the statements of a "@@" text on the main connection in one transaction: all of them,
// or none when one fails (its failure is shown under "Consultas SQL"). True when all ran.
bool EjecutoComandos(const QString& texto);

// A statement over table 'tabla': code "O" all its columns, "C" its row count, "B" the
// 'campos' given (in that order); empty for any other code.
QString ArmarSQL(const QString& codigo, const QString& tabla, const QStringList& campos);
} // namespace RutinasConsulta
