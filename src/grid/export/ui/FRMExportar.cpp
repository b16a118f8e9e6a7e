/*
 * Collects a target file, a format (delimited or HTML), that format's options and which rows go
 * out, then writes the grid's rows with ExportaDelimitado or ExportaHtml. The constructor builds
 * an options panel, the button row and a hidden progress strip. OPTArchivo_Click enables only the
 * fields of the chosen format. CMDAceptar_Click checks the name, the existing file and the
 * separator, stores the name, asks for confirmation with the row count and calls exporta. exporta
 * locks the panel, plays the animation while writing and reports the result.
 */
#include "grid/export/ui/FRMExportar.h"

#include "grid/export/ArchivoExportacion.h"
#include "grid/export/ArchivoGrilla.h"
#include "grid/export/ui/Animacion.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/ui/BotonesDialogo.h"
#include "shell/ui/ListaOpciones.h"
#include "shell/ui/RutinasFormulario.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

using namespace RutinasExportacion;

namespace {
// Blanks off both ends; a TAB typed as separator stays.
QString SinBlancos(const QString& t) {
    // Only spaces are stripped, unlike trimmed(), so a separator typed as " \t " comes out as "\t"
    // instead of empty.
    qsizetype a = 0, b = t.size();
    while (a < b && t[a] == ' ')
        ++a;
    while (b > a && t[b - 1] == ' ')
        --b;
    return t.mid(a, b - a);
}
} // namespace

FRMExportar::FRMExportar(const TablaExportable& tabla, QWidget* parent)
    : QDialog(parent), tabla_(tabla) {
    // The hourglass stays on while the dialog is built and is turned off at the end of the
    // constructor.
    interaccion().relojArena(true);
    setWindowTitle("Exportación de datos a Archivo");
    setObjectName("FRMExportar");

    opciones_ = new QWidget(this);
    // Prefilled with the name stored under ClaveArchivo; CMDAceptar_Click stores the new one with
    // GrabaArchivoExportacion.
    TXTArchivo = new QLineEdit(LeeArchivoExportacion(ClaveArchivo), opciones_);
    TXTArchivo->setObjectName("TXTArchivo");

    auto* tipo = new QGroupBox("Tipo de Archivo", opciones_);
    OPTArchivo = new ListaOpciones(tipo);
    OPTArchivo->setObjectName("OPTArchivo");
    // Each entry is "code;text"; the codes "D" and "H" are what codigo() returns and what the
    // format checks compare against.
    OPTArchivo->ponEntradas({"D;Delimitado", "H;HTML"}, ListaOpciones::Orden::CodigoTexto);
    OPTArchivo->ponIndice(0);
    (new QVBoxLayout(tipo))->addWidget(OPTArchivo);

    // The separator defaults to the regional list separator.
    TXTSeparador = new QLineEdit(estado().regional.lista, opciones_);
    TXTSeparador->setObjectName("TXTSeparador");
    TXTEntrecomillado = new QLineEdit(opciones_);
    TXTEntrecomillado->setObjectName("TXTEntrecomillado");
    CHKEncabezado = new QCheckBox("Linea de encabezado  ", opciones_);
    CHKEncabezado->setObjectName("CHKEncabezado");
    CHKEncabezado->setChecked(true);
    TXTTag = new QLineEdit(opciones_);
    TXTTag->setObjectName("TXTTag");

    auto* registros = new QGroupBox("Registros", opciones_);
    OPTRegistros = new ListaOpciones(registros);
    OPTRegistros->setObjectName("OPTRegistros");
    OPTRegistros->ponEntradas({"0;Todos", "1;Seleccionados", "2;Activo"},
                              ListaOpciones::Orden::CodigoTexto);
    OPTRegistros->ponIndice(0);
    // "Seleccionados" is greyed out when the grid has no row selection or no selected rows;
    // otherwise it becomes the preselected choice. Its code "1", like "0" and "2", is turned into
    // a Registros value with toInt.
    if (!tabla_.seleccionaFilas || tabla_.seleccionadas.isEmpty())
        OPTRegistros->item(1)->setFlags(OPTRegistros->item(1)->flags() & ~Qt::ItemIsEnabled);
    else
        OPTRegistros->ponIndice(1);
    (new QVBoxLayout(registros))->addWidget(OPTRegistros);

    auto* campos = new QFormLayout;
    campos->addRow("Archivo", TXTArchivo);
    campos->addRow("Separador de campos", TXTSeparador);
    campos->addRow("Caracter entrecomillado", TXTEntrecomillado);
    campos->addRow(QString(), CHKEncabezado);
    campos->addRow("Nombre del TAG", TXTTag);
    auto* lo = new QHBoxLayout(opciones_);
    lo->setContentsMargins(0, 0, 0, 0);
    lo->addLayout(campos);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(tipo);
    derecha->addWidget(registros);
    lo->addLayout(derecha);

    // CreaBotonesDialogo supplies the accept and cancel buttons and the row layout that holds
    // them.
    const BotonesDialogo botones = CreaBotonesDialogo(this);
    CMDAceptar = botones.aceptar;
    CMDCancelar = botones.cancelar;

    avance_ = new QWidget(this);
    animacion_ = new QLabel(avance_);
    LBLEstado = new QLabel(avance_);
    LBLEstado->setObjectName("LBLEstado");
    auto* la = new QHBoxLayout(avance_);
    la->setContentsMargins(0, 0, 0, 0);
    la->addWidget(animacion_);
    la->addWidget(LBLEstado, 1);
    // Hidden until exporta shows it for the run.
    avance_->hide();

    auto* l = new QVBoxLayout(this);
    l->addWidget(opciones_);
    l->addLayout(botones.fila);
    l->addWidget(avance_);

    // ListaOpciones reports every change, arrow keys included.
    connect(OPTArchivo, &ListaOpciones::cambio, this, [this] { OPTArchivo_Click(); });
    connect(CMDAceptar, &QPushButton::clicked, this, [this] { CMDAceptar_Click(); });
    connect(CMDCancelar, &QPushButton::clicked, this, [this] { reject(); });
    // Called once by hand so that the enabled fields already match the initial "Delimitado" choice
    // before any change is reported.
    OPTArchivo_Click();

    // The result may be null; exporta checks for that before starting or stopping it.
    pelicula_ = CargaAnimacion(animacion_);
    RutinasFormulario::PreparaFormulario(this);
    interaccion().relojArena(false);
}

