#pragma once
// The terminal's settings store. Sections are paths below the program's root; "\" in a section
// name is a subkey. A missing section or value, or one of another kind, reads as empty text.

#include <QList>
#include <QPair>
#include <QString>

namespace Registry {
QString LeeRegistro(const QString& seccion, const QString& clave);
void GrabaRegistro(const QString& seccion, const QString& clave, const QString& texto);
// Several values of one section in one write of the store.
void GrabaRegistro(const QString& seccion, const QList<QPair<QString, QString>>& valores);
void BorraValorRegistro(const QString& seccion, const QString& clave);
void BorraClaveRegistro(const QString& seccion);

// Where the store lives: $TVR1_REGISTRO, else the user's configuration folder.
QString ArchivoRegistro();
} // namespace Registry
