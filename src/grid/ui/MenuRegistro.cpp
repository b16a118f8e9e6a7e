/*
 * Shows a grid screen's record menu and turns the chosen action into a code in
 * estado().OpcionMenu. Both entry points first look for the shared popup named PopUpABM among the
 * top-level widgets. If it is absent or has fewer than kFijas actions, they build a local menu
 * with Nuevo, Eliminar, Modificar and a separator. Showing goes through a replaceable function
 * that falls back to QMenu::exec on reset. The shared popup is left as found: MuestraFijas
 * restores captions and states, and Muestra deletes the entries it appended.
 */
#include "grid/ui/MenuRegistro.h"

#include "shell/Estado.h"
#include "shell/Ganchos.h"

#include <QApplication>
#include <QMenu>

namespace MenuRegistro {
namespace {
// Nuevo, Eliminar, Modificar and the separator that stays hidden unless entries follow it.
constexpr int kFijas = 4;

// The function-local statics hold the current show function; RegistraReinicio is passed a lambda
// on the first call only, and that lambda puts the exec default back.
MuestraFn& Mostrador() {
    static const MuestraFn porDefecto = [](QMenu* menu, const QPoint& donde) {
        return menu->exec(donde);
    };
    static MuestraFn m = porDefecto;
    static const bool reinicio = (RegistraReinicio([] { m = porDefecto; }), true);
    (void)reinicio;
    return m;
}

// Searches the children of each top-level widget in turn and gives the first menu with that object
// name, or null.
QMenu* PopUpABM() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = w->findChild<QMenu*>(QStringLiteral("PopUpABM")))
            return m;
    return nullptr;
}

void Agrega(QMenu& menu, const QList<Entrada>& agregadas) {
    for (const Entrada& e : agregadas) {
        QAction* a = e.texto == "-" ? menu.addSeparator() : menu.addAction(e.texto);
        a->setEnabled(e.habilitada);
        // The stored code is the action's 1-based position after appending: with three fixed
        // actions and the separator, the first added entry is the fifth action and gets "5".
        // Separators get a number too.
        a->setData(QString::number(menu.actions().size()));
    }
}
} // namespace

void PonMuestra(MuestraFn muestra) {
    Mostrador() = std::move(muestra);
}

QString MuestraFijas(const QList<Entrada>& fijas, const QPoint& donde) {
    estado().OpcionMenu.clear();
    QMenu propio;
    QMenu* popUp = PopUpABM();
    // Fewer than kFijas actions means the shared popup lacks the fixed entries, so a menu local to
    // this call with the same layout is used instead.
    if (!popUp || popUp->actions().size() < kFijas) {
        for (const char* t : {"Nuevo", "Eliminar", "Modificar"})
            propio.addAction(QString::fromLatin1(t))->setData(QString::fromLatin1(t).left(1));
        propio.addSeparator()->setVisible(false);
        popUp = &propio;
    }
    struct Antes {
        QString texto;
        bool visible, habilitada;
    };
    // Only the first three actions are changed, and their states saved in 'antes' let the loop
    // after the menu closes put each one back.
    const QList<QAction*> acciones = popUp->actions().mid(0, kFijas - 1);
    QList<Antes> antes;
    for (qsizetype i = 0; i < acciones.size(); ++i) {
        QAction* a = acciones[i];
        antes.append({a->text(), a->isVisible(), a->isEnabled()});
        // Missing entries default to empty text and so hide that action; for example, 'fijas' of
        // size 1 hides Eliminar and Modificar.
        const Entrada e = i < fijas.size() ? fijas[i] : Entrada{};
        a->setVisible(!e.texto.isEmpty());
        if (!e.texto.isEmpty())
            a->setText(e.texto);
        a->setEnabled(e.habilitada);
    }
    QAction* elegida = Mostrador()(popUp, donde);
    // A code already written into OpcionMenu while the menu was open takes precedence over the
    // action's data.
    if (elegida && estado().OpcionMenu.isEmpty())
        estado().OpcionMenu = elegida->data().toString();
    for (qsizetype i = 0; i < acciones.size(); ++i) {
        acciones[i]->setText(antes[i].texto);
        acciones[i]->setVisible(antes[i].visible);
        acciones[i]->setEnabled(antes[i].habilitada);
    }
    return estado().OpcionMenu;
}

QString Muestra(const QList<Entrada>& agregadas, const QPoint& donde) {
    estado().OpcionMenu.clear();
    if (QMenu* popUp = PopUpABM(); popUp && popUp->actions().size() >= kFijas) {
        // The main window's popup writes the code into OpcionMenu when an entry is chosen.
        QAction* separador = popUp->actions().at(kFijas - 1);
        separador->setVisible(!agregadas.isEmpty());
        Agrega(*popUp, agregadas);
        QAction* elegida = Mostrador()(popUp, donde);
        if (elegida && estado().OpcionMenu.isEmpty()) {
            // lugar is the chosen action's 1-based position: positions 1 to 3 are the fixed
            // entries and give their own data, and later ones give the position itself, so the
            // first added entry gives "5".
            const int lugar = int(popUp->actions().indexOf(elegida)) + 1;
            estado().OpcionMenu =
                lugar < kFijas ? elegida->data().toString() : QString::number(lugar);
        }
        const QList<QAction*> acciones = popUp->actions();
        // The appended actions are removed and deleted so the next call starts again with only the
        // fixed four.
        for (qsizetype i = kFijas; i < acciones.size(); ++i) {
            popUp->removeAction(acciones[i]);
            delete acciones[i];
        }
        separador->setVisible(false);
        return estado().OpcionMenu;
    }
    // Without the main window (a screen on its own) the same menu is built here.
    QMenu menu;
    for (const char* t : {"Nuevo", "Eliminar", "Modificar"})
        menu.addAction(QString::fromLatin1(t))->setData(QString::fromLatin1(t).left(1));
    menu.addSeparator()->setVisible(!agregadas.isEmpty());
    Agrega(menu, agregadas);
    // In the local menu the chosen action's data is the code itself, since Agrega already stored
    // positions as data.
    if (QAction* a = Mostrador()(&menu, donde))
        estado().OpcionMenu = a->data().toString();
    return estado().OpcionMenu;
}
} // namespace MenuRegistro
