#pragma once
// The hourglass pointer for the length of a block.
#include "shell/Interaccion.h"

struct RelojArena {
    RelojArena() { interaccion().relojArena(true); }
    ~RelojArena() { interaccion().relojArena(false); }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};
