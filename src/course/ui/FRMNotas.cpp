#include "course/ui/FRMNotas.h"

#include "course/RutinasCursos.h"
#include "course/archivos/RelojArena.h"
#include "course/ui/CamposPeriodo.h"
#include "course/ui/ModeloNotas.h"
#include "course/ui/TeclasGrilla.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "grid/ConsultaGrilla.h"
#include "mail/RutinasEmail.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/RutinasImagen.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/RutinasFormulario.h"
#include "tablas/RutinasTablas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace RutinasCursos;
using RutinasFormulario::PoneFoco;

namespace {
const QString kTitulo = QStringLiteral("Carga de Notas");
const QString kOrdenRegistro = QStringLiteral(" ORDER BY ANO, CRL, NRO, REGISTRO");

} // namespace

FRMNotas::FRMNotas(QWidget* parent) : QWidget(parent) {
    RelojArena reloj;
    setObjectName("FRMNotas");
    setWindowTitle(kTitulo);
    setAttribute(Qt::WA_DeleteOnClose);
    creaControles();
    convenciones_->prepara();
    COMCRL->setCurrentIndex(0);
    RutinasTablas::CargaDatosGenerales();
    const DatosGeneralesT& datos = estado().DatosGenerales;
    if (!datos.anoPred.trimmed().isEmpty()) {
        TXTAno->ponTexto(datos.anoPred.trimmed());
        COMCRL->ponCodigo(datos.crlPred.trimmed());
        TXTNro->ponTexto(datos.nroPred.trimmed());
        CargaMarcas();
    }
    consulta.Orden = kOrdenRegistro;
}

FRMNotas::~FRMNotas() = default;

void FRMNotas::creaControles() {
    const auto texto = [](const char* nombre, int largo) {
        auto* t = new CampoTexto;
        t->setObjectName(nombre);
        t->ponLongitudMaxima(largo);
        return t;
    };
    TXTAno = texto("TXTAno", 4);
    COMCRL = new ListaCombo;
    COMCRL->setObjectName("COMCRL");
    CamposPeriodo::LlenaTipos(COMCRL);
    TXTNro = texto("TXTNro", 1);
    COMNota = new ListaCombo;
    COMNota->setObjectName("COMNota");
    COMNota->installEventFilter(this);
    CMDContinuar = new QPushButton(QStringLiteral("&Continuar"));
    CMDContinuar->setObjectName("CMDContinuar");
    modelo = new ModeloNotas(this);
    Tabla = new TablaNotas;
    Tabla->setObjectName("Tabla");
    Tabla->setProperty("Tag", "TABLA");
    Tabla->setModel(modelo);
    delegado_ = new DelegadoNota(modelo, kTitulo, this);
    Tabla->setItemDelegateForColumn(ModeloNotas::Nota, delegado_);
    Tabla->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::EditKeyPressed);
    Tabla->setSelectionBehavior(QAbstractItemView::SelectItems);
    Tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabla->setContextMenuPolicy(Qt::CustomContextMenu);
    Tabla->setEnabled(false);
    CMDCancelar = new QPushButton(QStringLiteral("&Finalizar"));
    CMDCancelar->setObjectName("CMDCancelar");

    const auto etiqueta = [](const QString& t, QWidget* w) {
        auto* l = new QLabel(t);
        l->setBuddy(w);
        return l;
    };
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiqueta(QStringLiteral("Añ&o"), TXTAno));
    arriba->addWidget(TXTAno);
    arriba->addWidget(etiqueta(QStringLiteral("Pe&ríodo"), COMCRL));
    arriba->addWidget(COMCRL);
    arriba->addWidget(etiqueta(QStringLiteral("&Nro."), TXTNro));
    arriba->addWidget(TXTNro);
    arriba->addWidget(etiqueta(QStringLiteral("No&ta"), COMNota));
    arriba->addWidget(COMNota);
    arriba->addWidget(CMDContinuar);
    arriba->addStretch();
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(CMDCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(Tabla);
    v->addLayout(abajo);
    resize(640, 480);

    convenciones_ = new Convenciones(this);
    convenciones_->campos({TXTAno, COMCRL, TXTNro, COMNota, CMDContinuar, Tabla, CMDCancelar})
        .cancelar(CMDCancelar)
        .enterPropio(Tabla);
    convenciones_->teclas = [this](QWidget* activo, QKeyEvent* e) {
        if (activo == Tabla && e->key() == Qt::Key_Control)
            estado().OpcionMenu = QStringLiteral("DESC");
        return false;
    };

    CamposPeriodo::AnoActualAlDobleClic(TXTAno);
    connect(CMDContinuar, &QPushButton::clicked, this, &FRMNotas::continuar);
    connect(CMDCancelar, &QPushButton::clicked, this, &FRMNotas::finalizar);
    Tabla->horizontalHeader()->setSectionsClickable(true);
    connect(Tabla->horizontalHeader(), &QHeaderView::sectionClicked, this, &FRMNotas::ordenaPor);
    connect(Tabla, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        const QModelIndex celda = modelo->index(i.row(), ModeloNotas::Nota);
        Tabla->setCurrentIndex(celda);
        Tabla->edit(celda);
    });
    connect(Tabla, &QWidget::customContextMenuRequested, this, &FRMNotas::menuRegistro);
    connect(delegado_, &DelegadoNota::aceptadoConEnter, this, &FRMNotas::siguienteFila,
            Qt::QueuedConnection);
}

