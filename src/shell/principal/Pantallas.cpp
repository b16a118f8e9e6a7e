#include "shell/principal/Pantallas.h"

#include "shell/principal/MDIMenuPrincipal.h"

void RegistraPantallas(MDIMenuPrincipal& ventana) {
    // Each screen adds one line here as it is built, for example:
    //   ventana.registraPantalla(MDIMenuPrincipal::Pantalla::Periodos,
    //                            [&ventana] { ventana.agregaHija(new FRMPeriodos)->show(); });
    (void)ventana;
}
