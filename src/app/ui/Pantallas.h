#pragma once
// The start-up composition: where each screen library hands the main window the routine that
// opens its screen (an entry whose screen is not registered here stays disabled), and the one
// place where the routines the lower layers call upwards are plugged in.

class MDIMenuPrincipal;

// Plugs in the grid menu, the grid exporters, the grid's search and look on every screen and the
// picture window. Called once the main window exists (RegistraPantallas does).
void InstalaEnchufes();
// Installs the hooks above and registers every screen with the main window.
void RegistraPantallas(MDIMenuPrincipal& ventana);
