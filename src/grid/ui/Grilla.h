#pragma once
// The data grid of every list: a table view over the rows of a query read lazily on the grid
// connection (bound mode) or over rows the screen keeps in an array (unbound mode), with a
// grouping area that sorts, a filter bar, sort pictures on the headers, record selectors,
// movable, resizable and hideable columns and a layout the user may keep.
//
// Columns are addressed by their index in the model (the order of the query's fields); their
// place on the screen is their position (0 = leftmost). model() gives the shown texts
// (Qt::DisplayRole, number formats and dates applied) and the values as read
// (Qt::EditRole).

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVector>
#include <functional>
#include <memory>
#include <utility>

#include "grid/CamposGrilla.h"
#include "grid/GrabaCelda.h"

class EncabezadoGrilla;
class ModeloGrilla;

// What the grid keeps of each column besides the model's values.
struct ColumnaGrilla {
    QString titulo;           // Caption
    QString campo;            // DataField
    QString formatoNumero;    // NumberFormat, e.g. "###########0.00"; empty: as read
    int alineacionTitulo = 0; // 0 left, 1 right, 2 centred
    int alineacionItem = 0;
    int divisor = 2;     // DividerStyle
    QString textoFiltro; // FilterText
    int imagenOrden = 0; // Grilla::ImagenOrden
    int anchoOculto = 0; // the width of a hidden column
};
class QSqlQueryModel;
class ModeloArreglo;

class Grilla : public QTableView {
    Q_OBJECT
public:
    // Alignment codes, as kept in a layout: 0 left, 1 right, 2 centred.
    enum Alineacion { Izquierda = 0, Derecha = 1, Centrado = 2 };
    // Sort picture on a column header.
    enum ImagenOrden { SinImagen = 0, Ascendente = 1, Descendente = 2 };

    explicit Grilla(QWidget* parent = nullptr);
    ~Grilla() override;

    // ---- Rows -------------------------------------------------------------------------------
    // Bound mode: runs the statement on the connection and shows its first rows at once; the
    // rest are read as the user scrolls. The column layout is kept when the new query has the
    // same fields. False when the statement failed (see errorApertura()).
    bool abre(const QString& sql, const QString& conexion);
    QString errorApertura() const { return errorSql_.text(); }
    QSqlError errorSql() const { return errorSql_; }
    // The statement and connection the grid was last opened with.
    QString sentencia() const { return sql_; }
    QString conexion() const { return conexion_; }
    // Unbound mode: rows from an array indexed by column, then row; one caption per column.
    void ponFilas(const QVector<QStringList>& filas, const QStringList& titulos);
    // Forgets rows and columns.
    void cierra();

    bool enlazada() const { return enlazada_; } // bound mode (DataMode 0)
    bool abierta() const;                       // a result is bound or rows are set
    // The fields of the bound result (names and types); empty in unbound mode.
    QSqlRecord registro() const;
    // Table, kind and size of each field of the bound result, in column order.
    const QVector<RutinasGrilla::CampoGrilla>& campos() const { return campos_; }
    // The array of an unbound grid, indexed by column, then row.
    const QVector<QStringList>& arreglo() const;
    // The rows read so far; in unbound mode, all of them.
    int cantidadAproximada() const;
    bool hayMasFilas() const;
    // Reads every remaining row of the bound result.
    void traeTodas();
    // Makes sure row 'fila' has been read; false when the result has fewer rows.
    bool traeHasta(int fila);

    // The value as read and the text as shown.
    QVariant valor(int fila, int col) const;
    QString textoCelda(int fila, int col) const;
    // The values as read of several columns of a row read already, in one step: what an export
    // asks of every row.
    void valores(int fila, const QList<int>& columnas, QList<QVariant>& valores) const;

