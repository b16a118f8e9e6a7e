#include "shell/principal/Pantallas.h"

#include "grid/ui/RutinasGrilla.h"
#include "shell/principal/MDIMenuPrincipal.h"

void RegistraPantallas(MDIMenuPrincipal& ventana) {
    // The grids show the main window's "PopUpGrilla" as their command menu.
    RutinasGrilla::RegistraMenuGrilla([]() -> QMenu* {
        const MDIMenuPrincipal* principal = MDIMenuPrincipal::Actual();
        return principal ? principal->popUpGrilla() : nullptr;
    });

    // Each screen adds one line here as it is built, for example:
    //   ventana.registraPantalla(MDIMenuPrincipal::Pantalla::Periodos,
    //                            [&ventana] { ventana.agregaHija(new FRMPeriodos)->show(); });
    (void)ventana;
}
