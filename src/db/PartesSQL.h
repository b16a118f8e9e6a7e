#pragma once
// Which characters of an SQL text are the statement's own code, and which belong to text
// literals, quoted names or comments: rewrites of the text must touch only the code.

#include <QBitArray>
#include <QString>

namespace RutinasBaseDatos {
// How an engine quotes: PostgreSQL reads backslash escapes in E'...' literals only.
struct ReglasCitas {
    bool escapesConE = false;
};

// One bit per character of 'sql': set where the character is code.
QBitArray CodigoSQL(const QString& sql, const ReglasCitas& reglas = {});

// The first place at or after 'desde' where 'que' stands wholly in code (ignoring case), or -1.
qsizetype BuscaEnCodigo(const QString& sql, const QBitArray& codigo, const QString& que,
                        qsizetype desde = 0);
// The first 'c' at or after 'desde' that is code, or -1.
qsizetype BuscaEnCodigo(const QString& sql, const QBitArray& codigo, QChar c, qsizetype desde);
} // namespace RutinasBaseDatos
