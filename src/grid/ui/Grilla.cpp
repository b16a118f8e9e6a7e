/*
 * Shows either the rows of a SQL statement read in batches through a QSqlQueryModel (bound mode)
 * or an array of strings through ModeloArreglo (unbound mode); both sit behind ModeloGrilla, the
 * only model the view is given. abre, ponFilas and cierra each end in enlaza, which swaps the
 * source and either keeps the column layout or rebuilds columnas_, the per-column settings that
 * col() and the getters and setters read. EncabezadoGrilla draws the grouping area and filter bar,
 * and its signals are turned into the grid's own. Cell editing is off until ponEdicion;
 * aceptaCelda then finds the row by its table's key, writes through grabador_ and records the new
 * value in ModeloGrilla. The key caches columnasClave_ and leidasDeColumna_ hold column indices,
 * so every path that changes the columns clears them.
 */
#include "grid/ui/Grilla.h"

#include "db/Conexion.h"
#include "db/Motor.h"
#include "grid/GrabaCelda.h"
#include "grid/ui/EdicionCelda.h"
#include "grid/ui/EncabezadoGrilla.h"
#include "grid/ui/ModeloGrilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/ui/RutinasFormulario.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {
// Shown in the grouping area both by the constructor and by the formatoGrilla connector.
const QString kTextoAgrupar =
    QString::fromUtf8("Para ordenar, arrastre la columna deseada y suéltela aquí");

// Maps a divider style code to the gridline colour: 1 black, 2 the palette's Dark, 3 and 4 Mid,
// anything else (0 included) Midlight.
QColor ColorDivisor(int estilo, const QPalette& p) {
    switch (estilo) {
    case 1:
        return Qt::black;
    case 2:
        return p.color(QPalette::Dark);
    case 3:
    case 4:
        return p.color(QPalette::Mid);
    default:
        return p.color(QPalette::Midlight);
    }
}
} // namespace

// Both callbacks take any widget and act only when qobject_cast finds a Grilla; searching is
// further limited to bound grids.
void RutinasGrilla::InstalaConectores() {
    auto& c = RutinasFormulario::Conectores();
    c.busquedaGrilla = [](QWidget* w) {
        if (auto* g = qobject_cast<Grilla*>(w); g && g->enlazada())
            RutinasGrilla::BuscoGrilla(*g);
    };
    c.formatoGrilla = [](QWidget* w) {
        if (auto* g = qobject_cast<Grilla*>(w))
            g->ponTextoAreaAgrupar(kTextoAgrupar);
    };
}

// The header is installed before any model is set. Three models are built, but only modelo_ is
// given to the view; sqlModelo_ or filasModelo_ becomes its source in enlaza.
Grilla::Grilla(QWidget* parent) : QTableView(parent) {
    encabezado_ = new EncabezadoGrilla(this);
    setHorizontalHeader(encabezado_);
    encabezado_->ponTextoArea(kTextoAgrupar);
    modelo_ = new ModeloGrilla(this);
    sqlModelo_ = new QSqlQueryModel(this);
    filasModelo_ = new ModeloArreglo(this);
    setModel(modelo_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Read-only until ponEdicion turns key presses into edit triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setWordWrap(false);
    // Row height follows the row font plus 6 pixels; ponLetraFilas repeats this when the font
    // changes.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(16);
    verticalHeader()->setSectionsClickable(true);
    connect(encabezado_, &EncabezadoGrilla::soltadaEnArea, this,
            [this](int c, int lugar, Qt::KeyboardModifiers teclas) {
                // Control while dropping sorts every grouped column descending.
                if (teclas & Qt::ControlModifier)
                    estado().OpcionMenu = "DESC";
                // The flag is set first, so it is already in place when agregaAgrupada emits
                // agrupadasMovidas().
                agregaAgrupada(c, lugar);
            });
    connect(encabezado_, &EncabezadoGrilla::sacadaDelArea, this,
            [this](int c) { quitaAgrupada(c); });
    // A filter text typed in the bar is stored in its column; an index past the known columns is
    // ignored.
    connect(encabezado_, &EncabezadoGrilla::filtroEditado, this, [this](int c, const QString& t) {
        if (c < columnas_.size())
            columnas_[c].textoFiltro = t;
    });
    connect(encabezado_, &EncabezadoGrilla::botonFiltro, this, &Grilla::botonFiltro);
    connect(encabezado_, &QHeaderView::sectionClicked, this, &Grilla::tituloClic);
    // Moving or resizing a header section is re-emitted as disenoCambiado() without further work.
    connect(encabezado_, &QHeaderView::sectionMoved, this, &Grilla::disenoCambiado);
    connect(encabezado_, &QHeaderView::sectionResized, this, &Grilla::disenoCambiado);
    // Keeps the header's extra parts lined up with the columns as the view scrolls sideways.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, encabezado_,
            &EncabezadoGrilla::reubica);
}

