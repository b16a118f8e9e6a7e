/*
 * Runs the students screen: a list tab whose year, period kind and number filter a grid of ALUMNOS
 * rows, and a data tab that shows and edits one student. Moving to a grid row reads that student
 * into rsCuenta_ and fills the data fields; Procesar turns a menu code into a new entry, a copy, a
 * change, a deletion, a mail or a delivered-file mark. A new entry or copy opens only the key
 * fields until continuar checks the key and pasoPeriodo applies the period's rules, while a change
 * opens the rest at once. aceptar validates every field and writes through one transaction, then
 * volverAGrilla reloads the list; modo_, sinFinal_, leido_ and reg_ carry the state between these
 * steps.
 */
#include "course/ui/FRMAlumnos.h"

#include "course/archivos/RelojArena.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/GrillaRegistros.h"
#include "grid/ui/RutinasGrilla.h"
#include "mail/RutinasEmail.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/Registry.h"
#include "shell/RutinasConversion.h"
#include "shell/RutinasImagen.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/CamposPeriodo.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/RutinasFormulario.h"
#include "tablas/RutinasTablas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace RutinasCursos;
using RutinasConversion::ValorNumerico;
using RutinasFormulario::PoneFoco;

namespace {
const QString kTitulo = QStringLiteral("Alumnos");
// The institution's mail domain of the default student address, unless the terminal names
// another one.
const QString kDominioCorreo = QStringLiteral("alumnos.edu.ar");

// Pairs of database column and grid header, handed to abreRegistros each time the grid is opened
// or refreshed.
const QList<QPair<QString, QString>> kColumnas = {{"ANO", "Año"},
                                                  {"CRL", "CRL"},
                                                  {"NRO", "Nro."},
                                                  {"REGISTRO", "Nro.Reg."},
                                                  {"NOMBRE", "Apellido y Nombres"},
                                                  {"FICHA", "Ficha"},
                                                  {"PANEL", "Panel"},
                                                  {"T1", "T1"},
                                                  {"T2", "T2"},
                                                  {"T3", "T3"},
                                                  {"TR", "TR"},
                                                  {"P1", "P1"},
                                                  {"P2", "P2"},
                                                  {"P3", "P3"},
                                                  {"PR", "PR"},
                                                  {"M1", "M1"},
                                                  {"M2", "M2"},
                                                  {"M3", "M3"},
                                                  {"NOTA", "Nota"},
                                                  {"FINAL", "Final"},
                                                  {"EMAIL", "E-mail"},
                                                  {"OBSERV", "Observaciones"}};

void Informa(const QString& texto) {
    Aviso(texto, kTitulo, Icono::Informacion);
}

} // namespace

FRMAlumnos::FRMAlumnos(QWidget* parent) : QWidget(parent) {
    RelojArena reloj;
    setObjectName("FRMAlumnos");
    setWindowTitle(kTitulo);
    setAttribute(Qt::WA_DeleteOnClose);
    creaControles();
    conecta();
    convenciones_->prepara();
    QFont negrita = LBLNota->font();
    negrita.setBold(true);
    LBLNota->setFont(negrita);
    RutinasGrilla::CargoGrilla(*Tabla, QStringLiteral("Alumnos"));
    COMCRL->setCurrentIndex(0);
    COMCRLF->setCurrentIndex(0);
    RutinasTablas::CargaDatosGenerales();
    const DatosGeneralesT& datos = estado().DatosGenerales;
    // A default year fills the whole filter, so the first aplicar lists only that period; with no
    // default year the clause stays empty and every student is listed.
    if (!datos.anoPred.trimmed().isEmpty()) {
        TXTAnoF->ponTexto(datos.anoPred.trimmed());
        COMCRLF->ponCodigo(datos.crlPred.trimmed());
        TXTNroF->ponTexto(datos.nroPred.trimmed());
    }
    // aplicar later sets the filter clause; rows stay ordered by the full key of year, kind,
    // number and registration.
    consulta = {QStringLiteral("SELECT * FROM ALUMNOS"), QString(), QString(),
                QStringLiteral(" ORDER BY ANO, CRL, NRO, REGISTRO")};
    aplicar();
    CamposHabilita(false);
    CMDAceptar->setEnabled(false);
    TabDatos->setCurrentIndex(0);
}

FRMAlumnos::~FRMAlumnos() = default;

