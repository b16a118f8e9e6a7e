/*
 * Helpers the record screens use on their grids. Abre opens or re-reads the query and sets
 * captions by field name, ValorFila reads one trimmed field of the current row, and
 * OrdenaPorTitulo sorts by a clicked header through the grouping area. Conecta ties the grid's
 * signals to the screen's callbacks. Captions and field lookups go through columnaDeCampo, and a
 * field the grid lacks gives a negative column that is skipped or read as empty.
 */
#include "course/ui/GrillaRegistros.h"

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
    // A caption whose field is not among the grid's columns is skipped rather than failing.
    for (const auto& [campo, titulo] : titulos)
        if (const int c = grilla.columnaDeCampo(campo); c >= 0)
            grilla.ponTitulo(c, titulo);
}

QString ValorFila(const Grilla& grilla, const char* campo) {
    const int fila = grilla.filaActual();
    // A closed grid yields an empty string, and so does an open grid with no current row.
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
    // Whatever grouping was there is dropped, so the clicked column becomes the only key before
    // the query is sorted again.
    grilla.quitaAgrupadas();
    grilla.agregaAgrupada(col, -1, false);
    RutinasGrilla::OrdenoAgrupadas(grilla, consulta);
}

void Conecta(QWidget* pantalla, Grilla& grilla, ConsultaGrilla& consulta, Acciones acciones) {
    // The lambdas capture pointers, so the grid and the query must outlive the connections; each
    // connection has the screen as its context and ends when the screen is destroyed.
    Grilla* g = &grilla;
    ConsultaGrilla* q = &consulta;
    // The grid commands "Ordenar", "Filtrar" and "Eliminar Filtros" work on these two.
    grilla.muestraAreaAgrupar(true);
    grilla.muestraBarraFiltro(true);
    QObject::connect(g, &Grilla::tituloClic, pantalla,
                     [g, q](int col) { OrdenaPorTitulo(*g, *q, col); });
    QObject::connect(g, &Grilla::filaCambiada, pantalla, [a = acciones.filaCambiada] { a(); });
    // The whole Acciones copy is captured so that hayFila is asked at the moment of the double
    // click, not when the connection is made.
    QObject::connect(g, &Grilla::dobleClic, pantalla, [a = acciones] {
        a.procesar(a.hayFila() ? QStringLiteral("M") : QStringLiteral("N"));
    });
    QObject::connect(g, &Grilla::botonDerecho, pantalla, acciones.menuRegistro);
    QObject::connect(g, &Grilla::agrupadasMovidas, pantalla,
                     [g, q] { RutinasGrilla::OrdenoAgrupadas(*g, *q); });
    QObject::connect(g, &Grilla::botonFiltro, pantalla,
                     [g, q](int col) { RutinasGrilla::FiltroColumna(*g, *q, col); });
}
} // namespace GrillaRegistros