void FRMExportar::OPTArchivo_Click() {
    const bool delimitado = OPTArchivo->codigo() == "D";
    TXTSeparador->setEnabled(delimitado);
    TXTEntrecomillado->setEnabled(delimitado);
    CHKEncabezado->setEnabled(delimitado);
    TXTTag->setEnabled(!delimitado);
}

void FRMExportar::CMDAceptar_Click() {
    // An empty name just returns the focus to the field, with no message.
    QString nombre = TXTArchivo->text().trimmed();
    if (nombre.isEmpty()) {
        TXTArchivo->setFocus();
        return;
    }
    nombre = NombreSinExtension(nombre);
    // A name that is a folder only is refused with a message.
    if (EsCarpeta(nombre)) {
        Aviso("No se ha ingresado el nombre del archivo", windowTitle(), Icono::Informacion);
        return;
    }
    const bool delimitado = OPTArchivo->codigo() == "D";
    // The format decides the extension: a name "ventas" with HTML chosen becomes "ventas.HTM".
    const QString archivo = nombre + "." + (delimitado ? "DAT" : "HTM");
    // Answering No to the overwrite question returns to the name field and writes nothing.
    if (QFile::exists(archivo) &&
        !Pregunta("El archivo " + archivo + " ya existe." + "\n" + "Desea borrarlo ?.",
                  windowTitle())) {
        TXTArchivo->setFocus();
        return;
    }
    // The name is stored before the separator check, so it is remembered even if the separator
    // then stops the run.
    GrabaArchivoExportacion(ClaveArchivo, nombre);
    // The separator matters to the delimited file only.
    if (delimitado && SinBlancos(TXTSeparador->text()).isEmpty()) {
        TXTSeparador->setFocus();
        return;
    }
    // The count for the chosen row set appears both in the question and in the final message.
    const int n = tabla_.cantidad(Registros(OPTRegistros->codigo().toInt()));
    if (Pregunta("Existe(n) " + QString::number(n) + " registro(s). Desea continuar?",
                 "Exportar a Archivo"))
        exporta(archivo, n);
    // The dialog closes whether the user went on or declined the export.
    accept();
}

void FRMExportar::exporta(const QString& archivo, int n) {
    // The options and both buttons stay disabled for the whole run, and nothing turns them back
    // on.
    opciones_->setEnabled(false);
    CMDAceptar->setEnabled(false);
    CMDCancelar->setEnabled(false);
    avance_->show();
    // Grows the dialog to make room for the progress strip now shown.
    adjustSize();
    interaccion().relojArena(true);
    LBLEstado->setText("Generando archivo " + archivo);
    if (pelicula_)
        pelicula_->start();
    // Lets the label, the cursor and the animation paint before the blocking write begins.
    interaccion().procesaEventos();

    const Registros registros = Registros(OPTRegistros->codigo().toInt());
    // An empty string means success; any other text is the error shown to the user.
    const QString error =
        OPTArchivo->codigo() == "D"
            ? ExportaDelimitado(tabla_, registros, archivo, SinBlancos(TXTSeparador->text()),
                                SinBlancos(TXTEntrecomillado->text()), CHKEncabezado->isChecked())
            : ExportaHtml(tabla_, registros, archivo, TXTTag->text().trimmed());

    if (pelicula_)
        pelicula_->stop();
    LBLEstado->clear();
    interaccion().relojArena(false);
    if (!error.isEmpty()) {
        Aviso(error, windowTitle(), Icono::Error);
        return;
    }
    // The "\r\r" breaks separate the count from the line LineaArchivoGrabado adds about the
    // written file.
    Aviso("Proceso terminado.\r\rSe ha(n) grabado " + QString::number(n) + " registro(s)." +
              LineaArchivoGrabado(archivo),
          windowTitle(), Icono::Informacion);
}
