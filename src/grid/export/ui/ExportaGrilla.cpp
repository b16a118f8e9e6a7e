// The export commands on the grid widget: its rows described for the writers.
#include "grid/export/ui/ExportaGrilla.h"

#include "grid/export/Portapapeles.h"
#include "grid/ui/AccionesExportar.h"
#include "grid/ui/Grilla.h"

namespace RutinasExportacion {
namespace {
// Maps the grid's alignment codes to Qt flags. Any code other than right or centred aligns left.
Qt::Alignment Alineacion(int codigo) {
    switch (codigo) {
    case Grilla::Derecha:
        return Qt::AlignRight;
    case Grilla::Centrado:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}
} // namespace

// Copies the grid's model, field names, visible columns, selection and current row into a
// description. The three callbacks point back to the grid through a raw pointer, which is why the
// grid must outlive the description.
TablaExportable TablaDeGrilla(Grilla& grilla) {
    TablaExportable t;
    t.modelo = grilla.model();
    // Array-backed grids have no data fields: their captions name the columns.
    for (int c = 0; c < grilla.columnas(); ++c)
        t.campos << (grilla.campo(c).isEmpty() ? grilla.titulo(c) : grilla.campo(c));
    // The selected range comes in display positions and is turned into positions in t.columnas,
    // counting only visible columns. With visible columns at positions 0, 2 and 3 and a range of 1
    // to 3, the block is entries 1 to 2 of the list.
    const auto [primera, ultima] = grilla.rangoColumnasSeleccionado();
    for (const int c : grilla.columnasVisibles()) {
        const int p = grilla.posicion(c);
        if (primera >= 0 && p >= primera && p <= ultima) {
            if (t.primeraColumna < 0)
                t.primeraColumna = int(t.columnas.size());
            t.ultimaColumna = int(t.columnas.size());
        }
        // campos is indexed by model column, so value(c) gives the field of column c, or an empty
        // string past its end.
        t.columnas << ColumnaExportable{c,
                                        t.campos.value(c),
                                        grilla.titulo(c),
                                        grilla.formatoNumero(c),
                                        grilla.ancho(c),
                                        Alineacion(grilla.alineacionItem(c))};
    }
    t.seleccionadas = grilla.filasSeleccionadas();
    t.actual = grilla.filaActual();
    t.bloqueSeleccionado = grilla.bloqueSeleccionado();
    t.seleccionaFilas = grilla.selectoresFila();
    Grilla* g = &grilla;
    t.textoCelda = [g](int fila, int col) { return g->textoCelda(fila, col); };
    t.traeTodas = [g] { g->traeTodas(); };
    t.valoresFila = [g](int fila, const QList<int>& columnas, QList<QVariant>& valores) {
        g->valores(fila, columnas, valores);
    };
    return t;
}

// Each menu entry builds a fresh description when it is chosen, so the rows and selection are
// those of that moment.
void ExportarAExcel(Grilla& grilla) {
    ExportoExcel(TablaDeGrilla(grilla), grilla.window());
}

void ExportarAArchivo(Grilla& grilla) {
    ExportoArchivo(TablaDeGrilla(grilla), grilla.window());
}

void ExportarAlClipboard(Grilla& grilla) {
    ExportoClipboard(TablaDeGrilla(grilla));
}

void ExportarALaImpresora(Grilla& grilla) {
    ExportoImpresora(TablaDeGrilla(grilla), grilla.nombreGrilla(), grilla.window());
}

// Fills the grid menu's shared exporter table with the four entries.
void InstalaExportadores() {
    RutinasGrilla::AccionesExportar& a = RutinasGrilla::Exportadores();
    a.excel = ExportarAExcel;
    a.archivo = ExportarAArchivo;
    a.clipboard = ExportarAlClipboard;
    a.impresora = ExportarALaImpresora;
}

} // namespace RutinasExportacion
