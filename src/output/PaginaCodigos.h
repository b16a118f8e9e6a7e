#pragma once
// Text for a text-mode printer: the single-byte code page the printer understands.

#include <QByteArray>
#include <QString>

namespace RutinasImpresion {
// "850" (the default, as most dot-matrix printers come set), "1252" (Windows) or "65001"
// (UTF-8). A character the page lacks becomes '?'.
QByteArray CodificaPagina(const QString& texto, const QString& pagina);
// The code page of a logical printer on this terminal: value "PaginaCodigos" of its terminal
// settings ("Impresoras\" + code), "850" when not set.
QString PaginaImpresora(const QString& codigo);
} // namespace RutinasImpresion