void FRMNotas::CargaMarcas() {
    const QString ano = TXTAno->text().trimmed();
    const QString nro = TXTNro->text().trimmed();
    if (ano.isEmpty() || nro.isEmpty() || !LeePeriodos(rsPeriodo_, ano, COMCRL->codigo(), nro))
        return;
    const ReglasPeriodo r = ReglasDe(rsPeriodo_);
    QStringList marcas;
    const auto agrega = [&marcas](const QString& nombre, const QString& codigo, int cantidad,
                                  bool recuperatorio) {
        for (int i = 1; i <= qMin(cantidad, 3); ++i)
            marcas << nombre + " " + QString::number(i) + ";" + codigo + QString::number(i);
        if (cantidad > 0 && recuperatorio)
            marcas << nombre + " R;" + codigo + "R";
    };
    agrega(QStringLiteral("Teórico"), "T", r.teoricos, true);
    agrega(QStringLiteral("Práctico"), "P", r.practicos, true);
    agrega(QStringLiteral("Trabajo"), "M", r.trabajos, false);
    marcas << "Nota;NO"
           << "Final;FI";
    // The list gets the focus again whenever its popup closes: when the period still gives the
    // same marks, the teacher's choice stays as it is.
    QStringList actuales;
    for (int i = 0; i < COMNota->count(); ++i)
        actuales << COMNota->textoItem(i) + ";" + COMNota->codigoItem(i);
    if (actuales == marcas && COMNota->currentIndex() >= 0)
        return;
    COMNota->limpia();
    COMNota->agrega(marcas);
    COMNota->setCurrentIndex(0);
}

bool FRMNotas::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == COMNota && evento->type() == QEvent::FocusIn)
        CargaMarcas();
    return QWidget::eventFilter(objeto, evento);
}

void FRMNotas::continuar() {
    const QString ano = TXTAno->text().trimmed();
    const QString nro = TXTNro->text().trimmed();
    if (ano.size() != 4)
        return void(PoneFoco(TXTAno));
    if (nro.isEmpty())
        return void(PoneFoco(TXTNro));
    if (!LeePeriodos(rsPeriodo_, ano, COMCRL->codigo(), nro)) {
        Aviso(QStringLiteral("Período Inexistente."), kTitulo, Icono::Informacion);
        return void(PoneFoco(TXTAno));
    }
    // A mark the period does not use is refused without a message.
    const QString codigo = COMNota->currentIndex() < 0 ? QString() : COMNota->codigo();
    const ReglasPeriodo r = ReglasDe(rsPeriodo_);
    int necesita = 0, cantidad = 0;
    if (codigo.size() == 2 && QStringLiteral("TPM").contains(codigo[0])) {
        necesita = codigo[1] == 'R' ? 1 : codigo[1].digitValue();
        cantidad = codigo[0] == 'T' ? r.teoricos : codigo[0] == 'P' ? r.practicos : r.trabajos;
        if (codigo == "MR")
            necesita = 99;
    } else if (codigo != "NO" && codigo != "FI") {
        necesita = 99;
    }
    if (necesita < 0 || cantidad < necesita)
        return void(PoneFoco(COMNota));

    for (QWidget* w :
         std::initializer_list<QWidget*>{CMDContinuar, COMNota, TXTAno, COMCRL, TXTNro})
        w->setEnabled(false);
    Tabla->setEnabled(true);
    consulta.Sentencia = QStringLiteral("SELECT * FROM ALUMNOS");
    consulta.Clausula = CondicionClave(ano, COMCRL->codigo(), nro);
    if (codigo == "FI")
        consulta.Clausula += " AND (NOTA = '04' OR NOTA = '05' OR NOTA = '06')";
    consulta.Filtro.clear();
    consulta.Orden = kOrdenRegistro;
    codigoNota_ = codigo;
    ContinuarL();
    PoneFoco(Tabla);
    Tabla->setCurrentIndex(modelo->index(0, ModeloNotas::Nota));
}

