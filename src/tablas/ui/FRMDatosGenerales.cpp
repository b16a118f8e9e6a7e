/*
 * Builds the "Datos Generales" dialog on two tabs and fills it from LeeFichaDatosGenerales. On
 * Aceptar it checks the rounding, saves through GrabaFichaDatosGenerales and reloads
 * DatosGenerales. Widget names differ from their content: TXTNombreEmpresa holds the teacher's
 * name, TXTDireccion the asignatura, TXTLocalidad the departamento, TXTProvincia the materia and
 * TXTCp the curso. The constructor builds the widgets before handing them to Convenciones, and
 * loads the data last, once the first tab is selected.
 */
#include "tablas/ui/FRMDatosGenerales.h"

#include "shell/Interaccion.h"
#include "shell/RelojArena.h"
#include "shell/ui/BotonesDialogo.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/CamposPeriodo.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"
#include "shell/ui/RutinasFormulario.h"
#include "tablas/RutinasTablas.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace RutinasFormulario;
using CamposPeriodo::Texto;

namespace {
// Entries are "code;text". The code is compared with the number kept in the registry, and a number
// not listed falls back to the first entry.
const QStringList kVersiones = {"0;No Está Instalado", "95;Versión 95", "97;Versión 97/2000"};
} // namespace

// The RelojArena lives for the whole construction, including the reads done by
// MuestraDatosGenerales.
FRMDatosGenerales::FRMDatosGenerales(QWidget* parent) : QDialog(parent) {
    RelojArena reloj;
    armaPantalla();
    conv_ = new Convenciones(this);
    // Every field is registered with Convenciones in this order, with CMDCancelar as the cancel
    // button; prepara runs after adjustSize has sized the dialog.
    conv_
        ->campos({TXTNombreEmpresa, TXTDireccion, TXTLocalidad, TXTProvincia, TXTCp, TXTRedondeo,
                  TXTAno, COMCRL, TXTNro, OPTImagen, CHKMarcarFicha, OPTExcel, OPTWord, TXTEditor,
                  CMDEditor, CHKMultiples, CMDAceptar, CMDCancelar})
        .cancelar(CMDCancelar);
    adjustSize();
    conv_->prepara();
    Pestanas->setCurrentIndex(0);
    MuestraDatosGenerales();
}

