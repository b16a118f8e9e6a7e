/*
 * Dialog for requesting a student listing: it collects the period (year, period code, number), the
 * listing kind, a record range, order, selection, extra SQL and the mark options into a
 * PedidoListado. Accepting checks the request, asks for the output destination and runs the
 * listing inside the dialog with its fields locked. While a run is on, cancelling or closing only
 * asks the run to stop, through the `corrida_` object the run was given. AbreListadoAlumnos shows
 * it modally.
 */
#include "output/ui/FRMListadoAlumnos.h"

#include "output/RutinasImpresion.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/RelojArena.h"
#include "shell/ui/BotonesDialogo.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/CamposPeriodo.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"
#include "shell/ui/RutinasFormulario.h"
#include "tablas/RutinasTablas.h"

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
using namespace RutinasListados;
using CamposPeriodo::Texto;

namespace {} // namespace

// The widgets must exist before Convenciones is given them; the general data is loaded before its
// defaults are read.
FRMListadoAlumnos::FRMListadoAlumnos(QWidget* parent) : QDialog(parent) {
    RelojArena reloj;
    armaPantalla();
    conv_ = new Convenciones(this);
    conv_
        ->campos({TXTAno, COMCRL, TXTNro, OPTListado, TXTCampD, TXTCampH, COMOrden, COMSeleccion,
                  TXTSQL, CHKPlan, CHKGraba, CMDAceptar, CMDCancelar})
        .cancelar(CMDCancelar);
    adjustSize();
    conv_->prepara();
    RutinasTablas::CargaDatosGenerales();
    OPTListado->ponIndice(0);
    COMCRL->setCurrentIndex(0);
    COMOrden->setCurrentIndex(0);
    COMSeleccion->setCurrentIndex(0);
    const DatosGeneralesT& g = estado().DatosGenerales;
    // Defaults apply only when a default year is set. If the default period code is not in the
    // list, the first entry stays.
    if (!g.anoPred.trimmed().isEmpty()) {
        TXTAno->setText(g.anoPred.trimmed());
        if (!COMCRL->ponCodigo(g.crlPred))
            COMCRL->setCurrentIndex(0);
        TXTNro->setText(g.nroPred.trimmed());
    }
    // Applied once every default is in place, so the order and the tick boxes start out matching
    // the chosen listing.
    eligeListado();
}

void FRMListadoAlumnos::armaPantalla() {
    setObjectName("FRMListadoAlumnos");
    setWindowTitle(TituloListados);
    Panel = new QWidget(this);
    Panel->setObjectName("Panel");

    const CamposPeriodo::Campos campos = CamposPeriodo::Crea(Panel);
    TXTAno = campos.ano;
    COMCRL = campos.crl;
    TXTNro = campos.nro;

    OPTListado = new ListaOpciones(Panel);
    OPTListado->setObjectName("OPTListado");
    QStringList listados;
    for (const QString& e : EntradasListado())
        listados << RutinasTablas::SinAmpersand(e);
    OPTListado->ponEntradas(listados, ListaOpciones::Orden::CodigoTexto);
    auto* marcoListado = new QGroupBox("Listado", Panel);
    (new QVBoxLayout(marcoListado))->addWidget(OPTListado);

    TXTCampD = Texto(Panel, "TXTCampD", 6);
    TXTCampH = Texto(Panel, "TXTCampH", 6);
    auto* marcoRegistro = new QGroupBox("Registro", Panel);
    auto* fr = new QFormLayout(marcoRegistro);
    auto* lDesde = new QLabel("&Desde", marcoRegistro);
    lDesde->setBuddy(TXTCampD);
    auto* lHasta = new QLabel("&Hasta", marcoRegistro);
    lHasta->setBuddy(TXTCampH);
    fr->addRow(lDesde, TXTCampD);
    fr->addRow(lHasta, TXTCampH);

    COMOrden = new ListaCombo(Panel);
    COMOrden->setObjectName("COMOrden");
    COMOrden->agrega(EntradasOrden());
    COMSeleccion = new ListaCombo(Panel);
    COMSeleccion->setObjectName("COMSeleccion");
    COMSeleccion->agrega(EntradasSeleccion());
    TXTSQL = Texto(Panel, "TXTSQL", 0);
    TXTSQL->setToolTip("La sintaxis debe corresponder a la Base de datos elegida");
    CHKPlan = new QCheckBox("Calc&ula Notas", Panel);
    CHKPlan->setObjectName("CHKPlan");
    CHKGraba = new QCheckBox("&Graba Notas", Panel);
    CHKGraba->setObjectName("CHKGraba");

    auto* periodo = new QHBoxLayout;
    // Puts a label and its field in the period row; the buddy makes the label's & shortcut focus
    // the field.
    const auto etiqueta = [this, periodo](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, Panel);
        l->setBuddy(campo);
        periodo->addWidget(l);
        periodo->addWidget(campo);
    };
    etiqueta("Añ&o", TXTAno);
    etiqueta("Pe&ríodo", COMCRL);
    etiqueta("Nr&o.", TXTNro);
    periodo->addStretch();

    auto* opciones = new QFormLayout;
    // Adds a labelled row to the options column, with the same shortcut link as in the period row.
    const auto fila = [this, opciones](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, Panel);
        l->setBuddy(campo);
        opciones->addRow(l, campo);
    };
    opciones->addRow(marcoRegistro);
    fila("Or&den", COMOrden);
    fila("&Selección", COMSeleccion);
    fila("S&QL Adic.", TXTSQL);
    opciones->addRow(CHKPlan);
    opciones->addRow(CHKGraba);

    auto* centro = new QHBoxLayout;
    centro->addWidget(marcoListado);
    centro->addLayout(opciones, 1);
    auto* lp = new QVBoxLayout(Panel);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addLayout(periodo);
    lp->addLayout(centro);

    const BotonesDialogo botones = CreaBotonesDialogo(this);
    CMDAceptar = botones.aceptar;
    CMDCancelar = botones.cancelar;
    auto* l = new QVBoxLayout(this);
    l->addWidget(Panel);
    l->addLayout(botones.fila);

    connect(CMDAceptar, &QPushButton::clicked, this, &FRMListadoAlumnos::aceptar);
    connect(CMDCancelar, &QPushButton::clicked, this, &FRMListadoAlumnos::cancelar);
    connect(OPTListado, &ListaOpciones::cambio, this, &FRMListadoAlumnos::eligeListado);
    // "Graba Notas" is usable only while "Calcula Notas" is ticked; unticking clears it so no
    // hidden tick is left behind.
    connect(CHKPlan, &QCheckBox::toggled, this, [this](bool marcado) {
        CHKGraba->setEnabled(marcado);
        if (!marcado)
            CHKGraba->setChecked(false);
    });
    // A double click on "Hasta" copies "Desde" into it, giving a one-record range, and moves on to
    // the next field.
    connect(TXTCampH, &CampoTexto::dobleClic, this, [this] {
        TXTCampH->setText(TXTCampD->text());
        ProximoCampo(this);
    });
}

