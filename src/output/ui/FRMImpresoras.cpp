/*
 * A modal dialog for keeping the logical printers: a list tab fed by ListaImpresoras and a
 * properties tab with one panel per kind (installed system printer, text-mode port printer, fiscal
 * printer). The constructor builds the controls, connects their signals, fills ports, brands and
 * installed devices, then loads the list. Moving along the list calls filaCambiada, which shows
 * the row read-only through poneDatos. Procesar starts a new, modify, delete or disable command,
 * and editing lasts while CMDAceptar is enabled. aceptar validates the fields, builds a
 * DefinicionImpresora with imagenCampos and saves it; the flag llenando_ keeps the change handlers
 * quiet while poneDatos and the loaders fill fields.
 */
#include "output/ui/FRMImpresoras.h"

#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "output/ImpresoraFiscal.h"
#include "output/ImpresoraSistema.h"
#include "shell/Interaccion.h"
#include "shell/RutinasConversion.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"
#include "shell/ui/RutinasFormulario.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace RutinasImpresion;
using RutinasFormulario::PoneFoco;

namespace {
// The type list shows each kind under its letter ("W", "D", "F").
std::optional<TipoImpresora> TipoDeLetra(const QString& letra) {
    // The letter is the enum value read as a character, the same code the type list's entries
    // carry before their semicolon.
    for (TipoImpresora t : {TipoImpresora::Windows, TipoImpresora::Texto, TipoImpresora::Fiscal})
        if (letra == QChar::fromLatin1(char(t)))
            return t;
    // An empty or unknown code gives no type; this is the case of an empty selection, such as the
    // one poneDatos leaves for a fiscal printer.
    return std::nullopt;
}
// The inverse of TipoDeLetra, used to select a kind in OPTImpresora by its code.
QString LetraTipo(TipoImpresora t) {
    return QString(QChar::fromLatin1(char(t)));
}

const QString kTitulo = QString::fromUtf8("Impresoras Lógicas");
const QString kGrilla = QStringLiteral("Grilla Impresoras");
const QString kAtencion = QStringLiteral("!!! Atención !!!\n\n");
// Shared by the two driver warnings, the one raised when a printer is modified and the one raised
// when it is only shown.
const QString kDriverDistinto =
    QStringLiteral("Los datos definidos (Font Name,Font Size,Etc) para esta Impresora\n"
                   "corresponden a un Driver diferente a la que usted tiene instalada.\n");
// The sample text whose height controlaSize measures for a font and size, to compare it with the
// line spacing.
const QString kTexto26 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// Each helper makes a named widget with no parent; the layout it is later placed in gives it its
// parent.
CampoTexto* Texto(const char* nombre, int largo) {
    auto* t = new CampoTexto;
    t->setObjectName(nombre);
    t->ponLongitudMaxima(largo);
    return t;
}

ListaCombo* Combo(const char* nombre) {
    auto* c = new ListaCombo;
    c->setObjectName(nombre);
    return c;
}

// Entries are written as "code;text", and the part before the semicolon is what codigo() and
// ponCodigo() work with, as "W" for "W;Windows".
ListaOpciones* Opciones(const char* nombre, const QStringList& entradas) {
    auto* o = new ListaOpciones;
    o->setObjectName(nombre);
    o->ponEntradas(entradas, ListaOpciones::Orden::CodigoTexto);
    return o;
}

// One checkbox per panel: index 0 for fiscal, 1 for text mode and 2 for the system printer, the
// mapping Procesar and aceptar use.
QCheckBox* Habilitar(const char* nombre) {
    auto* c = new QCheckBox(QStringLiteral("Habilitar la impresora en esta terminal"));
    c->setObjectName(nombre);
    return c;
}

// Selects the entry of that code, adding 'entrada' ("text;code") first when the list has none.
void EligeOAgrega(ListaCombo* lista, const QString& codigo, const QString& entrada) {
    // ponCodigo reports false when no entry has the code. For example, a stored port
    // "/dev/usb/lp0" that is not among the devices found is added as its own entry and then
    // selected.
    if (!lista->ponCodigo(codigo)) {
        lista->agrega(entrada);
        lista->ponCodigo(codigo);
    }
}

// Selects a font of the list, or the family the printing system would use for it.
void EligeFuente(ListaCombo* lista, const QString& fuente) {
    // An exact name in the list wins. Otherwise the family the font system resolves the name to is
    // tried, with a typewriter hint for Courier names. If that is missing too, the first entry is
    // taken, and an empty list is left with no selection.
    if (lista->ponCodigo(fuente))
        return;
    QFont f(fuente);
    f.setStyleHint(fuente.startsWith("Courier") ? QFont::TypeWriter : QFont::AnyStyle);
    if (!lista->ponCodigo(QFontInfo(f).family()) && lista->count() > 0)
        lista->setCurrentIndex(0);
}

// Two-digit zero padding for line counts and tray codes: 6 gives "06", while 123 stays "123".
QString Dos(int n) {
    return QString::number(n).rightJustified(2, '0');
}
} // namespace

// The hourglass is shown for the whole load. creaControles must run before conecta, because
// conecta uses the widgets it creates. The grid is named and loaded before the conventions are
// prepared.
FRMImpresoras::FRMImpresoras(QWidget* parent, bool supervisor)
    : QDialog(parent), supervisor_(supervisor) {
    interaccion().relojArena(true);
    setObjectName("FRMImpresoras");
    setWindowTitle(kTitulo);
    setModal(true);
    creaControles();
    conecta();
    Tabla->ponNombreGrilla(kGrilla);
    RutinasGrilla::CargoGrilla(*Tabla, kGrilla);
    convenciones_->prepara();
    // New printers are of the Windows or the text-mode kind only.
    delete OPTImpresora->takeItem(2);

    // The printer in force when the screen opened gets its settings back when it closes.
    if (ImpresoraSistema* i = Impresora()) {
        // hay set to true is what later allows restauraImpresora to put back this device, font,
        // tray, paper and size.
        recordada_ = {true, i->dispositivo(), i->fuente(), i->bandeja(), i->papel(), i->tamano()};
    } else {
        // Without a system printer, recordada_ stays unset, so restauraImpresora will do nothing.
        Aviso(QStringLiteral("Error Nº: 482\nError de impresora\no no hay impresoras instaladas"),
              kTitulo, Icono::Informacion);
    }

    muestraProgreso(QStringLiteral("Cargando Ports"));
    const Puertos puertos = PuertosEquipo();
    // The parallel devices go to the text-mode panel's port list and the serial ports to the
    // fiscal panel's port list.
    COMPort[1]->agrega(puertos.impresora);
    COMPort[0]->agrega(puertos.serie);
    // Each port list starts on its first device, or on no selection when none was found.
    for (ListaCombo* c : COMPort)
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    // Only the first member of each brand pair is listed; cargaModelos later asks for that brand's
    // models by the text shown.
    for (const auto& marca : MarcasFiscales())
        COMMarca->agrega(marca.first);

    muestraProgreso(QStringLiteral("Cargando Impresoras"));
    // With no system printer, the device list stays empty and the user is told that none are
    // defined.
    const QStringList instaladas = Impresora() ? Impresora()->instaladas() : QStringList();
    COMImpresora->agrega(instaladas);
    if (instaladas.isEmpty())
        Aviso(QStringLiteral("No hay impresoras definidas en el panel de control"), kTitulo,
              Icono::Error);
    else if (!COMImpresora->ponCodigo(recordada_.dispositivo))
        COMImpresora->setCurrentIndex(0);

    muestraProgreso(QStringLiteral("Cargando Impresoras Logicas"));
    // cargaLista fills the grid and shows its current row. terminaEdicion then puts the screen in
    // viewing mode on the list tab with the detail disabled.
    cargaLista();
    muestraProgreso(QString());
    terminaEdicion();
    interaccion().relojArena(false);
}

