/*
 * Sorts the editor's text into a query, a "@@" command text or a refused text. A command text is
 * split at the semicolons that end statements, and the pieces run in order on the main connection
 * under one GuardaTransaccion. Other functions build SELECT texts from a table and field names.
 * Corta relies on CodigoSQL's mask to know which characters are code, and PartesComandos feeds
 * EjecutoComandos.
 */
#include "sqlconsole/SentenciaSQL.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "db/PartesSQL.h"
#include "shell/Estado.h"

namespace RutinasConsulta {
const QString MensajeSelect =
    QStringLiteral("La sentencia de consulta de SQL debe comenzar con SELECT");
const QString PreguntaComandos =
    QStringLiteral("                 !!! IMPORTANTE !!!") + "\r\r" +
    "Esta seguro que desea ejecutar esta sentencia, si la ejecuta los cambios realizados no "
    "podran ser anulados." +
    "\r\r" + "Esta sentencia no devuelve registros." + "\r";

ClaseSentencia Clasifica(const QString& texto) {
    const QString t = texto.trimmed();
    // Only the first six characters are compared, with case ignored, so "  select * from t" counts
    // as a query once it is trimmed.
    if (t.left(6).toUpper() == "SELECT")
        return ClaseSentencia::Consulta;
    if (t.startsWith("@@"))
        return ClaseSentencia::Comandos;
    return ClaseSentencia::Rechazada;
}

namespace {
// Splits at each ";" of the statement's own code: one inside a literal, a quoted name or a
// comment does not end a statement.
QStringList Corta(const QString& texto) {
    const QBitArray codigo = RutinasBaseDatos::CodigoSQL(texto);
    QStringList piezas;
    qsizetype inicio = 0;
    // Each ";" found closes the piece running from inicio up to it, and the search goes on after
    // it. The tail after the last one becomes the final piece, so "a;b;" gives "a", "b" and "".
    for (qsizetype i = RutinasBaseDatos::BuscaEnCodigo(texto, codigo, QChar(';'), 0); i >= 0;
         i = RutinasBaseDatos::BuscaEnCodigo(texto, codigo, QChar(';'), i + 1)) {
        piezas << texto.mid(inicio, i - inicio);
        inicio = i + 1;
    }
    piezas << texto.mid(inicio);
    return piezas;
}

bool EsSalto(const QString& s, qsizetype i) {
    return i >= 0 && i < s.size() && (s[i] == '\r' || s[i] == '\n');
}
} // namespace

QStringList PartesComandos(const QString& texto) {
    QStringList partes;
    for (const QString& pieza : Corta(texto)) {
        QString p = pieza.trimmed();
        if (p.isEmpty())
            continue;
        // For example, "@@\r\nUPDATE t SET a=1" first loses its mark, then the CR and LF left in
        // front, giving "UPDATE t SET a=1". The trim above cannot reach those breaks while the
        // mark still stands before them.
        if (p.startsWith("@@"))
            p.remove(0, 2);
        for (int i = 0; i < 2 && EsSalto(p, 0); ++i)
            p.remove(0, 1);
        for (int i = 0; i < 2 && EsSalto(p, p.size() - 1); ++i)
            p.chop(1);
        if (!p.trimmed().isEmpty())
            partes << p;
    }
    return partes;
}

bool EjecutoComandos(const QString& texto) {
    using namespace RutinasBaseDatos;
    GuardaTransaccion t(Operaciones::Consola);
    bool ok = true;
    for (const QString& p : PartesComandos(texto)) {
        ok = EjecutaSQL(p, estado().DialectoSQL.principal.ubicacionCursor, ConexionPrincipal, true,
                        TituloConsulta);
        // The first failing statement stops the loop. termina receives the overall result, and its
        // return value is what the caller gets.
        if (!ok)
            break;
    }
    return t.termina(ok);
}

QString ArmarSQL(const QString& codigo, const QString& tabla, const QStringList& campos) {
    if (codigo == "O")
        return "SELECT " + tabla + ".* FROM " + tabla;
    if (codigo == "C")
        return "SELECT COUNT(*) AS CANTIDAD FROM " + tabla;
    if (codigo == "B") {
        QStringList calificados;
        for (const QString& c : campos)
            calificados << tabla + "." + c;
        return "SELECT " + calificados.join(',') + " FROM " + tabla;
    }
    return {};
}
} // namespace RutinasConsulta
