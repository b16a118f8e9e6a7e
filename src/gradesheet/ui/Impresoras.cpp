#include "gradesheet/ui/Impresoras.h"

#include "output/CapacidadesImpresora.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace Impresoras {

QStringList Lista() {
    QStringList nombres = QPrinterInfo::availablePrinterNames();
    nombres << ImpresoraPdf;
    nombres.sort(Qt::CaseInsensitive);
    return nombres;
}

bool Existe(const QString& nombre) {
    return nombre == ImpresoraPdf || QPrinterInfo::availablePrinterNames().contains(nombre);
}

namespace {
QString& NombreElegido() {
    static QString nombre;
    return nombre;
}
} // namespace

QPrinter& Actual() {
    static QPrinter* impresora = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        const QString predeterminada = QPrinterInfo::defaultPrinterName();
        NombreElegido() = predeterminada.isEmpty() ? ImpresoraPdf : predeterminada;
        if (NombreElegido() == ImpresoraPdf)
            p->setOutputFormat(QPrinter::PdfFormat);
        else
            p->setPrinterName(NombreElegido());
        return p;
    }();
    return *impresora;
}

QString NombreActual() {
    Actual();
    return NombreElegido();
}

bool Selecciona(const QString& nombre) {
    if (!Existe(nombre))
        return false;
    QPrinter& p = Actual();
    if (nombre == ImpresoraPdf) {
        p.setOutputFormat(QPrinter::PdfFormat);
    } else {
        // A file name left by the PDF printer would send the printer's output to that file.
        p.setOutputFileName(QString());
        p.setOutputFormat(QPrinter::NativeFormat);
        p.setPrinterName(nombre);
    }
    NombreElegido() = nombre;
    return true;
}

int CodigoBandeja(const QPrinter& impresora) {
    // Qt numbers the sources like Windows does, one lower, up to the large-capacity tray.
    const QPrinter::PaperSource s = impresora.paperSource();
    if (s >= QPrinter::OnlyOne && s <= QPrinter::LargeCapacity)
        return int(s) + 1;
    if (s == QPrinter::Cassette)
        return 14;
    if (s == QPrinter::FormSource)
        return 15;
    return 0;
}

std::optional<QString> TerminaDocumento(QPainter& pintor) {
    // Only a document handed to a queue has an answer to ask for: the PDF printer and printing
    // to a file (which the print dialog offers) write the file themselves, and the print
    // library would still hold the answer to an earlier job.
    const auto* impresora = dynamic_cast<const QPrinter*>(pintor.device());
    const bool cola = impresora && impresora->outputFormat() == QPrinter::NativeFormat &&
                      impresora->outputFileName().isEmpty();
    const bool terminado = pintor.end();
    if (const auto rechazo = cola ? RutinasImpresion::TrabajoRechazado() : std::nullopt)
        return rechazo;
    if (!terminado)
        return QStringLiteral("no se pudo terminar el documento");
    return std::nullopt;
}

} // namespace Impresoras