FRMImpresoras::~FRMImpresoras() = default;

// --- Controls -------------------------------------------------------------------------------

void FRMImpresoras::creaControles() {
    TABDatos = new QTabWidget(this);
    TABDatos->setObjectName("TABDatos");
    auto* lista = new QWidget;
    // The grid lives on the first tab. Index 0 of TABDatos is the list and index 1 the properties,
    // numbers the rest of the class switches to.
    Tabla = new Grilla(lista);
    Tabla->setObjectName("Tabla");
    Tabla->setProperty("Tag", "TABLA");
    (new QVBoxLayout(lista))->addWidget(Tabla);
    TABDatos->addTab(lista, QStringLiteral("&Impresoras"));

    auto* detalle = new QWidget;
    auto* v = new QVBoxLayout(detalle);
    auto* cabecera = new QGridLayout;
    // The fiscal entry must stay third, because the constructor removes item 2 to keep new
    // printers to the other two kinds.
    OPTImpresora = Opciones("OPTImpresora", {"W;Windows", "D;D.O.S.", "F;Fiscal"});
    auto* tipo = new QGroupBox(QStringLiteral("&Tipo de Impresora"));
    (new QVBoxLayout(tipo))->addWidget(OPTImpresora);
    TXTCodigo = Texto("TXTCodigo", 1);
    // The code field holds one character, so its width is set for two "W"s plus padding.
    TXTCodigo->setMaximumWidth(TXTCodigo->fontMetrics().horizontalAdvance("WW") + 16);
    TXTDescripcion = Texto("TXTDescripcion", 30);
    LBLDriver = new QLabel;
    LBLDriver->setObjectName("LBLDriver");
    auto* etiquetaCodigo = new QLabel(QString::fromUtf8("Código"));
    etiquetaCodigo->setBuddy(TXTCodigo);
    auto* etiquetaDescripcion = new QLabel(QString::fromUtf8("&Descripción"));
    etiquetaDescripcion->setBuddy(TXTDescripcion);
    // The type box spans the three header rows, with code, description and driver label beside it.
    cabecera->addWidget(tipo, 0, 0, 3, 1);
    cabecera->addWidget(etiquetaCodigo, 0, 1);
    cabecera->addWidget(TXTCodigo, 0, 2);
    cabecera->addWidget(etiquetaDescripcion, 1, 1);
    cabecera->addWidget(TXTDescripcion, 1, 2);
    cabecera->addWidget(LBLDriver, 2, 1, 1, 2);
    cabecera->setColumnStretch(2, 1);
    v->addLayout(cabecera);
    v->addWidget(creaWindows());
    v->addWidget(creaDos());
    v->addWidget(creaFiscal());
    v->addStretch();
    // Only the panel of the chosen type shows, and none before a type is chosen (an empty list):
    // the three at once made the window taller than the screen, its buttons out of reach.
    for (QWidget* panel : {FRAWindows, FRADos, FRAFiscal})
        panel->hide();
    TABDatos->addTab(detalle, QStringLiteral("&Propiedades"));

    CMDAceptar = new QPushButton(QStringLiteral("&Aceptar"));
    CMDAceptar->setObjectName("CMDAceptar");
    CMDAceptar->setEnabled(false); // enabled only while a printer is edited
    CMDCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    CMDCancelar->setObjectName("CMDCancelar");
    CMDInhabilitar = new QPushButton(QStringLiteral("In&habilitar"));
    CMDInhabilitar->setObjectName("CMDInhabilitar");
    // With auto-default off, pressing Enter in a field does not press whichever button last had
    // focus, so Enter is left to the conventions object.
    for (QPushButton* b : {CMDAceptar, CMDCancelar, CMDInhabilitar})
        b->setAutoDefault(false);
    LBLEstado = new QLabel;
    LBLEstado->setObjectName("LBLEstado");
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(LBLEstado, 1);
    abajo->addWidget(CMDInhabilitar);
    abajo->addWidget(CMDAceptar);
    abajo->addWidget(CMDCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(TABDatos);
    todo->addLayout(abajo);
    resize(760, 600);

    // Field navigation goes through Convenciones. CMDCancelar acts as the cancel button, and the
    // grid handles Enter itself.
    convenciones_ = new Convenciones(this);
    convenciones_
        ->campos({Tabla,
                  OPTImpresora,
                  TXTCodigo,
                  TXTDescripcion,
                  COMImpresora,
                  COMAlimentacion,
                  COMTamanos,
                  OPTTipo,
                  COMFontNormal,
                  COMSizeNormal,
                  COMFontComprimida,
                  COMSizeComprimida,
                  OPTOrientacion,
                  OPTCarro[0],
                  OPTSalto,
                  TXTLineas[0],
                  CHKHabilitar[2],
                  COMPort[1],
                  TXTLineas[1],
                  OPTCarro[1],
                  CHKSaltoAutomatico,
                  TXTReducida[0],
                  TXTReducida[1],
                  TXTResaltada[0],
                  TXTResaltada[1],
                  TXTSalto[0],
                  TXTSalto[1],
                  CHKHabilitar[1],
                  COMMarca,
                  COMModelo,
                  COMPort[0],
                  TXTPV,
                  CHKRecuadro,
                  CMDCargaLogo,
                  CMDBorrarLogo,
                  CMDProbarImp,
                  CHKHabilitar[0],
                  CMDAceptar,
                  CMDCancelar,
                  CMDInhabilitar})
        .cancelar(CMDCancelar)
        .enterPropio(Tabla);
    // Keys are passed to the record commands only while the grid is active; for any other widget
    // the handler reports the key as not taken.
    convenciones_->teclas = [this](QWidget* activo, QKeyEvent* e) {
        return activo == Tabla && teclaRegistros(e);
    };
}

QWidget* FRMImpresoras::creaWindows() {
    FRAWindows = new QGroupBox(QStringLiteral("Windows"));
    FRAWindows->setObjectName("FRAWindows");
    auto* g = new QGridLayout(FRAWindows);
    // Each call puts its label in an even column and its field in the next one, so logical column
    // 1 takes grid columns 2 and 3.
    const auto campo = [g](int fila, int col, const QString& etiqueta, QWidget* w) {
        auto* l = new QLabel(etiqueta);
        l->setBuddy(w);
        g->addWidget(l, fila, col * 2);
        g->addWidget(w, fila, col * 2 + 1);
    };
    COMImpresora = Combo("COMImpresora");
    COMAlimentacion = Combo("COMAlimentacion");
    COMTamanos = Combo("COMTamanos");
    COMFontNormal = Combo("COMFontNormal");
    COMFontComprimida = Combo("COMFontComprimida");
    COMSizeNormal = Combo("COMSizeNormal");
    COMSizeComprimida = Combo("COMSizeComprimida");
    // These codes are what the definition stores: M or T for the font form, P or L for
    // orientation, A or L for the carriage, and 6 or 8 lines per inch.
    OPTTipo = Opciones("OPTTipo", {"M;Común", "T;True Type"});
    OPTOrientacion = Opciones("OPTOrientacion", {"P;Portrait", "L;Landscape"});
    OPTCarro[0] = Opciones("OPTCarro0", {"A;Angosto", "L;Largo"});
    OPTSalto = Opciones("OPTSalto", {"6;1/6\"", "8;1/8\""});
    TXTLineas[0] = Texto("TXTLineas0", 2);
    LBLPuerto = new QLabel;
    LBLPuerto->setObjectName("LBLPuerto");
    CHKHabilitar[2] = Habilitar("CHKHabilitar2");
    campo(0, 0, QStringLiteral("&Impresoras"), COMImpresora);
    // The port of the chosen device is shown here, taken from its cached capabilities.
    g->addWidget(LBLPuerto, 0, 2, 1, 2);
    campo(1, 0, QString::fromUtf8("&Alimentación"), COMAlimentacion);
    campo(1, 1, QString::fromUtf8("Tamaño de &Hoja"), COMTamanos);
    campo(2, 0, QStringLiteral("Font &Normal"), COMFontNormal);
    campo(2, 1, QStringLiteral("Font Size &Normal"), COMSizeNormal);
    campo(3, 0, QStringLiteral("Font &Comprimida"), COMFontComprimida);
    campo(3, 1, QStringLiteral("Font Size &Comprimida"), COMSizeComprimida);
    auto* opciones = new QHBoxLayout;
    const auto marco = [opciones](const QString& titulo, QWidget* w) {
        auto* b = new QGroupBox(titulo);
        (new QVBoxLayout(b))->addWidget(w);
        opciones->addWidget(b);
    };
    marco(QStringLiteral("Tipo"), OPTTipo);
    marco(QString::fromUtf8("&Orientación"), OPTOrientacion);
    marco(QStringLiteral("&Carro"), OPTCarro[0]);
    marco(QString::fromUtf8("&Salto Renglón"), OPTSalto);
    // The four option boxes share one row that spans all four grid columns.
    g->addLayout(opciones, 4, 0, 1, 4);
    campo(5, 0, QString::fromUtf8("&Cantidad Líneas"), TXTLineas[0]);
    g->addWidget(CHKHabilitar[2], 5, 2, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return FRAWindows;
}

QWidget* FRMImpresoras::creaDos() {
    FRADos = new QGroupBox(QStringLiteral("D.O.S."));
    FRADos->setObjectName("FRADos");
    auto* g = new QGridLayout(FRADos);
    COMPort[1] = Combo("COMPort1");
    // The devices found are offered; a file or another device may be written in.
    COMPort[1]->setEditable(true);
    TXTLineas[1] = Texto("TXTLineas1", 2);
    OPTCarro[1] = Opciones("OPTCarro1", {"A;Angosto", "L;Largo"});
    CHKSaltoAutomatico = new QCheckBox(QString::fromUtf8("Salto Automático"));
    CHKSaltoAutomatico->setObjectName("CHKSaltoAutomatico");
    CHKHabilitar[1] = Habilitar("CHKHabilitar1");
    const auto etiqueta = [](const QString& t, QWidget* w) {
        auto* l = new QLabel(t);
        l->setBuddy(w);
        return l;
    };
    g->addWidget(etiqueta(QStringLiteral("&Port"), COMPort[1]), 0, 0);
    g->addWidget(COMPort[1], 0, 1);
    g->addWidget(etiqueta(QString::fromUtf8("Cantidad &Líneas"), TXTLineas[1]), 1, 0);
    g->addWidget(TXTLineas[1], 1, 1);
    auto* carro = new QGroupBox(QStringLiteral("&Carro"));
    (new QVBoxLayout(carro))->addWidget(OPTCarro[1]);
    g->addWidget(carro, 0, 2, 2, 1);
    g->addWidget(CHKSaltoAutomatico, 2, 0, 1, 2);
    auto* ascii = new QGroupBox(QStringLiteral("Códigos &ASCII"));
    auto* a = new QGridLayout(ascii);
    // Row f of the ASCII box pairs the ON and OFF codes. Index 0 is ON (or the 1/8" jump) and
    // index 1 is OFF (or the 1/6" jump), matching salto8 and salto6 in imagenCampos.
    const char* nombres[3][2] = {{"TXTReducida0", "TXTReducida1"},
                                 {"TXTResaltada0", "TXTResaltada1"},
                                 {"TXTSalto0", "TXTSalto1"}};
    const QString titulos[3][2] = {{"&Reducida ON", "&Reducida OFF"},
                                   {"&Resaltada ON", "&Resaltada OFF"},
                                   {"&Salto 1/8\"", "&Salto 1/6\""}};
    // The member arrays decay to pointers, so assigning through campos fills TXTReducida,
    // TXTResaltada and TXTSalto themselves.
    CampoTexto** campos[3] = {TXTReducida, TXTResaltada, TXTSalto};
    for (int f = 0; f < 3; ++f) {
        for (int c = 0; c < 2; ++c) {
            // Each escape code field accepts up to 35 characters.
            campos[f][c] = Texto(nombres[f][c], 35);
            a->addWidget(etiqueta(titulos[f][c], campos[f][c]), f, c * 2);
            a->addWidget(campos[f][c], f, c * 2 + 1);
        }
    }
    g->addWidget(ascii, 3, 0, 1, 3);
    g->addWidget(CHKHabilitar[1], 4, 0, 1, 3);
    g->setColumnStretch(1, 1);
    return FRADos;
}

QWidget* FRMImpresoras::creaFiscal() {
    FRAFiscal = new QGroupBox(QStringLiteral("Fiscal"));
    FRAFiscal->setObjectName("FRAFiscal");
    auto* g = new QGridLayout(FRAFiscal);
    COMMarca = Combo("COMMarca");
    COMModelo = Combo("COMModelo");
    COMPort[0] = Combo("COMPort0");
    TXTPV = Texto("TXTPV", 4);
    CHKRecuadro = new QCheckBox(QStringLiteral("Imprimir Recuadro"));
    CHKRecuadro->setObjectName("CHKRecuadro");
    CMDCargaLogo = new QPushButton(QStringLiteral("Cargar Logo"));
    CMDCargaLogo->setObjectName("CMDCargaLogo");
    CMDBorrarLogo = new QPushButton(QStringLiteral("Borrar Logo"));
    CMDBorrarLogo->setObjectName("CMDBorrarLogo");
    CMDProbarImp = new QPushButton(QStringLiteral("Probar Impresora"));
    CMDProbarImp->setObjectName("CMDProbarImp");
    CHKHabilitar[0] = Habilitar("CHKHabilitar0");
    // Each label-and-field pair takes one row of the first two columns, and the options box sits
    // beside them across the four rows.
    const QList<QPair<QString, QWidget*>> campos = {{"&Marca", COMMarca},
                                                    {"M&odelo", COMModelo},
                                                    {"&Port", COMPort[0]},
                                                    {"Punto de &Venta", TXTPV}};
    for (int i = 0; i < campos.size(); ++i) {
        auto* l = new QLabel(campos[i].first);
        l->setBuddy(campos[i].second);
        g->addWidget(l, i, 0);
        g->addWidget(campos[i].second, i, 1);
    }
    auto* opciones = new QGroupBox(QStringLiteral("Opciones"));
    auto* o = new QVBoxLayout(opciones);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CHKRecuadro, CMDCargaLogo, CMDBorrarLogo, CMDProbarImp})
        o->addWidget(w);
    g->addWidget(opciones, 0, 2, 4, 1);
    g->addWidget(CHKHabilitar[0], 4, 0, 1, 3);
    for (QPushButton* b : {CMDCargaLogo, CMDBorrarLogo, CMDProbarImp})
        b->setAutoDefault(false);
    return FRAFiscal;
}

