#pragma once
// The printers installed on this computer and the current one, as the writer drives it: the
// printer object of the platform (CUPS through Qt Print Support here, installed by the screen
// layer; tests may install their own). Measures are in twips (1/1440 inch). Setters give
// false when the printer refuses the value; the writer then goes on with the previous one.

#include <QString>
#include <QStringList>

namespace RutinasImpresion {

class ImpresoraSistema {
public:
    virtual ~ImpresoraSistema() = default;

    // Device names of the installed printers (the PDF printer included).
    virtual QStringList instaladas() const = 0;

    // The current printer and its settings.
    virtual QString dispositivo() const = 0;
    virtual QString puerto() const = 0;
    virtual bool selecciona(const QString& dispositivo) = 0;
    virtual QString orientacion() const = 0; // "P" or "L"
    virtual bool poneOrientacion(const QString& orientacion) = 0;
    virtual int bandeja() const = 0; // paper source number
    virtual bool poneBandeja(int bandeja) = 0;
    virtual int papel() const = 0; // paper size number
    virtual bool ponePapel(int papel) = 0;
    virtual QString fuente() const = 0;
    virtual bool poneFuente(const QString& nombre) = 0;
    virtual double tamano() const = 0;
    virtual bool poneTamano(double puntos) = 0;
    virtual bool poneNegrita(bool negrita) = 0;

    // A print document: false when it cannot be started (a PDF file name not given, ...).
    virtual bool iniciaDocumento() = 0;
    // Printable height of the page.
    virtual double altoPagina() = 0;
    // Height of a line of the text in the current font.
    virtual double altoTexto(const QString& texto) = 0;
    // Prints one line at the print position, which then moves down by the line's height; a
    // line that does not fit goes to a new page.
    virtual bool imprime(const QString& linea) = 0;
    // Moves the print position down.
    virtual void baja(double twips) = 0;
    virtual bool nuevaPagina() = 0;
    // Ends the document and hands it to the printing system: false when it was not taken, and
    // then falloDocumento() says why.
    virtual bool finDocumento() = 0;
    virtual QString falloDocumento() const { return {}; }
};

// The printer object in force; none until the screen layer installs one.
ImpresoraSistema*& Impresora();
// Whether a printer of that device name (trimmed) is installed here.
bool ImpresoraInstalada(const QString& dispositivo);

} // namespace RutinasImpresion
