/*
 * Shows the change history in a grid, with filters for the period, student, operation, user and
 * dates. It also offers undoing one change or its whole group, exporting to CSV and setting how
 * many years the history is kept. The screen keeps one query, consulta_: its statement and order
 * come from SentenciaHistorial and OrdenHistorial, and Filtrar replaces its WHERE clause from the
 * filters. The grid's menu, sorting and column filters work on that same query. Reloads of the
 * grid are followed by titulos(), which sets the screen's captions, the date format and the column
 * widths again.
 */
#include "historial/ui/FRMHistorial.h"

#include "grid/ui/Grilla.h"
#include "grid/ui/GrillaRegistros.h"
#include "grid/ui/RutinasGrilla.h"
#include "historial/Deshacer.h"
#include "shell/Carpetas.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/ui/CampoFecha.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/RutinasFormulario.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace RutinasHistorial;

namespace {
// The same grid name goes to CargoGrilla and to the grid itself.
const QString kTitulo = QStringLiteral("Historial de Cambios");
const QString kNombreGrilla = QStringLiteral("Historial");
// The moment of each change, to the second: several operations happen in a day.
const QString kFormatoFecha = QStringLiteral("dd/mm/yyyy hh:nn:ss");
} // namespace

// Order matters here. The controls must exist before CargoGrilla gets the grid, and the old
// history is deleted before the first query so it never shows. The statement and order are also
// set before abre. The clause starts empty, so the first query shows the whole history.
FRMHistorial::FRMHistorial(QWidget* parent) : QWidget(parent) {
    setObjectName("FRMHistorial");
    setWindowTitle(kTitulo);
    setAttribute(Qt::WA_DeleteOnClose);
    creaControles();
    RutinasGrilla::CargoGrilla(*Tabla, kNombreGrilla);
    // The years kept apply each time the history is opened.
    interaccion().relojArena(true);
    AplicaRetencion();
    // Shows the years saved, 0 when none were set.
    TXTAnios->ponValor(AniosRetencion());
    consulta_.Sentencia = SentenciaHistorial();
    consulta_.Orden = OrdenHistorial();
    abre();
    interaccion().relojArena(false);
}

