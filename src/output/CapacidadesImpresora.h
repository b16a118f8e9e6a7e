#pragma once
// What a printer of this computer really offers, as the logical-printers screen lists it:
// paper sources and paper sizes under the Windows codes that logical printers store (read from
// the CUPS queue: its input slots and its media), its driver (make and model) and device,
// the fonts and the font sizes the printing system has, and the printer and serial devices a
// text-mode printer can be written to.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace RutinasImpresion {

// Spanish names by Windows paper-source code and by Windows paper-size code ("Defecto" for 0).
const QMap<int, QString>& NombresBandejas();
const QMap<int, QString>& NombresPapeles();
// The entry shown for a stored code that has no name, and for a device that offers no source
// of the table: "Otra (No reconocido);" + the code.
inline const QString OtraNoReconocida = QStringLiteral("Otra (No reconocido);");

struct CapacidadesDispositivo {
    bool cola = false;              // a queue of the printing system (the PDF printer is not)
    QString driver;                 // make and model
    QString puerto;                 // the device the queue writes to
    QList<int> bandejas;            // paper sources with a code of the table, by code
    int bandejaPredeterminada = -1; // -1: the queue names none of the table
    QList<int> papeles;             // paper sizes with a name in the table, by code
    int papelPredeterminado = -1;
};
// The capabilities of an installed printer; one that is not a queue of the printing system
// (the PDF printer) takes any paper size and has no paper source.
CapacidadesDispositivo Capacidades(const QString& dispositivo);

// Why the printing system did not take the last job this thread sent to a queue (the scheduler
// gone, the queue refusing jobs, ...), in the scheduler's words; nullopt when it took it.
std::optional<QString> TrabajoRechazado();
// Tells the user that the printing system did not take the job sent to 'impresora', and why: a
// job lost without a word would leave the teacher waiting at the printer.
void AvisaTrabajoRechazado(const QString& motivo, const QString& impresora);

// The Windows code of a paper source keyword of the printing system ("top", "manual", ...);
// -1 when it has none.
int CodigoBandeja(const QString& fuente);
// The Windows code of a paper size (hundredths of a millimetre), -1 when the table has no name
// for it.
int CodigoPapel(int ancho, int largo);

// The combo entries: name + ";" + the code in two (sources) or three (sizes) digits. A device
// with no source of the table gives the single entry "Otra (No reconocido);" + 'actual'.
QStringList EntradasBandejas(const QList<int>& bandejas, int actual);
QStringList EntradasPapeles(const QList<int>& papeles);
// The entry for a stored code: its name, or "Otra (No reconocido)" when the table has none.
QString EntradaBandeja(int codigo);
QString EntradaPapel(int codigo);

// Every font family the printing system can use.
QStringList FuentesImpresora();
// The sizes a font takes from 4 to 40 points by quarters, each kept when the font really
// changes size: "8.50" with a fraction, "9" when whole.
QStringList TamanosFuente(const QString& fuente);
// A size as the lists write it.
QString TextoTamano(double puntos);
// The height of a line of 'texto' in that font and size, in twips (1/1440 inch).
double AltoTextoTwips(const QString& fuente, double puntos, const QString& texto);

// Devices a text-mode printer can be written to (parallel and USB printer devices) and the
// serial ports of fiscal printers, found under 'dispositivos' (normally /dev).
struct Puertos {
    QStringList impresora, serie;
};
Puertos PuertosEquipo(const QString& dispositivos = QStringLiteral("/dev"));

} // namespace RutinasImpresion
