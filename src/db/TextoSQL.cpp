#include "db/TextoSQL.h"

#include "db/Motor.h"
#include "db/PartesSQL.h"
#include "shell/Estado.h"

#include <QDate>

namespace RutinasBaseDatos {
namespace {
QString SinBlancosFinales(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return s.left(n);
}

// VB-style value of the leading number of a text: blanks skipped, nothing numeric reads as 0.
double ValorNumerico(const QString& s) {
    const QString t = s.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    while (i < t.size() && (t[i].isDigit() || t[i] == '.'))
        ++i;
    return t.left(i).toDouble();
}

// A number as the old Str() wrote it: one blank in front unless negative.
QString ConSigno(double v) {
    const QString s = QString::number(v, 'g', 15);
    return v < 0 ? s : " " + s;
}

QString FechaEnFormato(const QDate& d, const QString& formato) {
    QString s = formato;
    s.replace("YYYY", QString::number(d.year()).rightJustified(4, '0'));
    s.replace("MM", QString::number(d.month()).rightJustified(2, '0'));
    s.replace("DD", QString::number(d.day()).rightJustified(2, '0'));
    return s;
}

// Rewrites each occurrence of 'que' that stands in the statement's code, never inside a
// literal, a quoted name or a comment: a value that holds the same letters is stored as written.
// 'regla' rewrites the occurrence at p and gives false when the call is unfinished (left as it
// is). After each rewrite the search starts again from the beginning.
template <typename Regla>
void Reescribe(QString& s, const ReglasCitas& citas, const QString& que, Regla&& regla) {
    qsizetype desde = 0;
    for (;;) {
        const QBitArray codigo = CodigoSQL(s, citas);
        const qsizetype p = BuscaEnCodigo(s, codigo, que, desde);
        if (p < 0)
            return;
        desde = regla(p, codigo) ? 0 : p + 1;
    }
}

// LEFT$(x,n) -> SUBSTRING(x,1,n); MID$( -> SUBSTRING(; RIGHT$(x,n) -> SUBSTRING(x,LEN(x)- n-1,n),
// or LEFT( and RIGHT( where the engine has them.
void TraduceCadenas(QString& s, const Motor& motor) {
    const ReglasCitas citas = motor.citas();
    const QString substr = motor.subcadena();
    const QString longitud = motor.longitud();
    if (motor.tieneIzquierdaYDerecha()) {
        for (const auto& [de, a] : {std::pair{"LEFT$(", " LEFT("}, std::pair{"RIGHT$(", " RIGHT("},
                                    std::pair{"MID$(", ""}})
            // Bindings copied into the capture: clang before 16 cannot capture them.
            Reescribe(s, citas, de, [&, de = de, a = a](qsizetype p, const QBitArray&) {
                s.replace(p, QString(de).size(), *a ? QString(a) : " " + substr);
                return true;
            });
        return;
    }
    // Where a start below 1 counts from the end, RIGHT$ starts at 1 at least, so that a text
    // shorter than the characters asked for comes whole.
    const QString desdeUno = motor.mayorDe();
    Reescribe(s, citas, "LEFT$(", [&](qsizetype p, const QBitArray& codigo) {
        const qsizetype coma = BuscaEnCodigo(s, codigo, QChar(','), p);
        if (coma < 0)
            return false;
        const QString x = s.mid(p + 6, coma - p - 6);
        s.replace(p, coma - p, " " + substr + x + ",1");
        return true;
    });
    Reescribe(s, citas, "MID$(", [&](qsizetype p, const QBitArray&) {
        s.replace(p, 5, " " + substr);
        return true;
    });
    Reescribe(s, citas, "RIGHT$(", [&](qsizetype p, const QBitArray& codigo) {
        const qsizetype coma = BuscaEnCodigo(s, codigo, QChar(','), p);
        const qsizetype cierre = coma < 0 ? -1 : BuscaEnCodigo(s, codigo, QChar(')'), coma);
        if (cierre < 0)
            return false;
        const QString x = s.mid(p + 7, coma - p - 7);
        const double n = ValorNumerico(s.mid(coma + 1, cierre - coma - 1));
        const QString inicio = longitud + x + ")-" + ConSigno(n - 1);
        s.replace(p, coma - p,
                  " " + substr + x + "," +
                      (desdeUno.isEmpty() ? inicio : desdeUno + "(1," + inicio + ")"));
        return true;
    });
}
} // namespace

QString TextoSQL(const QString& texto) {
    QString s = SinBlancosFinales(texto);
    if (!s.isEmpty()) {
        s.replace(QChar(0), ' ');
        s = SinBlancosFinales(s);
    }
    if (s.isEmpty())
        return "NULL";
    return Motor::EnUso().literal(s);
}

long DiaDeFecha(int anio, int mes, int dia) {
    return static_cast<long>(QDate(1899, 12, 30).daysTo(QDate(anio, mes, dia)));
}

QString FechaMinimaSQLGrillas(long dia) {
    if (dia < 2)
        dia = 2;
    const QDate d = QDate(1899, 12, 30).addDays(dia);
    const DialectoConexion& g = estado().DialectoSQL.grillas;
    if (g.formatoFecha.isEmpty())
        return " " + QString::number(dia);
    if (g.formatoFecha == "TO_DATE")
        return "TO_DATE(" + TextoSQL(FechaEnFormato(d, "MM/DD/YYYY")) + "," +
               TextoSQL("MM/DD/YYYY") + ")";
    if (g.formatoFecha == "TS")
        return "{d " + TextoSQL(FechaEnFormato(d, "YYYY-MM-DD")) + "}";
    return g.fecha + FechaEnFormato(d, g.formatoFecha) + g.fecha;
}

QString TraduceSQL(const QString& sql) {
    return TraduceSQL(sql, Motor::EnUso());
}

QString TraduceSQL(const QString& sql, const Motor& motor) {
    const bool cadenas = !motor.subcadena().isEmpty();
    if (!cadenas && !motor.quitaAlias() && !motor.quitaRedondeo())
        return sql;
    const QString may = sql.toUpper();
    if (!may.contains("LEFT$(") && !may.contains("MID$(") && !may.contains("RIGHT$(") &&
        !may.contains(" AS ") && !may.contains("ROUND("))
        return sql;
    QString s = sql;
    const ReglasCitas citas = motor.citas();
    if (motor.quitaRedondeo()) {
        // No ROUND there: the value is used as it is.
        Reescribe(s, citas, "ROUND(", [&](qsizetype p, const QBitArray& codigo) {
            const qsizetype coma = BuscaEnCodigo(s, codigo, QChar(','), p);
            const qsizetype cierre = coma < 0 ? -1 : BuscaEnCodigo(s, codigo, QChar(')'), coma);
            if (cierre < 0)
                return false;
            s.replace(p, cierre - p + 1, s.mid(p + 6, coma - p - 6));
            return true;
        });
    }
    if (cadenas)
        TraduceCadenas(s, motor);
    if (motor.quitaAlias())
        Reescribe(s, citas, " AS ", [&](qsizetype p, const QBitArray&) {
            s.replace(p, 4, " ");
            return true;
        });
    return s;
}

QString CondicionRango(const QString& campo, const QString& desde, const QString& hasta,
                       const QString& previa) {
    // Bounds are typed by the user: apostrophes are doubled so they stay inside the literal.
    const auto literal = [](const QString& v) { return QString(v.trimmed()).replace("'", "''"); };
    QString c;
    if (!desde.trimmed().isEmpty())
        c = " " + campo + ">='" + literal(desde) + "'";
    const QString h = hasta.trimmed();
    const bool soloZetas = !h.isEmpty() && h.toUpper().count('Z') == h.size();
    if (!h.isEmpty() && !soloZetas) {
        if (!c.isEmpty())
            c += " AND ";
        c += " " + campo + "<='" + literal(hasta) + "'";
    }
    if (!c.isEmpty())
        c = (previa.trimmed().isEmpty() ? " WHERE " : " AND ") + c;
    return c;
}
QVariant ValorSQL(const QString& texto) {
    // The usual value (a key, a mark) needs nothing done to it.
    if (!texto.isEmpty() && texto.back() != u' ' && !texto.contains(QChar(0)))
        return texto;
    QString s = SinBlancosFinales(texto);
    if (!s.isEmpty()) {
        s.replace(QChar(0), ' ');
        s = SinBlancosFinales(s);
    }
    if (s.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    return s;
}

} // namespace RutinasBaseDatos