Grilla::~Grilla() {
    // A grid deleted after its connection ended (the main window closes its screens, then the
    // connections, and the screens are deleted last) has no driver left to clear the query with.
    if (sqlModelo_->query().driver())
        sqlModelo_->clear();
    // propia_ is set only when conexionDeLectura opened a clone. The temporary handle returned by
    // database() ends with its statement, so no handle is left when removeDatabase runs.
    if (!propia_.isEmpty()) {
        QSqlDatabase::database(propia_, false).close();
        QSqlDatabase::removeDatabase(propia_);
    }
}

// Returns the connection name to read on: the one given, unless it is open and its engine asks for
// a connection per grid. The clone is named after the connection and this object's address in hex,
// e.g. "ventas" and 0x1a2b give "ventas/grilla-1a2b", so one grid reuses its clone on every abre.
QString Grilla::conexionDeLectura(const QString& conexion) {
    // SQLite keeps all statements of a connection on one snapshot while any of them is still
    // being read; each grid reads on a connection of its own, so that re-reading one grid
    // sees what was written meanwhile, whatever the other grids are still reading.
    const QSqlDatabase base = QSqlDatabase::database(conexion, false);
    if (!base.isOpen() || !RutinasBaseDatos::MotorDe(conexion).grillaConConexionPropia())
        return conexion;
    const QString nombre = conexion + QString("/grilla-%1").arg(quintptr(this), 0, 16);
    // A clone left over from a connection that now points at another database file is dropped and
    // made again from the current one.
    if (QSqlDatabase::contains(nombre) &&
        QSqlDatabase::database(nombre, false).databaseName() != base.databaseName()) {
        QSqlDatabase::database(nombre, false).close();
        QSqlDatabase::removeDatabase(nombre);
    }
    if (!QSqlDatabase::contains(nombre))
        QSqlDatabase::cloneDatabase(base, nombre);
    QSqlDatabase propia = QSqlDatabase::database(nombre, false);
    // A clone that cannot open sends the read back to the shared connection, and propia_ stays as
    // it was.
    if (!propia.isOpen() && !propia.open())
        return conexion;
    propia_ = nombre;
    return nombre;
}

// Out of range, a static blank column is returned and reset on every such call: getters then give
// the defaults and setters write into it and are lost.
ColumnaGrilla& Grilla::col(int c) {
    static ColumnaGrilla nula;
    if (c < 0 || c >= columnas_.size()) {
        nula = {};
        return nula;
    }
    return columnas_[c];
}

// The non-const overload changes nothing in columnas_ for any index, so the cast only lets both
// share one lookup.
const ColumnaGrilla& Grilla::col(int c) const {
    return const_cast<Grilla*>(this)->col(c);
}

// ---- Rows ------------------------------------------------------------------------------------

bool Grilla::abre(const QString& sql, const QString& conexion) {
    // The writer's memory and both key caches refer to the previous result's columns and are
    // dropped before anything else.
    grabador_->olvida();
    columnasClave_.clear();
    leidasDeColumna_.clear();
    sql_ = sql;
    conexion_ = conexion;
    errorSql_ = QSqlError();
    // The rows read so far stay on screen until the new ones come, but the old statement ends
    // now: on SQLite an unfinished one would keep the connection on its old snapshot.
    QSqlQuery anterior = sqlModelo_->query();
    anterior.finish();
    // conexion_ keeps the name asked for; the statement runs and the fields are described on
    // lectura, which may be the grid's own clone.
    const QString lectura = conexionDeLectura(conexion);
    QSqlDatabase db = QSqlDatabase::database(lectura, false);
    QSqlQuery q(db);
    // Rows are read as the grid needs them (256 at a time), so the first show at once.
    const bool ok = db.isOpen() && q.exec(sql);
    // On failure the grid stays bound with no columns: enlaza gets empty field lists, so nothing
    // counts as the same layout and every column is removed.
    if (!ok) {
        errorSql_ = q.lastError();
        sqlModelo_->clear();
        enlazada_ = true;
        campos_.clear();
        enlaza(sqlModelo_, {}, {});
        return false;
    }
    sqlModelo_->setQuery(std::move(q));
    enlazada_ = true;
    const QSqlRecord r = sqlModelo_->record();
    QStringList nombres;
    for (int i = 0; i < r.count(); ++i)
        nombres << r.fieldName(i);
    // Set before enlaza, which reads each field's kind to right-align numeric columns.
    campos_ = RutinasGrilla::DescribeCampos(r, lectura);
    // Field names serve as both field and caption; a screen may give captions later with
    // ponTitulo.
    enlaza(sqlModelo_, nombres, nombres);
    return true;
}

