#pragma once
// The record menu of a grid screen: the main window's shared popup "PopUpABM" (new, delete,
// modify) with the screen's own entries added after its fixed ones. The chosen entry's code
// lands in estado().OpcionMenu: "N", "E", "M" for the fixed entries, otherwise the entry's
// position as text.

#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace MenuRegistro {
struct Entrada {
    QString texto; // "-" for a separator
    bool habilitada = true;
};

// Shows the record menu with the screen's entries and gives the chosen code (empty: none).
QString Muestra(const QList<Entrada>& agregadas, const QPoint& donde);

// Shows only the fixed entries, with the screen's captions and states: 'fijas' holds up to three
// entries for "Nuevo", "Eliminar" and "Modificar" (an empty text hides that entry); the entries
// the screen adds are none. Afterwards the menu is put back as it was. Gives the chosen code.
QString MuestraFijas(const QList<Entrada>& fijas, const QPoint& donde);

// How the menu is shown and an entry chosen; tests replace it.
using MuestraFn = std::function<QAction*(QMenu* menu, const QPoint& donde)>;
void PonMuestra(MuestraFn muestra);
} // namespace MenuRegistro
