#pragma once
// What the desktop's window manager does for the program's windows.

// Whether the program runs on X11 with no window manager (a bare X server, as in a kiosk or
// under Xvfb): nobody then maximises, places or decorates its windows.
bool SinGestorDeVentanas();
