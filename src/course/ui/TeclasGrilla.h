#pragma once
// What the record grids of the period and student screens share: the keys that start a
// command and the closing of the screen.

#include <QString>

class QKeyEvent;
class QWidget;

namespace TeclasGrilla {
// The command a key on the grid starts: Insert "N", Delete "E", Enter "M" on a row and "N" on
// an empty grid; empty for any other key. The Control key sets OpcionMenu to "DESC".
QString Comando(const QKeyEvent* tecla, bool hayFila);
// Closes a screen, or the child window that holds it.
void CierraPantalla(QWidget* pantalla);
} // namespace TeclasGrilla