void FRMHistorial::creaControles() {
    const auto texto = [](const char* nombre, int largo) {
        auto* t = new CampoTexto;
        t->setObjectName(nombre);
        t->ponLongitudMaxima(largo);
        return t;
    };
    const auto boton = [](const QString& caption, const char* nombre) {
        auto* b = new QPushButton(caption);
        b->setObjectName(nombre);
        return b;
    };
    // Lengths match what the filter expects: up to four characters of year, one of number, and up
    // to six of registration, which filtro() pads.
    TXTAno = texto("TXTAno", 4);
    COMCRL = new ListaCombo;
    COMCRL->setObjectName("COMCRL");
    COMCRL->agrega({QStringLiteral("Todos;"), QStringLiteral("Cuatrimestre;C"),
                    QStringLiteral("Libre;L"), QStringLiteral("Regularizados;R")});
    COMCRL->setCurrentIndex(0);
    TXTNro = texto("TXTNro", 1);
    TXTRegistro = texto("TXTRegistro", 6);
    COMOperacion = new ListaCombo;
    COMOperacion->setObjectName("COMOperacion");
    COMOperacion->agrega(QStringLiteral("Todas;"));
    // Todas has no code; each operation is both caption and code.
    for (const QString& o : OperacionesHistorial())
        COMOperacion->agrega(o + ";" + o);
    COMOperacion->setCurrentIndex(0);
    TXTUsuario = texto("TXTUsuario", 64);
    TXTDesde = new CampoFecha;
    TXTDesde->setObjectName("TXTDesde");
    TXTHasta = new CampoFecha;
    TXTHasta->setObjectName("TXTHasta");
    CMDFiltrar = boton(QStringLiteral("&Filtrar"), "CMDFiltrar");
    Tabla = new Grilla;
    Tabla->setObjectName("Tabla");
    Tabla->setProperty("Tag", "TABLA");
    Tabla->ponNombreGrilla(kNombreGrilla);
    Tabla->muestraBarraFiltro(true);
    // Single selection: the undo buttons act on the one current row.
    Tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    CMDDeshacer = boton(QStringLiteral("&Deshacer Cambio"), "CMDDeshacer");
    CMDDeshacerGrupo = boton(QStringLiteral("Deshacer &Grupo"), "CMDDeshacerGrupo");
    CMDExportar = boton(QStringLiteral("E&xportar"), "CMDExportar");
    TXTAnios = new CampoEntero;
    TXTAnios->setObjectName("TXTAnios");
    TXTAnios->setMaximumWidth(50);
    TXTAnios->setToolTip(QStringLiteral("0: el historial se conserva siempre"));
    CMDRetencion = boton(QStringLiteral("A&plicar"), "CMDRetencion");
    CMDCancelar = boton(QStringLiteral("&Cancelar"), "CMDCancelar");
    for (CampoFecha* f : {TXTDesde, TXTHasta})
        f->dejaSalirPor(CMDCancelar);

    const auto etiqueta = [](const QString& t, QWidget* w) {
        auto* l = new QLabel(t);
        l->setBuddy(w);
        return l;
    };
    auto* filtros = new QGridLayout;
    filtros->addWidget(etiqueta(QString::fromUtf8("Añ&o"), TXTAno), 0, 0);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(TXTAno);
    periodo->addWidget(etiqueta(QString::fromUtf8("Pe&ríodo"), COMCRL));
    periodo->addWidget(COMCRL);
    periodo->addWidget(etiqueta(QStringLiteral("&Nro."), TXTNro));
    periodo->addWidget(TXTNro);
    periodo->addWidget(etiqueta(QStringLiteral("A&lumno"), TXTRegistro));
    periodo->addWidget(TXTRegistro);
    periodo->addStretch();
    filtros->addLayout(periodo, 0, 1);
    filtros->addWidget(etiqueta(QString::fromUtf8("Op&eración"), COMOperacion), 1, 0);
    auto* quien = new QHBoxLayout;
    quien->addWidget(COMOperacion);
    quien->addWidget(etiqueta(QStringLiteral("&Usuario"), TXTUsuario));
    quien->addWidget(TXTUsuario);
    quien->addStretch();
    filtros->addLayout(quien, 1, 1);
    filtros->addWidget(etiqueta(QStringLiteral("&Desde"), TXTDesde), 2, 0);
    auto* fechas = new QHBoxLayout;
    fechas->addWidget(TXTDesde);
    fechas->addWidget(etiqueta(QStringLiteral("&Hasta"), TXTHasta));
    fechas->addWidget(TXTHasta);
    fechas->addWidget(CMDFiltrar);
    fechas->addStretch();
    filtros->addLayout(fechas, 2, 1);

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(CMDDeshacer);
    abajo->addWidget(CMDDeshacerGrupo);
    abajo->addWidget(CMDExportar);
    abajo->addStretch();
    abajo->addWidget(etiqueta(QString::fromUtf8("Conservar a&ños (0: siempre)"), TXTAnios));
    abajo->addWidget(TXTAnios);
    abajo->addWidget(CMDRetencion);
    abajo->addSpacing(20);
    abajo->addWidget(CMDCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(filtros);
    v->addWidget(Tabla, 1);
    v->addLayout(abajo);
    resize(900, 560);

    conv_ = new Convenciones(this);
    conv_
        ->campos({TXTAno, COMCRL, TXTNro, TXTRegistro, COMOperacion, TXTUsuario, TXTDesde, TXTHasta,
                  CMDFiltrar, Tabla, CMDDeshacer, CMDDeshacerGrupo, CMDExportar, TXTAnios,
                  CMDRetencion, CMDCancelar})
        .cancelar(CMDCancelar)
        .enterPropio(Tabla);

    connect(CMDFiltrar, &QPushButton::clicked, this, &FRMHistorial::Filtrar);
    // Both undo buttons share DeshacerCambio; the flag picks the whole group.
    connect(CMDDeshacer, &QPushButton::clicked, this, [this] { DeshacerCambio(false); });
    connect(CMDDeshacerGrupo, &QPushButton::clicked, this, [this] { DeshacerCambio(true); });
    connect(CMDExportar, &QPushButton::clicked, this, &FRMHistorial::Exportar);
    connect(CMDRetencion, &QPushButton::clicked, this, &FRMHistorial::AplicarRetencion);
    // In the main window the screen's frame goes with it (closing the screen alone left it empty).
    connect(CMDCancelar, &QPushButton::clicked, this,
            [this] { RutinasFormulario::CierraFormulario(this); });
    // The grid's own commands: sort, search, filter, hide, layouts and export.
    connect(Tabla, &Grilla::botonDerecho, this, [this] {
        // Sorting and filtering commands are followed by titulos(), so the screen's captions and
        // date format stay on the reloaded grid.
        RutinasGrilla::MenuGrilla(*Tabla, consulta_, QCursor::pos());
        titulos();
    });
    connect(Tabla, &Grilla::agrupadasMovidas, this,
            [this] { RutinasGrilla::OrdenoAgrupadas(*Tabla, consulta_); });
    connect(Tabla, &Grilla::tituloClic, this, [this](int col) {
        GrillaRegistros::OrdenaPorTitulo(*Tabla, consulta_, col);
        titulos();
    });
    connect(Tabla, &Grilla::botonFiltro, this, [this](int col) {
        RutinasGrilla::FiltroColumna(*Tabla, consulta_, col);
        titulos();
    });
}

void FRMHistorial::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Prepared once, on the first show; later show events neither prepare it again nor move the
    // focus.
    if (!preparado_) {
        preparado_ = true;
        conv_->prepara();
        RutinasFormulario::PoneFoco(Tabla);
    }
}

