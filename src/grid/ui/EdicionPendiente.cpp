/*
 * comienza snapshots each field's value as a QVariant, and primerCambio later compares the current
 * values against that snapshot in the order given. permiteCerrar uses the first difference to ask
 * before changes are lost. Fields are held through QPointer, so a destroyed widget is skipped. A
 * widget that is not a line edit, combo box or button yields an empty QVariant, which always
 * equals itself, so it never counts as changed.
 */
#include "grid/ui/EdicionPendiente.h"

#include "shell/Interaccion.h"
#include "shell/ui/RutinasFormulario.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

void EdicionPendiente::comienza(const QList<QWidget*>& campos) {
    // A new snapshot replaces any earlier one.
    campos_.clear();
    for (QWidget* c : campos)
        campos_.append({c, valor(c)});
}

QVariant EdicionPendiente::valor(const QWidget* campo) {
    if (const auto* t = qobject_cast<const QLineEdit*>(campo))
        return t->text();
    if (const auto* c = qobject_cast<const QComboBox*>(campo))
        return c->currentIndex();
    if (const auto* b = qobject_cast<const QAbstractButton*>(campo))
        return b->isChecked();
    return {};
}

QWidget* EdicionPendiente::primerCambio() const {
    for (const auto& [campo, antes] : campos_)
        if (campo && valor(campo) != antes)
            return campo;
    return nullptr;
}

bool EdicionPendiente::hayCambios() const {
    return primerCambio() != nullptr;
}

bool EdicionPendiente::permiteCerrar(QWidget* pantalla, const QString& registro,
                                     const QString& titulo) const {
    QWidget* cambiado = primerCambio();
    if (!cambiado)
        return true;
    if (Pregunta(QStringLiteral("El %1 en edición tiene cambios sin grabar.\n"
                                "Desea cerrar la pantalla y perder los cambios?")
                     .arg(registro),
                 titulo))
        return true;
    // Back to the record: the child window in front, the focus on what was changed.
    QWidget* ventana = pantalla->parentWidget() ? pantalla->parentWidget() : pantalla;
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    // When PoneFoco cannot place the focus on the changed field, the screen takes it.
    if (!RutinasFormulario::PoneFoco(cambiado))
        pantalla->setFocus();
    return false;
}