// Unbound columns get empty field names, one per array column. A second call with the same column
// count therefore matches the previous fields in enlaza and keeps the previous columns, captions
// included; campos_ is cleared, so new columns align left.
void Grilla::ponFilas(const QVector<QStringList>& filas, const QStringList& titulos) {
    enlazada_ = false;
    campos_.clear();
    filasModelo_->pon(filas, titulos);
    QStringList vacios;
    for (int i = 0; i < filasModelo_->columnCount(); ++i)
        vacios << QString();
    enlaza(filasModelo_, vacios, titulos);
}

// The mode flag is left as it was; both models are emptied and enlaza with no fields removes every
// column.
void Grilla::cierra() {
    grabador_->olvida();
    columnasClave_.clear();
    leidasDeColumna_.clear();
    sqlModelo_->clear();
    filasModelo_->pon({}, {});
    campos_.clear();
    sql_.clear();
    enlaza(sqlModelo_, {}, {});
}

// Fields count as the same only when the list is not empty, equals the current columns' fields in
// order and the source model is unchanged (e.g. a new ORDER BY on the same query). Then the header
// state is captured before the source is swapped or reset and put back after it.
void Grilla::enlaza(QAbstractItemModel* fuente, const QStringList& camposNuevos,
                    const QStringList& titulos) {
    modelo_->olvidaEditados();
    QStringList anteriores;
    for (const ColumnaGrilla& c : columnas_)
        anteriores << c.campo;
    // The same fields again (a new order or filter): the columns keep their layout.
    const bool mismas =
        !camposNuevos.isEmpty() && anteriores == camposNuevos && modelo_->sourceModel() == fuente;
    const QByteArray estadoEncabezado = mismas ? encabezado_->saveState() : QByteArray();
    // The current column is carried over: e.g. column 7 with a new result of 5 columns becomes
    // column 4 of row 0.
    const int actual = currentIndex().column();
    // Row numbers of the old selection mean nothing in the new rows.
    seleccionOrden_.clear();
    if (modelo_->sourceModel() != fuente)
        modelo_->setSourceModel(fuente);
    if (mismas) {
        encabezado_->restoreState(estadoEncabezado);
    } else {
        // Lets ajustaAnchosIniciales run again for the new columns. Grouping is cleared only here,
        // so a re-sort of the same fields keeps its grouped columns and filter texts.
        anchosIniciales_ = false;
        columnas_.clear();
        columnasClave_.clear();
        leidasDeColumna_.clear();
        agrupadas_.clear();
        for (int i = 0; i < camposNuevos.size(); ++i) {
            ColumnaGrilla c;
            c.campo = camposNuevos[i];
            c.titulo = titulos.value(i);
            c.divisor = estiloDivisor_;
            const bool numero =
                i < campos_.size() && campos_[i].tipo == RutinasGrilla::TipoCampo::Numero;
            c.alineacionItem = numero ? Derecha : Izquierda;
            columnas_.append(c);
        }
        // Sections hidden by the old layout would otherwise hide the new columns at the same
        // indices.
        for (int i = 0; i < encabezado_->count(); ++i)
            encabezado_->setSectionHidden(i, false);
    }
    encabezado_->preparaBarra(int(columnas_.size()));
    for (int i = 0; i < columnas_.size(); ++i)
        encabezado_->ponTextoFiltro(i, columnas_[i].textoFiltro);
    QStringList t;
    for (int c : agrupadas_)
        t << titulo(c);
    encabezado_->ponAgrupadas(agrupadas_, t);
    // A pending layout is applied once, and only when columns were rebuilt and exist; it is
    // cleared before the call.
    if (!mismas && !pendiente_.isEmpty() && !columnas_.isEmpty()) {
        const QString nombre = pendiente_;
        pendiente_.clear();
        RutinasGrilla::CargoGrilla(*this, nombre);
    }
    // NoUpdate moves the current cell without selecting it.
    if (modelo_->rowCount() > 0)
        selectionModel()->setCurrentIndex(
            modelo_->index(0, std::clamp(actual, 0, modelo_->columnCount() - 1)),
            QItemSelectionModel::NoUpdate);
}

