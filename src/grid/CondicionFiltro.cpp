#include "grid/CondicionFiltro.h"

#include "db/TextoSQL.h"
#include "grid/CriterioBusqueda.h"
#include "shell/RutinasConversion.h"

#include <QDate>

namespace RutinasGrilla {
namespace {
// A number written with a point and no exponent, as SQL reads it.
QString NumeroSQL(double v) {
    QString s = QString::number(v, 'f', 10);
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    return s == "-0" ? "0" : s;
}
} // namespace

QString LiteralFiltro(const QString& valor, TipoCampo tipo) {
    const QString v = valor.trimmed();
    switch (tipo) {
    case TipoCampo::Numero:
        // What is not a number compares with NULL, which no row equals, rather than with 0.
        return EsNumero(v) ? NumeroSQL(RutinasConversion::ValorNumerico(v))
                           : QStringLiteral("NULL");
    case TipoCampo::Fecha: {
        // Day from characters 1 and 2, month from 4 and 5, year from the last four.
        if (v.size() < 10)
            return {};
        bool okD = false, okM = false, okA = false;
        const int d = v.mid(0, 2).toInt(&okD);
        const int m = v.mid(3, 2).toInt(&okM);
        const int a = v.right(4).toInt(&okA);
        if (!okD || !okM || !okA || !QDate(a, m, d).isValid())
            return {};
        return RutinasBaseDatos::FechaMinimaSQLGrillas(RutinasBaseDatos::DiaDeFecha(a, m, d));
    }
    case TipoCampo::Texto:
        break;
    }
    // TextoSQL doubles apostrophes; a blank value is still a text, not NULL.
    return v.isEmpty() ? QStringLiteral("''") : RutinasBaseDatos::TextoSQL(v);
}

FiltroArmado ArmaFiltro(const QList<CondicionColumna>& condiciones, const QString& clausula) {
    FiltroArmado r;
    for (const CondicionColumna& c : condiciones) {
        if (c.condicion.trimmed().isEmpty())
            continue;
        const qsizetype barra = c.condicion.indexOf(" | ");
        QString cond;
        if (barra >= 0) {
            const QString desde = LiteralFiltro(c.condicion.left(barra), c.tipo);
            const QString hasta = LiteralFiltro(c.condicion.mid(barra + 3), c.tipo);
            if (desde.isEmpty() || hasta.isEmpty())
                continue;
            cond = "(" + c.campo + ">=" + desde + " AND " + c.campo + "<=" + hasta + ")";
        } else {
            const QString valor = LiteralFiltro(c.condicion, c.tipo);
            if (valor.isEmpty())
                continue;
            cond = c.campo + " = " + valor;
        }
        if (!r.filtro.isEmpty())
            r.filtro += " AND ";
        else
            r.filtro += clausula.contains("WHERE ") ? " AND " : " WHERE ";
        if (!r.enMemoria.isEmpty())
            r.enMemoria += " AND ";
        r.filtro += cond + " ";
        r.enMemoria += cond + " ";
    }
    return r;
}
} // namespace RutinasGrilla