void FRMHistorial::closeEvent(QCloseEvent* e) {
    // The grid is closed before the widget closes, and the widget is then deleted
    // (WA_DeleteOnClose).
    Tabla->cierra();
    QWidget::closeEvent(e);
}

FiltroHistorial FRMHistorial::filtro() const {
    FiltroHistorial f;
    f.ano = TXTAno->text();
    f.crl = COMCRL->codigo();
    f.nro = TXTNro->text();
    // A registration is always six characters; the filter takes it as the imports do.
    const QString r = TXTRegistro->text().trimmed();
    // Example: "123" becomes "000000123", then "000123"; a blank field stays empty so it filters
    // nothing.
    f.registro = r.isEmpty() ? QString() : QString("000000" + r).right(6);
    f.operacion = COMOperacion->codigo();
    f.usuario = TXTUsuario->text();
    f.desde = TXTDesde->fecha();
    f.hasta = TXTHasta->fecha();
    return f;
}

void FRMHistorial::abre() {
    RutinasGrilla::AbroGrilla(*Tabla, consulta_);
    titulos();
}

void FRMHistorial::titulos() {
    const QStringList t = TitulosHistorial();
    // Captions go only to columns the grid has; extra captions or extra columns are left as they
    // are.
    for (int c = 0; c < t.size() && c < Tabla->columnas(); ++c)
        Tabla->ponTitulo(c, t[c]);
    // The FECHA column gets the date and time format wherever the grid places it.
    if (const int c = Tabla->columnaDeCampo("FECHA"); c >= 0)
        Tabla->ponFormatoNumero(c, kFormatoFecha);
    Tabla->ajustaAnchosIniciales();
}

QString FRMHistorial::valorFila(int fila, const char* campo) const {
    const int c = Tabla->columnaDeCampo(QLatin1String(campo));
    // A field the grid lacks gives an empty text.
    return c < 0 ? QString() : Tabla->valor(fila, c).toString();
}

