/*
 * Adapts the program's current Qt printer to the ImpresoraSystem-style interface ImpresoraSistema:
 * printer choice, orientation, tray and paper go through the Impresoras helpers and the shared
 * QPrinter, while font name, size and bold are kept here and only turned into a QFont when a line
 * is drawn. A run calls iniciaDocumento, then imprime per line, with baja and nuevaPagina in
 * between, and finDocumento last. The painter is begun by the first printed line, and a requested
 * page break waits until another line needs it. Heights are reported in twips, while the print
 * position y_ is kept in device units.
 */
#include "output/ui/ImpresoraQt.h"

#include "gradesheet/ui/Impresoras.h"
#include "output/CapacidadesImpresora.h"
#include "output/RutinasImpresion.h"
#include "shell/Interaccion.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinter>

namespace RutinasImpresion {

namespace {
QPrinter& Actual() {
    return Impresoras::Actual();
}
} // namespace

QStringList ImpresoraQt::instaladas() const {
    return Impresoras::Lista();
}

QString ImpresoraQt::dispositivo() const {
    return Impresoras::NombreActual();
}

QString ImpresoraQt::puerto() const {
    // A CUPS queue has no port of its own; the PDF printer writes a file.
    return dispositivo() == Impresoras::ImpresoraPdf ? QStringLiteral("FILE:") : QString();
}

bool ImpresoraQt::selecciona(const QString& dispositivo) {
    return Impresoras::Selecciona(dispositivo);
}

QString ImpresoraQt::orientacion() const {
    return Actual().pageLayout().orientation() == QPageLayout::Portrait ? QStringLiteral("P")
                                                                        : QStringLiteral("L");
}

bool ImpresoraQt::poneOrientacion(const QString& orientacion) {
    return Actual().setPageOrientation(orientacion == "P" ? QPageLayout::Portrait
                                                          : QPageLayout::Landscape);
}

int ImpresoraQt::bandeja() const {
    return Impresoras::CodigoBandeja(Actual());
}

bool ImpresoraQt::poneBandeja(int bandeja) {
    // Windows numbers the sources one above Qt, up to the large-capacity tray.
    QPrinter::PaperSource fuente;
    // Trays 1 upward map one below onto Qt's sources up to the large-capacity one; for example,
    // tray 1 becomes source 0. Only 14 and 15 are handled outside that range, and any other number
    // is refused.
    if (bandeja >= 1 && bandeja <= int(QPrinter::LargeCapacity) + 1)
        fuente = QPrinter::PaperSource(bandeja - 1);
    else if (bandeja == 14)
        fuente = QPrinter::Cassette;
    else if (bandeja == 15)
        fuente = QPrinter::FormSource;
    else
        return false;
    // The result is read back, so a driver that ignores the chosen source makes this false.
    Actual().setPaperSource(fuente);
    return Actual().paperSource() == fuente;
}

int ImpresoraQt::papel() const {
    return Actual().pageLayout().pageSize().windowsId();
}

bool ImpresoraQt::ponePapel(int papel) {
    // Windows paper numbers Qt does not know come back as Custom and are refused, which leaves the
    // page size unchanged.
    const QPageSize::PageSizeId id = QPageSize::id(papel);
    if (id == QPageSize::Custom)
        return false;
    return Actual().setPageSize(QPageSize(id));
}

bool ImpresoraQt::poneFuente(const QString& nombre) {
    fuente_ = nombre;
    return true;
}

bool ImpresoraQt::poneTamano(double puntos) {
    // A size of zero or below is refused, and the previous size stays.
    if (puntos <= 0)
        return false;
    tamano_ = puntos;
    return true;
}

bool ImpresoraQt::poneNegrita(bool negrita) {
    negrita_ = negrita;
    return true;
}

QFont ImpresoraQt::letra() const {
    QFont f(fuente_);
    f.setPointSizeF(tamano_);
    f.setBold(negrita_);
    return f;
}

// There are 1440 twips per inch, so at 600 dpi a 300-unit height becomes 300 × 1440 / 600 = 720
// twips.
double ImpresoraQt::aTwips(double puntosDispositivo) const {
    return puntosDispositivo * 1440.0 / Actual().resolution();
}

// Only the PDF printer needs a file name; the painter is not begun here, so cancelling leaves
// nothing open.
bool ImpresoraQt::iniciaDocumento() {
    if (dispositivo() == Impresoras::ImpresoraPdf) {
        const QString archivo =
            interaccion().archivoGuardar(QStringLiteral("Imprimir"), QStringLiteral("Listado.pdf"),
                                         QStringLiteral("Documentos PDF (*.pdf)|*.pdf"));
        if (archivo.isEmpty())
            return false; // no file named: nothing is printed
        Actual().setOutputFileName(archivo);
    }
    y_ = 0;
    paginaPendiente_ = false;
    return true;
}

// Called before each line. A pending page is started only now that something follows, so a
// nuevaPagina after the last line adds no blank sheet.
bool ImpresoraQt::comienza() {
    if (!pintor_.isActive()) {
        if (!pintor_.begin(&Actual()))
            return false;
        y_ = 0;
        paginaPendiente_ = false;
    }
    if (paginaPendiente_) {
        if (!Actual().newPage())
            return false;
        y_ = 0;
        paginaPendiente_ = false;
    }
    return true;
}

double ImpresoraQt::altoPagina() {
    // There are 20 twips per point, so a 720-point printable height gives 14400 twips.
    return Actual().pageLayout().paintRectPoints().height() * 20.0;
}

double ImpresoraQt::altoTexto(const QString&) {
    // The text is ignored: every line is one font line high in the current font.
    return aTwips(QFontMetricsF(letra(), &Actual()).height());
}

bool ImpresoraQt::imprime(const QString& linea) {
    if (!comienza())
        return false;
    const QFont f = letra();
    const QFontMetricsF m(f, &Actual());
    const double alto = Actual().pageLayout().paintRectPixels(Actual().resolution()).height();
    // The y_ > 0 test keeps a line taller than the page from forcing a new page on an already
    // empty one; such a line is drawn at the top instead.
    if (y_ > 0 && y_ + m.height() > alto) {
        if (!Actual().newPage())
            return false;
        y_ = 0;
    }
    pintor_.setFont(f);
    // The baseline is placed at ascent below y_, so the top of the text sits at y_.
    pintor_.drawText(QPointF(0, y_ + m.ascent()), linea);
    y_ += m.height();
    return true;
}

void ImpresoraQt::baja(double twips) {
    // Twips become device units: at 600 dpi, 1440 twips move the position down 600.
    y_ += twips * Actual().resolution() / 1440.0;
}

bool ImpresoraQt::nuevaPagina() {
    // Before any line is printed there is no page to leave, so the request is dropped.
    if (pintor_.isActive())
        paginaPendiente_ = true;
    return true;
}

bool ImpresoraQt::finDocumento() {
    paginaPendiente_ = false;
    fallo_.clear();
    // If nothing was printed, nothing is ended and the run counts as successful.
    if (!pintor_.isActive())
        return true;
    // A missing failure text and an empty one both mean success.
    fallo_ = Impresoras::TerminaDocumento(pintor_).value_or(QString());
    return fallo_.isEmpty();
}

} // namespace RutinasImpresion

#include "output/ui/FRMPantalla.h"

#include <QApplication>

namespace RutinasImpresion {

// The static printer lives for the whole run, so the pointer handed over stays valid. The viewer
// opens modally over the active window.
void InstalaSalidaPantallas() {
    static ImpresoraQt impresora;
    Impresora() = &impresora;
    VisorPantalla() = [] {
        FRMPantalla visor(QApplication::activeWindow());
        visor.exec();
    };
}

} // namespace RutinasImpresion
