#pragma once
// The hourglass pointer for the length of a command, through Interaccion.

#include "shell/Interaccion.h"

class RelojArena {
public:
    RelojArena() { interaccion().relojArena(true); }
    ~RelojArena() { interaccion().relojArena(false); }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};