void FRMListadoAlumnos::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Deferred to the event loop so the focus is set after the showing is done and is not
    // overridden by it.
    QTimer::singleShot(0, this, [this] { PoneFoco(TXTAno); });
}

void FRMListadoAlumnos::eligeListado() {
    const int listado = OPTListado->codigo().toInt();
    // Order "P" for the Paneles listing, "R" for every other listing.
    COMOrden->ponCodigo(listado == Paneles ? "P" : "R");
    // Marks are computed only by the partial-marks listing; a hidden tick never stays on.
    CHKPlan->setEnabled(listado == NotasParciales);
    if (listado != NotasParciales)
        CHKPlan->setChecked(false);
    CHKGraba->setEnabled(CHKPlan->isChecked());
}

PedidoListado FRMListadoAlumnos::Pedido() const {
    PedidoListado p;
    p.ano = TXTAno->text();
    p.crl = COMCRL->codigo();
    p.nro = TXTNro->text();
    p.listado = OPTListado->codigo().toInt();
    p.desde = TXTCampD->text();
    p.hasta = TXTCampH->text();
    p.orden = COMOrden->codigo();
    p.seleccion = COMSeleccion->codigo();
    p.sqlAdicional = TXTSQL->text();
    // A tick counts only while the box is enabled, and saving marks requires computing them.
    p.calculaNotas = CHKPlan->isEnabled() && CHKPlan->isChecked();
    p.grabaNotas = p.calculaNotas && CHKGraba->isChecked();
    return p;
}

void FRMListadoAlumnos::aceptar() {
    // Ignores a second accept while a listing is already running.
    if (corriendo_)
        return;
    const PedidoListado p = Pedido();
    // ControlaPedido names the field that failed; focus goes there and nothing runs.
    switch (ControlaPedido(p)) {
    case CampoPedido::Ano:
        PoneFoco(TXTAno);
        return;
    case CampoPedido::Nro:
        PoneFoco(TXTNro);
        return;
    case CampoPedido::Desde:
        PoneFoco(TXTCampD);
        return;
    case CampoPedido::Hasta:
        PoneFoco(TXTCampH);
        return;
    case CampoPedido::Ninguno:
        break;
    }
    estado().EstadoSalida.clear(); // every destination is allowed
    RutinasImpresion::MuestraOpcionesSalida();
    // Any state other than "ACEPTAR" left by the output options means the user backed out.
    if (estado().EstadoSalida != "ACEPTAR")
        return;
    // The fields and Accept are locked and focus moves to Cancel so the run can be stopped.
    // CorreListado gets `&corrida_`, whose cancel flag `cancelar` sets, and everything is unlocked
    // when it returns.
    corriendo_ = true;
    Panel->setEnabled(false);
    CMDAceptar->setEnabled(false);
    PoneFoco(CMDCancelar);
    CorreListado(p, salida_, &corrida_);
    corriendo_ = false;
    Panel->setEnabled(true);
    CMDAceptar->setEnabled(true);
}

void FRMListadoAlumnos::cancelar() {
    // During a run, Cancel never closes the dialog; it only flags the current run to stop, if
    // there is one.
    if (corriendo_) {
        if (corrida_)
            corrida_->cancelar = true;
        return;
    }
    QDialog::reject();
}

// Escape and other rejects take the same path as the Cancel button, so they too only stop a
// running listing.
void FRMListadoAlumnos::reject() {
    cancelar();
}

void FRMListadoAlumnos::closeEvent(QCloseEvent* e) {
    // Closing the window while a listing runs asks it to stop, as "&Cancelar" does.
    if (corriendo_) {
        e->ignore();
        cancelar();
        return;
    }
    QDialog::closeEvent(e);
}

void AbreListadoAlumnos(QWidget* parent) {
    // Shown modally; the dialog lives on the stack and is destroyed when exec returns.
    FRMListadoAlumnos f(parent);
    f.exec();
}
