/*
 * Turns keys pressed on a record grid into the command letters the screens' Procesar takes, and
 * closes a screen through its child window when it has one.
 */
#include "course/ui/TeclasGrilla.h"

#include "shell/Estado.h"

#include <QKeyEvent>
#include <QWidget>

namespace TeclasGrilla {
QString Comando(const QKeyEvent* e, bool hayFila) {
    switch (e->key()) {
    case Qt::Key_Control:
        estado().OpcionMenu = QStringLiteral("DESC");
        return {};
    case Qt::Key_Insert:
        return QStringLiteral("N");
    case Qt::Key_Delete:
        return QStringLiteral("E");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift+Enter gives no command.
        if (e->modifiers() & Qt::ShiftModifier)
            return {};
        return hayFila ? QStringLiteral("M") : QStringLiteral("N");
    default:
        return {};
    }
}

void CierraPantalla(QWidget* pantalla) {
    // Closing the subwindow rather than the screen removes its frame as well.
    if (QWidget* sub = pantalla->parentWidget(); sub && sub->inherits("QMdiSubWindow"))
        sub->close();
    else
        pantalla->close();
}
} // namespace TeclasGrilla
