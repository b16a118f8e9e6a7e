/*
 * Links a report form to its print preview window and to the printer. IniPreview links and sizes
 * the preview. PrvShow draws the current page into an image through DispListado(0). PrvPrint runs
 * the print dialog and draws each chosen page onto the printer through DispListado(1). PrvClose
 * detaches the preview and gives control back to the form. The derived form supplies DispPgListado
 * and formularioFuente. preview_ is the shared link and is cleared on close. impresora_ is a
 * painter that is set only while PrvPrint is printing.
 */
#include "gradesheet/ui/FuentePreview.h"

#include "gradesheet/ModPreview.h"
#include "gradesheet/OrdenImpresion.h"
#include "gradesheet/ui/FrmPreview.h"
#include "gradesheet/ui/FrmPrint.h"
#include "gradesheet/ui/Impresoras.h"
#include "output/CapacidadesImpresora.h"
#include "shell/Constantes.h"
#include "shell/Interaccion.h"
#include "shell/RelojArena.h"
#include "shell/ui/FrmWait.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPrinter>

namespace {
// The main window's caption, which titles the message of an interrupted run.
QString TituloPrincipal() {
    // The caption of the first top-level widget of class MDIMenuPrincipal is used, or else the
    // product title.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("MDIMenuPrincipal"))
            return w->windowTitle();
    return Constantes::TituloProducto;
}
} // namespace

FuentePreview::FuentePreview() : espera_(new FrmWait) {
    espera_->setObjectName("FrmWaitPreview");
    // muestraDialogo can be replaced to return an error or to set Ok without a modal loop.
    muestraDialogo = [](FrmPrint& d) { return d.Display(); };
}

FuentePreview::~FuentePreview() {
    delete espera_.data();
    delete preview_.data();
}

FrmWait* FuentePreview::espera() const {
    return espera_.data();
}

// IniPreview returns true on failure, after warning and calling PrvClose. The preview and the
// title are stored even then. It fails on a null preview, a last page below 1, or a size that is
// not positive. IniPreview does not draw a page, so PrvShow must follow.
bool FuentePreview::IniPreview(FrmPreview* preview, int ultimaPagina, double alto, double ancho,
                               const QString& titulo) {
    preview_ = preview;
    titulo_ = titulo;
    if (!preview || ultimaPagina < 1 || alto <= 0 || ancho <= 0) {
        Aviso(QStringLiteral("Error al iniciar vista previa.\r\n380 : Valor de propiedad no "
                             "válido"),
              QStringLiteral("Error"), Icono::Error);
        PrvClose();
        return true;
    }
    preview->FrmSource = this;
    preview->hide();
    preview->LlenaZoom();
    preview->PrvPage = 1;
    preview->PrvLastPage = ultimaPagina;
    preview->LblPages->setText(QStringLiteral("de %1").arg(ultimaPagina));
    preview->PrvZoom = 100;
    preview->PrvWidth = ancho;
    preview->PrvHeight = alto;
    preview->PrvBackColor = Qt::white;
    preview->PrvPageFrom = 1;
    preview->PrvPageTo = ultimaPagina;
    preview->setWindowTitle(QStringLiteral("Veltrano Software - ") + titulo);
    preview->showMaximized();
    return false;
}

void FuentePreview::PrvShow() {
    if (!preview_)
        return;
    RelojArena reloj;
    preview_->Posiciona(QString());
    DispListado(0);
    espera_->Display(100, {}, {});
}

