#pragma once
// Where each screen library hands the main window the routine that opens its screen; an entry
// whose screen is not registered here stays disabled.

class MDIMenuPrincipal;

void RegistraPantallas(MDIMenuPrincipal& ventana);