void FRMImpresoras::conecta() {
    conectaRegistros(this, Tabla, nullptr);
    connect(CMDAceptar, &QPushButton::clicked, this, &FRMImpresoras::aceptar);
    connect(CMDCancelar, &QPushButton::clicked, this, &FRMImpresoras::cancelar);
    connect(CMDInhabilitar, &QPushButton::clicked, this, &FRMImpresoras::inhabilitar);
    // poneDatos sets the type and form lists with llenando_ raised, so filling them does not rerun
    // cambiaTipo or cambiaForma.
    connect(OPTImpresora, &ListaOpciones::cambio, this, [this] {
        if (!llenando_)
            cambiaTipo();
    });
    connect(OPTTipo, &ListaOpciones::cambio, this, [this] {
        if (!llenando_)
            cambiaForma();
    });
    // cambiaDispositivo itself ignores a choice made outside editing, so browsing the list never
    // reselects the system printer.
    connect(COMImpresora, &ListaCombo::elegido, this, [this] { cambiaDispositivo(true); });
    // Only True Type fonts have a list of sizes; for the common form the size lists stay empty.
    connect(COMFontNormal, &ListaCombo::elegido, this, [this] {
        if (OPTTipo->codigo() == "T")
            cargaFontSize(COMSizeNormal, COMFontNormal->texto());
    });
    connect(COMFontComprimida, &ListaCombo::elegido, this, [this] {
        if (OPTTipo->codigo() == "T")
            cargaFontSize(COMSizeComprimida, COMFontComprimida->texto());
    });
    connect(COMMarca, &ListaCombo::elegido, this, &FRMImpresoras::cargaModelos);
    // P tests communication, C loads a logo and B deletes it; pruebaFiscal branches on these
    // letters.
    connect(CMDProbarImp, &QPushButton::clicked, this, [this] { pruebaFiscal("P"); });
    connect(CMDCargaLogo, &QPushButton::clicked, this, [this] { pruebaFiscal("C"); });
    connect(CMDBorrarLogo, &QPushButton::clicked, this, [this] { pruebaFiscal("B"); });
    connect(TABDatos, &QTabWidget::currentChanged, this, [this](int pagina) {
        // Going back to the list leaves the edit, as "&Cancelar" does.
        if (pagina == 0 && editando())
            cancelar();
    });
    // The filter catches TXTCodigo losing focus, so a new code can be checked when the user leaves
    // the field.
    TXTCodigo->installEventFilter(this);
}