    // ---- Columns ----------------------------------------------------------------------------
    int columnas() const;
    QString titulo(int col) const;
    void ponTitulo(int col, const QString& titulo);
    QString campo(int col) const;                   // DataField; empty in unbound mode
    int columnaDeCampo(const QString& campo) const; // -1 when none (case ignored)
    QString formatoNumero(int col) const;
    void ponFormatoNumero(int col, const QString& formato);
    int alineacionTitulo(int col) const;
    void ponAlineacionTitulo(int col, int alineacion);
    int alineacionItem(int col) const;
    void ponAlineacionItem(int col, int alineacion);
    int divisor(int col) const;
    void ponDivisor(int col, int estilo);
    QString textoFiltro(int col) const; // the column's condition in the filter bar
    void ponTextoFiltro(int col, const QString& texto);
    ImagenOrden imagenOrden(int col) const;
    void ponImagenOrden(int col, ImagenOrden imagen);

    int posicion(int col) const; // 0 = leftmost
    void ponPosicion(int col, int posicion);
    int columnaEn(int posicion) const;
    bool visible(int col) const;
    void ponVisible(int col, bool visible);
    int ancho(int col) const;
    void ponAncho(int col, int ancho);
    // Visible columns in display order.
    QList<int> columnasVisibles() const;

    // ---- Selection and current row ----------------------------------------------------------
    int filaActual() const; // -1 when none
    int columnaActual() const;
    void ponFilaActual(int fila, int col = -1);
    // Selected rows in the order they were selected.
    QList<int> filasSeleccionadas() const;
    // First and last position of the selected column range, or (-1, -1).
    std::pair<int, int> rangoColumnasSeleccionado() const;
    // Whether a block of cells (a column range) is selected.
    bool bloqueSeleccionado() const;
    // Whether the user may select whole rows (record selectors shown).
    bool selectoresFila() const;
    void muestraSelectoresFila(bool si);
    // Rows visible above the current one (the current row's height in the view).
    int filaVisible() const;
    int filaSuperior() const;
    void ponFilaSuperior(int fila);

    // ---- Grouping area and filter bar -------------------------------------------------------
    // The grouping area (DataView 2): dragging a column header into it sorts by that column.
    bool areaAgrupar() const;
    void muestraAreaAgrupar(bool si);
    QString textoAreaAgrupar() const;
    void ponTextoAreaAgrupar(const QString& texto);
    QList<int> columnasAgrupadas() const;
    // Adds a column at a place of the grouping area (-1: at the end) or takes it out; both
    // emit agrupadasMovidas() unless 'avisa' is false.
    void agregaAgrupada(int col, int lugar = -1, bool avisa = true);
    void quitaAgrupada(int col, bool avisa = true);
    void quitaAgrupadas();

    bool barraFiltro() const;
    void muestraBarraFiltro(bool si);

    // ---- Cell editing -----------------------------------------------------------------------
    // What the screen decides while cells are edited: the grid's before-edit, key-press and
    // before-update events. A grid without them is read-only.
    struct EventosEdicion {
        // False: the cell of that column is not edited.
        std::function<bool(int col)> antesEditar;
        // A character typed in the cell's editor: false drops it; it may be replaced.
        std::function<bool(int col, QString& caracter)> teclaCelda;
        // The new value before it is accepted (it may be changed): false refuses it and the
        // cell stays in edit.
        std::function<bool(int col, const QVariant& anterior, QVariant& nuevo)> antesActualizar;
    };
    void ponEdicion(EventosEdicion eventos);
    // The operation and group under which the history keeps the cells written (one group for
    // a whole session of typing; empty: each cell a group of its own).
    void ponGrupoHistorial(const QString& operacion, const QString& grupo) {
        operacionHistorial_ = operacion;
        grupoHistorial_ = grupo;
    }
    bool puedeEditar(int col) const;
    bool editando() const { return state() == QAbstractItemView::EditingState; }
    // Starts editing a cell (it becomes the current one).
    void editaCelda(int fila, int col);
    // Ends the editing of the current cell, accepting its value: false when it was refused.
    bool terminaEdicion();
    // Checks an edited text with the before-update event and writes it to the row; false when
    // it was refused or the statement failed. 'conEnter' tells celdaAceptada() so.
    bool aceptaCelda(int fila, int col, const QString& texto, bool conEnter);
    const EventosEdicion& eventosEdicion() const { return edicion_; }

