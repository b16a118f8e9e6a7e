#pragma once
// Logical printers: definitions shared by every terminal of the database (four TABLASC rows
// "LPTS1" + code + "0".."3", fixed-position texts of 100) and each terminal's own settings in
// its registry (section "Impresoras" enables a printer, "Impresoras\" + code holds its local
// values). The logical-printers screen edits them through these routines.

#include "shell/RegSalida.h"
#include "tablas/RutinasTablas.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace RutinasImpresion {

// --- Terminal settings ------------------------------------------------------------------------

// With a name: value 'nombre' of "Impresoras\" + code; without: the enabling entry (value
// 'codigo' of "Impresoras"). Trimmed; empty when missing.
QString LeeImpresoraRegistro(const QString& codigo, const QString& nombre);
// A non-blank value goes under 'nombre' in "Impresoras\" + code; a blank value enables the
// printer: the trimmed 'nombre' (its description) becomes value 'codigo' of "Impresoras".
void GrabaImpresoraRegistro(const QString& codigo, const QString& nombre, const QString& valor);
// Removes the printer's section and its enabling entry.
void BorraImpresoraRegistro(const QString& codigo);

// Escape codes typed as runs of three-digit decimal codes ("027069" is escape and "E"); each
// group from 1 to 255 gives that character, other groups nothing.
QString DecodificaEscape(const QString& codigos);

// --- Definitions --------------------------------------------------------------------------

// A printer as the screen shows it. Escape codes stay in their typed (three-digit) form.
struct DefinicionImpresora {
    QString codigo; // one character
    QString descripcion;
    TipoImpresora tipo = TipoImpresora::Windows;
    // Windows printer
    QString dispositivo;        // installed printer (queue) name
    QString formaLetra = "M";   // "M" common, "T" True Type
    QString carro = "A";        // "A" narrow, "L" wide
    int lineas = 0;             // lines per sheet; 0 = from the page and font
    int bandeja = 0;            // paper source number
    QString orientacion = "P";  // "P" or "L"
    QString driver;             // printer driver name
    QString saltoRenglon = "6"; // "6" or "8" lines per inch
    int papel = 0;              // paper size number
    QString fuenteNormal, fuenteComprimida;
    double tamanoNormal = 0, tamanoComprimida = 0;
    QString puerto; // Windows: the device's port; text-mode: the port or file written
    // Text-mode printer
    QString saltoAutomatico = "N"; // "S": the last sheet is fed to its end
    QString reducidaOn, reducidaOff, resaltadaOn, resaltadaOff, salto8, salto6;
    // Fiscal printer (read and listed only)
    QString marca, modelo, puntoVenta;
    int recuadro = 0;
};

// Record 'numero' (0 to 3) of the definition, written over 'anterior' (padded to 100): the
// positions of the printer's type are filled, the others keep what they held.
QString RegistroImpresora(const DefinicionImpresora& d, int numero, const QString& anterior = {});
// The definition as stored (records padded to 100, missing ones blank), each field replaced by
// the terminal's setting when that is not blank. Empty code when there is no record 0.
DefinicionImpresora LeeDefinicion(const QString& codigo);

// One statement on TABLASC, in the caller's transaction. False when it failed (reported).
bool GraboTablas(RutinasTablas::ModoTablas modo, const QString& clave, const QString& valor);
// The same under the screen's letters: "I" inserts, "U" updates the key's value, "D" deletes
// every key that begins with 'clave'; false, touching nothing, for any other letter.
bool GraboTablas(const QString& operacion, const QString& clave, const QString& valor);

// Saving from the screen: the terminal's settings are removed, then a new printer gets its four
// rows (an existing one its existing rows, rewritten over their stored content), and with
// 'habilitar' this terminal's settings are written and the printer enabled here.
void GuardaImpresora(const DefinicionImpresora& d, bool nueva, bool habilitar);
// Deleting for every terminal: only the supervisor, after the question. True when deleted.
bool EliminaImpresora(const QString& codigo, const QString& descripcion, bool supervisor);
// Disabling on this terminal, after the question. True when disabled.
bool InhabilitaImpresora(const QString& codigo);

// --- The list -----------------------------------------------------------------------------

struct FilaImpresora {
    QString codigo, descripcion, tipo, observaciones;
    bool alerta = false; // "No Habilitada" or "No Encontrada": shown white on red
};
inline const QStringList TitulosImpresoras = {"Cod.", "Descripción", "Tipo", "Observaciones"};
// One row per printer, in code order.
QList<FilaImpresora> ListaImpresoras();

// The type digit of record 0 (position 36) and back.
TipoImpresora TipoDeDigito(QChar digito);
QChar DigitoDeTipo(TipoImpresora t);

} // namespace RutinasImpresion