int FuentePreview::DispListado(int codigo) {
    if (!preview_)
        return 0;
    FrmPreview& v = *preview_;
    if (codigo == 0) {
        // escala is the zoom fraction divided by ModPreview::FactorMilimetro. The image's sides
        // are the millimetres times escala, divided by 15, so doubling the zoom doubles both
        // sides.
        const double escala = (v.PrvZoom / 100.0) / ModPreview::FactorMilimetro;
        SuperficiePagina* hoja = v.Pagina[0];
        hoja->hide();
        // The surface measures the page in twips: 15 to the dot at 96 dots per inch.
        const QSize tam(int(std::lround(v.PrvWidth * escala / 15)),
                        int(std::lround(v.PrvHeight * escala / 15)));
        QImage imagen(tam, QImage::Format_RGB32);
        // 3780 dots per metre is about 96 dots per inch, the density assumed by the division by 15
        // above.
        imagen.setDotsPerMeterX(3780);
        imagen.setDotsPerMeterY(3780);
        imagen.fill(v.PrvBackColor);
        QPainter p(&imagen);
        if (!p.isActive()) {
            Aviso(QStringLiteral("Error 481 : No se puede dibujar la página"),
                  QStringLiteral("Mostrando Listado"), Icono::Error);
            return 481;
        }
        ModPreview::PreparaDestino(p);
        // PrvMultiPage is reset to 0 on every screen draw.
        v.PrvMultiPage = 0;
        DispPgListado(p, v.PrvPage, v.PrvZoom, escala);
        p.end();
        hoja->imagen = imagen;
        hoja->resize(tam);
        hoja->show();
        hoja->update();
        v.Fondo->update();
        // FrmResize runs after the surface has its new size, so the scroll ranges follow it.
        v.FrmResize();
        return 0;
    }
    // Any nonzero code prints the page in PrvPage. impresora_ is set only inside PrvPrint's
    // printing loop, so a call at any other time fails with 482. The printer draws at the
    // preview's zoom-100 scale.
    if (!impresora_ || !impresora_->isActive()) {
        Aviso(QStringLiteral("Error 482 : Error de impresora"),
              QStringLiteral("Imprimiendo Listado"), Icono::Error);
        return 482;
    }
    ModPreview::PreparaDestino(*impresora_);
    DispPgListado(*impresora_, v.PrvPage, 100, 1 / ModPreview::FactorMilimetro);
    return 0;
}

void FuentePreview::PrvClose() {
    if (preview_) {
        FrmPreview* v = preview_;
        // The link is cleared on both sides before close(), so neither the form nor the preview
        // reaches the other while the window closes. deleteLater waits for the event loop before
        // deleting the window.
        preview_ = nullptr;
        v->FrmSource = nullptr;
        v->close();
        v->deleteLater();
    }
    espera_->Display(100, {}, {});
    interaccion().relojArena(false);
    if (QWidget* f = formularioFuente()) {
        f->setEnabled(true);
        f->activateWindow();
        f->setFocus();
    }
}