// An empty text clears the label without emitting progreso. repaint paints at once, because the
// loads that call this block the event loop.
void FRMImpresoras::muestraProgreso(const QString& texto) {
    LBLEstado->setText(texto);
    if (!texto.isEmpty())
        Q_EMIT progreso(texto);
    LBLEstado->repaint();
}

// --- The list -------------------------------------------------------------------------------

void FRMImpresoras::cargaLista() {
    // The current code is kept so the same printer can be reselected once the rows are reread.
    const QString antes = codigoFila();
    filas_ = ListaImpresoras();
    // The four grid columns are code, description, type and observations.
    QVector<QStringList> columnas(4);
    for (const FilaImpresora& f : filas_) {
        columnas[0] << f.codigo;
        columnas[1] << f.descripcion;
        columnas[2] << f.tipo;
        columnas[3] << f.observaciones;
    }
    Tabla->ponFilas(columnas, TitulosImpresoras);
    // An observation cell is drawn white on red when its row carries an alert; other cells take
    // the default colours.
    Tabla->ponColoresCelda([this](int fila, int col) -> std::pair<QColor, QColor> {
        if (col == 3 && fila >= 0 && fila < filas_.size() && filas_[fila].alerta)
            return {Qt::white, Qt::red};
        return {};
    });
    Tabla->ajustaAnchosIniciales();
    // The cursor goes back to the same code, or to row 0 when that printer is gone.
    int fila = 0;
    for (int i = 0; i < filas_.size(); ++i)
        if (filas_[i].codigo == antes)
            fila = i;
    if (!filas_.isEmpty())
        Tabla->ponFilaActual(fila, 0);
    // Called even when the list is empty, so the disable button is switched off.
    filaCambiada();
}

QString FRMImpresoras::codigoFila() const {
    const int f = Tabla->filaActual();
    // Gives an empty code when there is no current row or the row is outside filas_.
    return f >= 0 && f < filas_.size() ? filas_[f].codigo : QString();
}

bool FRMImpresoras::hayFila() const {
    return !codigoFila().isEmpty();
}

bool FRMImpresoras::filaHabilitada() const {
    const int f = Tabla->filaActual();
    // A row counts as disabled only when its observation reads exactly "No Habilitada".
    return f >= 0 && f < filas_.size() && filas_[f].observaciones != "No Habilitada";
}

void FRMImpresoras::filaCambiada() {
    CMDInhabilitar->setEnabled(filaHabilitada());
    // While editing, moving along the list must not overwrite the typed fields, and with no row
    // there is nothing to show.
    if (editando() || !hayFila())
        return;
    poneDatos(LeeDefinicion(codigoFila()), false);
}

QList<MenuRegistro::Entrada> FRMImpresoras::entradasMenu() const {
    // The menu's single entry is enabled only when the current row is enabled.
    return {{QStringLiteral("Inhabilitar"), filaHabilitada()}};
}

// --- Commands -------------------------------------------------------------------------------

bool FRMImpresoras::editando() const {
    // Edit mode is represented only by CMDAceptar being enabled: Procesar enables it and
    // terminaEdicion disables it.
    return CMDAceptar->isEnabled();
}

std::optional<TipoImpresora> FRMImpresoras::tipo() const {
    const std::optional<TipoImpresora> t = TipoDeLetra(OPTImpresora->codigo());
    // A stored fiscal printer leaves the type list empty, since its entry was removed. The shown
    // definition then supplies the kind, but only if it has a code.
    if (!t && mostrada_.tipo == TipoImpresora::Fiscal && !mostrada_.codigo.isEmpty())
        return TipoImpresora::Fiscal;
    return t;
}

