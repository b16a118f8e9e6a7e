#pragma once
// Putting back what one change, or a whole group of changes, of the history replaced. The
// undo is itself an operation of the history. A value changed again since then is not
// overwritten unless the user says so.

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace RutinasHistorial {
// One row of HISTORIAL.
struct Cambio {
    qint64 id = 0;
    QString grupo, operacion, tabla, accion; // accion: "A" new row, "M" changed value, "B" deleted
    QString ano, crl, nro, registro, campo;
    QVariant anterior, nuevo; // texts; null when there was no value
};

// A value the undo would overwrite although it changed after the change being undone.
struct Conflicto {
    QString donde;  // "Alumno 2024-C-1 000123", "Período 2024-C-1"
    QString campo;  // empty when it concerns the whole row
    QString motivo; // what is there now
};

// The undo of a group (or of the one change 'id' of it): what it would do and what it would
// overwrite.
class PlanDeshacer {
public:
    // Reads the group's rows; an empty plan when there are none.
    static PlanDeshacer De(const QString& grupo, std::optional<qint64> id = std::nullopt);
    const QList<Conflicto>& conflictos() const { return conflictos_; }
    // Values or rows it would put back (conflicts included).
    int cambios() const;
    // Runs the undo in one transaction, kept in the history as "Deshacer"; with 'pisa' false
    // the conflicting values are left as they are. False when it failed (reported, undone).
    bool ejecuta(bool pisa, int& hechos) const;

    struct Paso; // one row to put back: update, insert or delete

private:
    QList<Paso> pasos_;
    QList<Conflicto> conflictos_;
};

// The whole command as the history screen runs it: reads the plan, asks about the conflicts
// ("Sí" overwrites them too, "No" leaves them, "Cancelar" undoes nothing), runs it and tells
// the result. Gives the number of values or rows put back (-1: cancelled or failed).
int Deshacer(const QString& grupo, std::optional<qint64> id = std::nullopt);
} // namespace RutinasHistorial
