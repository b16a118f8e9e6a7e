#pragma once
// The installed printers (CUPS) plus the one PDF printer that is always there, and the current
// printer of the run, as the print dialog and the printing run share them.

#include <QStringList>
#include <optional>

class QPainter;
class QPrinter;

namespace Impresoras {
// The printer that writes a PDF file; it asks for the file name when a run starts.
inline const QString ImpresoraPdf = QStringLiteral("Impresora PDF (archivo)");

// Every installed printer's name and the PDF printer, sorted.
QStringList Lista();
bool Existe(const QString& nombre);

// The current printer: the one chosen last, at first the system's default (or the PDF printer
// when there is none). Its settings live as long as the program.
QPrinter& Actual();
QString NombreActual();
// Makes the named printer the current one; false when there is no such printer.
bool Selecciona(const QString& nombre);

// Ends the document painted on a printer. Why it was not printed when it was not: the
// printing system refusing the job, in its own words (the program hands the finished document
// over and is told nothing otherwise), or the document not finishing; nullopt when it went out.
std::optional<QString> TerminaDocumento(QPainter& pintor);

// The Windows paper-bin number of the printer's paper source (7, "Bandeja Predeterminada",
// for automatic selection).
int CodigoBandeja(const QPrinter& impresora);
} // namespace Impresoras