void FRMImpresoras::Procesar(const QString& codigo) {
    // Codes are N for new, M for modify, E for delete and 5 for disable. Modify with no row to
    // modify becomes new.
    if (codigo == "N" || (codigo == "M" && !hayFila())) {
        modo_ = Modo::Nuevo;
        // Clearing mostrada_ stops tipo() from falling back to fiscal, and stops cambiaDispositivo
        // from reapplying stored values.
        mostrada_ = {};
        camposLimpio();
        // A type already chosen is kept for the new printer; otherwise it starts as a system
        // printer.
        if (OPTImpresora->codigo().isEmpty())
            OPTImpresora->ponCodigo(LetraTipo(TipoImpresora::Windows));
        CMDAceptar->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{OPTImpresora, TXTCodigo, TXTDescripcion})
            w->setEnabled(true);
        TABDatos->setCurrentIndex(1);
        // cambiaTipo shows the chosen panel. For a system printer whose lists were not read from
        // the device, it loads them from the selected device.
        cambiaTipo();
        PoneFoco(TXTCodigo);
        return;
    }
    if (codigo == "M") {
        // The printer is read again, because the list may be out of date. An empty code means it
        // no longer exists, and the list is reloaded instead.
        const DefinicionImpresora d = LeeDefinicion(codigoFila());
        if (d.codigo.isEmpty())
            return cargaLista();
        // Modifying a system printer requires confirmation, because it reconfigures the shared
        // device. Cancelling returns before any edit state is set.
        if (d.tipo == TipoImpresora::Windows &&
            interaccion().mensaje(
                kAtencion +
                    QStringLiteral("Asegúrese que las demas terminales no esten imprimiendo\n"
                                   "por esta impresora; ya que esta opción debe reconfigurar\n"
                                   "la impresora; pudiendo desconfigurarse el listado en proceso."),
                kTitulo, Icono::Exclamacion, Botones::AceptarCancelar,
                Respuesta::Aceptar) != Respuesta::Aceptar)
            return;
        // modo_ is set before poneDatos, because cambiaDispositivo reapplies the stored values
        // only outside new mode.
        modo_ = Modo::Modifica;
        CMDAceptar->setEnabled(true);
        poneDatos(d, true);
        TABDatos->setCurrentIndex(1);
        OPTImpresora->setEnabled(true);
        TXTDescripcion->setEnabled(true);
        // In modify mode the code cannot change; only the description and the panel fields can.
        TXTCodigo->setEnabled(false);
        if (d.tipo == TipoImpresora::Windows && ImpresoraInstalada(d.dispositivo) &&
            !mismoDriver(d.driver))
            Aviso(kAtencion + kDriverDistinto +
                      QStringLiteral("Asegúrese que los Drivers o los datos sean compatibles ya "
                                     "que\npuede desconfigurar la impresora para otras "
                                     "terminales."),
                  kTitulo, Icono::Error);
        // Index 0 is fiscal, 1 is text mode and 2 is the system printer. Entering modify ticks the
        // panel's enable box.
        const int caja = d.tipo == TipoImpresora::Fiscal  ? 0
                         : d.tipo == TipoImpresora::Texto ? 1
                                                          : 2;
        CHKHabilitar[caja]->setChecked(true);
        PoneFoco(TXTDescripcion);
        return;
    }
    if (codigo == "E") {
        if (!hayFila())
            return;
        const int f = Tabla->filaActual();
        // The delete routine receives the code, the description and the supervisor flag the screen
        // was opened with.
        EliminaImpresora(filas_[f].codigo, filas_[f].descripcion, supervisor_);
        cargaLista();
        PoneFoco(Tabla);
        return;
    }
    // Same as the button: it disables the current row.
    if (codigo == "5")
        inhabilitar();
}

void FRMImpresoras::inhabilitar() {
    if (!hayFila())
        return;
    // The list is reread only when disabling succeeded.
    if (InhabilitaImpresora(codigoFila()))
        cargaLista();
    PoneFoco(Tabla);
}

// Only the code and the enable boxes are cleared; the panel fields keep the values last shown.
void FRMImpresoras::camposLimpio() {
    TXTCodigo->limpia();
    for (QCheckBox* c : CHKHabilitar)
        c->setChecked(false);
}

// --- The detail -----------------------------------------------------------------------------

void FRMImpresoras::poneDatos(const DefinicionImpresora& d, bool edicion) {
    // llenando_ stays raised until the end, so the handlers do not react to the fields being set.
    // mostrada_ is set first because tipo() and leerDeTablas read it.
    llenando_ = true;
    mostrada_ = d;
    TXTCodigo->ponTexto(d.codigo);
    TXTDescripcion->ponTexto(d.descripcion);
    if (d.tipo == TipoImpresora::Fiscal) {
        // Fiscal has no entry in the type list, so no row is selected, and tipo() recovers the
        // kind from mostrada_.
        OPTImpresora->setCurrentRow(-1);
    } else {
        OPTImpresora->ponCodigo(LetraTipo(d.tipo));
    }
    // The enable box reflects whether LeeImpresoraRegistro returns a non-empty value for this
    // code.
    const bool habilitada = !LeeImpresoraRegistro(d.codigo, QString()).isEmpty();
    switch (d.tipo) {
    case TipoImpresora::Windows: {
        OPTTipo->ponCodigo(d.formaLetra);
        OPTOrientacion->ponCodigo(d.orientacion);
        OPTCarro[0]->ponCodigo(d.carro);
        OPTSalto->ponCodigo(d.saltoRenglon);
        TXTLineas[0]->ponTexto(Dos(d.lineas));
        CHKHabilitar[2]->setChecked(habilitada);
        const bool instalada = ImpresoraInstalada(d.dispositivo);
        // A device that is not installed here leaves the device list with no selection.
        if (!COMImpresora->ponCodigo(d.dispositivo))
            COMImpresora->setCurrentIndex(-1);
        // When editing a device installed here, the lists are rebuilt from the device and then set
        // to the stored values. Otherwise they are emptied, and leerDeTablas adds only the stored
        // entries, so the definition shows even without the device.
        if (edicion && instalada) {
            // The lists offer what this device has, set to what is stored.
            cambiaDispositivo(false);
        } else {
            for (ListaCombo* c : {COMAlimentacion, COMTamanos, COMFontNormal, COMFontComprimida,
                                  COMSizeNormal, COMSizeComprimida})
                c->limpia();
            listasDelDispositivo_ = false;
            leerDeTablas();
        }
        LBLPuerto->setText(instalada ? capacidadesDe(d.dispositivo).puerto : QString());
        LBLDriver->setText(instalada ? QStringLiteral("Driver local: ") +
                                           capacidadesDe(d.dispositivo).driver
                                     : QString());
        // In view mode the driver warning is given here; in modify mode Procesar gives it instead.
        if (!edicion && instalada && !mismoDriver(d.driver))
            Aviso(
                kAtencion + kDriverDistinto +
                    QStringLiteral("Puede ser que estos datos no sean compatibles con su Driver."),
                kTitulo, Icono::Error);
        break;
    }
    case TipoImpresora::Texto:
        // A stored port that is not among the devices found is added so it can be shown.
        if (!d.puerto.isEmpty())
            EligeOAgrega(COMPort[1], d.puerto, d.puerto);
        TXTLineas[1]->ponTexto(Dos(d.lineas));
        OPTCarro[1]->ponCodigo(d.carro);
        CHKSaltoAutomatico->setChecked(d.saltoAutomatico == "S");
        TXTReducida[0]->ponTexto(d.reducidaOn);
        TXTReducida[1]->ponTexto(d.reducidaOff);
        TXTResaltada[0]->ponTexto(d.resaltadaOn);
        TXTResaltada[1]->ponTexto(d.resaltadaOff);
        TXTSalto[0]->ponTexto(d.salto8);
        TXTSalto[1]->ponTexto(d.salto6);
        CHKHabilitar[1]->setChecked(habilitada);
        break;
    case TipoImpresora::Fiscal:
        COMMarca->ponCodigo(d.marca);
        // The models must be reloaded for the stored brand before the stored model can be
        // selected.
        cargaModelos();
        COMModelo->ponCodigo(d.modelo);
        if (!d.puerto.isEmpty())
            EligeOAgrega(COMPort[0], d.puerto, d.puerto);
        TXTPV->ponTexto(d.puntoVenta);
        CHKRecuadro->setChecked(d.recuadro != 0);
        CHKHabilitar[0]->setChecked(habilitada);
        break;
    }
    // cambiaTipo runs while llenando_ is still set, so it shows the right panel without reloading
    // device lists.
    cambiaTipo();
    habilitaPaneles(edicion);
    llenando_ = false;
}

void FRMImpresoras::cambiaTipo() {
    const std::optional<TipoImpresora> t = tipo();
    // Only the panel of the current type is visible, and no panel shows when there is no type.
    FRAWindows->setVisible(t == TipoImpresora::Windows);
    FRADos->setVisible(t == TipoImpresora::Texto);
    FRAFiscal->setVisible(t == TipoImpresora::Fiscal);
    LBLDriver->setVisible(t == TipoImpresora::Windows);
    habilitaPaneles(editando());
    // A printer of this computer being edited is offered what the chosen device has.
    if (!llenando_ && editando() && t == TipoImpresora::Windows && !listasDelDispositivo_)
        cambiaDispositivo(false);
}

