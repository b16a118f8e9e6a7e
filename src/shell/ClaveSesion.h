#pragma once
// The database password the user typed in this run: it opens the database for the rest of the
// run, wherever it could be kept (or not). Part of the program-wide state: ReiniciaEstado
// forgets it.

#include <QString>
#include <optional>

std::optional<QString>& ClaveSesion();
