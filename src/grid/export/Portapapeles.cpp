/*
 * Builds tab-separated text from the rows in tabla.seleccionadas and, once the user confirms, puts
 * it on the clipboard. TextoPortapapeles builds the text and ExportoClipboard asks and reports.
 * Every caption and cell is followed by a TAB, so each line ends in TAB and then CR LF.
 */
#include "grid/export/Portapapeles.h"

#include "shell/Interaccion.h"

#include <QClipboard>
#include <QGuiApplication>

namespace RutinasExportacion {
namespace {
const QString kTitulo = "Exportar al Clipboard";

QList<ColumnaExportable> Columnas(const TablaExportable& tabla) {
    return tabla.bloqueSeleccionado ? tabla.columnasBloque() : tabla.columnas;
}
} // namespace

QString TextoPortapapeles(const TablaExportable& tabla) {
    const QList<ColumnaExportable> columnas = Columnas(tabla);
    QString t;
    for (const ColumnaExportable& c : columnas)
        t += c.titulo + "\t";
    t += "\r\n";
    for (const int f : tabla.seleccionadas) {
        for (const ColumnaExportable& c : columnas)
            t += tabla.texto(f, c.columnaModelo) + "\t";
        t += "\r\n";
    }
    return t;
}

void ExportoClipboard(const TablaExportable& tabla) {
    const int n = int(tabla.seleccionadas.size());
    // With nothing selected only a notice is shown; the clipboard is not touched.
    if (n == 0) {
        Aviso("No hay registros para exportar", kTitulo, Icono::Informacion);
        return;
    }
    if (!Pregunta("Existe(n) " + QString::number(n) + " registro(s). Desea continuar?", kTitulo))
        return;
    QClipboard* portapapeles = QGuiApplication::clipboard();
    // Cleared before the new text is set.
    portapapeles->clear();
    portapapeles->setText(TextoPortapapeles(tabla));
    Aviso("Se ha(n) copiado " + QString::number(n) + " Registro(s) al Clipboard.", kTitulo,
          Icono::Informacion);
}

} // namespace RutinasExportacion