void FRMAlumnos::creaControles() {
    // texto caps the typed length, nota makes a money field that shows two decimals, and etiqueta
    // ties a label's shortcut to its field.
    const auto texto = [](const char* nombre, int largo) {
        auto* t = new CampoTexto;
        t->setObjectName(nombre);
        t->ponLongitudMaxima(largo);
        return t;
    };
    const auto nota = [](const char* nombre) {
        auto* t = new CampoMoneda;
        t->setObjectName(nombre);
        t->ponDecimalesVisibles(2);
        return t;
    };
    const auto etiqueta = [](const QString& t, QWidget* w) {
        auto* l = new QLabel(t);
        l->setBuddy(w);
        return l;
    };

    TabDatos = new QTabWidget(this);
    auto* lista = new QWidget;
    TXTAnoF = texto("TXTAnoF", 4);
    COMCRLF = new ListaCombo;
    COMCRLF->setObjectName("COMCRLF");
    CamposPeriodo::LlenaTipos(COMCRLF);
    TXTNroF = texto("TXTNroF", 1);
    CMDAplicar = new QPushButton(QStringLiteral("Ap&licar"));
    CMDAplicar->setObjectName("CMDAplicar");
    Tabla = new Grilla;
    Tabla->setObjectName("Tabla");
    Tabla->setProperty("Tag", "TABLA");
    Tabla->ponNombreGrilla(QStringLiteral("Alumnos"));
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(etiqueta(QStringLiteral("Añ&o"), TXTAnoF));
    filtro->addWidget(TXTAnoF);
    filtro->addWidget(etiqueta(QStringLiteral("Pe&ríodo"), COMCRLF));
    filtro->addWidget(COMCRLF);
    filtro->addWidget(etiqueta(QStringLiteral("&Nro."), TXTNroF));
    filtro->addWidget(TXTNroF);
    filtro->addWidget(CMDAplicar);
    filtro->addStretch();
    auto* vl = new QVBoxLayout(lista);
    vl->addLayout(filtro);
    vl->addWidget(Tabla);
    TabDatos->addTab(lista, QStringLiteral("&Lista"));

    auto* datos = new QWidget;
    auto* g = new QGridLayout(datos);
    TXTAno = texto("TXTAno", 4);
    COMCRL = new ListaCombo;
    COMCRL->setObjectName("COMCRL");
    CamposPeriodo::LlenaTipos(COMCRL);
    TXTNro = texto("TXTNro", 1);
    TXTRegistro = texto("TXTRegistro", 6);
    TXTNombre = texto("TXTNombre", 30);
    TXTPanel = texto("TXTPanel", 2);
    CHKFicha = new QCheckBox(QStringLiteral("Fic&ha "));
    CHKFicha->setObjectName("CHKFicha");
    TXTObserv = texto("TXTObserv", 50);
    TXTEmail = texto("TXTEmail", 50);
    TXTT1 = nota("TXTT1");
    TXTT2 = nota("TXTT2");
    TXTT3 = nota("TXTT3");
    TXTTR = nota("TXTTR");
    TXTP1 = nota("TXTP1");
    TXTP2 = nota("TXTP2");
    TXTP3 = nota("TXTP3");
    TXTPR = nota("TXTPR");
    TXTM1 = nota("TXTM1");
    TXTM2 = nota("TXTM2");
    TXTM3 = nota("TXTM3");
    TXTNota = texto("TXTNota", 2);
    // LBLNota shows the weighted average from CalculaNotaCampos; it starts hidden at 0.00 and
    // reiniciaEtiqueta puts it back there.
    LBLNota = new QLabel(QStringLiteral("0.00"));
    LBLNota->setObjectName("LBLNota");
    LBLNota->hide();
    TXTFinal = texto("TXTFinal", 2);
    CMDContinuar = new QPushButton(QStringLiteral("Contin&uar"));
    CMDContinuar->setObjectName("CMDContinuar");
    // Each logical column takes two grid columns: the label at col*2 and the field at col*2+1.
    const auto pon = [&](int fila, int col, const QString& t, QWidget* w) {
        g->addWidget(etiqueta(t, w), fila, col * 2);
        g->addWidget(w, fila, col * 2 + 1);
    };
    pon(0, 0, QStringLiteral("Añ&o"), TXTAno);
    pon(0, 1, QStringLiteral("Pe&ríodo"), COMCRL);
    pon(0, 2, QStringLiteral("&Nro."), TXTNro);
    pon(0, 3, QStringLiteral("Regi&stro"), TXTRegistro);
    pon(1, 0, QStringLiteral("No&mbre"), TXTNombre);
    pon(1, 1, QStringLiteral("Pan&el"), TXTPanel);
    g->addWidget(CHKFicha, 1, 4);
    pon(2, 0, QStringLiteral("O&bservaciones"), TXTObserv);
    pon(2, 1, QStringLiteral("&E-Mail"), TXTEmail);
    const QStringList titulos = {"Teórico &1",  "Teórico &2",  "Teórico &3",  "Teór.Rec&up.",
                                 "Práctico &1", "Práctico &2", "Práctico &3", "Pract.Rec&up.",
                                 "Trabajo &1",  "Trabajo &2",  "Trabajo &3"};
    const QList<CampoMoneda*> marcas = notas();
    // Marks fill four rows per group: i%4 picks the row and i/4 the group, so T1 to TR are rows 3
    // to 6 of group 0, P1 to PR of group 1, and M1 to M3 rows 3 to 5 of group 2, leaving row 6 of
    // group 2 free for Nota.
    for (int i = 0; i < marcas.size(); ++i)
        pon(3 + i % 4, i / 4, titulos[i], marcas[i]);
    pon(6, 2, QStringLiteral("No&ta"), TXTNota);
    g->addWidget(LBLNota, 6, 6);
    pon(7, 2, QStringLiteral("&Final"), TXTFinal);
    g->addWidget(CMDContinuar, 8, 7);
    g->setRowStretch(9, 1);
    TabDatos->addTab(datos, QStringLiteral("&Datos"));

    CMDAceptar = new QPushButton(QStringLiteral("&Aceptar"));
    CMDAceptar->setObjectName("CMDAceptar");
    CMDCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    CMDCancelar->setObjectName("CMDCancelar");
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(CMDAceptar);
    abajo->addWidget(CMDCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(TabDatos);
    v->addLayout(abajo);
    resize(860, 480);

    convenciones_ = new Convenciones(this);
    // Keyboard order runs through the filter, the grid, the data fields, the eleven marks, then
    // Nota, Final and the buttons.
    QList<QWidget*> orden = {TXTAnoF,  COMCRLF,  TXTNroF,   CMDAplicar,  Tabla,
                             TXTAno,   COMCRL,   TXTNro,    TXTRegistro, TXTNombre,
                             TXTPanel, CHKFicha, TXTObserv, TXTEmail};
    for (CampoMoneda* m : marcas)
        orden << m;
    orden << TXTNota << TXTFinal << CMDContinuar << CMDAceptar << CMDCancelar;
    convenciones_->campos(orden).cancelar(CMDCancelar).enterPropio(Tabla);
    // Keys pressed on the grid go to teclaRegistros; on any other widget this handler reports them
    // as not handled.
    convenciones_->teclas = [this](QWidget* activo, QKeyEvent* e) {
        return activo == Tabla && teclaRegistros(e);
    };
}

// The eleven mark fields in the order of the columns T1 to M3; the titles in creaControles, the
// column list in CamposPone and the MensajeNotaParcial index in aceptar all depend on this order.
QList<CampoMoneda*> FRMAlumnos::notas() const {
    return {TXTT1, TXTT2, TXTT3, TXTTR, TXTP1, TXTP2, TXTP3, TXTPR, TXTM1, TXTM2, TXTM3};
}

// The fields handed to edicion_ when an entry starts; unlike CamposHabilita's list it leaves out
// CMDContinuar.
QList<QWidget*> FRMAlumnos::camposDatos() const {
    QList<QWidget*> campos = {TXTAno,   COMCRL,   TXTNro,    TXTRegistro, TXTNombre,
                              TXTPanel, CHKFicha, TXTObserv, TXTEmail};
    for (CampoMoneda* m : notas())
        campos << m;
    return campos << TXTNota << TXTFinal;
}

void FRMAlumnos::conecta() {
    CamposPeriodo::AnoActualAlDobleClic(TXTAno);
    CamposPeriodo::AnoActualAlDobleClic(TXTAnoF);
    connect(CMDAplicar, &QPushButton::clicked, this, &FRMAlumnos::aplicar);
    connect(CMDContinuar, &QPushButton::clicked, this, &FRMAlumnos::continuar);
    connect(CMDAceptar, &QPushButton::clicked, this, &FRMAlumnos::aceptar);
    connect(CMDCancelar, &QPushButton::clicked, this, &FRMAlumnos::cancelar);
    connect(TabDatos, &QTabWidget::currentChanged, this, &FRMAlumnos::paginaCambiada);
    // Typing a period mark re-decides whether Final can be entered, and a double click on it
    // computes the mark from the partials.
    connect(TXTNota, &QLineEdit::textChanged, this, &FRMAlumnos::habilitaFinal);
    connect(TXTNota, &CampoTexto::dobleClic, this, &FRMAlumnos::CalculaNotaCampos);
    for (CampoMoneda* m : notas())
        connect(m, &QLineEdit::textChanged, this, &FRMAlumnos::colorea);
    // A double click on a non-empty address sends mail to it; an empty address does nothing.
    connect(TXTEmail, &CampoTexto::dobleClic, this, [this] {
        if (!TXTEmail->text().trimmed().isEmpty())
            enviaMail(TXTEmail->text().trimmed());
    });
    // A right click with Shift, Ctrl or Alt held on an empty address fills in the default one
    // built from the name.
    connect(TXTEmail, &CampoTexto::botonPresionado, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers teclas) {
                if (b == Qt::RightButton &&
                    (teclas & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
                    TXTEmail->text().trimmed().isEmpty())
                    TXTEmail->ponTexto(EmailPredeterminado(TXTNombre->text()));
            });
    conectaRegistros(this, Tabla, &consulta);
    ponEdicion(CMDAceptar, QStringLiteral("Alumno"), kTitulo);
}

QString FRMAlumnos::EmailPredeterminado(const QString& nombre) {
    QString dominio = Registry::LeeRegistro("Varios", "Dominio Correo").trimmed();
    if (dominio.isEmpty())
        dominio = kDominioCorreo;
    return "a" + nombre.toLower().left(7).trimmed() + "@" + dominio;
}

void FRMAlumnos::aplicar() {
    const QString ano = TXTAnoF->text().trimmed();
    // An empty filter year drops the clause, so kind and number are ignored and all students are
    // listed.
    consulta.Clausula =
        ano.isEmpty() ? QString() : CondicionClave(ano, COMCRLF->codigo(), TXTNroF->text());
    abreGrilla(false);
    PoneFoco(Tabla);
}

void FRMAlumnos::abreGrilla(bool refresco) {
    abreRegistros(refresco, kColumnas);
}

// A row counts as present only when its ANO value is non-empty.
bool FRMAlumnos::hayFila() const {
    return !claveFila().ano.isEmpty();
}

FRMAlumnos::Clave FRMAlumnos::claveFila() const {
    const auto valor = [this](const char* campo) {
        return GrillaRegistros::ValorFila(*Tabla, campo);
    };
    return {valor("ANO"), valor("CRL"), valor("NRO"), valor("REGISTRO")};
}

void FRMAlumnos::filaCambiada() {
    const Clave k = claveFila();
    // The image found for the previous row is forgotten first, so the Imagen entry stays off for a
    // row that has none.
    archivoImagen_.clear();
    if (k.ano.isEmpty())
        return;
    RelojArena reloj;
    if (LeeCuenta(k.ano, k.crl, k.nro, k.registro))
        CamposPone();
    buscaImagen();
    // With the mark-file option "S", finding an image for a student whose Ficha box is clear marks
    // the file as delivered through Procesar("8").
    if (estado().DatosGenerales.marcarFicha.trimmed() == "S" && !archivoImagen_.isEmpty() &&
        !CHKFicha->isChecked())
        Procesar(QStringLiteral("8"));
}

void FRMAlumnos::buscaImagen() {
    const Clave k = claveFila();
    // For image location "P" each period has its own subfolder.
    const QString subcarpeta =
        estado().DatosGenerales.imagen.trimmed() == "P" ? k.ano + k.crl + k.nro + "\\" : QString();
    QString nombre = subcarpeta + "R" + k.registro;
    if (RutinasImagen::BuscaArchivoImagen(nombre))
        archivoImagen_ = subcarpeta + nombre;
}

// Sets the shared estado().ExisteRegistro and returns it; it is true only when the read found a
// row and the registration is not blank. rsCuenta_ keeps the read row for CamposPone and
// OperaAlumno.
bool FRMAlumnos::LeeCuenta(const QString& ano, const QString& crl, const QString& nro,
                           const QString& registro) {
    estado().ExisteRegistro =
        LeeAlumnos(rsCuenta_, ano.trimmed(), crl.trimmed(), nro.trimmed(), registro.trimmed()) &&
        !registro.trimmed().isEmpty();
    return estado().ExisteRegistro;
}

void FRMAlumnos::CamposHabilita(bool habilitado) {
    QList<QWidget*> campos = {TXTAno,   COMCRL,    TXTNro,   TXTRegistro, TXTNombre, TXTPanel,
                              CHKFicha, TXTObserv, TXTEmail, TXTNota,     TXTFinal,  CMDContinuar};
    for (CampoMoneda* m : notas())
        campos << m;
    for (QWidget* w : campos)
        w->setEnabled(habilitado);
    // Closing the fields also clears the no-final flag; habilitaFinal runs last because Final's
    // state depends on the enabled state just given to Nota.
    if (!habilitado)
        sinFinal_ = false;
    habilitaFinal();
}

// Final is open only while Nota is enabled, the period has a final (sinFinal_ false) and the mark
// lies from 4 to 6: "5" opens it and "7" closes it.
void FRMAlumnos::habilitaFinal() {
    const double nota = ValorNumerico(TXTNota->text());
    TXTFinal->setEnabled(TXTNota->isEnabled() && !sinFinal_ && nota >= 4 && nota <= 6);
}

void FRMAlumnos::PoneColor(CampoMoneda* campo) {
    QPalette p = campo->palette();
    // The colour comes from ColorNota, given the mark's value and the screen's normal text colour.
    p.setColor(QPalette::Text, ColorNota(campo->valor(), palette().color(QPalette::Text)));
    campo->setPalette(p);
}

void FRMAlumnos::colorea() {
    for (CampoMoneda* m : notas())
        PoneColor(m);
}

void FRMAlumnos::CamposPone() {
    // With no current record, the fields keep whatever they showed.
    if (rsCuenta_.eof())
        return;
    TXTAno->ponTexto(rsCuenta_.texto("ANO").trimmed());
    COMCRL->ponCodigo(rsCuenta_.texto("CRL").trimmed());
    TXTNro->ponTexto(rsCuenta_.texto("NRO").trimmed());
    TXTRegistro->ponTexto(rsCuenta_.texto("REGISTRO").trimmed());
    TXTNombre->ponTexto(rsCuenta_.texto("NOMBRE").trimmed());
    TXTPanel->ponTexto(rsCuenta_.texto("PANEL").trimmed());
    CHKFicha->setChecked(rsCuenta_.texto("FICHA").trimmed() == "S");
    TXTObserv->ponTexto(rsCuenta_.texto("OBSERV").trimmed());
    TXTEmail->ponTexto(rsCuenta_.texto("EMAIL").trimmed());
    const QStringList columnas = {"T1", "T2", "T3", "TR", "P1", "P2", "P3", "PR", "M1", "M2", "M3"};
    const QList<CampoMoneda*> marcas = notas();
    // Columns are read in notas() order, so column i lands in mark field i.
    for (int i = 0; i < marcas.size(); ++i)
        marcas[i]->ponValor(rsCuenta_.numero(columnas[i]));
    TXTNota->ponTexto(rsCuenta_.texto("NOTA").trimmed());
    TXTFinal->ponTexto(rsCuenta_.texto("FINAL").trimmed());
    colorea();
    habilitaFinal();
}

void FRMAlumnos::reiniciaEtiqueta() {
    LBLNota->hide();
    LBLNota->setText(QStringLiteral("0.00"));
}

void FRMAlumnos::Procesar(const QString& codigo) {
    reiniciaEtiqueta();
    // Every code but "N" needs a current grid row and rereads its student into rsCuenta_; without
    // a row the command does nothing.
    if (codigo != "N") {
        const Clave k = claveFila();
        if (k.ano.isEmpty())
            return;
        LeeCuenta(k.ano, k.crl, k.nro, k.registro);
    }
    modo_ = ModoDe(codigo);
    const QList<QWidget*> claves = {TXTAno, COMCRL, TXTNro, TXTRegistro, CMDContinuar};
    // "N" and "5" open only the key fields and Continuar, and the rest stays closed until
    // continuar accepts the key. "N" starts blank with the filter's period, while "5" starts from
    // the current student.
    if (codigo == "N" || codigo == "5") {
        if (codigo == "N") {
            for (CampoTexto* t : {TXTAno, TXTNro, TXTRegistro, TXTNombre, TXTPanel, TXTObserv,
                                  TXTEmail, TXTNota, TXTFinal})
                t->limpia();
            COMCRL->ponCodigo("C");
            for (CampoMoneda* m : notas())
                m->ponValor(0);
            CHKFicha->setChecked(false);
            // A filled filter year carries year and kind into the new student; the filter number
            // is carried over on its own.
            if (!TXTAnoF->text().trimmed().isEmpty()) {
                TXTAno->ponTexto(TXTAnoF->text().trimmed());
                COMCRL->ponCodigo(COMCRLF->codigo());
            }
            if (!TXTNroF->text().trimmed().isEmpty())
                TXTNro->ponTexto(TXTNroF->text().trimmed());
            colorea();
        } else {
            CamposPone();
        }
        TabDatos->setCurrentIndex(1);
        CMDAceptar->setEnabled(true);
        CamposHabilita(false);
        for (QWidget* w : claves)
            w->setEnabled(true);
        edicion_.comienza(camposDatos());
        PoneFoco(TXTAno);
        return;
    }
    // A change loads the row, keeps its image in leido_ so aceptar writes only what differs, and
    // locks the key; pasoPeriodo then opens the marks by the period's counts.
    if (codigo == "M") {
        CamposPone();
        leido_ = imagenCampos();
        TabDatos->setCurrentIndex(1);
        CMDAceptar->setEnabled(true);
        CamposHabilita(true);
        for (QWidget* w : claves)
            w->setEnabled(false);
        pasoPeriodo();
        edicion_.comienza(camposDatos());
        PoneFoco(TXTNombre);
        return;
    }
    using namespace RutinasBaseDatos;
    if (codigo == "E") {
        if (Pregunta("Desea eliminar el Alumno\n" + claveFila().registro, kTitulo)) {
            const Clave k = claveFila();
            // Only the key is set for the delete; the rest of reg_ is cleared.
            reg_ = RegAlumno{};
            reg_.ano = k.ano;
            reg_.crl = k.crl;
            reg_.nro = k.nro;
            reg_.registro = k.registro;
            // The transaction is ended with the delete's outcome, and the grid is reloaded either
            // way.
            GuardaTransaccion t(Operaciones::Eliminacion);
            t.termina(OperaAlumno(rsCuenta_, reg_, OperacionRegistro::Borra));
            abreGrilla(true);
        }
    } else if (codigo == "7") {
        enviaMail(TXTEmail->text().trimmed());
    } else if (codigo == "8") {
        RelojArena reloj;
        GuardaTransaccion t(Operaciones::Pantalla);
        const QString titulo = QStringLiteral("Actualizando Alumno");
        // The update uses the key in the data fields; AlumnoPresente runs only if the update
        // succeeded, and the transaction ends with both results.
        const bool ok =
            t.termina(EjecutaSQL("UPDATE ALUMNOS SET FICHA = 'S' " +
                                     CondicionClave(TXTAno->text(), COMCRL->codigo(),
                                                    TXTNro->text(), TXTRegistro->text()),
                                 titulo) &&
                      AlumnoPresente(TXTAno->text(), COMCRL->codigo(), TXTNro->text(),
                                     TXTRegistro->text(), titulo));
        // The checkbox and the grid change only when both steps succeeded.
        if (ok) {
            CHKFicha->setChecked(true);
            RutinasGrilla::RefrescoGrilla(*Tabla, consulta);
        }
    }
    PoneFoco(Tabla);
}

void FRMAlumnos::enviaMail(const QString& direccion) {
    // The mail program's own window shows a message that went; a failure is told here.
    QString mensaje;
    // A nonzero result is taken as failure, and the text left in mensaje is then shown.
    if (RutinasEmail::Send(direccion, QString(), QString(), true, mensaje, QString()) != 0)
        Aviso(mensaje, kTitulo, Icono::Exclamacion);
}

bool FRMAlumnos::pasoPeriodo() {
    // When the typed period does not exist, this gives a message, puts focus on the year and
    // returns false.
    if (!LeePeriodos(rsPeriodo_, TXTAno->text().trimmed(), COMCRL->codigo(),
                     TXTNro->text().trimmed())) {
        Informa(QStringLiteral("Período Inexistente."));
        PoneFoco(TXTAno);
        return false;
    }
    // Only a four-month period has a final exam; a later change of the period mark keeps it so.
    sinFinal_ = COMCRL->codigo() != "C";
    // sinFinal_ must be set before this call, because CamposHabilita(true) ends in habilitaFinal,
    // which reads it.
    CamposHabilita(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{TXTAno, COMCRL, TXTNro, TXTRegistro, CMDContinuar})
        w->setEnabled(false);
    // The period's counts open marks from the first one: 2 theoretical marks open T1, T2 and TR
    // and close T3, and 0 closes all four. Work marks have no recovery field.
    const ReglasPeriodo reglas = ReglasDe(rsPeriodo_);
    const auto usa = [](CampoMoneda* c1, CampoMoneda* c2, CampoMoneda* c3, CampoMoneda* rec,
                        int cantidad) {
        c3->setEnabled(cantidad >= 3);
        c2->setEnabled(cantidad >= 2);
        c1->setEnabled(cantidad >= 1);
        if (rec)
            rec->setEnabled(cantidad >= 1);
    };
    usa(TXTT1, TXTT2, TXTT3, TXTTR, reglas.teoricos);
    usa(TXTP1, TXTP2, TXTP3, TXTPR, reglas.practicos);
    usa(TXTM1, TXTM2, TXTM3, nullptr, reglas.trabajos);
    return true;
}

void FRMAlumnos::continuar() {
    // The key is checked in order: a four-character year, a number, then a six-character
    // registration. Focus goes to the first check that fails and nothing else happens.
    if (TXTAno->text().trimmed().size() != 4)
        return void(PoneFoco(TXTAno));
    if (TXTNro->text().trimmed().isEmpty())
        return void(PoneFoco(TXTNro));
    if (TXTRegistro->text().trimmed().size() != 6)
        return void(PoneFoco(TXTRegistro));
    // New entries and copies refuse a key that already has a student.
    if (modo_ == Modo::Nuevo || modo_ == Modo::Copia) {
        Recordset rs;
        if (LeeAlumnos(rs, TXTAno->text().trimmed(), COMCRL->codigo(), TXTNro->text().trimmed(),
                       TXTRegistro->text().trimmed())) {
            Informa(QStringLiteral("Alumno Existente."));
            return void(PoneFoco(TXTAno));
        }
    }
    // The remaining fields open only when the period exists, through pasoPeriodo.
    if (pasoPeriodo())
        PoneFoco(TXTNombre);
}

void FRMAlumnos::aceptar() {
    const auto falla = [](QWidget* campo, const QString& mensaje = {}) {
        if (!mensaje.isEmpty())
            Informa(mensaje);
        PoneFoco(campo);
    };
    if (TXTAno->text().trimmed().isEmpty())
        return falla(TXTAno);
    if (TXTNro->text().trimmed().isEmpty())
        return falla(TXTNro);
    if (TXTRegistro->text().trimmed().size() != 6)
        return falla(TXTRegistro);
    if (TXTNombre->text().trimmed().isEmpty())
        return falla(TXTNombre);
    const QList<CampoMoneda*> marcas = notas();
    // Marks are checked in notas() order, and i picks the message that names the failing one.
    for (int i = 0; i < marcas.size(); ++i)
        if (!NotaParcialValida(marcas[i]->valor()))
            return falla(marcas[i], MensajeNotaParcial(i));
    if (!NotaPeriodoValida(TXTNota->text().trimmed()))
        return falla(TXTNota, MensajeNotaInvalida);
    if (!NotaPeriodoValida(TXTFinal->text().trimmed()))
        return falla(TXTFinal, MensajeFinalInvalido);

    // Aceptar is disabled before writing, so a second press cannot repeat the write.
    CMDAceptar->setEnabled(false);
    // A copy checks the key and inserts in its own transaction, then returns to the list.
    if (modo_ == Modo::Copia) {
        copia();
        return volverAGrilla();
    }
    // For a new student the typed key is read into rsCuenta_ and estado().ExisteRegistro, since
    // the insert then goes through rsCuenta_.
    if (modo_ == Modo::Nuevo)
        LeeCuenta(TXTAno->text(), COMCRL->codigo(), TXTNro->text(), TXTRegistro->text());
    reg_ = imagenCampos();
    const OperacionRegistro operacion =
        modo_ == Modo::Nuevo ? OperacionRegistro::Inserta : OperacionRegistro::Actualiza;
    using namespace RutinasBaseDatos;
    GuardaTransaccion t(Operaciones::Pantalla);
    // A change writes only what the user changed since the fields were filled.
    if (t.termina(
            OperaAlumno(rsCuenta_, reg_, operacion, modo_ == Modo::Modifica ? &leido_ : nullptr)))
        OperaAlumno(rsCuenta_, reg_, OperacionRegistro::Lee);
    volverAGrilla();
}

// Key fields are trimmed, while name, remarks and mail keep their spaces; ficha, panel and the two
// period marks pass through the *Registro conversions.
RegAlumno FRMAlumnos::imagenCampos() const {
    RegAlumno r;
    r.ano = TXTAno->text().trimmed();
    r.crl = COMCRL->codigo();
    r.nro = TXTNro->text().trimmed();
    r.registro = TXTRegistro->text().trimmed();
    r.nombre = TXTNombre->text();
    r.observ = TXTObserv->text();
    r.email = TXTEmail->text();
    r.ficha = FichaRegistro(CHKFicha->isChecked());
    r.panel = PanelRegistro(TXTPanel->text());
    r.nota = NotaRegistro(TXTNota->text());
    r.notaFinal = NotaRegistro(TXTFinal->text());
    r.t1 = TXTT1->valor(), r.t2 = TXTT2->valor(), r.t3 = TXTT3->valor();
    r.tr = TXTTR->valor(), r.p1 = TXTP1->valor(), r.p2 = TXTP2->valor();
    r.p3 = TXTP3->valor(), r.pr = TXTPR->valor(), r.m1 = TXTM1->valor();
    r.m2 = TXTM2->valor(), r.m3 = TXTM3->valor();
    return r;
}

void FRMAlumnos::copia() {
    Recordset rs;
    // A key that already has a student stops the copy with a message and no write.
    if (LeeAlumnos(rs, TXTAno->text().trimmed(), COMCRL->codigo(), TXTNro->text().trimmed(),
                   TXTRegistro->text().trimmed())) {
        Informa(QStringLiteral("Alumno Existente"));
        return;
    }
    RelojArena reloj;
    reg_ = RegAlumno{};
    reg_.ano = TXTAno->text().trimmed();
    reg_.crl = COMCRL->codigo();
    reg_.nro = TXTNro->text().trimmed();
    reg_.registro = TXTRegistro->text().trimmed();
    reg_.nombre = TXTNombre->text();
    reg_.observ = TXTObserv->text();
    reg_.email = TXTEmail->text();
    reg_.ficha = FichaRegistro(CHKFicha->isChecked());
    // A copy keeps panel and marks exactly as shown.
    reg_.panel = TXTPanel->text();
    reg_.nota = TXTNota->text();
    reg_.notaFinal = TXTFinal->text();
    reg_.t1 = TXTT1->valor(), reg_.t2 = TXTT2->valor(), reg_.t3 = TXTT3->valor();
    reg_.tr = TXTTR->valor(), reg_.p1 = TXTP1->valor(), reg_.p2 = TXTP2->valor();
    reg_.p3 = TXTP3->valor(), reg_.pr = TXTPR->valor(), reg_.m1 = TXTM1->valor();
    reg_.m2 = TXTM2->valor(), reg_.m3 = TXTM3->valor();
    using namespace RutinasBaseDatos;
    // The insert goes through the fresh rs, leaving rsCuenta_ on the source student.
    GuardaTransaccion t(Operaciones::CopiaAlumno);
    t.termina(OperaAlumno(rs, reg_, OperacionRegistro::Inserta));
}

void FRMAlumnos::CalculaNotaCampos() {
    Recordset periodo;
    // Nothing happens when the typed period is missing.
    if (!LeePeriodos(periodo, TXTAno->text().trimmed(), COMCRL->codigo(), TXTNro->text().trimmed()))
        return;
    RelojArena reloj;
    double ponderada = 0;
    // CalculaNota returns the period mark's text and puts the weighted average in ponderada. An
    // "A" result leaves the label's current text, but the label is shown in both cases.
    const QString nota =
        CalculaNota(periodo, TXTT1->valor(), TXTT2->valor(), TXTT3->valor(), TXTTR->valor(),
                    TXTP1->valor(), TXTP2->valor(), TXTP3->valor(), TXTPR->valor(), TXTM1->valor(),
                    TXTM2->valor(), TXTM3->valor(), ponderada);
    TXTNota->ponTexto(nota);
    if (nota != "A")
        LBLNota->setText(FormatoNumero(2, Redondea(ponderada, 2), 5, -1, true));
    LBLNota->show();
}

// Ends the edit and returns to a refreshed list, with the fields closed and the computed-mark
// label reset.
void FRMAlumnos::volverAGrilla() {
    edicion_.termina();
    CamposHabilita(false);
    TabDatos->setCurrentIndex(0);
    reiniciaEtiqueta();
    abreGrilla(true);
    PoneFoco(Tabla);
}

void FRMAlumnos::cancelar() {
    // On the data tab, switching to page 0 fires paginaCambiada, which closes the fields and
    // Aceptar; the list is then reloaded. On the list tab, Cancelar closes the screen.
    if (TabDatos->currentIndex() == 1) {
        edicion_.termina();
        TabDatos->setCurrentIndex(0);
        PoneFoco(Tabla);
        reiniciaEtiqueta();
        abreGrilla(true);
        return;
    }
    cierraPantalla();
}

void FRMAlumnos::paginaCambiada(int pagina) {
    // Page 0 ends any edit and closes the fields. Page 1 focuses the year, or the name when
    // PoneFoco reports that the year cannot take focus.
    if (pagina == 0) {
        edicion_.termina();
        CMDAceptar->setEnabled(false);
        CamposHabilita(false);
        reiniciaEtiqueta();
    } else if (!PoneFoco(TXTAno)) {
        PoneFoco(TXTNombre);
    }
}

// Imagen is offered only when an image was found for the row; Enviar Mail needs a row and an
// address.
QList<MenuRegistro::Entrada> FRMAlumnos::entradasMenu() const {
    return {{"Copiar"},
            {"Imagen", !archivoImagen_.isEmpty()},
            {"Enviar Mail", hayFila() && !TXTEmail->text().trimmed().isEmpty()},
            {QStringLiteral("Entregó Ficha")}};
}

void FRMAlumnos::eligeEntrada(const QString& codigo) {
    // "6" opens the row's image file; any other code goes to Procesar.
    if (codigo == "6")
        RutinasFormulario::AbreDocumento(archivoImagen_);
    else
        Procesar(codigo);
}

// Closes both recordsets the screen keeps open.
void FRMAlumnos::alCerrar() {
    rsCuenta_.cierra();
    rsPeriodo_.cierra();
}