void FRMImpresoras::habilitaPaneles(bool habilitados) {
    const std::optional<TipoImpresora> t = tipo();
    // Only the current type's panel can be enabled, and only while editing.
    FRAWindows->setEnabled(habilitados && t == TipoImpresora::Windows);
    FRADos->setEnabled(habilitados && t == TipoImpresora::Texto);
    FRAFiscal->setEnabled(habilitados && t == TipoImpresora::Fiscal);
    cambiaForma();
}

void FRMImpresoras::cambiaForma() {
    // The common form has one orientation (Portrait) and no size or line-spacing choices, so those
    // controls are disabled unless True Type is chosen.
    const bool trueType = OPTTipo->codigo() == "T";
    if (!trueType)
        OPTOrientacion->ponCodigo("P");
    for (QWidget* w : std::initializer_list<QWidget*>{OPTOrientacion, COMSizeNormal,
                                                      COMSizeComprimida, OPTSalto})
        w->setEnabled(trueType);
    // When the user changes the form while editing a system printer, the font lists are reloaded.
    // The label left by cargaFuentes is then cleared.
    if (!llenando_ && editando() && tipo() == TipoImpresora::Windows) {
        llenando_ = true;
        cargaFuentes();
        llenando_ = false;
        muestraProgreso(QString());
    }
}

// --- The device and what it offers ---------------------------------------------------------

void FRMImpresoras::cambiaDispositivo(bool elegidoPorUsuario) {
    // Nothing is done without a device name, or for a user choice made while only viewing.
    const QString dispositivo = COMImpresora->texto();
    if (dispositivo.isEmpty())
        return;
    if (elegidoPorUsuario && !editando())
        return;
    // The previous flag is restored at the end rather than cleared, because poneDatos calls this
    // with llenando_ already raised.
    const bool antes = llenando_;
    llenando_ = true;
    if (ImpresoraSistema* i = Impresora()) {
        // Selecting the device changes the system printer, so cambioImpresora_ marks that
        // restauraImpresora has work to do.
        i->selecciona(dispositivo);
        cambioImpresora_ = true;
    }
    const CapacidadesDispositivo& c = capacidadesDe(dispositivo);
    // listasDelDispositivo_ stops cambiaTipo from loading the same device lists again.
    listasDelDispositivo_ = true;
    LBLPuerto->setText(c.puerto);
    muestraProgreso(QString::fromUtf8("Cargando Alimentación"));
    cargaBandejas(c);
    muestraProgreso(QStringLiteral("Cargando Tipos de Hojas"));
    cargaPapeles(c);
    cargaFuentes();
    // The stored values are reapplied over the device's lists only for an existing printer, never
    // for a new one.
    if (!mostrada_.codigo.isEmpty() && modo_ != Modo::Nuevo) {
        muestraProgreso(QStringLiteral("Seteando Predeterminada"));
        leerDeTablas();
    }
    muestraDriver();
    muestraProgreso(QString());
    llenando_ = antes;
}

void FRMImpresoras::cargaBandejas(const CapacidadesDispositivo& c) {
    // A negative default tray means the device gave none; the system printer's current tray is
    // used instead, or 0 without a printer.
    int actual = c.bandejaPredeterminada;
    if (actual < 0)
        actual = Impresora() ? Impresora()->bandeja() : 0;
    COMAlimentacion->limpia();
    COMAlimentacion->agrega(EntradasBandejas(c.bandejas, actual));
    COMAlimentacion->setCurrentIndex(0);
}

void FRMImpresoras::cargaPapeles(const CapacidadesDispositivo& c) {
    COMTamanos->limpia();
    COMTamanos->agrega(EntradasPapeles(c.papeles));
    COMTamanos->setCurrentIndex(COMTamanos->count() > 0 ? 0 : -1);
}

void FRMImpresoras::cargaFuentes() {
    muestraProgreso(QStringLiteral("Cargando Fonts de Impresora"));
    // The same font list fills both combos. Defaults are Courier New for True Type, and Courier
    // 10cpi (normal) or 17cpi (compressed) otherwise.
    const QStringList fuentes = FuentesImpresora();
    const bool trueType = OPTTipo->codigo() == "T";
    for (ListaCombo* c : {COMFontNormal, COMFontComprimida}) {
        c->limpia();
        c->agrega(fuentes);
    }
    EligeFuente(COMFontNormal, trueType ? "Courier New" : "Courier 10cpi");
    EligeFuente(COMFontComprimida, trueType ? "Courier New" : "Courier 17cpi");
    // Sizes exist only for True Type; the common form leaves both size lists empty.
    if (trueType) {
        cargaFontSize(COMSizeNormal, COMFontNormal->texto());
        cargaFontSize(COMSizeComprimida, COMFontComprimida->texto());
    } else {
        COMSizeNormal->limpia();
        COMSizeComprimida->limpia();
    }
}

void FRMImpresoras::cargaFontSize(ListaCombo* lista, const QString& fuente) {
    muestraProgreso(QStringLiteral("Cargando Font Size ") + fuente);
    lista->limpia();
    // The sizes offered are those TamanosFuente gives for this font, with the first one selected.
    lista->agrega(TamanosFuente(fuente));
    lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
}

void FRMImpresoras::leerDeTablas() {
    // Writes the stored definition into the lists. A stored value missing from a list is added
    // rather than dropped.
    const DefinicionImpresora& d = mostrada_;
    const auto fuente = [](ListaCombo* lista, const QString& nombre) {
        if (!nombre.isEmpty())
            EligeOAgrega(lista, nombre, nombre);
    };
    fuente(COMFontComprimida, d.fuenteComprimida);
    fuente(COMFontNormal, d.fuenteNormal);
    // For True Type, empty size lists are filled while editing before the stored sizes are
    // selected. In view mode the stored size alone is added.
    if (d.formaLetra == "T") {
        if (COMSizeNormal->count() == 0 && editando())
            cargaFontSize(COMSizeNormal, COMFontNormal->texto());
        if (COMSizeComprimida->count() == 0 && editando())
            cargaFontSize(COMSizeComprimida, COMFontComprimida->texto());
        const QString normal = TextoTamano(d.tamanoNormal);
        const QString comprimida = TextoTamano(d.tamanoComprimida);
        EligeOAgrega(COMSizeNormal, normal, normal);
        EligeOAgrega(COMSizeComprimida, comprimida, comprimida);
    } else {
        // The common form has no size, so both size lists show no selection.
        COMSizeNormal->setCurrentIndex(-1);
        COMSizeComprimida->setCurrentIndex(-1);
    }
    // Tray codes are padded to two digits and paper codes to three. Tray 7 is looked for as "07"
    // and paper 9 as "009"; imagenCampos's toInt turns these back into 7 and 9.
    EligeOAgrega(COMAlimentacion, Dos(d.bandeja), EntradaBandeja(d.bandeja));
    const QString papel = QString::number(d.papel).rightJustified(3, '0');
    EligeOAgrega(COMTamanos, papel, EntradaPapel(d.papel));
}

void FRMImpresoras::muestraDriver() {
    const QString dispositivo = COMImpresora->texto();
    LBLDriver->setText(dispositivo.isEmpty()
                           ? QString()
                           : QStringLiteral("Driver local: ") + capacidadesDe(dispositivo).driver);
}

// Capabilities are fetched once per device name and cached for the dialog's life, so later lookups
// of the same device reuse the first answer.
const CapacidadesDispositivo& FRMImpresoras::capacidadesDe(const QString& dispositivo) const {
    auto c = capacidades_.find(dispositivo);
    if (c == capacidades_.end())
        c = capacidades_.insert(dispositivo, Capacidades(dispositivo));
    return *c;
}

