/*
 * Builds a dialog's "&Aceptar" and "&Cancelar" buttons, parented to the dialog, and the row that
 * holds them; the caller adds that row to its own layout.
 */
#include "shell/ui/BotonesDialogo.h"

#include <QHBoxLayout>
#include <QPushButton>

BotonesDialogo CreaBotonesDialogo(QWidget* dialogo, bool aceptarConEnter) {
    BotonesDialogo b;
    b.aceptar = new QPushButton("&Aceptar", dialogo);
    b.aceptar->setObjectName("CMDAceptar");
    b.cancelar = new QPushButton("&Cancelar", dialogo);
    b.cancelar->setObjectName("CMDCancelar");
    if (aceptarConEnter) {
        b.aceptar->setDefault(true);
    } else {
        b.aceptar->setAutoDefault(false);
        b.cancelar->setAutoDefault(false);
    }
    b.fila = new QHBoxLayout;
    // The stretch comes first so both buttons sit at the right end of the row.
    b.fila->addStretch();
    b.fila->addWidget(b.aceptar);
    b.fila->addWidget(b.cancelar);
    return b;
}
