#pragma once
// Small text and file routines that the input fields' routine library offered; each works in
// place on its text, as the screens expect.

#include "shell/RutinasGenerales.h"

#include <QString>

namespace RutinasTexto {
using RutinasGenerales::ProperName;

// Advances the last character by one ("0" becomes "1"); an empty text stays empty.
void Sequence(QString& texto);
// Whether the file exists (a folder is not a file).
bool Exist(const QString& archivo);
// Replaces every 'viejo' character with 'nuevo'.
void ReplaceChar(QString& texto, QChar viejo, QChar nuevo);
} // namespace RutinasTexto