void FRMNotas::ContinuarL() {
    RelojArena reloj;
    QString sql = RutinasGrilla::ComponeSentencia(consulta);
    RutinasBaseDatos::AbreRecordset(rsGrilla_, sql, RutinasBaseDatos::CursorDinamico,
                                    RutinasBaseDatos::UbicacionNoDada,
                                    RutinasBaseDatos::ConexionGrillas);
    modelo->carga(rsGrilla_, codigoNota_);
    connect(Tabla->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &FRMNotas::filaCambiada, Qt::UniqueConnection);
    filaCambiada();
}

void FRMNotas::filaCambiada() {
    const int fila = Tabla->currentIndex().row();
    const QString registro = modelo->registro(fila);
    email_.clear();
    archivoImagen_.clear();
    if (registro.isEmpty())
        return;
    RelojArena reloj;
    LeeCuenta(TXTAno->text(), COMCRL->codigo(), TXTNro->text(), registro);
    const QString subcarpeta =
        estado().DatosGenerales.imagen.trimmed() == "P"
            ? TXTAno->text().trimmed() + COMCRL->codigo() + TXTNro->text().trimmed() + "\\"
            : QString();
    QString nombre = subcarpeta + "R" + registro;
    if (RutinasImagen::BuscaArchivoImagen(nombre))
        archivoImagen_ = subcarpeta + nombre;
}

void FRMNotas::LeeCuenta(const QString& ano, const QString& crl, const QString& nro,
                         const QString& registro) {
    estado().ExisteRegistro =
        LeeAlumnos(rsCuenta_, ano.trimmed(), crl.trimmed(), nro.trimmed(), registro.trimmed()) &&
        !registro.trimmed().isEmpty();
    email_ = estado().ExisteRegistro ? rsCuenta_.texto("EMAIL").trimmed() : QString();
}

void FRMNotas::siguienteFila() {
    const int fila = Tabla->currentIndex().row() + 1;
    if (fila < modelo->rowCount())
        Tabla->setCurrentIndex(modelo->index(fila, ModeloNotas::Nota));
}

void FRMNotas::ordenaPor(int seccion) {
    if (seccion == ModeloNotas::Nombre)
        consulta.Orden = QStringLiteral(" ORDER BY ANO, CRL, NRO, NOMBRE");
    else if (seccion == ModeloNotas::Panel)
        consulta.Orden = QStringLiteral(" ORDER BY ANO, CRL, NRO, PANEL, REGISTRO");
    else
        consulta.Orden = kOrdenRegistro;
    if (!consulta.Sentencia.isEmpty())
        ContinuarL();
}

void FRMNotas::Procesar(const QString& codigo) {
    if (codigo == "6") {
        QString mensaje;
        RutinasEmail::Send(email_, QString(), QString(), true, mensaje, QString());
        PoneFoco(Tabla);
    }
}

void FRMNotas::menuRegistro(const QPoint& donde) {
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier)
        return; // the grid's own command menu belongs to bound grids
    QMenu menu;
    QAction* imagen = menu.addAction(QStringLiteral("Imagen"));
    imagen->setEnabled(!archivoImagen_.isEmpty());
    QAction* mail = menu.addAction(QStringLiteral("Enviar Mail"));
    mail->setEnabled(!email_.isEmpty() && Tabla->currentIndex().isValid());
    QAction* elegida = menu.exec(Tabla->viewport()->mapToGlobal(donde));
    if (elegida == imagen)
        RutinasFormulario::AbreDocumento(archivoImagen_);
    else if (elegida == mail)
        Procesar(QStringLiteral("6"));
}

void FRMNotas::finalizar() {
    if (Tabla->editando()) {
        Tabla->terminaEdicion();
        return;
    }
    TeclasGrilla::CierraPantalla(this);
}

void FRMNotas::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (primeraActivacion_ && Tabla->isEnabled()) {
        primeraActivacion_ = false;
        PoneFoco(Tabla);
    }
}

void FRMNotas::closeEvent(QCloseEvent* e) {
    rsPeriodo_.cierra();
    rsCuenta_.cierra();
    rsGrilla_.cierra();
    QWidget::closeEvent(e);
}
