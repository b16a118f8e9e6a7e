#pragma once
// What the exports need of a grid, without the grid: its model, its visible columns in display
// order, the selected rows and columns and the current row. The screens fill it from the grid;
// tests fill it from a plain model.

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace RutinasExportacion {

struct ColumnaExportable {
    int columnaModelo = -1; // the model column it shows
    QString campo;          // data field
    QString titulo;         // caption
    QString formato;        // number format
    int ancho = 0;          // width on the screen, in pixels (0: unknown)
    Qt::Alignment alineacion = Qt::AlignLeft;
};

// "0;Todos", "1;Seleccionados", "2;Activo".
enum class Registros { Todos = 0, Seleccionados = 1, Activo = 2 };

struct TablaExportable {
    QAbstractItemModel* modelo = nullptr;
    QStringList campos;                // field names of the model's columns, in result-set order
    QList<ColumnaExportable> columnas; // visible columns in display order
    QList<int> seleccionadas;          // selected rows, in selection order
    int actual = -1;                   // current row, -1 when none
    // Selected column range, as positions in 'columnas'; -1 when no column is selected.
    int primeraColumna = -1;
    int ultimaColumna = -1;
    bool bloqueSeleccionado = false; // a block of cells is selected
    bool seleccionaFilas = true;     // the grid lets the user select rows
    // The text a cell shows; when empty, the model's display text.
    std::function<QString(int fila, int columnaModelo)> textoCelda;
    // Reads every row still pending in the source; when empty, the model fetches them.
    std::function<void()> traeTodas;
    // The values of several model columns of a row at once; when empty, the model's, cell by
    // cell.
    std::function<void(int fila, const QList<int>& columnas, QList<QVariant>& valores)> valoresFila;

    // Rows of the model, after fetching every pending one.
    int cantidadFilas() const;
    // The rows a choice takes, in the order they go out.
    QList<int> filas(Registros registros) const;
    // How many rows a choice takes: all rows, the selected ones, or 1.
    int cantidad(Registros registros) const;
    bool hayRangoColumnas() const { return primeraColumna >= 0 && ultimaColumna >= primeraColumna; }
    // The columns of the selected range, or every visible column when none is selected.
    QList<ColumnaExportable> columnasBloque() const;

    QVariant valor(int fila, int columnaModelo) const;
    void valores(int fila, const QList<int>& columnasModelo, QList<QVariant>& valores) const;
    QString texto(int fila, int columnaModelo) const;
};

} // namespace RutinasExportacion