void FRMHistorial::Filtrar() {
    interaccion().relojArena(true);
    consulta_.Clausula = ClausulaHistorial(filtro());
    // The column conditions are those the filter bar shows now: one cleared there no longer
    // narrows the rows.
    consulta_.Filtro.clear();
    abre();
    bool enBarra = false;
    for (int c = 0; c < Tabla->columnas(); ++c)
        enBarra = enBarra || !Tabla->textoFiltro(c).trimmed().isEmpty();
    // If the filter bar still holds text and the new query has rows, the bar's conditions are
    // applied again over the new rows.
    if (enBarra && Tabla->cantidadAproximada() > 0) {
        RutinasGrilla::FiltroGrilla(*Tabla, consulta_, "F");
        titulos();
    }
    interaccion().relojArena(false);
    RutinasFormulario::PoneFoco(Tabla);
}

void FRMHistorial::DeshacerCambio(bool grupo) {
    const int fila = Tabla->filaActual();
    if (fila < 0) {
        Aviso(QStringLiteral("Elija en la grilla el cambio a deshacer."), kTitulo,
              Icono::Informacion);
        return;
    }
    const QString g = valorFila(fila, "GRUPO");
    const qint64 id = valorFila(fila, "ID").toLongLong();
    // The date reads as the grid shows it, in kFormatoFecha, not as stored.
    const QString pregunta =
        grupo ? QString::fromUtf8("Desea deshacer todos los cambios de la operación\n") +
                    valorFila(fila, "OPERACION") + " del " +
                    Tabla->textoCelda(fila, Tabla->columnaDeCampo("FECHA")) + "?"
              : "Desea deshacer el cambio de " + valorFila(fila, "CAMPO") + " de " +
                    valorFila(fila, "REGISTRO") + "?";
    if (!Pregunta(pregunta, kTitulo))
        return;
    // The group undo passes no id, so the whole group is planned; the single undo passes the row's
    // ID.
    if (grupo)
        Deshacer(g);
    else
        Deshacer(g, id);
    // Refreshed whatever Deshacer returned, cancelled or failed included.
    RutinasGrilla::RefrescoGrilla(*Tabla, consulta_);
    titulos();
}

void FRMHistorial::Exportar() {
    const QString archivo = interaccion().archivoGuardar(
        QStringLiteral("Exportar Historial"), CarpetaPrograma() + "Historial.csv",
        QStringLiteral("Archivos CSV (*.csv)|*.csv"));
    if (archivo.isEmpty())
        return;
    interaccion().relojArena(true);
    // Only the filters at the top reach the file; the grid's sort and filter bar are not passed to
    // ExportaHistorial.
    const qint64 n = ExportaHistorial(archivo, filtro());
    interaccion().relojArena(false);
    // A negative count was already told by ExportaHistorial, so only success is reported here.
    if (n >= 0)
        Aviso("Se Exportaron " + QString::number(n) + " Cambios.",
              QStringLiteral("Exportar Historial"), Icono::Informacion);
}

void FRMHistorial::AplicarRetencion() {
    const int anios = int(TXTAnios->valor());
    // Zero keeps the history for ever and is saved without asking; more years ask first, since
    // applying them deletes rows.
    if (anios > 0 &&
        !Pregunta(QString::fromUtf8("Se eliminarán los cambios de más de ") +
                      QString::number(anios) + QString::fromUtf8(" años. ¿Desea continuar?"),
                  kTitulo))
        return;
    // Saved before applying, since AplicaRetencion works from the years kept rather than from the
    // field.
    GrabaRetencion(anios);
    interaccion().relojArena(true);
    const int n = AplicaRetencion();
    interaccion().relojArena(false);
    // No message when nothing was deleted, or when it failed and was already reported.
    if (n > 0)
        Aviso("Se eliminaron " + QString::number(n) + " cambios antiguos.", kTitulo,
              Icono::Informacion);
    // Refreshed in any case, so deleted rows leave the grid.
    RutinasGrilla::RefrescoGrilla(*Tabla, consulta_);
    titulos();
}
