/*
 * Marks, in one pass over an SQL text, which characters are code, clearing the bits of comments,
 * literals and quoted names; the searches then accept a match only where every character is code.
 * The bit array must come from the same text it is searched with, since its bits are read by the
 * text's positions.
 */
#include "db/PartesSQL.h"

namespace RutinasBaseDatos {
namespace {
bool Identificador(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '$';
}
} // namespace

QBitArray CodigoSQL(const QString& sql, const ReglasCitas& reglas) {
    const qsizetype n = sql.size();
    QBitArray codigo(n, true);
    // Marks [desde, hasta) as not code.
    const auto fuera = [&](qsizetype desde, qsizetype hasta) {
        for (qsizetype k = desde; k < hasta && k < n; ++k)
            codigo.clearBit(k);
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar sig = i + 1 < n ? sql[i + 1] : QChar();
        if (c == '-' && sig == '-') { // to the end of the line
            qsizetype f = sql.indexOf('\n', i);
            // The newline is left out of code too; with none, the comment runs to the end.
            f = f < 0 ? n : f + 1;
            fuera(i, f);
            i = f;
        } else if (c == '/' && sig == '*') {
            qsizetype f = sql.indexOf("*/", i + 2);
            f = f < 0 ? n : f + 2;
            fuera(i, f);
            i = f;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            // A literal or quoted name runs to its closing mark; a doubled mark stays inside.
            const QChar cierre = c == '[' ? QChar(']') : c;
            // Backslash escapes only for E'...' where E is not the tail of a word: in x = E'a\'b'
            // the escaped quote stays inside, but in NAME'x' the rule does not apply.
            const bool conBarra = c == '\'' && reglas.escapesConE && i > 0 &&
                                  (sql[i - 1] == 'E' || sql[i - 1] == 'e') &&
                                  (i < 2 || !Identificador(sql[i - 2]));
            qsizetype k = i + 1;
            for (; k < n; ++k) {
                if (conBarra && sql[k] == '\\') {
                    ++k;
                    continue;
                }
                if (sql[k] == cierre) {
                    // A doubled mark, as in 'it''s', keeps the literal open.
                    if (k + 1 < n && sql[k + 1] == cierre) {
                        ++k;
                        continue;
                    }
                    break;
                }
            }
            // An unclosed literal holds the rest of the text.
            const qsizetype f = k < n ? k + 1 : n;
            fuera(i, f);
            i = f;
        } else {
            ++i;
        }
    }
    return codigo;
}

qsizetype BuscaEnCodigo(const QString& sql, const QBitArray& codigo, const QString& que,
                        qsizetype desde) {
    for (qsizetype p = sql.indexOf(que, desde, Qt::CaseInsensitive); p >= 0;
         p = sql.indexOf(que, p + 1, Qt::CaseInsensitive)) {
        bool todo = true;
        for (qsizetype k = p; k < p + que.size() && todo; ++k)
            todo = codigo.testBit(k);
        if (todo)
            return p;
    }
    return -1;
}

qsizetype BuscaEnCodigo(const QString& sql, const QBitArray& codigo, QChar c, qsizetype desde) {
    for (qsizetype p = sql.indexOf(c, desde); p >= 0; p = sql.indexOf(c, p + 1))
        if (codigo.testBit(p))
            return p;
    return -1;
}
} // namespace RutinasBaseDatos
