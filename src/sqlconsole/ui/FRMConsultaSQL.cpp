/*
 * Builds the "Consultas SQL" window with three pages: a statement editor with a result grid, the
 * history, and a catalog page of tables, fields and indices. Choosing a table reloads its fields
 * and indices, and the catalog menus build SELECT texts into the editor. Ejecutar classifies the
 * editor text: a query opens in the result grid, while "@@" statements run after a question and
 * the tables are then reloaded. The history is read in the constructor and written with the editor
 * text on close. Every grid command on the result runs with estado().MarcaConsulta set to this
 * window's mark, which is cleared afterwards.
 */
#include "sqlconsole/ui/FRMConsultaSQL.h"

#include "grid/ui/GrillaRegistros.h"
#include "grid/ui/MenuRegistro.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/RutinasFormulario.h"
#include "sqlconsole/SentenciaSQL.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace RutinasConsulta;
using RutinasFormulario::PoneFoco;

namespace {
// Value placed in estado().MarcaConsulta while this window runs a query or a grid command on its
// result; it is cleared once the call returns.
const QString kMarca = QStringLiteral("ConsultaSQL");

// Builds the catalog and history lists: no grouping area, no filter bar, and whole-row selection,
// so the selected rows give the fields for "B".
Grilla* Lista(const char* nombre, QWidget* padre) {
    auto* g = new Grilla(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->muestraAreaAgrupar(false);
    g->muestraBarraFiltro(false);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

QLabel* Rotulo(const char* texto, QWidget* padre) {
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

FRMConsultaSQL::FRMConsultaSQL(QWidget* parent) : QWidget(parent) {
    setObjectName("FRMConsultaSQL");
    setWindowTitle("Consultas SQL");
    // With WA_DeleteOnClose the widget is deleted once closed; the history is saved beforehand, in
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);

    TabDatos = new QTabWidget(this);
    TabDatos->setObjectName("TabDatos");

    auto* sentencia = new QWidget(TabDatos);
    TXTSQL = new QPlainTextEdit(sentencia);
    TXTSQL->setObjectName("TXTSQL");
    TXTSQL->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TXTSQL->setTabChangesFocus(true);
    TXTSQL->setFont(QFont("Courier New", 10));
    // The filter goes on the viewport because that is where the editor's mouse clicks arrive; see
    // eventFilter.
    TXTSQL->viewport()->installEventFilter(this);
    CMDEjecutar = new QPushButton("&Ejecutar", sentencia);
    CMDEjecutar->setObjectName("CMDEjecutar");
    CMDGuardar = new QPushButton("&Guardar", sentencia);
    CMDGuardar->setObjectName("CMDGuardar");
    Tabla = new Grilla(sentencia);
    Tabla->setObjectName("Tabla");
    // Only the result grid shows the grouping area and the filter bar, and their signals are wired
    // to the grid routines below.
    Tabla->muestraAreaAgrupar(true);
    Tabla->muestraBarraFiltro(true);
    auto* botones = new QVBoxLayout;
    botones->addWidget(CMDEjecutar);
    botones->addWidget(CMDGuardar);
    botones->addStretch();
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(TXTSQL, 1);
    arriba->addLayout(botones);
    auto* l0 = new QVBoxLayout(sentencia);
    l0->addLayout(arriba, 1);
    l0->addWidget(Tabla, 3);
    TabDatos->addTab(sentencia, "Sentencia SQL");

    auto* ultimas = new QWidget(TabDatos);
    UltimasSQL = Lista("UltimasSQL", ultimas);
    UltimasSQL->setToolTip("Haciendo Doble Click en la fila deseada se podra usar la sentencia. ");
    auto* l1 = new QVBoxLayout(ultimas);
    l1->addWidget(UltimasSQL);
    TabDatos->addTab(ultimas, "Ultimas Sentencias SQL");

    auto* catalogo = new QWidget(TabDatos);
    TBLTablas = Lista("TBLTablas", catalogo);
    TBLCampos = Lista("TBLCampos", catalogo);
    TBLIndices = Lista("TBLIndices", catalogo);
    LBLTablas = new QLabel(catalogo);
    LBLTablas->setObjectName("LBLTablas");
    LBLCampos = new QLabel(catalogo);
    LBLCampos->setObjectName("LBLCampos");
    LBLIndices = new QLabel(catalogo);
    LBLIndices->setObjectName("LBLIndices");
    CMDVersion = new QPushButton(QString::fromUtf8("Versión de ADO"), catalogo);
    CMDVersion->setObjectName("CMDVersion");
    auto* l2 = new QGridLayout(catalogo);
    l2->addWidget(Rotulo("Tablas:", catalogo), 0, 0);
    l2->addWidget(LBLTablas, 0, 1);
    l2->addWidget(Rotulo("Campos:", catalogo), 0, 2);
    l2->addWidget(LBLCampos, 0, 3);
    // The tables list spans columns 0 and 1 over rows 1 to 3. Fields and indices, each under its
    // own title row, are stacked in columns 2 and 3.
    l2->addWidget(TBLTablas, 1, 0, 3, 2);
    l2->addWidget(TBLCampos, 1, 2, 1, 2);
    l2->addWidget(Rotulo("Indices:", catalogo), 2, 2);
    l2->addWidget(LBLIndices, 2, 3);
    l2->addWidget(TBLIndices, 3, 2, 1, 2);
    l2->addWidget(CMDVersion, 4, 0, 1, 2, Qt::AlignLeft);
    l2->setColumnStretch(1, 1);
    l2->setColumnStretch(3, 2);
    TabDatos->addTab(catalogo, "Tablas, Campos e Indices");

    CMDCancelar = new QPushButton("&Cancelar", this);
    CMDCancelar->setObjectName("CMDCancelar");
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(CMDCancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(TabDatos);
    l->addLayout(abajo);
    resize(760, 560);

    conv_ = new Convenciones(this);
    conv_
        ->campos({TabDatos, TXTSQL, CMDEjecutar, CMDGuardar, Tabla, UltimasSQL, TBLTablas,
                  TBLCampos, TBLIndices, CMDVersion, CMDCancelar})
        .cancelar(CMDCancelar)
        .enterPropio(TXTSQL)
        .enterPropio(UltimasSQL);
    // Keys the window handles itself go through tecla, which returns true for those it acted on.
    conv_->teclas = [this](QWidget* activo, QKeyEvent* e) { return tecla(activo, e); };

    connect(CMDEjecutar, &QPushButton::clicked, this, &FRMConsultaSQL::Ejecutar);
    connect(CMDGuardar, &QPushButton::clicked, this, &FRMConsultaSQL::GuardoSQL);
    connect(CMDVersion, &QPushButton::clicked, this, &FRMConsultaSQL::VersionADO);
    connect(CMDCancelar, &QPushButton::clicked, this,
            [this] { RutinasFormulario::CierraFormulario(this); });

    // Every change of the tables list's current row, including the one CargoTablas sets, reloads
    // the fields and indices for that table.
    connect(TBLTablas, &Grilla::filaCambiada, this, [this] {
        const QString t = tablaActual();
        CargoCampos(t);
        CargoIndices(t);
    });
    connect(TBLTablas, &Grilla::botonDerecho, this, [this] { menuLista(TBLTablas); });
    connect(TBLCampos, &Grilla::botonDerecho, this, [this] { menuLista(TBLCampos); });

    connect(Tabla, &Grilla::botonDerecho, this, &FRMConsultaSQL::menuResultado);
    // Grid commands on the result go through comoConsulta, so MarcaConsulta is set while they work
    // on consulta_.
    connect(Tabla, &Grilla::agrupadasMovidas, this, [this] {
        comoConsulta([this] { RutinasGrilla::OrdenoAgrupadas(*Tabla, consulta_); });
    });
    connect(Tabla, &Grilla::tituloClic, this, [this](int col) {
        comoConsulta([this, col] { GrillaRegistros::OrdenaPorTitulo(*Tabla, consulta_, col); });
    });
    connect(Tabla, &Grilla::botonFiltro, this, [this](int col) {
        comoConsulta([this, col] { RutinasGrilla::FiltroColumna(*Tabla, consulta_, col); });
    });

    // A double click puts the row's statement in the editor without running it ("P").
    connect(UltimasSQL, &Grilla::dobleClic, this, [this] {
        estado().OpcionMenu = "P";
        Procesar();
    });
    connect(UltimasSQL, &Grilla::botonDerecho, this, &FRMConsultaSQL::menuHistorial);

    // The order is: history first, then empty lists with their headers, then the last editor text,
    // and only then the catalog read. That way the lists have their columns even when the read
    // fails.
    historial_.Carga();
    muestraHistorial();
    TBLTablas->ponFilas({QStringList()}, {"Tablas"});
    TBLCampos->ponFilas({{}, {}, {}}, {"Campo", "Tipo", "Longitud"});
    TBLIndices->ponFilas({{}, {}, {}}, {"Nombre", "Campo", "Primaria"});
    TXTSQL->setPlainText(HistorialSQL::Ultima());
    CargoTablas();
}

void FRMConsultaSQL::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Set up once it is shown, when its place in the main window is known.
    if (!preparado_) {
        preparado_ = true;
        conv_->prepara();
        TabDatos->setCurrentIndex(0);
        PoneFoco(TXTSQL);
    }
}

void FRMConsultaSQL::closeEvent(QCloseEvent* e) {
    // The result grid is closed before the history is written, with the editor text stored as
    // "Ultima".
    Tabla->cierra();
    historial_.Graba(TXTSQL->toPlainText());
    QWidget::closeEvent(e);
}

bool FRMConsultaSQL::eventFilter(QObject* objeto, QEvent* evento) {
    // A double click in the editor saves its statement to the history, just as CMDGuardar does.
    if (objeto == TXTSQL->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        GuardoSQL();
        return false; // the word under the pointer is still selected
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---- Lists ---------------------------------------------------------------------------------

void FRMConsultaSQL::CargoTablas() {
    LBLTablas->clear();
    // tablas_ keeps the names so that tablaActual can map a grid row back to a table name.
    tablas_ = RutinasConsulta::CargoTablas();
    TBLTablas->ponFilas(tablas_.arreglo, {"Tablas"});
    LBLTablas->setText(tablas_.etiqueta);
    if (!tablas_.arreglo[0].isEmpty()) {
        TBLTablas->ponFilaActual(0, 0); // its fields and indices come with the row change
    } else {
        // With no table, fields and indices are emptied without asking the database.
        CargoCampos({});
        CargoIndices({});
    }
}

void FRMConsultaSQL::CargoCampos(const QString& tabla) {
    LBLCampos->clear();
    // An empty name gives the three empty columns and no label, with no catalog read.
    campos_ = tabla.isEmpty() ? RutinasConsulta::ListaCatalogo{{{}, {}, {}}, {}}
                              : RutinasConsulta::CargoCampos(tabla);
    TBLCampos->ponFilas(campos_.arreglo, {"Campo", "Tipo", "Longitud"});
    LBLCampos->setText(campos_.etiqueta);
}

void FRMConsultaSQL::CargoIndices(const QString& tabla) {
    LBLIndices->clear();
    indices_ = tabla.isEmpty() ? RutinasConsulta::ListaCatalogo{{{}, {}, {}}, {}}
                               : RutinasConsulta::CargoIndices(tabla);
    TBLIndices->ponFilas(indices_.arreglo, {"Nombre", "Campo", "Primaria"});
    LBLIndices->setText(indices_.etiqueta);
}

QString FRMConsultaSQL::tablaActual() const {
    const int f = TBLTablas->filaActual();
    // A row of -1, or a row past the list as after a failed read, gives an empty name.
    return f >= 0 && f < tablas_.arreglo[0].size() ? tablas_.arreglo[0][f] : QString();
}

QString FRMConsultaSQL::ArmarSQL(const QString& codigo) {
    QStringList campos;
    // Field names follow the order of filasSeleccionadas, and a row number past campos_ is
    // skipped.
    for (int f : TBLCampos->filasSeleccionadas())
        if (f < campos_.arreglo[0].size())
            campos << campos_.arreglo[0][f];
    const QString sql = RutinasConsulta::ArmarSQL(codigo, tablaActual(), campos);
    // An unknown or empty code gives an empty text, and the editor and page are left alone.
    if (!sql.isEmpty()) {
        TXTSQL->setPlainText(sql);
        TabDatos->setCurrentIndex(0);
        PoneFoco(CMDEjecutar);
    }
    return sql;
}

void FRMConsultaSQL::menuLista(Grilla* lista) {
    estado().OpcionMenu.clear();
    const bool hayTabla = !tablaActual().isEmpty();
    QString codigo;
    if (lista == TBLTablas) {
        codigo = RutinasGrilla::MenuGrillaReducido("Armar SQL para todas las columnas", hayTabla,
                                                   "Armar SQL para contar registros", hayTabla,
                                                   QCursor::pos());
        // The tables list offers no field choice, so its second item, returned as "B", is turned
        // into the count statement "C".
        if (codigo == "B")
            codigo = "C";
    } else {
        const int f = TBLCampos->filaActual();
        // The field entry is enabled only when the fields list has a valid current row.
        const bool hayCampo = f >= 0 && f < campos_.arreglo[0].size();
        codigo = RutinasGrilla::MenuGrillaReducido("Armar SQL para todas las columnas", hayTabla,
                                                   "Armar SQL para las columnas seleccionadas",
                                                   hayCampo, QCursor::pos());
    }
    // Whatever code the menu returned goes on; a code ArmarSQL does not know builds nothing.
    ArmarSQL(codigo);
}

// ---- Running -------------------------------------------------------------------------------

void FRMConsultaSQL::Ejecutar() {
    estado().MarcaConsulta = kMarca;
    const QString texto = TXTSQL->toPlainText().trimmed();
    // The editor is rewritten only when trimming changed the text, so an unchanged text keeps its
    // cursor and undo history.
    if (texto != TXTSQL->toPlainText())
        TXTSQL->setPlainText(texto);
    const ClaseSentencia clase = Clasifica(texto);
    // A refused text shows MensajeSelect and returns focus to the editor. The mark is cleared on
    // this early return too.
    if (clase == ClaseSentencia::Rechazada) {
        Aviso(MensajeSelect, TituloConsulta, Icono::Informacion);
        PoneFoco(TXTSQL);
        estado().MarcaConsulta.clear();
        return;
    }
    Tabla->setEnabled(true);
    // The previous result is closed and consulta_ is reset before either kind of text runs.
    Tabla->cierra();
    consulta_ = ConsultaGrilla{};
    if (clase == ClaseSentencia::Consulta) {
        consulta_.Sentencia = texto;
        // AbroGrilla opens the query held in consulta_.Sentencia in the result grid.
        RutinasGrilla::AbroGrilla(*Tabla, consulta_);
    } else {
        if (Pregunta(PreguntaComandos, TituloConsulta, Icono::Informacion)) {
            // Answering no runs nothing. On yes, the result grid stays disabled, since no rows
            // come back, until the next Ejecutar enables it. The tables are then reloaded because
            // the statements may have changed them.
            Tabla->setEnabled(false);
            interaccion().relojArena(true);
            EjecutoComandos(texto);
            CargoTablas();
            interaccion().relojArena(false);
        }
        PoneFoco(TXTSQL);
    }
    estado().MarcaConsulta.clear();
}

void FRMConsultaSQL::comoConsulta(const std::function<void()>& comando) {
    estado().MarcaConsulta = kMarca;
    comando();
    estado().MarcaConsulta.clear();
}

void FRMConsultaSQL::menuResultado() {
    // The result has no record menu: every right button opens the grid commands.
    estado().OpcionMenu.clear();
    comoConsulta([this] { RutinasGrilla::MenuGrilla(*Tabla, consulta_, QCursor::pos()); });
}

void FRMConsultaSQL::VersionADO() {
    Aviso(RutinasConsulta::VersionADO(), QString::fromUtf8("Versión de ADO"), Icono::Informacion);
}

// ---- History -------------------------------------------------------------------------------

void FRMConsultaSQL::muestraHistorial() {
    const int fila = UltimasSQL->filaActual();
    // The current row is remembered before refilling and restored afterwards, so saving or
    // deleting does not move it.
    UltimasSQL->ponFilas(historial_.arreglo(), {"Nro", "Sentencia SQL"});
    if (fila >= 0)
        UltimasSQL->ponFilaActual(fila);
}

void FRMConsultaSQL::GuardoSQL() {
    // Only a change to the rows refreshes the grid; a blank or repeated statement leaves it as it
    // is.
    if (historial_.Guarda(TXTSQL->toPlainText()))
        muestraHistorial();
}

void FRMConsultaSQL::menuHistorial() {
    // Both entries are enabled only when the current row holds a statement; the third, blank entry
    // stays disabled.
    const bool hay = !historial_.sentencia(UltimasSQL->filaActual()).trimmed().isEmpty();
    MenuRegistro::MuestraFijas({{"Ejecutar", hay}, {"Eliminar", hay}, {QString(), false}},
                               QCursor::pos());
    // Procesar then acts on whatever estado().OpcionMenu holds after the menu; an empty or unknown
    // code does nothing.
    Procesar();
}

void FRMConsultaSQL::Procesar() {
    const QString codigo = estado().OpcionMenu;
    const int fila = UltimasSQL->filaActual();
    const QString s = historial_.sentencia(fila).trimmed();
    // A row without a statement stops here for every code, so Enter or Delete on an empty row does
    // nothing.
    if (s.isEmpty())
        return;
    if (codigo == "N" || codigo == "P") {
        TXTSQL->setPlainText(s);
        TabDatos->setCurrentIndex(0);
        if (codigo == "N") {
            PoneFoco(CMDEjecutar);
            // click() emits the button's clicked signal, so the statement runs through Ejecutar
            // just as on a press.
            CMDEjecutar->click();
        } else {
            PoneFoco(TXTSQL);
        }
    } else if (codigo == "E") {
        // The row is emptied only after a yes; the other rows keep their numbers, and focus
        // returns to the list either way.
        if (Pregunta(QString::fromUtf8("Está seguro que desea eliminar la sentencia"),
                     windowTitle())) {
            historial_.Elimina(fila);
            muestraHistorial();
        }
        PoneFoco(UltimasSQL);
    }
}

bool FRMConsultaSQL::tecla(QWidget* activo, QKeyEvent* e) {
    // Return and the keypad's Enter both count as Enter.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Only Shift, Control and Alt are compared, so the keypad modifier that Qt sets on keypad
    // Enter does not stop a match.
    const Qt::KeyboardModifiers mod =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // F5 and Control+Enter run the statement, as in every database tool.
    if (TabDatos->currentIndex() == 0 &&
        ((e->key() == Qt::Key_F5 && !mod) || (enter && mod == Qt::ControlModifier))) {
        Ejecutar();
        return true;
    }
    // On the history list, plain Enter puts the current statement in the editor ("P"), and Delete
    // empties its row after asking ("E").
    if (activo == UltimasSQL && !mod && (enter || e->key() == Qt::Key_Delete)) {
        estado().OpcionMenu = enter ? "P" : "E";
        Procesar();
        return true;
    }
    return false;
}
