/*
 * Builds and runs the undo of a group of history changes, or of one change of it. PlanDeshacer::De
 * reads the group's HISTORIAL rows in ID order and gathers them per table row. From each row's
 * first and last action it decides whether the row is updated back, deleted or inserted again, and
 * it compares the old values with the row as it is now to list the conflicts.
 * PlanDeshacer::ejecuta turns those steps into SQL statements inside one transaction. Deshacer
 * runs both, with the user's answer about the conflicts in between.
 */
#include "historial/Deshacer.h"

#include "db/Ejecucion.h"
#include "db/Esquema.h"
#include "db/GuardaTransaccion.h"
#include "db/Historial.h"
#include "db/TextoSQL.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"

#include <QMap>
#include <QSet>
#include <cmath>

namespace RutinasHistorial {
using namespace RutinasBaseDatos;

// One table row to put back. Elimina uses only the key and filaEnConflicto, Inserta also the
// values, and Actualiza the values and enConflicto.
struct PlanDeshacer::Paso {
    enum Tipo { Actualiza, Inserta, Elimina } tipo = Actualiza;
    QString tabla;
    QStringList clave;               // the key values, in the table's key order
    QMap<QString, QVariant> valores; // what each field gets back
    QSet<QString> enConflicto;       // fields changed again since (Actualiza)
    bool filaEnConflicto = false;    // Inserta: the row is there again; Elimina: changed since
};

namespace {
const QString kTitulo = QStringLiteral("Deshacer");

// Key column names in the order ColumnasCurso lists them; Condicion pairs them by position with a
// key built by ClaveDe.
QStringList ColumnasClave(const QString& tabla) {
    QStringList c;
    for (const ColumnaCurso& col : ColumnasCurso(tabla))
        if (col.clave)
            c << col.nombre;
    return c;
}

// A name that is not a column of the table counts as not numeric, so its values are handled as
// text.
bool EsNumero(const QString& tabla, const QString& campo) {
    for (const ColumnaCurso& col : ColumnasCurso(tabla))
        if (col.nombre == campo)
            return col.numero;
    return false;
}

bool EsCampo(const QString& tabla, const QString& campo) {
    for (const ColumnaCurso& col : ColumnasCurso(tabla))
        if (col.nombre == campo)
            return true;
    return false;
}

// A value of the history as SQL for its column: numbers with a point, texts quoted.
QString Literal(const QString& tabla, const QString& campo, const QVariant& v) {
    // A blank value becomes NULL whatever the column. A numeric value is parsed and written with
    // up to 15 significant digits, so " 3.50 " gives 3.5, and one that does not parse gives NULL
    // rather than a quoted text. A text keeps its spaces, since only the blank check trims.
    const QString t = v.toString().trimmed();
    if (v.isNull() || t.isEmpty())
        return QStringLiteral("NULL");
    if (EsNumero(tabla, campo)) {
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? QString::number(d, 'g', 15) : QStringLiteral("NULL");
    }
    return TextoSQL(v.toString());
}

// Every key value is quoted as text, numeric key columns included; a key with fewer values than
// the table has key columns compares the missing ones with an empty text.
QString Condicion(const QString& tabla, const QStringList& clave) {
    QStringList partes;
    const QStringList columnas = ColumnasClave(tabla);
    for (qsizetype i = 0; i < columnas.size(); ++i)
        partes << columnas[i] + " = " + TextoSQL(clave.value(i));
    return " WHERE " + partes.join(" AND ");
}

// Two values of a field are the same (numbers by value, an empty text as no text).
bool Iguales(const QString& tabla, const QString& campo, const QVariant& a, const QVariant& b) {
    // Null and blank are the same empty text. Numbers compare by value only when both sides hold
    // something: "1.0" and "1" are equal, while "" and "0" differ.
    const QString ta = a.isNull() ? QString() : a.toString().trimmed();
    const QString tb = b.isNull() ? QString() : b.toString().trimmed();
    if (EsNumero(tabla, campo) && !ta.isEmpty() && !tb.isEmpty())
        return std::abs(ta.toDouble() - tb.toDouble()) < 1e-9;
    return ta == tb;
}

// How a value reads in a conflict message: an emptied field shows as "(vacío)" instead of nothing.
QString Mostrado(const QVariant& v) {
    const QString t = v.isNull() ? QString() : v.toString().trimmed();
    return t.isEmpty() ? QStringLiteral("(vacío)") : t;
}

// The period is the first three key values joined by dashes; a PERIODOS-like key {"2023","L","2"}
// gives "Período 2023-L-2", and only ALUMNOS adds the fourth value.
QString Donde(const QString& tabla, const QStringList& clave) {
    const QString periodo = clave.value(0) + "-" + clave.value(1) + "-" + clave.value(2);
    return tabla == "ALUMNOS" ? "Alumno " + periodo + " " + clave.value(3)
                              : QString::fromUtf8("Período ") + periodo;
}

// ID order is the order the changes were recorded. Table, action and field are trimmed and
// upper-cased so the comparisons with "A", "M", "B" and the column names match; a row with no
// field is kept, since it stands for the row as a whole.
QList<Cambio> LeeGrupo(const QString& grupo) {
    QList<Cambio> cambios;
    Recordset rs;
    QString sql = "SELECT * FROM HISTORIAL WHERE GRUPO = " + TextoSQL(grupo) + " ORDER BY ID";
    for (AbreRecordset(rs, sql); !rs.eof(); rs.siguiente()) {
        Cambio c;
        c.id = rs.valor("ID").toLongLong();
        c.grupo = rs.texto("GRUPO");
        c.operacion = rs.texto("OPERACION");
        c.tabla = rs.texto("TABLA").trimmed().toUpper();
        c.accion = rs.texto("ACCION").trimmed().toUpper();
        c.ano = rs.texto("ANO");
        c.crl = rs.texto("CRL");
        c.nro = rs.texto("NRO");
        c.registro = rs.texto("REGISTRO");
        c.campo = rs.texto("CAMPO").trimmed().toUpper();
        c.anterior = rs.valor("ANTERIOR");
        c.nuevo = rs.valor("NUEVO");
        // Only rows the recording writes are put back: a row typed into the table by hand
        // with another table or field never reaches an SQL statement.
        if (ColumnasCurso(c.tabla).isEmpty() || (!c.campo.isEmpty() && !EsCampo(c.tabla, c.campo)))
            continue;
        cambios << c;
    }
    return cambios;
}

// The period, plus the registration as a fourth value for ALUMNOS; this order has to follow the
// table's key columns, because Condicion pairs them by position.
QStringList ClaveDe(const Cambio& c) {
    QStringList k = {c.ano, c.crl, c.nro};
    if (c.tabla == "ALUMNOS")
        k << c.registro;
    return k;
}

// The row as it is now; empty when it does not exist.
std::optional<QMap<QString, QVariant>> FilaActual(const QString& tabla, const QStringList& clave) {
    // Anything but exactly 1 from AbreRecordset counts as no row; otherwise every column of the
    // table is copied by name.
    Recordset rs;
    QString sql = "SELECT * FROM " + tabla + Condicion(tabla, clave);
    if (AbreRecordset(rs, sql) != 1)
        return std::nullopt;
    QMap<QString, QVariant> fila;
    for (const ColumnaCurso& col : ColumnasCurso(tabla))
        fila.insert(col.nombre, rs.valor(col.nombre));
    return fila;
}

// Whether the row had changes recorded after 'despuesDe' by another operation.
bool CambiadaDespues(const QString& tabla, const QStringList& clave, qint64 despuesDe,
                     const QString& grupo) {
    // Uses the table row's own key condition on HISTORIAL, so HISTORIAL must have columns named
    // like the table's key columns. Only rows after the given ID and of another group count; the
    // group's own later changes are already part of the undo.
    Recordset rs;
    QString sql = "SELECT COUNT(*) AS N FROM HISTORIAL" + Condicion(tabla, clave) +
                  " AND TABLA = " + TextoSQL(tabla) + " AND ID > " + QString::number(despuesDe) +
                  " AND GRUPO <> " + TextoSQL(grupo);
    AbreRecordset(rs, sql);
    return !rs.eof() && rs.valor("N").toLongLong() > 0;
}
} // namespace

PlanDeshacer PlanDeshacer::De(const QString& grupo, std::optional<qint64> id) {
    PlanDeshacer plan;
    QList<Cambio> cambios = LeeGrupo(grupo);
    if (id) {
        // One change: one value, or the whole row a new or deleted row stands for.
        const auto it = std::find_if(cambios.begin(), cambios.end(),
                                     [&](const Cambio& c) { return c.id == *id; });
        // An id not in the group, or one LeeGrupo skipped, leaves the plan empty.
        if (it == cambios.end())
            return plan;
        const Cambio elegido = *it;
        QList<Cambio> uno;
        // Every B change of the same table and key comes along with a chosen B change, so the
        // deleted row is inserted back whole; a single A change plans deleting the row, and a
        // single M change updates one field.
        for (const Cambio& c : cambios)
            if (c.id == elegido.id || (elegido.accion == "B" && c.accion == "B" &&
                                       c.tabla == elegido.tabla && ClaveDe(c) == ClaveDe(elegido)))
                uno << c;
        cambios = uno;
    }
    // The changes of each row, in the order they were made.
    QList<QPair<QString, QStringList>> filas;
    QHash<QString, QList<Cambio>> porFila;
    for (const Cambio& c : cambios) {
        // The \x1f separator keeps key parts apart: the parts "1","23" and "12","3" would both
        // read "123" without it. filas keeps the rows in the order of their first change.
        const QString k = c.tabla + "\x1f" + ClaveDe(c).join("\x1f");
        if (!porFila.contains(k))
            filas.append({c.tabla, ClaveDe(c)});
        porFila[k] << c;
    }
    for (const auto& [tabla, clave] : filas) {
        const QList<Cambio>& eventos = porFila[tabla + "\x1f" + clave.join("\x1f")];
        // habia: the row existed before the group, since its first change is not a creation.
        // queda: it still existed after it, since its last change is not a deletion. A row both
        // created and deleted in the group leaves nothing to undo.
        const bool habia = eventos.first().accion != "A";
        const bool queda = eventos.last().accion != "B";
        if (!habia && !queda)
            continue;
        // What the row held before the group: the first old value of each field.
        QMap<QString, QVariant> antes;
        QMap<QString, QVariant> dejo; // the last value the group left in each changed field
        for (const Cambio& c : eventos) {
            if (c.campo.isEmpty())
                continue;
            if (!antes.contains(c.campo))
                antes.insert(c.campo, c.anterior);
            // Only M changes fill dejo, so a field touched only by creations or deletions gets no
            // conflict check.
            if (c.accion == "M")
                dejo.insert(c.campo, c.nuevo);
        }
        const auto actual = FilaActual(tabla, clave);
        const QString donde = Donde(tabla, clave);
        Paso p;
        p.tabla = tabla;
        p.clave = clave;
        if (habia && queda) {
            p.tipo = Paso::Actualiza;
            p.valores = antes;
            if (!actual) {
                // The conflict is still listed, so Deshacer asks about it even when the plan ends
                // with no step.
                plan.conflictos_ << Conflicto{donde, {}, QStringLiteral("ya no existe")};
                continue; // nothing to put the values back into
            }
            // A value that already holds what it had before needs nothing: not a change to
            // count, nor one to ask about.
            for (auto it = antes.cbegin(); it != antes.cend(); ++it)
                if (Iguales(tabla, it.key(), actual->value(it.key()), it.value()))
                    p.valores.remove(it.key());
            if (p.valores.isEmpty())
                continue;
            // A field is in conflict when the row now holds something other than what the group
            // left. For example, the group changed 10 to 12 and it now holds 15, so undoing would
            // overwrite 15 with 10.
            for (auto it = dejo.cbegin(); it != dejo.cend(); ++it)
                if (p.valores.contains(it.key()) &&
                    !Iguales(tabla, it.key(), actual->value(it.key()), it.value())) {
                    p.enConflicto << it.key();
                    plan.conflictos_
                        << Conflicto{donde, it.key(),
                                     "ahora vale " + Mostrado(actual->value(it.key())) +
                                         QString::fromUtf8(" (el cambio lo dejó en ") +
                                         Mostrado(it.value()) + ")"};
                }
        } else if (!habia) {
            p.tipo = Paso::Elimina;
            if (!actual)
                continue; // deleted since: nothing left to undo
            // A row the group created is undone by deleting it. That deletion only becomes a
            // conflict when another group changed the row after the group's last change to it.
            if (CambiadaDespues(tabla, clave, eventos.last().id, grupo)) {
                p.filaEnConflicto = true;
                plan.conflictos_ << Conflicto{donde,
                                              {},
                                              QString::fromUtf8("fue modificado después; "
                                                                "deshacer lo elimina")};
            }
        } else {
            // A row the group deleted is inserted back with its first old values; if it exists
            // again, ejecuta updates it instead of inserting.
            p.tipo = Paso::Inserta;
            p.valores = antes;
            if (actual) {
                p.filaEnConflicto = true;
                plan.conflictos_ << Conflicto{donde,
                                              {},
                                              QStringLiteral("existe de nuevo; deshacer "
                                                             "reemplaza sus valores")};
            }
        }
        plan.pasos_ << p;
    }
    return plan;
}

// Actualiza counts one per field to put back, and a deletion or insertion counts one. Conflicting
// values count too, so with 'pisa' false ejecuta can do fewer.
int PlanDeshacer::cambios() const {
    int n = 0;
    for (const Paso& p : pasos_)
        n += p.tipo == Paso::Actualiza ? int(p.valores.size()) : 1;
    return n;
}

// hechos counts like cambios(), but only what was written. The first statement that fails ends the
// transaction as failed and skips the remaining steps.
bool PlanDeshacer::ejecuta(bool pisa, int& hechos) const {
    hechos = 0;
    GuardaTransaccion t(Operaciones::Deshacer);
    for (const Paso& p : pasos_) {
        const QString donde = Condicion(p.tabla, p.clave);
        QString sql;
        int cuenta = 1;
        // A step whose whole row is in conflict is written only with 'pisa'; one without a row
        // conflict is always written.
        const bool pisaFila = pisa || !p.filaEnConflicto;
        if (p.tipo == Paso::Elimina) {
            if (!pisaFila)
                continue;
            sql = estado().DialectoSQL.deleteFrom + " " + p.tabla + donde;
        } else if (p.tipo == Paso::Inserta && !p.filaEnConflicto) {
            // The key columns take the step's key, and a key field also found among the values is
            // skipped, so no column is named twice.
            QStringList columnas = ColumnasClave(p.tabla);
            QStringList valores;
            for (const QString& k : p.clave)
                valores << TextoSQL(k);
            for (auto it = p.valores.cbegin(); it != p.valores.cend(); ++it) {
                if (columnas.contains(it.key()))
                    continue;
                columnas << it.key();
                valores << Literal(p.tabla, it.key(), it.value());
            }
            sql = "INSERT INTO " + p.tabla + " (" + columnas.join(",") + ") VALUES (" +
                  valores.join(",") + ")";
        } else {
            // Reached by an update, or by an insertion whose row exists again, which becomes an
            // UPDATE of the old values.
            if (p.tipo == Paso::Inserta && !pisaFila)
                continue;
            QStringList sets;
            // With 'pisa' false the conflicting fields are left out; if none remain, the step
            // writes nothing and adds nothing to hechos.
            for (auto it = p.valores.cbegin(); it != p.valores.cend(); ++it)
                if (pisa || !p.enConflicto.contains(it.key()))
                    sets << it.key() + " = " + Literal(p.tabla, it.key(), it.value());
            if (sets.isEmpty())
                continue;
            sql = "UPDATE " + p.tabla + " SET " + sets.join(",") + donde;
            cuenta = p.tipo == Paso::Actualiza ? int(sets.size()) : 1;
        }
        if (!EjecutaSQL(sql, kTitulo))
            return t.termina(false);
        hechos += cuenta;
    }
    return t.termina(true);
}

int Deshacer(const QString& grupo, std::optional<qint64> id) {
    // The hourglass shows only while reading the plan and while writing, not while the question is
    // open.
    interaccion().relojArena(true);
    const PlanDeshacer plan = PlanDeshacer::De(grupo, id);
    interaccion().relojArena(false);
    // A plan with conflicts but no steps, such as a row that no longer exists, still asks, and
    // then tells that 0 changes were undone.
    if (plan.cambios() == 0 && plan.conflictos().isEmpty()) {
        Aviso(QStringLiteral("No hay cambios para deshacer."), kTitulo, Icono::Informacion);
        return 0;
    }
    bool pisa = false;
    if (!plan.conflictos().isEmpty()) {
        QStringList lineas;
        for (const Conflicto& c : plan.conflictos())
            lineas << c.donde + (c.campo.isEmpty() ? QString() : " " + c.campo) + ": " + c.motivo;
        const Respuesta r = interaccion().mensaje(
            QString::fromUtf8("Estos valores cambiaron después del cambio a deshacer:\n") +
                lineas.join("\n") +
                QString::fromUtf8("\n\n¿Desea reemplazarlos también?\n"
                                  "Sí: se reemplazan. No: quedan como están y se deshace el "
                                  "resto."),
            kTitulo, Icono::Pregunta, Botones::SiNoCancelar, Respuesta::No);
        if (r == Respuesta::Cancelar)
            return -1;
        pisa = r == Respuesta::Si;
    }
    int hechos = 0;
    interaccion().relojArena(true);
    const bool ok = plan.ejecuta(pisa, hechos);
    interaccion().relojArena(false);
    // A failure returns -1 without a message of its own here.
    if (!ok)
        return -1;
    Aviso("Se deshicieron " + QString::number(hechos) + " cambios.", kTitulo, Icono::Informacion);
    return hechos;
}
} // namespace RutinasHistorial
