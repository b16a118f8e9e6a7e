/*
 * Builds the output options dialog and sets it up from the request left in EstadoSalida. The
 * constructor reads and clears that request, fills the destination list with the letters it
 * allows, reselects the saved destination or the first one, and applies that destination's rules
 * to the options. Later destination changes reapply those rules while the options frame is
 * enabled. "&Aceptar" packs every field into CamposSalida for
 * RutinasImpresion::AceptaOpcionesSalida, which either lets the dialog accept or names the field
 * to focus. The "X" request disables the options and cancel, and reject and closeEvent then leave
 * closing the window, with "FIN", as the only way out.
 */
#include "output/ui/FRMSalida.h"

#include "output/OpcionesSalida.h"
#include "output/RutinasImpresion.h"
#include "shell/Estado.h"
#include "shell/Ganchos.h"
#include "shell/Interaccion.h"
#include "shell/RelojArena.h"
#include "shell/ui/CampoFecha.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/RutinasFormulario.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace RutinasFormulario;
namespace RI = RutinasImpresion;

namespace {

// Creates an integer field with its object name and starting value.
CampoEntero* Entero(QWidget* padre, const char* nombre, int valor) {
    auto* t = new CampoEntero(padre);
    t->setObjectName(nombre);
    t->ponValor(valor);
    return t;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    // With autoDefault off, a button that takes focus does not become the dialog's Enter target.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* Marca(QWidget* padre, const char* nombre, const QString& texto) {
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    return c;
}
} // namespace

// Default answer: true only when a printers screen is installed. The same static-and-reset pattern
// as the screen's dialog hooks.
std::function<bool()>& FRMSalida::MenuImpresoras() {
    static const std::function<bool()> porDefecto = [] { return bool(RI::PantallaImpresoras()); };
    static std::function<bool()> f = porDefecto;
    static const bool reinicio = (RegistraReinicio([] { f = porDefecto; }), true);
    (void)reinicio;
    return f;
}

FRMSalida::FRMSalida(QWidget* parent) : QDialog(parent) {
    RelojArena reloj;
    armaPantalla();
    conv_ = new Convenciones(this);
    conv_
        ->campos({COMImpresoras, TXTFechaListado, TXTNroHoja, TXTHojaInicial, TXTHastaHoja,
                  TXTDesplazamiento, TXTArchivo, CMDExaminar, CHKParar, CHKFechaHoraUsuario,
                  CHKTotales, CMDAceptar, CMDCancelar, CMDImpresoras})
        .cancelar(CMDCancelar);
    adjustSize();
    conv_->prepara();

    // Opening.
    CMDImpresoras->setEnabled(MenuImpresoras() && MenuImpresoras()());
    archivoPredeterminado_ = RI::ArchivoPredeterminado();
    // The request is consumed here; LetrasPedidas turns it into the destination letters the list
    // offers.
    const QString pedido = estado().EstadoSalida;
    estado().EstadoSalida.clear();
    letras_ = RI::LetrasPedidas(pedido);
    if (pedido == "X") {
        // Printers only: the user must pick one for the run to go on.
        reducida_ = true;
        FRAOpciones->setEnabled(false);
        CMDCancelar->setEnabled(false);
    }
    TXTFechaListado->ponFecha(QDate::currentDate());
    // CargoCombo selects the first entry, which goes through the index-change handler.
    CargoCombo();
    const QString guardado = RI::DestinoGuardado();
    // A saved destination missing from the list clears the selection, and the next step falls back
    // to the first entry.
    if (!guardado.isEmpty() && !COMImpresoras->ponCodigo(guardado))
        COMImpresoras->setCurrentIndex(-1);
    if (COMImpresoras->currentIndex() < 0 && COMImpresoras->count() > 0)
        COMImpresoras->setCurrentIndex(0);
    // Called directly because the index-change handler skips the rules while the options frame is
    // disabled, as in the "X" form, so those rules still apply once.
    if (COMImpresoras->currentIndex() >= 0)
        ReglasDestino();
}

