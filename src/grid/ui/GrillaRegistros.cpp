/*
 * Opens a bound grid's query and captions its columns, reads a trimmed field of the current row,
 * and sorts by a clicked header. Sorting works by making the clicked column the only grouped
 * column and re-reading through RutinasGrilla.
 */
#include "grid/ui/GrillaRegistros.h"

#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Estado.h"

namespace GrillaRegistros {
void Abre(Grilla& grilla, ConsultaGrilla& consulta, bool refresco,
          const QList<QPair<QString, QString>>& titulos) {
    if (refresco)
        RutinasGrilla::RefrescoGrilla(grilla, consulta);
    else
        RutinasGrilla::AbroGrilla(grilla, consulta);
    // A caption whose field no column shows (index below zero) is skipped silently.
    for (const auto& [campo, titulo] : titulos)
        if (const int c = grilla.columnaDeCampo(campo); c >= 0)
            grilla.ponTitulo(c, titulo);
    grilla.ajustaAnchosIniciales();
}

QString ValorFila(const Grilla& grilla, const char* campo) {
    // Gives empty text when there is no current row or the grid is not open, before the field is
    // looked up.
    const int fila = grilla.filaActual();
    if (fila < 0 || !grilla.abierta())
        return {};
    const int c = grilla.columnaDeCampo(QLatin1String(campo));
    return c < 0 ? QString() : grilla.valor(fila, c).toString().trimmed();
}

void OrdenaPorTitulo(Grilla& grilla, ConsultaGrilla& consulta, int col) {
    // A second click on the header the rows are sorted by turns the order round.
    if (grilla.columnasAgrupadas() == QList<int>{col} &&
        grilla.imagenOrden(col) == Grilla::Ascendente)
        estado().OpcionMenu = QStringLiteral("DESC");
    // Whatever was grouped before is dropped, so afterwards the clicked column is the only one in
    // the list, which is what the next click's check compares against.
    grilla.quitaAgrupadas();
    grilla.agregaAgrupada(col, -1, false);
    RutinasGrilla::OrdenoAgrupadas(grilla, consulta);
}

} // namespace GrillaRegistros
