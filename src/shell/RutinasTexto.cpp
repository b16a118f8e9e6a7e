/*
 * Small text helpers that change their text in place, and a test for whether a file exists.
 */
#include "shell/RutinasTexto.h"

#include <QFileInfo>

namespace RutinasTexto {
void Sequence(QString& texto) {
    if (texto.isEmpty())
        return;
    QChar& ultimo = texto[texto.size() - 1];
    // Adds one to the UTF-16 unit without carrying, so "9" becomes ":".
    ultimo = QChar(char16_t(ultimo.unicode() + 1));
}

bool Exist(const QString& archivo) {
    // A blank name gives false without asking the file system.
    if (archivo.trimmed().isEmpty())
        return false;
    const QFileInfo f(archivo);
    return f.exists() && !f.isDir();
}

void ReplaceChar(QString& texto, QChar viejo, QChar nuevo) {
    texto.replace(viejo, nuevo);
}
} // namespace RutinasTexto