void FRMSalida::armaPantalla() {
    setObjectName("FRMSalida");
    setWindowTitle("Opciones de Salida");

    COMImpresoras = new ListaCombo(this);
    COMImpresoras->setObjectName("COMImpresoras");
    COMImpresoras->setMinimumWidth(300);
    auto* lDestino = new QLabel("&Salida", this);
    lDestino->setBuddy(COMImpresoras);

    FRAOpciones = new QGroupBox("Opciones", this);
    FRAOpciones->setObjectName("FRAOpciones");
    CHKParar = Marca(FRAOpciones, "CHKParar", "&Parar por cada hoja");
    // Stop-per-sheet starts checked. Totals starts checked but disabled, and the user-and-date
    // option starts disabled, until a destination's rules enable them.
    CHKParar->setChecked(true);
    CHKFechaHoraUsuario =
        Marca(FRAOpciones, "CHKFechaHoraUsuario", "Imprimir Fecha/Hora Actual y &Usuario");
    CHKFechaHoraUsuario->setEnabled(false);
    CHKTotales = Marca(FRAOpciones, "CHKTotales", "&Exportar Totales");
    CHKTotales->setChecked(true);
    CHKTotales->setEnabled(false);
    TXTFechaListado = new CampoFecha(FRAOpciones);
    TXTFechaListado->setObjectName("TXTFechaListado");
    TXTFechaListado->ponAviso("Fecha Invalida", Icono::Exclamacion);
    TXTNroHoja = Entero(FRAOpciones, "TXTNroHoja", 1);
    TXTHojaInicial = Entero(FRAOpciones, "TXTHojaInicial", 1);
    TXTHastaHoja = Entero(FRAOpciones, "TXTHastaHoja", 99999);
    TXTDesplazamiento = Entero(FRAOpciones, "TXTDesplazamiento", 0);
    TXTArchivo = new CampoTexto(FRAOpciones);
    TXTArchivo->setObjectName("TXTArchivo");
    // Room for any path a file dialog gives: a name cut short would write another file.
    TXTArchivo->ponLongitudMaxima(4096);
    TXTArchivo->setMinimumWidth(280);
    CMDExaminar = Boton(FRAOpciones, "CMDExaminar", "....");

    auto* campos = new QFormLayout;
    // Each label is the buddy of its field so its mnemonic focuses that field; for the file row
    // the label sits beside a box that holds the field and "....".
    auto fila = [this, campos](const QString& texto, QWidget* campo, QLayout* caja = nullptr) {
        auto* l = new QLabel(texto, FRAOpciones);
        l->setBuddy(campo);
        if (caja)
            campos->addRow(l, caja);
        else
            campos->addRow(l, campo);
    };
    for (QWidget* w : {static_cast<QWidget*>(TXTFechaListado), static_cast<QWidget*>(TXTNroHoja),
                       static_cast<QWidget*>(TXTHojaInicial), static_cast<QWidget*>(TXTHastaHoja),
                       static_cast<QWidget*>(TXTDesplazamiento)})
        w->setMaximumWidth(110);
    auto* archivo = new QHBoxLayout;
    archivo->addWidget(TXTArchivo, 1);
    archivo->addWidget(CMDExaminar);
    fila("&Fecha del Listado", TXTFechaListado);
    fila("&Hoja Inicial", TXTNroHoja);
    fila("&Desde Hoja", TXTHojaInicial);
    fila("Has&ta Hoja", TXTHastaHoja);
    fila("Desplazamiento &Margen Izquierdo", TXTDesplazamiento);
    fila("A&rchivo", TXTArchivo, archivo);
    auto* marcas = new QVBoxLayout;
    marcas->addWidget(CHKParar);
    marcas->addWidget(CHKFechaHoraUsuario);
    marcas->addWidget(CHKTotales);
    auto* marco = new QVBoxLayout(FRAOpciones);
    marco->addLayout(campos);
    marco->addLayout(marcas);

    CMDAceptar = Boton(this, "CMDAceptar", "&Aceptar");
    CMDCancelar = Boton(this, "CMDCancelar", "&Cancelar");
    CMDImpresoras = Boton(this, "CMDImpresoras", "&Impresoras");
    auto* destino = new QHBoxLayout;
    destino->addWidget(lDestino);
    destino->addWidget(COMImpresoras, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(CMDImpresoras);
    botones->addStretch();
    botones->addWidget(CMDAceptar);
    botones->addWidget(CMDCancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(destino);
    l->addWidget(FRAOpciones);
    l->addLayout(botones);
    l->setSizeConstraint(QLayout::SetFixedSize);

    // Only a real selection, and only while the options are editable, reapplies the rules.
    connect(COMImpresoras, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && FRAOpciones->isEnabled())
            ReglasDestino();
    });
    // Typing a starting sheet number copies it into "Desde Hoja"; textEdited fires only on user
    // edits, so setting values in code does not copy.
    connect(TXTNroHoja, &QLineEdit::textEdited, this,
            [this] { TXTHojaInicial->ponValor(TXTNroHoja->valor()); });
    // A double click resets the date to today and moves on to the next field.
    connect(TXTFechaListado, &CampoFecha::dobleClic, this, [this] {
        TXTFechaListado->ponFecha(QDate::currentDate());
        ProximoCampo(this);
    });
    connect(CMDExaminar, &QPushButton::clicked, this, &FRMSalida::examinar);
    connect(CMDImpresoras, &QPushButton::clicked, this, &FRMSalida::impresoras);
    connect(CMDAceptar, &QPushButton::clicked, this, &FRMSalida::aceptar);
    connect(CMDCancelar, &QPushButton::clicked, this, [this] { QDialog::reject(); });
}

void FRMSalida::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The zero-delay timer sets focus once showing has finished.
    QTimer::singleShot(0, this, [this] { PoneFoco(COMImpresoras); });
}

void FRMSalida::CargoCombo() {
    COMImpresoras->limpia();
    COMImpresoras->agrega(RI::CargoCombo(letras_));
    if (COMImpresoras->count() > 0)
        COMImpresoras->setCurrentIndex(0);
}

