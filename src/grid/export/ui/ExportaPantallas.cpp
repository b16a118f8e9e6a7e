#include "grid/export/ImpresionGrilla.h"
#include "grid/export/ui/ExportaGrilla.h"
#include "grid/export/ui/FRMExcel.h"
#include "grid/export/ui/FRMExportar.h"
#include "shell/Interaccion.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace RutinasExportacion {

void ExportoExcel(const TablaExportable& tabla, QWidget* padre) {
    interaccion().relojArena(true);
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
    return DibujaGrilla(tabla, nombreGrilla, impresora) > 0;
}

void ExportoImpresora(const TablaExportable& tabla, const QString& nombreGrilla, QWidget* padre) {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(nombreGrilla);
    QPrintPreviewDialog vista(&impresora, padre);
    vista.setWindowTitle("Exportar a la Impresora");
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                     [&](QPrinter* p) { ImprimeGrilla(tabla, nombreGrilla, *p); });
    vista.exec();
}

} // namespace RutinasExportacion