void FRMDatosGenerales::armaPantalla() {
    setObjectName("FRMDatosGenerales");
    setWindowTitle("Datos Generales");
    Pestanas = new QTabWidget(this);

    auto* general = new QWidget;
    // The lengths given match the widths of the row positions these values are saved into: 40, 35,
    // 20, 3 and 3 characters.
    TXTNombreEmpresa = Texto(general, "TXTNombreEmpresa", 40);
    TXTDireccion = Texto(general, "TXTDireccion", 35);
    TXTLocalidad = Texto(general, "TXTLocalidad", 20);
    TXTProvincia = Texto(general, "TXTProvincia", 3);
    TXTCp = Texto(general, "TXTCp", 3);
    TXTRedondeo = new CampoMoneda(general);
    TXTRedondeo->setObjectName("TXTRedondeo");
    TXTRedondeo->ponDecimalesVisibles(2);
    // Year, CRL and number come as one set from CamposPeriodo and are laid out side by side in
    // 'periodo'.
    const CamposPeriodo::Campos periodoPred = CamposPeriodo::Crea(general);
    TXTAno = periodoPred.ano;
    COMCRL = periodoPred.crl;
    TXTNro = periodoPred.nro;
    OPTImagen = new ListaOpciones(general);
    OPTImagen->setObjectName("OPTImagen");
    // The codes D, G and P are what the "CG00100" row stores at position 68.
    OPTImagen->ponEntradas({"D;Directorio del Ejecutable", "G;Subdirectorio General (Imagenes)",
                            "P;Subdirectorio del Período (AAAATN)"},
                           ListaOpciones::Orden::CodigoTexto);
    CHKMarcarFicha = new QCheckBox("Marcar Entregó &Ficha al detectar Imagen", general);
    CHKMarcarFicha->setObjectName("CHKMarcarFicha");

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(TXTAno);
    periodo->addWidget(COMCRL);
    periodo->addWidget(TXTNro);
    auto* curso = new QHBoxLayout;
    curso->addWidget(TXTProvincia);
    curso->addWidget(new QLabel("C&urso", general));
    curso->addWidget(TXTCp);
    curso->addStretch();
    auto* f1 = new QFormLayout(general);
    // Adds a labelled row whose mnemonic focuses 'campo'. With 'caja' the row shows that layout,
    // but the label still points at 'campo'.
    auto fila = [general, f1](const char* texto, QWidget* campo, QLayout* caja = nullptr) {
        auto* l = new QLabel(QString::fromUtf8(texto), general);
        l->setBuddy(campo);
        if (caja)
            f1->addRow(l, caja);
        else
            f1->addRow(l, campo);
    };
    fila("&Nombre Profesor", TXTNombreEmpresa);
    fila("A&signatura", TXTDireccion);
    fila("&Departamento", TXTLocalidad);
    fila("&Materia", TXTProvincia, curso);
    // Item 1 of 'curso' is the "C&urso" label, after TXTProvincia at item 0, so its mnemonic
    // focuses TXTCp.
    qobject_cast<QLabel*>(curso->itemAt(1)->widget())->setBuddy(TXTCp);
    fila("R&edondeo Nota", TXTRedondeo);
    fila("&Período Predeterminado", TXTAno, periodo);
    fila("&Ubicación Imagen", OPTImagen);
    f1->addRow(CHKMarcarFicha);
    Pestanas->addTab(general, "&General");

    auto* varios = new QWidget;
    OPTExcel = new ListaOpciones(varios);
    OPTExcel->setObjectName("OPTExcel");
    OPTExcel->ponEntradas(kVersiones, ListaOpciones::Orden::CodigoTexto);
    OPTWord = new ListaOpciones(varios);
    OPTWord->setObjectName("OPTWord");
    OPTWord->ponEntradas(kVersiones, ListaOpciones::Orden::CodigoTexto);
    TXTEditor = Texto(varios, "TXTEditor", 254);
    CMDEditor = new QPushButton("....", varios);
    CMDEditor->setObjectName("CMDEditor");
    CHKMultiples = new QCheckBox("Permitir &Múltiples Instancias para esta aplicación", varios);
    CHKMultiples->setObjectName("CHKMultiples");
    auto* editor = new QHBoxLayout;
    editor->addWidget(TXTEditor);
    editor->addWidget(CMDEditor);
    auto* f2 = new QFormLayout(varios);
    auto* lExcel = new QLabel("Versión de E&xcel", varios);
    lExcel->setBuddy(OPTExcel);
    auto* lWord = new QLabel("Versión de &Word", varios);
    lWord->setBuddy(OPTWord);
    auto* lEditor = new QLabel("Edi&tor de Textos", varios);
    lEditor->setBuddy(TXTEditor);
    f2->addRow(lExcel, OPTExcel);
    f2->addRow(lWord, OPTWord);
    f2->addRow(lEditor, editor);
    f2->addRow(CHKMultiples);
    Pestanas->addTab(varios, "&Varios");

    const BotonesDialogo botones = CreaBotonesDialogo(this);
    CMDAceptar = botones.aceptar;
    CMDCancelar = botones.cancelar;
    auto* l = new QVBoxLayout(this);
    l->addWidget(Pestanas);
    l->addLayout(botones.fila);

    connect(CMDAceptar, &QPushButton::clicked, this, &FRMDatosGenerales::aceptar);
    connect(CMDCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(CMDEditor, &QPushButton::clicked, this, &FRMDatosGenerales::eligeEditor);
    // Each time the "Varios" tab, index 1, becomes current, bold is cleared from both version
    // lists.
    connect(Pestanas, &QTabWidget::currentChanged, this, [this](int i) {
        if (i != 1)
            return;
        for (QWidget* w : {static_cast<QWidget*>(OPTExcel), static_cast<QWidget*>(OPTWord)}) {
            QFont f = w->font();
            f.setBold(false);
            w->setFont(f);
        }
    });
}

void FRMDatosGenerales::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Focus is set from a zero-time timer so it runs after the show has been processed.
    QTimer::singleShot(0, this, [this] { PoneFoco(TXTNombreEmpresa); });
}

