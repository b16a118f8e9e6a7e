#pragma once
// The grid menu's export entries run routines of the export screens. They are plugged in here
// at start-up, so that the menu needs no knowledge of them; an entry whose routine is missing
// does nothing.

#include <functional>

class Grilla;

namespace RutinasGrilla {
struct AccionesExportar {
    std::function<void(Grilla& grilla)> excel;     // "Exportar a Excel", code "E"
    std::function<void(Grilla& grilla)> archivo;   // "Exportar a Archivo", code "T"
    std::function<void(Grilla& grilla)> clipboard; // "Exportar al Clipboard", code "14"
    std::function<void(Grilla& grilla)> impresora; // "Exportar a la Impresora", code "15"
};
AccionesExportar& Exportadores();
} // namespace RutinasGrilla