void FuentePreview::PrvPrint() {
    if (!preview_)
        return;
    FrmPreview& v = *preview_;
    interaccion().relojArena(true);
    // The page on screen is remembered because the printing loop moves PrvPage. It is put back at
    // the end.
    const int paginaMostrada = v.PrvPage;

    FrmPrint dialogo(&v);
    dialogo.Zoom = 100;
    dialogo.MinPage = 1;
    dialogo.MaxPage = v.PrvLastPage;
    dialogo.PageTo = v.PrvLastPage;
    dialogo.PageFrom = 1;
    dialogo.Copies = 1;
    dialogo.Collate = false;
    dialogo.DialogTitle = QStringLiteral("Imprimir");
    dialogo.DeviceName = Impresoras::NombreActual();
    dialogo.Orientation = Impresoras::Actual().pageLayout().orientation() == QPageLayout::Portrait;
    dialogo.PrintMode = 0;
    interaccion().relojArena(false);
    const int error = muestraDialogo(dialogo);
    // An error or a cancel returns before anything on the printer or the preview changes.
    if (error != 0 || !dialogo.Ok)
        return;

    // The chosen range is stored on the preview before the printer is checked, so it stays there
    // even if the selection fails.
    v.PrvPageFrom = dialogo.PageFrom;
    v.PrvPageTo = dialogo.PageTo;
    if (!Impresoras::Selecciona(dialogo.DeviceName)) {
        Aviso(QStringLiteral("No se encuentra la impresora : ") + dialogo.DeviceName,
              QStringLiteral("Error"), Icono::Error);
        return;
    }
    QPrinter& impresora = Impresoras::Actual();
    if (dialogo.DeviceName == Impresoras::ImpresoraPdf) {
        const QString archivo = interaccion().archivoGuardar(
            QStringLiteral("Imprimir"), titulo_ + QStringLiteral(".pdf"),
            QStringLiteral("Documentos PDF (*.pdf)|*.pdf"));
        // Leaving without a file name returns before any printer setting is saved or changed.
        if (archivo.isEmpty())
            return; // the user did not name a file: nothing is printed
        impresora.setOutputFileName(archivo);
    }

    RelojArena reloj;
    espera_->Display(6, QStringLiteral(" Procesando Impresión... \r\n"),
                     QStringLiteral("Imprimiendo"));
    // The printer's settings are put back as they were once the run ends.
    const QPageLayout anterior = impresora.pageLayout();
    const bool paginaEntera = impresora.fullPage();
    const int resolucion = impresora.resolution();
    // Positions are measured from the paper's edge. Size, orientation and margins go one at a
    // time: a printer refuses a whole layout whose margins lie inside its unprintable border,
    // and would then print on whatever paper and orientation it held.
    impresora.setFullPage(true);
    // FuzzyOrientationMatch lets the preview's width and height match a standard size whichever
    // way round they are given.
    impresora.setPageSize(QPageSize(QSizeF(v.PrvWidth, v.PrvHeight), QPageSize::Millimeter,
                                    QString(), QPageSize::FuzzyOrientationMatch));
    impresora.setPageOrientation(QPageLayout::Portrait);
    impresora.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (dialogo.DeviceName == Impresoras::ImpresoraPdf)
        impresora.setResolution(600);

    QPainter pintor;
    // impresora_ points to this local painter only until it is reset to null after the loop,
    // before the painter goes out of scope.
    impresora_ = &pintor;
    const QList<HojaImpresa> orden =
        OrdenImpresion(v.PrvPageFrom, v.PrvPageTo, dialogo.Copies, dialogo.Collate);
    // The progress message counts pages within the range. For example, a range of 3 to 5 on page 4
    // shows "Página 2 de 3".
    const int enRango = v.PrvPageTo - v.PrvPageFrom + 1;
    const int copias = qMax(1, dialogo.Copies);
    bool impreso = false;
    bool interrumpido = false;
    for (const HojaImpresa& hoja : orden) {
        espera_->Display(26,
                         QStringLiteral("Página %1 de %2\r\nCopia %3 de %4")
                             .arg(hoja.pagina - v.PrvPageFrom + 1)
                             .arg(enRango)
                             .arg(hoja.copia)
                             .arg(copias),
                         QStringLiteral("Imprimiendo"));
        // Events are processed so that the wait window's reply can change. A reply of 2 stops the
        // run before the next sheet.
        interaccion().procesaEventos();
        if (espera_->respuesta() == 2) {
            interrumpido = true;
            break;
        }
        // The document is begun on the first sheet, so a run stopped before any sheet starts no
        // document. Each later sheet needs newPage.
        if (!impreso) {
            if (!pintor.begin(&impresora)) {
                Aviso(QStringLiteral("Error 482 : No se puede imprimir en ") + dialogo.DeviceName,
                      QStringLiteral("Imprimiendo Listado"), Icono::Error);
                break;
            }
            impreso = true;
        } else {
            impresora.newPage();
        }
        // DispListado(1) draws PrvPage, so it is set to this sheet's page.
        v.PrvPage = hoja.pagina;
        if (DispListado(1) != 0)
            break;
    }
    std::optional<QString> rechazo;
    // The document is ended only when the painter is active. Any rejection text it returns is
    // reported after the wait window is closed.
    if (pintor.isActive())
        rechazo = Impresoras::TerminaDocumento(pintor);
    impresora_ = nullptr;
    impresora.setResolution(resolucion);
    impresora.setFullPage(paginaEntera);
    impresora.setPageLayout(anterior);
    espera_->Display(100, {}, {});
    if (rechazo)
        RutinasImpresion::AvisaTrabajoRechazado(*rechazo, dialogo.DeviceName);
    // preview_ is checked again because events processed during the loop may have closed the
    // preview.
    if (preview_) {
        preview_->PrvPage = paginaMostrada;
        if (interrumpido) {
            // After an interruption the remembered page is drawn again before the message is
            // shown. Posiciona then refreshes the page box.
            PrvShow();
            Aviso(QStringLiteral("Impresión interrumpida"), TituloPrincipal(), Icono::Informacion);
        }
        preview_->Posiciona(QString());
    }
}

FrmPreview* FuentePreview::preview() const {
    return preview_;
}