// ---- Cell editing ----------------------------------------------------------------------------

void Grilla::ponEdicion(EventosEdicion eventos) {
    // The delegate is installed once; later calls only replace the callbacks. Double-clicks do not
    // start editing.
    edicion_ = std::move(eventos);
    if (!qobject_cast<DelegadoCelda*>(itemDelegate()))
        setItemDelegate(new DelegadoCelda(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
}

// A grid is editable only when at least one callback is set; antesEditar is asked only when set,
// so e.g. with only antesActualizar every column in range is editable.
bool Grilla::puedeEditar(int c) const {
    const bool editable = edicion_.antesEditar || edicion_.teclaCelda || edicion_.antesActualizar;
    return editable && c >= 0 && c < columnas() &&
           (!edicion_.antesEditar || edicion_.antesEditar(c));
}

// A row not yet read or a refused column is ignored without notice.
void Grilla::editaCelda(int fila, int c) {
    const QModelIndex i = modelo_->index(fila, c);
    if (!i.isValid() || !puedeEditar(c))
        return;
    setCurrentIndex(i);
    edit(i);
}

// True when nothing is being edited or no line editor sits at the current cell; false leaves the
// editor open. closeEditor does not commit the editor's text: the value reached the model through
// aceptaCelda.
bool Grilla::terminaEdicion() {
    if (!editando())
        return true;
    const QModelIndex i = currentIndex();
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(i));
    if (!editor)
        return true;
    if (!aceptaCelda(i.row(), i.column(), editor->text(), false))
        return false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

// Only rows already read can be written.
bool Grilla::aceptaCelda(int fila, int c, const QString& texto, bool conEnter) {
    if (fila < 0 || fila >= cantidadAproximada() || !puedeEditar(c))
        return false;
    // The row is found by the primary key of the field's table, whose fields the grid shows;
    // the key and the cell's value as it stands are read in one go.
    QString tabla = c < campos_.size() ? campos_[c].tabla : QString();
    // Without a known table for the field, the first name after FROM in the statement is taken:
    // "SELECT a FROM clientes c JOIN ..." gives "clientes". A quoted name does not match, leaves
    // the table empty and ends in the warning.
    if (tabla.isEmpty()) {
        static const QRegularExpression desde(QStringLiteral("\\bFROM\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                              QRegularExpression::CaseInsensitiveOption);
        tabla = desde.match(sql_).captured(1);
    }
    // The key's columns and the cell's, the same list for every cell of the column.
    auto hay = leidasDeColumna_.constFind(c);
    if (hay == leidasDeColumna_.constEnd())
        hay = leidasDeColumna_.insert(c, columnasClave(tabla) + QList<int>{c});
    const QList<int> leidas = *hay;
    QList<QVariant> leidos;
    valores(fila, leidas, leidos);
    QVariant nuevo = texto;
    if (edicion_.antesActualizar && !edicion_.antesActualizar(c, leidos.constLast(), nuevo))
        return false;
    RutinasGrilla::ClaveFila clave;
    const QStringList& campos =
        grabador_->clavePrimaria(tabla, RutinasBaseDatos::ConexionPrincipal);
    clave.reserve(campos.size());
    // A key field the grid does not show leaves only the edited column in leidas, so clave stays
    // empty and the warning follows. The key values are in the order columnasClave read the key
    // fields, which is the order used here.
    if (leidas.size() > 1)
        for (qsizetype i = 0; i < campos.size(); ++i)
            clave.append({campos[i], leidos[i]});
    if (tabla.trimmed().isEmpty() || campo(c).trimmed().isEmpty() || clave.isEmpty()) {
        Aviso(QString::fromUtf8("No se puede grabar la celda: la grilla no muestra la clave de "
                                "la tabla %1.")
                  .arg(tabla),
              nombre_.isEmpty() ? QStringLiteral("Grilla") : nombre_, Icono::Exclamacion);
        return false;
    }
    // Without an operation set, cells are written under the note-loading operation.
    switch (grabador_->graba(tabla, campo(c), nuevo, clave,
                             operacionHistorial_.isEmpty()
                                 ? RutinasBaseDatos::Operaciones::CargaNotas
                                 : operacionHistorial_,
                             grupoHistorial_)) {
    case RutinasGrilla::ResultadoCelda::Grabada:
        break;
    case RutinasGrilla::ResultadoCelda::FilaInexistente:
        // Another terminal deleted the row: no value could ever be kept there, so the edit
        // ends with nothing written (the user has been told) and the cell shows what it held.
        return true;
    // The editor stays open and the cell keeps its old value.
    case RutinasGrilla::ResultadoCelda::Fallo:
        return false;
    }
    // The model shows the new value without re-reading the row; valores() reads it too.
    modelo_->ponEditado(fila, c, nuevo);
    Q_EMIT celdaAceptada(fila, c, conEnter);
    return true;
}

// Cached per table. When any key field is missing from the grid, an empty list is cached, so that
// lookup is not repeated until the caches are cleared.
const QList<int>& Grilla::columnasClave(const QString& tabla) {
    auto it = columnasClave_.find(tabla);
    if (it != columnasClave_.end())
        return *it;
    QList<int> columnas;
    for (const QString& k : grabador_->clavePrimaria(tabla, RutinasBaseDatos::ConexionPrincipal)) {
        const int ck = columnaDeCampo(k);
        if (ck < 0)
            return *columnasClave_.insert(tabla, {}); // a key field the grid does not show
        columnas << ck;
    }
    return *columnasClave_.insert(tabla, columnas);
}

// Runs once per set of columns and never after a saved layout. Each visible column's width is the
// widest of its caption and the texts of the rows read, plus twice the average character width
// plus 8, kept within 30 to 320: e.g. 7-pixel characters add 22, so a widest text of 120 gives
// 142. No rows are fetched for this.
void Grilla::ajustaAnchosIniciales() {
    if (disenoGuardado_ || anchosIniciales_ || columnas() == 0)
        return;
    anchosIniciales_ = true;
    const QFontMetrics letraTitulo(encabezado_->font());
    const QFontMetrics letraFilas(font());
    const int margen = 2 * letraFilas.averageCharWidth() + 8;
    // The rows read so far, at most a hundred, stand for the rest.
    const int filas = std::min(cantidadAproximada(), 100);
    for (int c = 0; c < columnas(); ++c) {
        if (!visible(c))
            continue;
        int ancho = letraTitulo.horizontalAdvance(titulo(c));
        for (int f = 0; f < filas; ++f)
            ancho = std::max(ancho, letraFilas.horizontalAdvance(textoCelda(f, c)));
        ponAncho(c, std::clamp(ancho + margen, 30, 320));
    }
}

// Bound: the query is active; unbound: the array has columns.
bool Grilla::abierta() const {
    return enlazada_ ? sqlModelo_->query().isActive() : filasModelo_->columnCount() > 0;
}

QSqlRecord Grilla::registro() const {
    return enlazada_ ? sqlModelo_->record() : QSqlRecord();
}

const QVector<QStringList>& Grilla::arreglo() const {
    return filasModelo_->arreglo();
}

// Grows as more batches are fetched.
int Grilla::cantidadAproximada() const {
    return modelo_->rowCount();
}

bool Grilla::hayMasFilas() const {
    return enlazada_ && sqlModelo_->canFetchMore();
}

void Grilla::traeTodas() {
    while (hayMasFilas())
        sqlModelo_->fetchMore();
}

// Each fetchMore reads one more batch until the row is reached or none are left; a negative row
// fetches nothing and returns false.
bool Grilla::traeHasta(int fila) {
    while (fila >= modelo_->rowCount() && hayMasFilas())
        sqlModelo_->fetchMore();
    return fila >= 0 && fila < modelo_->rowCount();
}

QVariant Grilla::valor(int fila, int c) const {
    return modelo_->data(modelo_->index(fila, c), Qt::EditRole);
}

// In bound mode the column index is used as the query's field index, since abre makes one column
// per field in order. A row the seek cannot reach gives null values, except for cells written
// since.
void Grilla::valores(int fila, const QList<int>& columnas, QList<QVariant>& valores) const {
    valores.clear();
    valores.reserve(columnas.size());
    if (!enlazada_) {
        for (const int c : columnas)
            valores << valor(fila, c);
        return;
    }
    // Straight from the rows the model keeps: one seek for the row instead of one per cell. The
    // copy shares the model's result, as the model's own reads do.
    QSqlQuery q = sqlModelo_->query();
    const bool hay = q.seek(fila);
    for (const int c : columnas) {
        // A cell written since the rows were read holds what the grid shows.
        const QVariant* editado = modelo_->editado(fila, c);
        valores << (editado ? *editado : hay ? q.value(c) : QVariant());
    }
}

// The formatted text, not the value as read.
QString Grilla::textoCelda(int fila, int c) const {
    return modelo_->data(modelo_->index(fila, c), Qt::DisplayRole).toString();
}

// ---- Columns ---------------------------------------------------------------------------------

int Grilla::columnas() const {
    return int(columnas_.size());
}
QString Grilla::titulo(int c) const {
    return col(c).titulo;
}
void Grilla::ponTitulo(int c, const QString& t) {
    col(c).titulo = t;
    modelo_->avisaEncabezado();
}
QString Grilla::campo(int c) const {
    return col(c).campo;
}
// The name searched for is trimmed, the stored ones are not; with repeated names the first column
// wins.
int Grilla::columnaDeCampo(const QString& campo) const {
    if (campo.isEmpty())
        return -1;
    const QString buscado = campo.trimmed();
    for (int i = 0; i < columnas_.size(); ++i)
        if (columnas_[i].campo.compare(buscado, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
QString Grilla::formatoNumero(int c) const {
    return col(c).formatoNumero;
}
void Grilla::ponFormatoNumero(int c, const QString& f) {
    col(c).formatoNumero = f;
    viewport()->update();
}
int Grilla::alineacionTitulo(int c) const {
    return col(c).alineacionTitulo;
}
void Grilla::ponAlineacionTitulo(int c, int a) {
    col(c).alineacionTitulo = a;
    modelo_->avisaEncabezado();
}
int Grilla::alineacionItem(int c) const {
    return col(c).alineacionItem;
}
void Grilla::ponAlineacionItem(int c, int a) {
    col(c).alineacionItem = a;
    viewport()->update();
}
int Grilla::divisor(int c) const {
    return col(c).divisor;
}
// Stored only; the view is not repainted here.
void Grilla::ponDivisor(int c, int estilo) {
    col(c).divisor = estilo;
}
QString Grilla::textoFiltro(int c) const {
    return col(c).textoFiltro;
}
void Grilla::ponTextoFiltro(int c, const QString& t) {
    col(c).textoFiltro = t;
    encabezado_->ponTextoFiltro(c, t);
}
Grilla::ImagenOrden Grilla::imagenOrden(int c) const {
    return ImagenOrden(col(c).imagenOrden);
}
void Grilla::ponImagenOrden(int c, ImagenOrden i) {
    col(c).imagenOrden = i;
    modelo_->avisaEncabezado();
}

int Grilla::posicion(int c) const {
    return encabezado_->visualIndex(c);
}
// Moves by visual positions; a hidden column keeps its new place. A position outside the columns
// is ignored.
void Grilla::ponPosicion(int c, int p) {
    const int desde = encabezado_->visualIndex(c);
    if (desde >= 0 && p >= 0 && p < columnas())
        encabezado_->moveSection(desde, p);
}
int Grilla::columnaEn(int p) const {
    return encabezado_->logicalIndex(p);
}
bool Grilla::visible(int c) const {
    return c >= 0 && c < columnas() && !encabezado_->isSectionHidden(c);
}
// The width is saved only when a shown column is hidden, so hiding twice does not overwrite it
// with 0.
void Grilla::ponVisible(int c, bool v) {
    if (c >= 0 && c < columnas()) {
        // A hidden section reads as 0 wide: its width is kept for the layout.
        if (!v && !encabezado_->isSectionHidden(c))
            col(c).anchoOculto = encabezado_->sectionSize(c);
        encabezado_->setSectionHidden(c, !v);
        encabezado_->reubica();
        Q_EMIT disenoCambiado();
    }
}
int Grilla::ancho(int c) const {
    return encabezado_->isSectionHidden(c) ? col(c).anchoOculto : encabezado_->sectionSize(c);
}
// A hidden column is shown for a moment so that the header takes the new width for when it is
// shown again.
void Grilla::ponAncho(int c, int a) {
    if (c < 0 || c >= columnas())
        return;
    if (encabezado_->isSectionHidden(c)) {
        col(c).anchoOculto = a;
        // Shown again at this width.
        encabezado_->setSectionHidden(c, false);
        encabezado_->resizeSection(c, a);
        encabezado_->setSectionHidden(c, true);
    } else {
        encabezado_->resizeSection(c, a);
    }
}

// Walks positions left to right, so the result is in screen order.
QList<int> Grilla::columnasVisibles() const {
    QList<int> v;
    for (int p = 0; p < encabezado_->count(); ++p) {
        const int c = encabezado_->logicalIndex(p);
        if (!encabezado_->isSectionHidden(c))
            v << c;
    }
    return v;
}

// ---- Selection and current row ---------------------------------------------------------------

int Grilla::filaActual() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}
int Grilla::columnaActual() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}
// The row is read first; nothing happens when it does not exist. A negative column keeps the
// current one (or 0) and a column too large becomes the last.
void Grilla::ponFilaActual(int fila, int c) {
    if (!traeHasta(fila))
        return;
    if (c < 0)
        c = std::max(0, columnaActual());
    const QModelIndex i = modelo_->index(fila, std::min(c, modelo_->columnCount() - 1));
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    scrollTo(i);
}

QList<int> Grilla::filasSeleccionadas() const {
    return seleccionOrden_;
}

// Only rows selected whole count, since the view selects cells. E.g. selecting row 5, then row 2
// with Control, gives [5, 2]; a row leaves the list only when it is no longer whole.
void Grilla::selectionChanged(const QItemSelection& sel, const QItemSelection& desel) {
    QTableView::selectionChanged(sel, desel);
    // Whole rows, kept in the order they were selected.
    for (const QItemSelectionRange& r : sel)
        for (int f = r.top(); f <= r.bottom(); ++f)
            if (!seleccionOrden_.contains(f) && selectionModel()->isRowSelected(f, {}))
                seleccionOrden_.append(f);
    for (const QItemSelectionRange& r : desel)
        for (int f = r.top(); f <= r.bottom(); ++f)
            if (!selectionModel()->isRowSelected(f, {}))
                seleccionOrden_.removeAll(f);
}

// Only whole, visible columns count, and gaps are not checked: columns at positions 3 and 1 give
// (1, 3).
std::pair<int, int> Grilla::rangoColumnasSeleccionado() const {
    int primera = -1, ultima = -1;
    if (modelo_->rowCount() == 0)
        return {-1, -1};
    for (int c = 0; c < columnas(); ++c) {
        if (!visible(c) || !selectionModel()->isColumnSelected(c, {}))
            continue;
        const int p = posicion(c);
        primera = primera < 0 ? p : std::min(primera, p);
        ultima = std::max(ultima, p);
    }
    return {primera, ultima};
}

bool Grilla::bloqueSeleccionado() const {
    return rangoColumnasSeleccionado().first >= 0;
}

bool Grilla::selectoresFila() const {
    return !verticalHeader()->isHidden();
}
void Grilla::muestraSelectoresFila(bool si) {
    verticalHeader()->setVisible(si);
}

// With no rows rowAt gives -1, read here as 0.
int Grilla::filaSuperior() const {
    const int f = rowAt(0);
    return f < 0 ? 0 : f;
}
int Grilla::filaVisible() const {
    const int f = filaActual();
    return f < 0 ? 0 : std::max(0, f - filaSuperior());
}
// The rows up to the one asked for are read first, so the scroll bar can reach it.
void Grilla::ponFilaSuperior(int fila) {
    traeHasta(fila);
    verticalScrollBar()->setValue(fila);
}

// ---- Grouping area and filter bar ------------------------------------------------------------

bool Grilla::areaAgrupar() const {
    return encabezado_->areaVisible();
}
void Grilla::muestraAreaAgrupar(bool si) {
    encabezado_->muestraArea(si);
    updateGeometries();
}
QString Grilla::textoAreaAgrupar() const {
    return encabezado_->textoArea();
}
void Grilla::ponTextoAreaAgrupar(const QString& t) {
    encabezado_->ponTextoArea(t);
}
QList<int> Grilla::columnasAgrupadas() const {
    return agrupadas_;
}

// A column out of range or already grouped is ignored; a place out of range appends. E.g. [2, 5]
// with column 7 at place 1 gives [2, 7, 5]. Captions are rebuilt in the same order.
void Grilla::agregaAgrupada(int c, int lugar, bool avisa) {
    if (c < 0 || c >= columnas() || agrupadas_.contains(c))
        return;
    if (lugar < 0 || lugar > agrupadas_.size())
        lugar = int(agrupadas_.size());
    agrupadas_.insert(lugar, c);
    QStringList t;
    for (int g : agrupadas_)
        t << titulo(g);
    encabezado_->ponAgrupadas(agrupadas_, t);
    if (avisa)
        Q_EMIT agrupadasMovidas();
}

// Nothing happens, and no signal is emitted, when the column was not grouped.
void Grilla::quitaAgrupada(int c, bool avisa) {
    if (!agrupadas_.removeOne(c))
        return;
    QStringList t;
    for (int g : agrupadas_)
        t << titulo(g);
    encabezado_->ponAgrupadas(agrupadas_, t);
    if (avisa)
        Q_EMIT agrupadasMovidas();
}

// Emits no signal, unlike the single-column forms.
void Grilla::quitaAgrupadas() {
    agrupadas_.clear();
    encabezado_->ponAgrupadas({}, {});
}

bool Grilla::barraFiltro() const {
    return encabezado_->barraVisible();
}
void Grilla::muestraBarraFiltro(bool si) {
    encabezado_->muestraBarra(si);
    updateGeometries();
}

// ---- Look ------------------------------------------------------------------------------------

QColor Grilla::colorFondo() const {
    return palette().color(QPalette::Base);
}
void Grilla::ponColorFondo(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}
QColor Grilla::colorSeleccion() const {
    return palette().color(QPalette::Highlight);
}
// The inactive group is set too, so the selection keeps its colour when the grid loses focus.
void Grilla::ponColorSeleccion(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Highlight, c);
    p.setColor(QPalette::Inactive, QPalette::Highlight, c);
    setPalette(p);
}
QFont Grilla::letraEncabezado() const {
    return encabezado_->font();
}
void Grilla::ponLetraEncabezado(const QFont& f) {
    encabezado_->setFont(f);
    updateGeometries();
}
QFont Grilla::letraFilas() const {
    return font();
}
// Row height and the filter bar's fields follow the row font.
void Grilla::ponLetraFilas(const QFont& f) {
    setFont(f);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
    for (int c = 0; c < columnas(); ++c)
        if (QLineEdit* e = encabezado_->campoFiltro(c))
            e->setFont(f);
}
void Grilla::ponLineasEncabezado(int lineas) {
    lineasEncabezado_ = lineas;
    encabezado_->ponLineas(lineas);
    updateGeometries();
}
// Style 0 hides the gridlines. The style is kept for columns built later in enlaza, and this style
// sheet replaces any other set on the grid.
void Grilla::ponEstiloDivisor(int estilo) {
    estiloDivisor_ = estilo;
    setShowGrid(estilo != 0);
    setStyleSheet(
        QString("QTableView { gridline-color: %1; }").arg(ColorDivisor(estilo, palette()).name()));
}

// ---- Events ----------------------------------------------------------------------------------

void Grilla::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
    // A move within the same row changes nothing further. Otherwise the vertical header rows of
    // the old and new rows repaint their selectors; an invalid row (-1) is skipped.
    QTableView::currentChanged(actual, anterior);
    if (actual.row() == anterior.row())
        return;
    // The record selectors mark the current row.
    for (int f : {anterior.row(), actual.row()})
        if (f >= 0)
            Q_EMIT modelo_->headerDataChanged(Qt::Vertical, f, f);
    Q_EMIT filaCambiada(anterior.row(), actual.column());
}

// A right-button release sent to the grid widget is consumed here and never reaches
// mouseReleaseEvent. Releases over the viewport go through mouseReleaseEvent instead, so each path
// emits botonDerecho() once.
bool Grilla::event(QEvent* e) {
    // A right button sent to the grid itself (F4 presses Shift and the right button).
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            Q_EMIT botonDerecho(m->modifiers());
            return true;
        }
    }
    return QTableView::event(e);
}

void Grilla::mouseReleaseEvent(QMouseEvent* e) {
    QTableView::mouseReleaseEvent(e);
    if (e->button() == Qt::RightButton)
        Q_EMIT botonDerecho(e->modifiers());
}

void Grilla::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        Q_EMIT dobleClic();
}

// Control alone only sets the descending flag. F3 and F4 go to the form's special keys first,
// which stop here when they handle them. Control+End reads every row before the view moves, so it
// lands on the true last row.
void Grilla::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Control) {
        // Descending for the next sort by the grouping area.
        estado().OpcionMenu = "DESC";
        e->accept();
        return;
    }
    if ((e->key() == Qt::Key_F3 || e->key() == Qt::Key_F4) &&
        RutinasFormulario::TeclasEspeciales(this, e))
        return;
    if (e->key() == Qt::Key_End && (e->modifiers() & Qt::ControlModifier))
        traeTodas(); // to the true last row, not the last one read so far
    QTableView::keyPressEvent(e);
}
