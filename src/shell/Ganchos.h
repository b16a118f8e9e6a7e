#pragma once
// Routines plugged in from above (the Interaccion, the grid's menu and exporters, the screens'
// connectors, the launchers, the lock clock, ...). The start-up composition installs them;
// each one registers here how it is put back, so that one call returns every one of them to
// its state before installation, as the tests need between cases.

#include <functional>

// Registers how a hook is put back; called once by the hook's own accessor.
void RegistraReinicio(std::function<void()> reinicia);
// Puts every registered hook back.
void ReiniciaGanchos();
