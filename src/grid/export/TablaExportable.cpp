/*
 * Answers what the exports ask of a grid description: how many rows there are, which rows a record
 * choice takes, which columns the selected block spans, and each cell's value or shown text. Row
 * counts go through cantidadFilas, which first pulls every pending row. Cell reads use the grid's
 * callbacks (textoCelda, valoresFila) when they are set, and otherwise the model's EditRole or
 * DisplayRole data.
 */
#include "grid/export/TablaExportable.h"

namespace RutinasExportacion {

int TablaExportable::cantidadFilas() const {
    if (!modelo)
        return 0;
    // Query models hand out their rows in batches: the count is only whole at the end.
    if (traeTodas)
        traeTodas();
    // This loop runs after traeTodas as well, so any rows the callback left pending in the model
    // are still fetched before the count is taken.
    while (modelo->canFetchMore(QModelIndex()))
        modelo->fetchMore(QModelIndex());
    return modelo->rowCount();
}

QList<int> TablaExportable::filas(Registros registros) const {
    QList<int> r;
    switch (registros) {
    case Registros::Todos: {
        const int n = cantidadFilas();
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r << i;
        break;
    }
    case Registros::Seleccionados:
        r = seleccionadas;
        break;
    case Registros::Activo:
        // -1 means there is no current row, so Activo then yields an empty list.
        if (actual >= 0)
            r << actual;
        break;
    }
    return r;
}

int TablaExportable::cantidad(Registros registros) const {
    switch (registros) {
    case Registros::Todos:
        return cantidadFilas();
    case Registros::Seleccionados:
        return int(seleccionadas.size());
    case Registros::Activo:
        return 1;
    }
    return 0;
}

QList<ColumnaExportable> TablaExportable::columnasBloque() const {
    if (!hayRangoColumnas())
        return columnas;
    QList<ColumnaExportable> r;
    // The range is clamped to the list. With primeraColumna 2, ultimaColumna 9 and six columns,
    // positions 2 to 5 are taken.
    for (int i = primeraColumna; i <= ultimaColumna && i < columnas.size(); ++i)
        r << columnas[i];
    return r;
}

QVariant TablaExportable::valor(int fila, int columnaModelo) const {
    if (!modelo)
        return {};
    return modelo->data(modelo->index(fila, columnaModelo), Qt::EditRole);
}

void TablaExportable::valores(int fila, const QList<int>& columnasModelo,
                              QList<QVariant>& valores) const {
    // When the grid's batch reader is set, it fills valores itself. Otherwise the list is rebuilt
    // one cell at a time, in the order of columnasModelo.
    if (valoresFila)
        return valoresFila(fila, columnasModelo, valores);
    valores.clear();
    for (const int c : columnasModelo)
        valores << valor(fila, c);
}

QString TablaExportable::texto(int fila, int columnaModelo) const {
    if (textoCelda)
        return textoCelda(fila, columnaModelo);
    if (!modelo)
        return {};
    return modelo->data(modelo->index(fila, columnaModelo), Qt::DisplayRole).toString();
}

} // namespace RutinasExportacion
