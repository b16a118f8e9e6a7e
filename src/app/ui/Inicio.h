#pragma once
// The program's entry: start-up on the real desktop, then the event loop.

#include "app/RutinasInicio.h"

// The start-up inputs of this desktop: system locale, primary screen, database routines.
EntradasInicio EntradasDelEscritorio();

class InteraccionQt;

// Runs the main window from start-up to its end; gives the program's exit code. Needs a
// QApplication. Installs 'ui' as the Interaccion, with the password dialog and the sending
// window.
int EjecutaTavrino(InteraccionQt& ui);
