/*
 * Opens the export screens for a grid description. The Excel and file dialogs open only after
 * checking that there are rows. The printer goes to a print preview, which calls DibujaGrilla each
 * time it asks for pages, and which gets extra keys for printing and paging. The page orientation
 * is chosen from the table once, before the preview opens.
 */
#include "grid/export/ImpresionGrilla.h"
#include "grid/export/ui/ExportaGrilla.h"
#include "grid/export/ui/FRMExcel.h"
#include "grid/export/ui/FRMExportar.h"
#include "shell/Interaccion.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QShortcut>

namespace RutinasExportacion {
namespace {
// The keys of the other previews: Ctrl+P prints (the dialog's own print button), Page Up and
// Page Down go to the page before or after, whatever control of the dialog has the focus.
void TeclasVistaPrevia(QPrintPreviewDialog& vista) {
    // The print action is found by its translated caption. The shortcut is therefore only added
    // when that caption matches the translation in use and the action has no shortcut of its own.
    const QString imprimir = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* a : vista.findChildren<QAction*>())
        if (a->text() == imprimir && a->shortcut().isEmpty())
            a->setShortcut(QKeySequence::Print);
    auto* hoja = vista.findChild<QPrintPreviewWidget*>();
    if (!hoja)
        return;
    const auto pasa = [&vista, hoja](QKeySequence tecla, int cuanto) {
        auto* atajo = new QShortcut(tecla, &vista);
        atajo->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(atajo, &QShortcut::activated, hoja, [hoja, cuanto] {
            // qBound keeps the page between 1 and the last one. For example, Page Up on page 1
            // stays on page 1.
            hoja->setCurrentPage(qBound(1, hoja->currentPage() + cuanto, hoja->pageCount()));
        });
    };
    pasa(QKeySequence(Qt::Key_PageDown), 1);
    pasa(QKeySequence(Qt::Key_PageUp), -1);
}
} // namespace

void ExportoExcel(const TablaExportable& tabla, QWidget* padre) {
    interaccion().relojArena(true);
    // Counting fetches every pending row, which may take a while, so the hourglass covers it.
    const int n = tabla.cantidadFilas();
    interaccion().relojArena(false);
    if (n == 0) {
        Aviso("No hay registros para exportar", "Exportar a Excel", Icono::Informacion);
        return;
    }
    FRMExcel f(tabla, padre);
    f.exec();
}

void ExportoArchivo(const TablaExportable& tabla, QWidget* padre) {
    if (tabla.cantidadFilas() == 0) {
        Aviso("No hay registros para exportar", "Exportar a Archivo", Icono::Informacion);
        return;
    }
    FRMExportar f(tabla, padre);
    f.exec();
}

bool ImprimeGrilla(const TablaExportable& tabla, const QString& nombreGrilla, QPrinter& impresora) {
    // Any positive result from DibujaGrilla counts as a started printout.
    return DibujaGrilla(tabla, nombreGrilla, impresora) > 0;
}

void ExportoImpresora(const TablaExportable& tabla, const QString& nombreGrilla, QWidget* padre) {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(nombreGrilla);
    // Chosen once, before the preview: the user may still turn the page there.
    if (GrillaApaisada(tabla, impresora))
        impresora.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog vista(&impresora, padre);
    vista.setWindowTitle("Exportar a la Impresora");
    TeclasVistaPrevia(vista);
    // The preview asks for pages again whenever it repaints, so the table is drawn on every
    // request. tabla and nombreGrilla are captured by reference and live until exec returns.
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                     [&](QPrinter* p) { ImprimeGrilla(tabla, nombreGrilla, *p); });
    vista.exec();
}

} // namespace RutinasExportacion
