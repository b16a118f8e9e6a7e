#pragma once
// Fiscal printers: the brands and models a definition may name, and the commands the screen
// sends to them (the communication test and the logo). The fiscal protocol is outside this
// program: a command reports success without reaching the device.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace RutinasImpresion {
// The brands, each with its models, in the order they are offered.
const QList<QPair<QString, QStringList>>& MarcasFiscales();
QStringList ModelosFiscales(const QString& marca);

enum class ComandoFiscal { Prueba, CargaLogo, BorraLogo };
// Sends a command to the fiscal printer on 'puerto' ('archivo': the logo to load). True when
// the printer answered well.
bool EjecutaComandoFiscal(ComandoFiscal comando, const QString& marca, const QString& modelo,
                          const QString& puerto, const QString& archivo = {});
} // namespace RutinasImpresion
