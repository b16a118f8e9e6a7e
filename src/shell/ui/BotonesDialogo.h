#pragma once
// The "&Aceptar" and "&Cancelar" buttons of a dialog (CMDAceptar, CMDCancelar) at the right of
// their row. With 'aceptarConEnter' Enter presses "&Aceptar"; without it Enter walks the fields
// and neither button takes it.

class QHBoxLayout;
class QPushButton;
class QWidget;

struct BotonesDialogo {
    QPushButton* aceptar;
    QPushButton* cancelar;
    QHBoxLayout* fila; // for the dialog's layout to take
};
BotonesDialogo CreaBotonesDialogo(QWidget* dialogo, bool aceptarConEnter = false);