// The comparison uses the device of the shown definition. For example, "HP LaserJet 4" and "HP
// LaserJet 5" both reduce to "HP Laser" and count as the same driver.
bool FRMImpresoras::mismoDriver(const QString& guardado) const {
    // The definition keeps the first eight characters of the driver's name.
    const QString actual = capacidadesDe(mostrada_.dispositivo).driver;
    return actual.left(8).trimmed() == guardado.left(8).trimmed();
}

void FRMImpresoras::cargaModelos() {
    COMModelo->limpia();
    // Models are asked for by the brand text shown; the first model is selected, or none when
    // there are none.
    COMModelo->agrega(ModelosFiscales(COMMarca->texto()));
    COMModelo->setCurrentIndex(COMModelo->count() > 0 ? 0 : -1);
}

// --- Code, acceptance and cancel ------------------------------------------------------------

bool FRMImpresoras::eventFilter(QObject* objeto, QEvent* e) {
    // The check is posted rather than run at once, so QApplication::focusWidget already names
    // where the focus went. The event still passes on.
    if (objeto == TXTCodigo && e->type() == QEvent::FocusOut)
        // Checked once the focus has landed, to know whether it went to "&Cancelar".
        QTimer::singleShot(0, this, &FRMImpresoras::saleCodigo);
    return QDialog::eventFilter(objeto, e);
}

void FRMImpresoras::saleCodigo() {
    // The check applies only to a new printer being edited on a visible screen.
    if (modo_ != Modo::Nuevo || !editando() || !isVisible())
        return;
    // Moving to Cancelar skips the check so the user can leave; focus back on the field means
    // nothing has left it yet.
    if (QApplication::focusWidget() == CMDCancelar || QApplication::focusWidget() == TXTCodigo)
        return;
    codigoValido();
}

bool FRMImpresoras::codigoValido() {
    const QString codigo = TXTCodigo->text().trimmed();
    QString mensaje;
    if (codigo.isEmpty())
        mensaje = QStringLiteral("El código no puede estar en blanco.\n"
                                 "Por favor seleccione un código válido");
    else if (!codigo.at(0).isLetterOrNumber())
        // The code ends up in the key of a LIKE: a wildcard would take other printers' rows.
        mensaje = QStringLiteral("El código debe ser una letra o un número.\n"
                                 "Por favor seleccione un código válido");
    else if (!LeeDefinicion(codigo).codigo.isEmpty())
        mensaje = QStringLiteral("Ya existe una impresora con el código elegido.\n"
                                 "Por favor seleccione otro código");
    if (mensaje.isEmpty())
        return true;
    // On failure, the properties tab is brought forward, the reason is shown and the focus goes
    // back to the code field.
    TABDatos->setCurrentIndex(1);
    Aviso(mensaje, kTitulo, Icono::Exclamacion);
    PoneFoco(TXTCodigo);
    return false;
}

bool FRMImpresoras::controlaSize(ListaCombo* fuente, ListaCombo* tamano,
                                 const QString& primeraLinea) {
    // 1440 twips make an inch, so the line height allowed is 240 twips at 6 lines per inch and 180
    // at 8. A sample that measures 260 twips at 1/6" exceeds 240, so the user is asked.
    const double salto = OPTSalto->codigo() == "8" ? 8 : 6;
    const double alto = AltoTextoTwips(
        fuente->texto(), RutinasConversion::ConvierteNumero(tamano->texto()), kTexto26);
    if (alto <= 1440 / salto)
        return true;
    // A yes keeps the oversized value; a no sends the focus to the size list and rejects the
    // acceptance.
    if (Pregunta(primeraLinea +
                     QStringLiteral("\nSi opta por este valor puede ser que el salto de hoja no "
                                    "se realice correctamente.\nDesea seleccionar este valor?."),
                 kTitulo))
        return true;
    PoneFoco(tamano);
    return false;
}

void FRMImpresoras::aceptar() {
    using RutinasConversion::ValorNumerico;
    // Each failed check brings forward the properties tab, shows the message if there is one, and
    // focuses the offending field.
    const auto falla = [this](QWidget* campo, const QString& mensaje = {}) {
        TABDatos->setCurrentIndex(1);
        if (!mensaje.isEmpty())
            Aviso(mensaje, kTitulo, Icono::Exclamacion);
        PoneFoco(campo);
    };
    if (TXTCodigo->text().trimmed().isEmpty())
        return falla(TXTCodigo, QStringLiteral("Falta el código de la impresora"));
    if (TXTDescripcion->text().trimmed().isEmpty())
        return falla(TXTDescripcion, QString::fromUtf8("Falta la descripión de la impresora"));
    // A code typed and accepted at once has not been checked on leaving its field.
    if (modo_ == Modo::Nuevo && !codigoValido())
        return;
    // Only the kinds of the type list are saved: a stored fiscal printer is shown, not kept.
    const std::optional<TipoImpresora> t = TipoDeLetra(OPTImpresora->codigo());
    // A text-mode printer needs a positive line count, a port and a carriage.
    if (t == TipoImpresora::Texto) {
        if (ValorNumerico(TXTLineas[1]->text()) <= 0)
            return falla(TXTLineas[1]);
        if (COMPort[1]->texto().trimmed().isEmpty())
            return falla(COMPort[1]);
        if (OPTCarro[1]->codigo().isEmpty())
            return falla(OPTCarro[1]);
    } else if (t == TipoImpresora::Windows) {
        const bool trueType = OPTTipo->codigo() == "T";
        // Device, tray, paper, both fonts, carriage and form are always required. Sizes,
        // orientation and line spacing are required only for True Type.
        const QList<QPair<QWidget*, bool>> requeridos = {
            {COMImpresora, COMImpresora->currentIndex() >= 0},
            {COMAlimentacion, COMAlimentacion->currentIndex() >= 0},
            {COMTamanos, COMTamanos->currentIndex() >= 0},
            {COMFontNormal, COMFontNormal->currentIndex() >= 0},
            {COMFontComprimida, COMFontComprimida->currentIndex() >= 0},
            {COMSizeNormal, !trueType || COMSizeNormal->currentIndex() >= 0},
            {COMSizeComprimida, !trueType || COMSizeComprimida->currentIndex() >= 0},
            {OPTCarro[0], !OPTCarro[0]->codigo().isEmpty()},
            {OPTTipo, !OPTTipo->codigo().isEmpty()},
            {OPTOrientacion, !trueType || !OPTOrientacion->codigo().isEmpty()},
            {OPTSalto, !trueType || !OPTSalto->codigo().isEmpty()}};
        for (const auto& [campo, bien] : requeridos)
            if (!bien)
                return falla(campo);
        if (trueType &&
            (!controlaSize(COMFontNormal, COMSizeNormal,
                           QString::fromUtf8("El tamaño (Font Size) para la letra normal excede "
                                             "el salto del renglón.")) ||
             !controlaSize(COMFontComprimida, COMSizeComprimida,
                           QString::fromUtf8("El tamaño (Font Size) para la letra comprimida "
                                             "excede el salto del renglón."))))
            return;
    } else {
        // No kind chosen, or a shown fiscal printer, sends the focus back to the type list without
        // saving.
        return falla(OPTImpresora);
    }

    const DefinicionImpresora d = imagenCampos();
    // Only text mode (index 1) and the system printer (index 2) reach this point, so the fiscal
    // box is never read here.
    const int caja = t == TipoImpresora::Texto ? 1 : 2;
    GuardaImpresora(d, modo_ == Modo::Nuevo, CHKHabilitar[caja]->isChecked());
    // The system printer is given back its remembered settings once the definition has been saved.
    restauraImpresora();
    terminaEdicion();
    // Emptying filas_ makes codigoFila return no code, so cargaLista starts on row 0; the loop
    // after it then moves to the saved code.
    filas_.clear();
    cargaLista();
    for (int i = 0; i < filas_.size(); ++i)
        if (filas_[i].codigo == d.codigo)
            Tabla->ponFilaActual(i, 0);
    PoneFoco(Tabla);
}