void FRMSalida::ReglasDestino() {
    // The destination's letter is the first character of the selected code.
    const QString valor = COMImpresoras->codigo();
    // Nothing selected: nothing to set.
    const RI::ReglasDestino r =
        valor.isEmpty() ? RI::ReglasDestino{} : RI::ReglasDe(DestinoDeLetra(valor.at(0)));
    CHKParar->setEnabled(r.parar);
    CHKFechaHoraUsuario->setEnabled(r.fechaUsuario);
    CHKTotales->setEnabled(r.totales);
    // The margin shift needs both the destination's rule and an enabled date field.
    TXTDesplazamiento->setEnabled(r.desplazamiento && TXTFechaListado->isEnabled());
    TXTArchivo->setEnabled(r.archivo);
    CMDExaminar->setEnabled(r.archivo);
    // Every destination change resets the file to the default name, or empties it when the
    // destination takes no file.
    TXTArchivo->setText(r.archivo ? archivoPredeterminado_ : QString());
    // The remembered user-and-date choice applies only when both the frame and the box are
    // enabled; otherwise the box is unchecked, so a disabled box is never left checked.
    if (FRAOpciones->isEnabled() && CHKFechaHoraUsuario->isEnabled()) {
        if (const auto guardada = RI::FechaHoraUsuarioGuardada())
            CHKFechaHoraUsuario->setChecked(*guardada);
    } else {
        CHKFechaHoraUsuario->setChecked(false);
    }
}

void FRMSalida::examinar() {
    const QString valor = COMImpresoras->codigo();
    // With no selection the file dialog offers the plain-text file filter.
    const Destino destino = valor.isEmpty() ? Destino::ArchivoTexto : DestinoDeLetra(valor.at(0));
    // The dialog starts in the folder of the file name already typed; an empty answer means
    // cancelled.
    const QString elegido = interaccion().archivoAbrir(
        windowTitle(), RI::CarpetaArchivo(TXTArchivo->text()), RI::FiltroArchivo(destino));
    if (elegido.isEmpty())
        return;
    TXTArchivo->setText(elegido);
    PoneFoco(CMDAceptar);
}

void FRMSalida::impresoras() {
    // Runs the printers screen if one is installed, then reloads the list; CargoCombo selects the
    // first entry again.
    if (RI::PantallaImpresoras())
        RI::PantallaImpresoras()();
    CargoCombo();
}

void FRMSalida::aceptar() {
    RI::CamposSalida c;
    // With nothing selected the destination is sent as empty.
    c.valor = COMImpresoras->currentIndex() >= 0 ? COMImpresoras->codigo() : QString();
    c.opciones = FRAOpciones->isEnabled();
    c.nroHoja = TXTNroHoja->valorEntero();
    c.hojaInicial = TXTHojaInicial->valorEntero();
    c.hastaHoja = TXTHastaHoja->valorEntero();
    c.desplazamiento = TXTDesplazamiento->valorEntero();
    c.parar = CHKParar->isChecked();
    c.totales = CHKTotales->isChecked();
    c.fechaUsuario = CHKFechaHoraUsuario->isChecked();
    // Both the state and the check of the user-and-date box are sent, since a disabled box's check
    // is passed on as well.
    c.fechaUsuarioHabilitado = CHKFechaHoraUsuario->isEnabled();
    c.fechaListado = TXTFechaListado->texto();
    c.archivo = TXTArchivo->text();
    // A field named in the result gets focus and the dialog stays open; only Ninguno accepts.
    switch (RI::AceptaOpcionesSalida(c, windowTitle())) {
    case RI::CampoSalida::Ninguno:
        accept();
        return;
    case RI::CampoSalida::Destino:
        PoneFoco(COMImpresoras);
        return;
    case RI::CampoSalida::NroHoja:
        PoneFoco(TXTNroHoja);
        return;
    case RI::CampoSalida::HojaInicial:
        PoneFoco(TXTHojaInicial);
        return;
    case RI::CampoSalida::HastaHoja:
        PoneFoco(TXTHastaHoja);
        return;
    case RI::CampoSalida::Archivo:
        PoneFoco(TXTArchivo);
        return;
    }
}

void FRMSalida::reject() {
    // Escape is "&Cancelar", which the printer-only form does not have.
    if (!reducida_)
        QDialog::reject();
}

void FRMSalida::closeEvent(QCloseEvent* e) {
    // "ACEPTAR" in EstadoSalida marks a form already accepted, so that close goes through
    // normally.
    if (reducida_ && estado().EstadoSalida != "ACEPTAR") {
        // Closing the window is the one way out of choosing a printer: the run is abandoned.
        estado().EstadoSalida = QStringLiteral("FIN");
        // done is called directly because the overridden reject does nothing in the printer-only
        // form.
        QDialog::done(QDialog::Rejected);
        e->accept();
        return;
    }
    QDialog::closeEvent(e);
}

// Runs modally on the stack; the outcome is left in estado(), not returned.
void MuestraFRMSalida() {
    FRMSalida f(QApplication::activeWindow());
    f.exec();
}