void FRMDatosGenerales::MuestraDatosGenerales() {
    const RutinasTablas::FichaDatosGenerales f = RutinasTablas::LeeFichaDatosGenerales();
    TXTNombreEmpresa->setText(f.profesor);
    TXTRedondeo->ponValor(f.redondeo);
    TXTAno->setText(f.ano);
    // A CRL code not in the list falls back to the first entry, and an unknown image code falls
    // back to "D", the same default used when reading.
    if (!COMCRL->ponCodigo(f.crl))
        COMCRL->setCurrentIndex(0);
    TXTNro->setText(f.nro);
    if (!OPTImagen->ponCodigo(f.imagen))
        OPTImagen->ponCodigo("D");
    CHKMarcarFicha->setChecked(f.marcarFicha);
    TXTDireccion->setText(f.asignatura);
    TXTLocalidad->setText(f.departamento);
    TXTProvincia->setText(f.materia);
    TXTCp->setText(f.curso);
    // Versions are matched by their text form, so 97 selects the "97" entry.
    if (!OPTExcel->ponCodigo(QString::number(f.excelVersion)))
        OPTExcel->ponIndice(0);
    if (!OPTWord->ponCodigo(QString::number(f.wordVersion)))
        OPTWord->ponIndice(0);
    TXTEditor->setText(f.editor);
    CHKMultiples->setChecked(f.multiplesInstancias);
}

void FRMDatosGenerales::GrabaDatosGenerales() {
    RutinasTablas::FichaDatosGenerales f;
    f.profesor = TXTNombreEmpresa->text();
    f.redondeo = TXTRedondeo->valor();
    // The year is trimmed so a blank year is empty, which GrabaFichaDatosGenerales uses to leave
    // the CRL position untouched.
    f.ano = TXTAno->text().trimmed();
    f.crl = COMCRL->codigo();
    f.nro = TXTNro->text();
    f.imagen = OPTImagen->codigo();
    f.marcarFicha = CHKMarcarFicha->isChecked();
    f.asignatura = TXTDireccion->text();
    f.departamento = TXTLocalidad->text();
    f.materia = TXTProvincia->text();
    f.curso = TXTCp->text();
    // Codes are "0", "95" or "97", so toInt gives the number written to the registry.
    f.excelVersion = OPTExcel->codigo().toInt();
    f.wordVersion = OPTWord->codigo().toInt();
    f.editor = TXTEditor->text();
    f.multiplesInstancias = CHKMultiples->isChecked();
    RutinasTablas::GrabaFichaDatosGenerales(f);
}

void FRMDatosGenerales::aceptar() {
    const double r = TXTRedondeo->valor();
    // Both ends are allowed. Any value from 0 to 0.5 becomes, through TextoRedondeo, "0" or a
    // point and at most four digits, so it fits the five positions saved.
    if (r < 0 || r > 0.5) {
        Aviso("El Valor de Redondeo debe ser de 0 a 0,50.", "Redondeo", Icono::Exclamacion);
        // The rounding field sits on the General tab, so that tab is brought forward before
        // focusing it.
        Pestanas->setCurrentIndex(0);
        PoneFoco(TXTRedondeo);
        return;
    }
    {
        // CargaDatosGenerales follows the save so the in-memory general data matches the rows just
        // written; the hourglass ends before accept.
        RelojArena reloj;
        GrabaDatosGenerales();
        RutinasTablas::CargaDatosGenerales();
    }
    accept();
}

void FRMDatosGenerales::eligeEditor() {
    // The filter lists description and pattern pairs separated by '|'. An empty result means
    // nothing was chosen, and the field stays as it was.
    const QString a =
        interaccion().archivoAbrir("Editor de Textos", TXTEditor->text(),
                                   "Ejecutable (*.EXE)|*.EXE|Todos los archivos (*.*)|*.*");
    if (a.isEmpty())
        return;
    TXTEditor->setText(a);
    // After a choice, focus moves on to the next field.
    ProximoCampo(this);
}

// Runs on the stack through exec, so the call returns only after the dialog is closed.
void AbreDatosGenerales(QWidget* parent) {
    FRMDatosGenerales f(parent);
    f.exec();
}