DefinicionImpresora FRMImpresoras::imagenCampos() const {
    using RutinasConversion::ConvierteNumero;
    using RutinasConversion::ValorNumerico;
    DefinicionImpresora d;
    d.codigo = TXTCodigo->text().trimmed();
    d.descripcion = TXTDescripcion->text().trimmed();
    // With no type, the system printer kind is assumed.
    d.tipo = tipo().value_or(TipoImpresora::Windows);
    if (d.tipo == TipoImpresora::Windows) {
        const bool trueType = OPTTipo->codigo() == "T";
        d.dispositivo = COMImpresora->texto();
        const CapacidadesDispositivo& c = capacidadesDe(d.dispositivo);
        // Driver and port come from the device's cached capabilities, not from any field.
        d.driver = c.driver;
        d.puerto = c.puerto;
        d.formaLetra = OPTTipo->codigo();
        d.carro = OPTCarro[0]->codigo();
        d.lineas = int(ValorNumerico(TXTLineas[0]->text()));
        // The tray and paper codes are read back as numbers, undoing the zero padding.
        d.bandeja = COMAlimentacion->codigo().toInt();
        d.papel = COMTamanos->codigo().toInt();
        // The common form is always stored as Portrait with sizes of 0. A missing line spacing is
        // stored as "6".
        d.orientacion = trueType ? OPTOrientacion->codigo() : QStringLiteral("P");
        d.saltoRenglon = OPTSalto->codigo().isEmpty() ? QStringLiteral("6") : OPTSalto->codigo();
        d.fuenteNormal = COMFontNormal->texto();
        d.fuenteComprimida = COMFontComprimida->texto();
        d.tamanoNormal = trueType ? ConvierteNumero(COMSizeNormal->texto()) : 0;
        d.tamanoComprimida = trueType ? ConvierteNumero(COMSizeComprimida->texto()) : 0;
    } else if (d.tipo == TipoImpresora::Texto) {
        // The port is taken as typed or chosen, because the text-mode port list is editable.
        d.puerto = COMPort[1]->texto().trimmed();
        d.lineas = int(ValorNumerico(TXTLineas[1]->text()));
        d.carro = OPTCarro[1]->codigo();
        d.saltoAutomatico = CHKSaltoAutomatico->isChecked() ? "S" : "N";
        d.reducidaOn = TXTReducida[0]->text().trimmed();
        d.reducidaOff = TXTReducida[1]->text().trimmed();
        d.resaltadaOn = TXTResaltada[0]->text().trimmed();
        d.resaltadaOff = TXTResaltada[1]->text().trimmed();
        d.salto8 = TXTSalto[0]->text().trimmed();
        d.salto6 = TXTSalto[1]->text().trimmed();
    } else {
        d.marca = COMMarca->texto();
        d.modelo = COMModelo->texto();
        d.puerto = COMPort[0]->texto().trimmed();
        d.puntoVenta = TXTPV->text().trimmed();
        // The box option is stored as 1 or 0.
        d.recuadro = CHKRecuadro->isChecked() ? 1 : 0;
    }
    return d;
}

void FRMImpresoras::terminaEdicion() {
    // Leaves edit mode: the type, code and description fields and the panels are disabled, and the
    // list tab comes forward.
    modo_ = Modo::Ninguno;
    CMDAceptar->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{OPTImpresora, TXTCodigo, TXTDescripcion})
        w->setEnabled(false);
    habilitaPaneles(false);
    TABDatos->setCurrentIndex(0);
    PoneFoco(Tabla);
}

void FRMImpresoras::cancelar() {
    // Outside editing, Cancelar closes the screen from the list tab and goes back to the list from
    // the properties tab.
    if (!editando()) {
        if (TABDatos->currentIndex() == 0)
            return cierraPantalla();
        TABDatos->setCurrentIndex(0);
        PoneFoco(Tabla);
        return;
    }
    terminaEdicion();
    // The detail shows the stored printer again, not what was typed.
    filaCambiada();
}

void FRMImpresoras::pruebaFiscal(const QString& comando) {
    // Brand, model and port are needed; the first one missing gets the focus, and nothing is sent.
    if (COMMarca->currentIndex() < 0)
        return (void)PoneFoco(COMMarca);
    if (COMModelo->currentIndex() < 0)
        return (void)PoneFoco(COMModelo);
    if (COMPort[0]->texto().trimmed().isEmpty())
        return (void)PoneFoco(COMPort[0]);
    const QString titulo = QStringLiteral("Prueba Impresora Fiscal");
    // The test only checks communication, and the success notice appears only when
    // EjecutaComandoFiscal reports true.
    if (comando == "P") {
        Aviso(QString::fromUtf8("Esta opción solo controla la comunicación entre la computadora "
                                "y la impresora fiscal, no se imprimira ningún comprobante."),
              titulo, Icono::Informacion);
        if (EjecutaComandoFiscal(ComandoFiscal::Prueba, COMMarca->texto(), COMModelo->texto(),
                                 COMPort[0]->texto()))
            Aviso(QStringLiteral("La prueba ha sido satisfactoria"), titulo, Icono::Informacion);
        return;
    }
    // Loading or deleting the logo asks for confirmation first, and a no ends the command.
    if (!Pregunta(QString::fromUtf8("!!! ATENCION !!!\n"
                                    "Este comando sólo puede ser ejecutado inmediatamente\n"
                                    "después de emitido el comando de cierre de jornada fiscal.\n"
                                    "Desea continuar ?"),
                  kTitulo, Icono::Exclamacion))
        return;
    QString archivo;
    // Loading asks for a .cod file, and cancelling the file choice ends the command. Deleting
    // passes an empty file name.
    if (comando == "C") {
        archivo = interaccion().archivoAbrir(QStringLiteral("Cargar Logo"), QString(),
                                             QStringLiteral("Archivos *.cod (*.cod)|*.cod"));
        if (archivo.isEmpty())
            return;
    }
    EjecutaComandoFiscal(comando == "C" ? ComandoFiscal::CargaLogo : ComandoFiscal::BorraLogo,
                         COMMarca->texto(), COMModelo->texto(), COMPort[0]->texto(), archivo);
}

void FRMImpresoras::restauraImpresora() {
    ImpresoraSistema* i = Impresora();
    // Restoring happens only once the device has been changed, a printer was remembered and one is
    // installed. Clearing the flag afterwards makes a second call, from aceptar and then done, do
    // nothing.
    if (!i || !recordada_.hay || !cambioImpresora_ || i->instaladas().isEmpty())
        return;
    i->selecciona(recordada_.dispositivo);
    i->poneBandeja(recordada_.bandeja);
    i->ponePapel(recordada_.papel);
    i->poneFuente(recordada_.fuente);
    i->poneTamano(recordada_.tamano);
    cambioImpresora_ = false;
}

void FRMImpresoras::done(int resultado) {
    // Closing by any path ends in done, so the system printer gets its settings back however the
    // dialog is closed.
    restauraImpresora();
    QDialog::done(resultado);
}