    // ---- Look -------------------------------------------------------------------------------
    QString nombreGrilla() const { return nombre_; }
    void ponNombreGrilla(const QString& nombre) { nombre_ = nombre; }
    QColor colorFondo() const;
    void ponColorFondo(const QColor& c);
    QColor colorSeleccion() const;
    void ponColorSeleccion(const QColor& c);
    QFont letraEncabezado() const;
    void ponLetraEncabezado(const QFont& f);
    QFont letraFilas() const;
    void ponLetraFilas(const QFont& f);
    int lineasEncabezado() const { return lineasEncabezado_; }
    void ponLineasEncabezado(int lineas);
    int estiloDivisor() const { return estiloDivisor_; }
    void ponEstiloDivisor(int estilo);
    bool alternarFilas() const { return alternatingRowColors(); }
    void ponAlternarFilas(bool si) { setAlternatingRowColors(si); }
    int divisiones() const { return 1; } // splits: always one

    // A first look without cut captions or names: once the screen has captioned the columns,
    // and only when no saved layout was applied, each column takes the width of its caption
    // and of the rows read (at most 320 pixels).
    void ajustaAnchosIniciales();
    void ponDisenoGuardado(bool si) { disenoGuardado_ = si; }

    // Colours of single cells (text, background); invalid colours leave the grid's own.
    using ColoresCelda = std::function<std::pair<QColor, QColor>(int fila, int col)>;
    void ponColoresCelda(ColoresCelda colores) { coloresCelda_ = std::move(colores); }
    std::pair<QColor, QColor> coloresCelda(int fila, int col) const {
        return coloresCelda_ ? coloresCelda_(fila, col) : std::pair<QColor, QColor>();
    }

    EncabezadoGrilla* encabezado() const { return encabezado_; }
    // A layout to apply once the grid has columns (CargoGrilla before the first query).
    void ponDisenoPendiente(const QString& nombre) { pendiente_ = nombre; }

Q_SIGNALS:
    void filaCambiada(int anterior, int columna);
    void dobleClic();
    // The right button was released over the grid, with the keys held.
    void botonDerecho(Qt::KeyboardModifiers teclas);
    void tituloClic(int col);
    void botonFiltro(int col);
    // A column moved into or out of the grouping area.
    void agrupadasMovidas();
    // Columns were laid out again (moved, resized, hidden): the layout changed.
    void disenoCambiado();
    // An edited cell was written to its row.
    void celdaAceptada(int fila, int col, bool conEnter);

protected:
    bool event(QEvent* e) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void selectionChanged(const QItemSelection& sel, const QItemSelection& desel) override;

private:
    void enlaza(QAbstractItemModel* fuente, const QStringList& camposNuevos,
                const QStringList& titulos);
    QString conexionDeLectura(const QString& conexion);
    ColumnaGrilla& col(int c);
    const ColumnaGrilla& col(int c) const;

    EncabezadoGrilla* encabezado_ = nullptr;
    ModeloGrilla* modelo_ = nullptr;
    QSqlQueryModel* sqlModelo_ = nullptr;
    ModeloArreglo* filasModelo_ = nullptr;
    QVector<RutinasGrilla::CampoGrilla> campos_;
    QColor colorFondo_, colorSeleccion_;
    QFont letraFilas_;
    QString pendiente_;
    QString propia_; // the grid's own connection, when it reads on one
    QVector<ColumnaGrilla> columnas_;
    QList<int> agrupadas_;
    QList<int> seleccionOrden_;
    QString sql_, conexion_, nombre_;
    QSqlError errorSql_;
    EventosEdicion edicion_;
    QString operacionHistorial_, grupoHistorial_;
    ColoresCelda coloresCelda_;
    // The columns that show a table's key, by table: asked for every cell written.
    QHash<QString, QList<int>> columnasClave_;
    QHash<int, QList<int>> leidasDeColumna_; // by column: its key's columns, then itself
    const QList<int>& columnasClave(const QString& tabla);
    std::unique_ptr<RutinasGrilla::GrabadorCeldas> grabador_ =
        std::make_unique<RutinasGrilla::GrabadorCeldas>();
    bool enlazada_ = true;
    bool disenoGuardado_ = false;
    bool anchosIniciales_ = false;
    int lineasEncabezado_ = 1;
    int estiloDivisor_ = 2;

    friend class ModeloGrilla;
    friend class EncabezadoGrilla;
};
