/*
 * A dialog that exports a grid description to a spreadsheet or to a csv, prn or txt file. The user
 * checks columns by caption and picks the output and the record choice (all, selected or current).
 * Aceptar checks the file name, remembers it, confirms the row count and hands a PedidoExcel to
 * ProcesoExcel. During the run the options are disabled and a progress panel appears. Its two
 * buttons set control_, which the run reads through Seguimiento::codigo, to save partially (G) or
 * to cancel (C). corriendo_ tells reject and the cancel button whether a run is in progress.
 */
#include "grid/export/ui/FRMExcel.h"

#include "grid/export/ArchivoExportacion.h"
#include "grid/export/ProcesoExcel.h"
#include "grid/export/ui/Animacion.h"
#include "shell/Interaccion.h"
#include "shell/Registry.h"
#include "shell/Ritmo.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"
#include "shell/ui/RutinasFormulario.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace RutinasExportacion;

namespace {
const QString kCaption = "Exportación de datos a Microsoft Excel";
const QString kTituloArchivo = "Salida archivo para Excel";

// Turning autoDefault off keeps a focused button from becoming the dialog's default for Enter.
QPushButton* Boton(const QString& texto, const QString& nombre, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}
} // namespace

// The hourglass covers building the dialog, up to PreparaFormulario. predeterminado_ is the file
// name remembered under ClaveExcel.
FRMExcel::FRMExcel(const TablaExportable& tabla, QWidget* parent) : QDialog(parent), tabla_(tabla) {
    interaccion().relojArena(true);
    setWindowTitle(kCaption);
    setObjectName("FRMExcel");
    predeterminado_ = LeeArchivoExportacion(ClaveExcel);

    marcos_ = new QWidget(this);
    auto* columnas = new QGroupBox("&Columnas a exportar", marcos_);
    LSTColumnas = new QListWidget(columnas);
    LSTColumnas->setObjectName("LSTColumnas");
    CMDMarcarSeleccionadas = Boton("Marcar Seleccionadas", "CMDMarcarSeleccionadas", columnas);
    CMDMarcarTodas = Boton("Marcar Todas", "CMDMarcarTodas", columnas);
    CMDDesmarcarTodas = Boton("Desmarcar Todas", "CMDDesmarcarTodas", columnas);
    auto* lc = new QGridLayout(columnas);
    // The list spans four grid rows so that the three buttons stack beside it.
    lc->addWidget(LSTColumnas, 0, 0, 4, 1);
    lc->addWidget(CMDMarcarSeleccionadas, 0, 1);
    lc->addWidget(CMDMarcarTodas, 1, 1);
    lc->addWidget(CMDDesmarcarTodas, 2, 1);

    auto* salida = new QGroupBox("Salida", marcos_);
    COMImpresoras = new ListaCombo(salida);
    COMImpresoras->setObjectName("COMImpresoras");
    TXTArchivo = new QLineEdit(salida);
    TXTArchivo->setObjectName("TXTArchivo");
    auto* ls = new QGridLayout(salida);
    ls->addWidget(COMImpresoras, 0, 0, 1, 2);
    ls->addWidget(new QLabel("Archivo", salida), 1, 0);
    ls->addWidget(TXTArchivo, 1, 1);

    auto* registros = new QGroupBox("Registros", marcos_);
    OPTRegistros = new ListaOpciones(registros);
    OPTRegistros->setObjectName("OPTRegistros");
    // Each entry is "code;text", and the code is read back later as the Registros value.
    OPTRegistros->ponEntradas({"0;Todos", "1;Seleccionados", "2;Activo"},
                              ListaOpciones::Orden::CodigoTexto);
    (new QVBoxLayout(registros))->addWidget(OPTRegistros);

    auto* lm = new QGridLayout(marcos_);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->addWidget(columnas, 0, 0, 2, 1);
    lm->addWidget(salida, 0, 1);
    lm->addWidget(registros, 1, 1);

    CMDAceptar = Boton("&Aceptar", "CMDAceptar", this);
    CMDCancelar = Boton("&Cancelar", "CMDCancelar", this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CMDAceptar);
    botones->addWidget(CMDCancelar);

    // Shown only while the export runs: the dialog grows to hold it.
    avance_ = new QWidget(this);
    PRGAvance = new QProgressBar(avance_);
    PRGAvance->setObjectName("PRGAvance");
    LBLEstado = new QLabel(avance_);
    LBLEstado->setObjectName("LBLEstado");
    animacion_ = new QLabel(avance_);
    CMDGrabacionParcial = Boton("&Grabación Parcial", "CMDGrabacionParcial", avance_);
    CMDCancelarGrabacion = Boton("&Cancelar Grabación", "CMDCancelarGrabacion", avance_);
    CMDGrabacionParcial->setEnabled(false);
    CMDCancelarGrabacion->setEnabled(false);
    auto* la = new QGridLayout(avance_);
    la->setContentsMargins(0, 0, 0, 0);
    la->addWidget(animacion_, 0, 0, 2, 1);
    la->addWidget(PRGAvance, 0, 1, 1, 2);
    la->addWidget(LBLEstado, 1, 1, 1, 2);
    la->addWidget(CMDGrabacionParcial, 2, 1);
    la->addWidget(CMDCancelarGrabacion, 2, 2);
    avance_->hide();

    auto* l = new QVBoxLayout(this);
    l->addWidget(marcos_);
    l->addLayout(botones);
    l->addWidget(avance_);

    // The visible columns by position, without the untitled ones.
    for (const ColumnaExportable& c : tabla_.columnas) {
        // Untitled columns get no item, so marking columns and reading them back by caption never
        // reaches them.
        if (c.titulo.isEmpty())
            continue;
        // Two spaces follow each caption. Every comparison, and marcadas, trims them away.
        auto* item = new QListWidgetItem(c.titulo + "  ", LSTColumnas);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    // The spreadsheet is built in: only an explicit "0" as version hides it.
    if (Registry::LeeRegistro("Varios", "ExcelVersion").trimmed() != "0")
        COMImpresoras->agrega("Directo a Excel;E");
    // Each entry is "text;code", where E is the spreadsheet and C, R and T are files. codigo()
    // reads the code back.
    COMImpresoras->agrega({"Archivo csv;C", "Archivo prn;R", "Archivo txt;T"});
    COMImpresoras->setCurrentIndex(0);
    // Called by hand because index 0 is set before the signal is connected. This fills the file
    // box for the first entry.
    COMImpresoras_Click();
    connect(COMImpresoras, &QComboBox::currentIndexChanged, this,
            [this] { COMImpresoras_Click(); });

    OPTRegistros->ponIndice(0);
    if (!tabla_.seleccionaFilas || tabla_.seleccionadas.isEmpty()) {
        OPTRegistros->item(1)->setFlags(OPTRegistros->item(1)->flags() & ~Qt::ItemIsEnabled);
    } else {
        OPTRegistros->ponIndice(1);
    }

    // Without a column range, every column starts checked. With a range, only the range's columns
    // start checked.
    if (!tabla_.hayRangoColumnas()) {
        CMDMarcarSeleccionadas->setEnabled(false);
        MarcaTodas(true);
    } else {
        MarcaSeleccionadas();
    }

    connect(CMDMarcarSeleccionadas, &QPushButton::clicked, this, [this] { MarcaSeleccionadas(); });
    connect(CMDMarcarTodas, &QPushButton::clicked, this, [this] { MarcaTodas(true); });
    connect(CMDDesmarcarTodas, &QPushButton::clicked, this, [this] { MarcaTodas(false); });
    connect(CMDAceptar, &QPushButton::clicked, this, [this] { CMDAceptar_Click(); });
    connect(CMDCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(CMDGrabacionParcial, &QPushButton::clicked, this,
            [this] { CMDGrabacionParcial_Click(); });
    connect(CMDCancelarGrabacion, &QPushButton::clicked, this,
            [this] { CMDCancelarGrabacion_Click(); });

    pelicula_ = CargaAnimacion(animacion_);
    RutinasFormulario::PreparaFormulario(this);
    interaccion().relojArena(false);
}

// A file output offers the remembered name; the spreadsheet needs none.
void FRMExcel::COMImpresoras_Click() {
    // Any code other than E is a file output.
    const bool archivo = COMImpresoras->codigo() != "E";
    // Switching to the spreadsheet clears the box. Switching back refills it with the remembered
    // name, but only if the box is still empty.
    if (!archivo)
        TXTArchivo->clear();
    else if (TXTArchivo->text().isEmpty())
        TXTArchivo->setText(predeterminado_);
    TXTArchivo->setEnabled(archivo);
}

void FRMExcel::MarcaSeleccionadas() {
    MarcaTodas(false);
    // Items are matched by trimmed caption. Two columns with the same caption are therefore both
    // checked when either one is in the range.
    for (int i = tabla_.primeraColumna; i <= tabla_.ultimaColumna && i < tabla_.columnas.size();
         ++i) {
        const QString titulo = tabla_.columnas[i].titulo.trimmed();
        for (int k = 0; k < LSTColumnas->count(); ++k)
            if (LSTColumnas->item(k)->text().trimmed() == titulo)
                LSTColumnas->item(k)->setCheckState(Qt::Checked);
    }
    LSTColumnas->setCurrentRow(0);
}

void FRMExcel::MarcaTodas(bool marca) {
    for (int k = 0; k < LSTColumnas->count(); ++k)
        LSTColumnas->item(k)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    LSTColumnas->setCurrentRow(0);
}

// Returns the trimmed captions of checked items, in list order. ProcesoExcel receives captions,
// not column indexes.
QStringList FRMExcel::marcadas() const {
    QStringList r;
    for (int k = 0; k < LSTColumnas->count(); ++k)
        if (LSTColumnas->item(k)->checkState() == Qt::Checked)
            r << LSTColumnas->item(k)->text().trimmed();
    return r;
}

void FRMExcel::CMDAceptar_Click() {
    if (marcadas().isEmpty()) {
        Aviso("No se ha seleccionado ninguna columna para exportar.", windowTitle(),
              Icono::Informacion);
        LSTColumnas->setFocus();
        return;
    }
    const QString salida = COMImpresoras->codigo();
    QString nombre = TXTArchivo->text().trimmed();
    // Only file outputs need a name. For the spreadsheet the box has been cleared and disabled, so
    // nombre goes on empty.
    if (salida != "E") {
        // An empty name just returns focus to the box, with no message.
        if (nombre.isEmpty()) {
            TXTArchivo->setFocus();
            return;
        }
        // The name stored and passed on is the result of NombreSinExtension. The file checked for
        // existence is that result plus the output's extension.
        nombre = NombreSinExtension(nombre);
        if (EsCarpeta(nombre)) {
            Aviso("No se ha ingresado el nombre del archivo", kTituloArchivo, Icono::Informacion);
            return;
        }
        const QString archivo = nombre + "." + ExtensionSalida(salida);
        if (QFile::exists(archivo) &&
            !Pregunta("El archivo " + archivo + " ya existe." + "\n" + "Desea borrarlo ?.",
                      kTituloArchivo)) {
            TXTArchivo->setFocus();
            return;
        }
        // The name is remembered before the count question, so it stays remembered even if the
        // user then declines.
        GrabaArchivoExportacion(ClaveExcel, nombre);
    }
    const Registros registros = Registros(OPTRegistros->codigo().toInt());
    const int n = tabla_.cantidad(registros);
    // If the user declines, the dialog still closes through accept, with no export run.
    if (Pregunta("Existe(n) " + QString::number(n) + " registro(s). Desea continuar?",
                 "Exportar a Excel"))
        procesoExcel(nombre);
    // accept comes after procesoExcel returns, so the dialog closes once the run is over.
    accept();
}

void FRMExcel::procesoExcel(const QString& nombre) {
    marcos_->setEnabled(false);
    CMDAceptar->setEnabled(false);
    CMDCancelar->setEnabled(false);
    // adjustSize grows the dialog to fit the progress panel that has just appeared.
    avance_->show();
    adjustSize();
    CMDGrabacionParcial->setEnabled(true);
    CMDCancelarGrabacion->setEnabled(true);
    CMDGrabacionParcial->setFocus();
    // control_ starts empty for each run, meaning neither G nor C.
    control_.clear();
    corriendo_ = true;
    if (pelicula_)
        pelicula_->start();

    PedidoExcel p;
    p.marcados = marcadas();
    p.registros = Registros(OPTRegistros->codigo().toInt());
    p.salida = COMImpresoras->codigo();
    p.nombre = nombre;
    p.titulo = windowTitle();
    // The run reports every row; the bar and the row count are repainted at the first row, a
    // few times a second and at the last row; other states (opening, saving) at once. Rows
    // move the bar past its start.
    Ritmo pinta(250);
    int valor = 0, maximo = 0;
    // pendiente is -1 once the latest row count is on screen. The label is therefore repainted at
    // the end only when a throttled update was skipped.
    int pendiente = -1, total = 0; // the row count not yet shown
    const auto textoFila = [&] { return TextoFilas(pendiente, total); };
    Seguimiento s;
    s.estado = [&](const QString& t) {
        pendiente = -1;
        PRGAvance->setValue(valor);
        LBLEstado->setText(t);
    };
    s.maximo = [&](int m) {
        maximo = m;
        // The bar's range starts at 1, so a value of 0 shows it at its minimum until rows move it.
        PRGAvance->setRange(1, m);
    };
    s.avance = [&](int v) { valor = v; };
    s.fila = [&](int escritos, int n) {
        // With no total the bar keeps its last value, but the row count is still recorded for the
        // label.
        if (n > 0)
            valor = AvanceFilas(escritos, n);
        pendiente = escritos;
        total = n;
        // A repaint is skipped only in the middle of the run, when Ritmo says it is not yet time.
        // The first row (value 1 or less), the last row (value reaching maximo) and a zero total
        // always paint.
        if (n > 0 && valor > 1 && valor < maximo && !pinta.toca())
            return;
        PRGAvance->setValue(valor);
        LBLEstado->setText(textoFila());
        pendiente = -1;
    };
    // The run reads the G or C that the buttons set through this callback.
    s.codigo = [this] { return control_; };
    ProcesoExcel(tabla_, p, s);
    // The dialog ends showing the last row counted.
    PRGAvance->setValue(valor);
    if (pendiente >= 0)
        LBLEstado->setText(textoFila());

    CMDGrabacionParcial->setFocus();
    if (pelicula_)
        pelicula_->stop();
    corriendo_ = false;
}

void FRMExcel::CMDGrabacionParcial_Click() {
    control_ = "G";
}

// The animation pauses while the question is open and resumes only if the run is still going when
// it is answered.
void FRMExcel::CMDCancelarGrabacion_Click() {
    if (pelicula_)
        pelicula_->setPaused(true);
    if (Pregunta("Está seguro que desea cancelar el envio a Excel?", windowTitle()))
        control_ = "C";
    if (pelicula_ && corriendo_)
        pelicula_->setPaused(false);
}

void FRMExcel::reject() {
    // During a run Esc answers "&Cancelar Grabación"; the dialog closes when the run ends.
    if (corriendo_) {
        CMDCancelarGrabacion_Click();
        return;
    }
    // Outside a run, this also serves the Cancelar button, which calls reject.
    QDialog::reject();
}
