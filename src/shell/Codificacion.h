#pragma once
// Text files from the Windows world: UTF-8 or Windows-1252, told apart by their bytes.

#include <QByteArray>
#include <QString>

namespace Codificacion {
enum class Tipo { Utf8, Utf8ConBom, Windows1252 };

// Which encoding the bytes are in: a byte-order mark or valid UTF-8 says UTF-8, else 1252.
Tipo Detecta(const QByteArray& bytes);
QString Decodifica(const QByteArray& bytes, Tipo* tipo = nullptr);
QString DesdeWindows1252(const QByteArray& bytes);
// Characters that 1252 cannot hold become '?'.
QByteArray AWindows1252(const QString& texto);
QByteArray Codifica(const QString& texto, Tipo tipo);
} // namespace Codificacion
