#pragma once
// What every screen does alike: centring and the one look of its controls, Enter walking the
// fields, the function keys, the calendar on date fields and the opening of documents.

#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;
class CampoFecha;

namespace RutinasFormulario {
// Centres the screen (a child window within the main window's area, any other on the screen)
// and gives its controls their common look (FormateaControles).
void PreparaFormulario(QWidget* formulario);
void FormateaControles(QWidget* formulario);

// Tab order number of a control; -1 when it has none.
int OrdenTab(const QWidget* control);
void PonOrdenTab(QWidget* control, int orden);
// Numbers the screen's fields in the order of its focus chain, when none has a number yet.
void NumeraPorFoco(QWidget* formulario);
// The control of the screen that holds the focus (the field, not its inner editor).
QWidget* ControlActivo(QWidget* formulario);
// Centres a screen: a child window within the main window's inner area, any other window on
// the screen. Screens are prepared before they become child windows, so whoever puts a screen
// in the main window centres it again there.
void CentraFormulario(QWidget* formulario);
// Closes a screen; a child window of the main window closes with its frame, which would
// otherwise stay behind empty and keep the program from ending.
void CierraFormulario(QWidget* formulario);
// Gives the focus to the control of the next tab order number that can take it.
void ProximoCampo(QWidget* formulario);
// Focuses the control when it is visible, enabled and a tab stop; true if it was focused.
bool PoneFoco(QWidget* control);

// The function keys and the field keys every screen shares; true when the key was used.
bool TeclasEspeciales(QWidget* activo, QKeyEvent* tecla);

// The calendar for a date field; an accepted date goes into the field and the focus moves on.
void EligeFecha(QWidget* formulario, CampoFecha* campo);

// Opens a student's document of the image folder: text files in the editor, pictures in the
// picture window, anything else with the desktop's own program.
bool AbreDocumento(const QString& archivo);

// Pieces that other subsystems plug in: the data grid's look, the grid search (F3) and the
// picture window. Each may stay empty.
struct Enchufes {
    std::function<void(QWidget* grilla)> formatoGrilla;
    std::function<void(QWidget* grilla)> busquedaGrilla;
    std::function<void(const QString& archivo)> ventanaImagen;
};
Enchufes& Conectores();
} // namespace RutinasFormulario
