#pragma once
// The terminal's settings store. Sections are paths below the program's root; "\" in a section
// name is a subkey. A missing section or value, or one of another kind, reads as empty text.

#include <QString>

namespace Registry {
QString LeeRegistro(const QString& seccion, const QString& clave);
void GrabaRegistro(const QString& seccion, const QString& clave, const QString& texto);
void BorraValorRegistro(const QString& seccion, const QString& clave);
void BorraClaveRegistro(const QString& seccion);

// Where the store lives: $TVR1_REGISTRO, else the user's configuration folder.
QString ArchivoRegistro();
} // namespace Registry
