/*
 * Maintains the periods: a list tab with the grid of every period and a data tab with one period's
 * fields. Procesar runs the record menu. New, modify and copy fill the data tab and set modo_, and
 * aceptar validates and writes according to that mode. Delete removes the period's students and
 * then the period in one transaction. Import and export pass the key of the selected row, kept in
 * origen_, to the file routines. rsCuenta_ holds the period the fields were filled from.
 */
#include "course/ui/FRMPeriodos.h"

#include "course/archivos/RelojArena.h"
#include "course/archivos/RutinasArchivos.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/GrillaRegistros.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/RutinasConversion.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/CamposPeriodo.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/RutinasFormulario.h"
#include "tablas/RutinasTablas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace RutinasCursos;
using RutinasConversion::ValorNumerico;

namespace {
const QString kTitulo = QStringLiteral("Periodos");

// Captions of the grid's columns.
const QList<QPair<QString, QString>> kColumnas = {{"ANO", "Año"},
                                                  {"CRL", "CRL"},
                                                  {"NRO", "Nro"},
                                                  {"OBSERV", "Observaciones"},
                                                  {"TEORICOS", "Teor."},
                                                  {"PRACTICOS", "Pract."},
                                                  {"TRABAJOS", "Trab."},
                                                  {"PTEORICOS", "Porc.Teor."},
                                                  {"PPRACTICOS", "Porc.Práct."},
                                                  {"PTRABAJOS", "Porc.Trab."}};

// The count after a double click: empty is "1", "3" is "0", any other the next character.
QString Siguiente(const QString& cantidad) {
    // The count cycles empty, 1, 2, 3, 0, 1 and so on. Only the last character is advanced, so "1"
    // becomes "2" and a letter becomes the next letter.
    if (cantidad.isEmpty())
        return QStringLiteral("1");
    if (cantidad == "3")
        return QStringLiteral("0");
    QString t = cantidad;
    t[t.size() - 1] = QChar(t.back().unicode() + 1);
    return t;
}

void Informa(const QString& texto) {
    Aviso(texto, kTitulo, Icono::Informacion);
}

} // namespace

// The screen starts on the list tab, with the data fields disabled and Aceptar off until a menu
// command starts an edit.
FRMPeriodos::FRMPeriodos(QWidget* parent) : QWidget(parent) {
    RelojArena reloj;
    setObjectName("FRMPeriodos");
    setWindowTitle(kTitulo);
    setAttribute(Qt::WA_DeleteOnClose);
    creaControles();
    conecta();
    convenciones_->prepara();
    RutinasGrilla::CargoGrilla(*Tabla, QStringLiteral("Periodos"));
    COMCRL->setCurrentIndex(0);
    RutinasTablas::CargaDatosGenerales();
    consulta = {QStringLiteral("SELECT * FROM PERIODOS"), QString(), QString(),
                QStringLiteral(" ORDER BY ANO, CRL, NRO")};
    abreGrilla(false);
    CamposHabilita(false);
    CMDAceptar->setEnabled(false);
    TabDatos->setCurrentIndex(0);
}

FRMPeriodos::~FRMPeriodos() = default;

void FRMPeriodos::creaControles() {
    TabDatos = new QTabWidget(this);
    auto* lista = new QWidget;
    Tabla = new Grilla(lista);
    Tabla->setObjectName("Tabla");
    Tabla->setProperty("Tag", "TABLA");
    Tabla->ponNombreGrilla(QStringLiteral("Periodos"));
    (new QVBoxLayout(lista))->addWidget(Tabla);
    TabDatos->addTab(lista, QStringLiteral("&Lista"));

    auto* datos = new QWidget;
    auto* g = new QGridLayout(datos);
    const auto campo = [&](int fila, int col, const QString& etiqueta, QWidget* w) {
        auto* l = new QLabel(etiqueta);
        l->setBuddy(w);
        g->addWidget(l, fila, col * 2);
        g->addWidget(w, fila, col * 2 + 1);
    };
    const auto texto = [](const char* nombre, int largo) {
        auto* t = new CampoTexto;
        t->setObjectName(nombre);
        t->ponLongitudMaxima(largo);
        return t;
    };
    const auto entero = [](const char* nombre) {
        auto* t = new CampoEntero;
        t->setObjectName(nombre);
        return t;
    };
    TXTAno = texto("TXTAno", 4);
    COMCRL = new ListaCombo;
    COMCRL->setObjectName("COMCRL");
    CamposPeriodo::LlenaTipos(COMCRL);
    TXTNro = texto("TXTNro", 1);
    TXTObserv = texto("TXTObserv", 50);
    TXTTeoricos = texto("TXTTeoricos", 1);
    TXTPracticos = texto("TXTPracticos", 1);
    TXTTrabajos = texto("TXTTrabajos", 1);
    TXTPTeoricos = entero("TXTPTeoricos");
    TXTPPracticos = entero("TXTPPracticos");
    TXTPTrabajos = entero("TXTPTrabajos");
    CMDContinuar = new QPushButton(QStringLiteral("Contin&uar"));
    CMDContinuar->setObjectName("CMDContinuar");
    campo(0, 0, QStringLiteral("Añ&o"), TXTAno);
    campo(0, 1, QStringLiteral("Pe&ríodo"), COMCRL);
    campo(0, 2, QStringLiteral("&Nro."), TXTNro);
    campo(1, 0, QStringLiteral("Ob&servaciones"), TXTObserv);
    campo(2, 0, QStringLiteral("Cant.&Teóricos"), TXTTeoricos);
    campo(2, 1, QStringLiteral("Cant.Práct&icos"), TXTPracticos);
    campo(2, 2, QStringLiteral("Cant.Tra&bajos"), TXTTrabajos);
    campo(3, 0, QStringLiteral("Porc.&Teóricos"), TXTPTeoricos);
    campo(3, 1, QStringLiteral("Porc.Práct&icos"), TXTPPracticos);
    campo(3, 2, QStringLiteral("Porc.Tra&bajos"), TXTPTrabajos);
    g->addWidget(CMDContinuar, 4, 5);
    g->setRowStretch(5, 1);
    TabDatos->addTab(datos, QStringLiteral("&Datos"));

    // The mark that "Exportar Nota" sends. With nothing selected the export gets an empty code.
    COMNota = new ListaCombo;
    COMNota->setObjectName("COMNota");
    COMNota->agrega(QStringList{"Teórico 1;T1", "Teórico 2;T2", "Teórico 3;T3", "Teórico R;TR",
                                "Práctico 1;P1", "Práctico 2;P2", "Práctico 3;P3", "Práctico R;PR",
                                "Trabajo 1;M1", "Trabajo 2;M2", "Trabajo 3;M3"});
    COMNota->setCurrentIndex(-1);
    auto* etiquetaNota = new QLabel(QStringLiteral("No&ta a Exportar"));
    etiquetaNota->setBuddy(COMNota);
    CMDAceptar = new QPushButton(QStringLiteral("&Aceptar"));
    CMDAceptar->setObjectName("CMDAceptar");
    CMDCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    CMDCancelar->setObjectName("CMDCancelar");

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(etiquetaNota);
    abajo->addWidget(COMNota);
    abajo->addStretch();
    abajo->addWidget(CMDAceptar);
    abajo->addWidget(CMDCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(TabDatos);
    v->addLayout(abajo);
    resize(720, 420);

    convenciones_ = new Convenciones(this);
    convenciones_
        ->campos({Tabla, TXTAno, COMCRL, TXTNro, TXTObserv, TXTTeoricos, TXTPracticos, TXTTrabajos,
                  TXTPTeoricos, TXTPPracticos, TXTPTrabajos, CMDContinuar, CMDAceptar, CMDCancelar,
                  COMNota})
        .cancelar(CMDCancelar)
        .enterPropio(Tabla);
    // In the grid, keys go to the record-menu key handling. In other fields they go nowhere.
    convenciones_->teclas = [this](QWidget* activo, QKeyEvent* e) {
        return activo == Tabla && teclaRegistros(e);
    };
}

void FRMPeriodos::conecta() {
    CamposPeriodo::AnoActualAlDobleClic(TXTAno);
    for (CampoTexto* c : {TXTTeoricos, TXTPracticos, TXTTrabajos})
        connect(c, &CampoTexto::dobleClic, this, [c] { c->ponTexto(Siguiente(c->text())); });
    connect(CMDContinuar, &QPushButton::clicked, this, &FRMPeriodos::continuar);
    connect(CMDAceptar, &QPushButton::clicked, this, &FRMPeriodos::aceptar);
    connect(CMDCancelar, &QPushButton::clicked, this, &FRMPeriodos::cancelar);
    connect(TabDatos, &QTabWidget::currentChanged, this, &FRMPeriodos::paginaCambiada);
    conectaRegistros(this, Tabla, &consulta);
    ponEdicion(CMDAceptar, QString::fromUtf8("Período"), kTitulo);
}

void FRMPeriodos::abreGrilla(bool refresco) {
    abreRegistros(refresco, kColumnas);
}

// A row counts only if it has a year.
bool FRMPeriodos::hayFila() const {
    return !claveFila().ano.isEmpty();
}

FRMPeriodos::Clave FRMPeriodos::claveFila() const {
    const auto valor = [this](const char* campo) {
        return GrillaRegistros::ValorFila(*Tabla, campo);
    };
    return {valor("ANO"), valor("CRL"), valor("NRO")};
}

// The data fields follow the selected row, but only when its period can be read.
void FRMPeriodos::filaCambiada() {
    const Clave k = claveFila();
    if (k.ano.isEmpty())
        return;
    if (LeeCuenta(k.ano, k.crl, k.nro))
        CamposPone();
}

bool FRMPeriodos::LeeCuenta(const QString& ano, const QString& crl, const QString& nro) {
    estado().ExisteRegistro = LeePeriodos(rsCuenta_, ano.trimmed(), crl.trimmed(), nro.trimmed());
    return estado().ExisteRegistro;
}

QList<QWidget*> FRMPeriodos::camposDatos() const {
    return {TXTAno,       COMCRL,      TXTNro,       TXTObserv,     TXTTeoricos,
            TXTPracticos, TXTTrabajos, TXTPTeoricos, TXTPPracticos, TXTPTrabajos};
}

void FRMPeriodos::CamposHabilita(bool habilitado) {
    for (QWidget* w : camposDatos())
        w->setEnabled(habilitado);
    CMDContinuar->setEnabled(habilitado);
}

void FRMPeriodos::CamposPone() {
    if (rsCuenta_.eof())
        return;
    TXTAno->ponTexto(rsCuenta_.texto("ANO").trimmed());
    COMCRL->ponCodigo(rsCuenta_.texto("CRL").trimmed());
    TXTNro->ponTexto(rsCuenta_.texto("NRO").trimmed());
    TXTObserv->ponTexto(rsCuenta_.texto("OBSERV").trimmed());
    TXTTeoricos->ponTexto(rsCuenta_.texto("TEORICOS").trimmed());
    TXTPracticos->ponTexto(rsCuenta_.texto("PRACTICOS").trimmed());
    TXTTrabajos->ponTexto(rsCuenta_.texto("TRABAJOS").trimmed());
    TXTPTeoricos->ponValor(rsCuenta_.numero("PTEORICOS"));
    TXTPPracticos->ponValor(rsCuenta_.numero("PPRACTICOS"));
    TXTPTrabajos->ponValor(rsCuenta_.numero("PTRABAJOS"));
}

// Every command except "N" needs a selected row. Its key is read into rsCuenta_ and kept in
// origen_, and the file commands and delete work on that key.
void FRMPeriodos::Procesar(const QString& codigo) {
    modo_ = ModoDe(codigo);
    if (codigo != "N") {
        const Clave k = claveFila();
        if (k.ano.isEmpty())
            return;
        LeeCuenta(k.ano, k.crl, k.nro);
        origen_ = k;
    }
    const RutinasArchivos::ClavePeriodo periodo{origen_.ano, origen_.crl, origen_.nro};
    // A new period starts with 2 theoretical, 2 practical and 0 works at 50/50/0 percent, which
    // already sums to 100. Only the key and Continuar are enabled until continuar finds the key
    // free.
    if (codigo == "N") {
        TXTAno->limpia();
        COMCRL->ponCodigo("C");
        TXTNro->limpia();
        TXTObserv->limpia();
        TXTTeoricos->ponTexto("2");
        TXTPracticos->ponTexto("2");
        TXTTrabajos->ponTexto("0");
        TXTPTeoricos->ponValor(50);
        TXTPPracticos->ponValor(50);
        TXTPTrabajos->ponValor(0);
        TabDatos->setCurrentIndex(1);
        CMDAceptar->setEnabled(true);
        CamposHabilita(false);
        for (QWidget* w : std::initializer_list<QWidget*>{TXTAno, COMCRL, TXTNro, CMDContinuar})
            w->setEnabled(true);
        edicion_.comienza(camposDatos());
        RutinasFormulario::PoneFoco(TXTAno);
        return;
    }
    // "M" locks the key and opens the other fields. "5" does the reverse, so a new key can be
    // typed and checked by continuar. leido_ keeps the fields as read, so that a change writes
    // only the differences.
    if (codigo == "M" || codigo == "5") {
        CamposPone();
        leido_ = imagenCampos();
        TabDatos->setCurrentIndex(1);
        CMDAceptar->setEnabled(true);
        const bool modifica = codigo == "M";
        CamposHabilita(modifica);
        for (QWidget* w : std::initializer_list<QWidget*>{TXTAno, COMCRL, TXTNro, CMDContinuar})
            w->setEnabled(!modifica);
        edicion_.comienza(camposDatos());
        RutinasFormulario::PoneFoco(modifica ? static_cast<QWidget*>(TXTObserv) : TXTAno);
        return;
    }
    if (codigo == "E")
        elimina();
    else if (codigo == "6")
        RutinasArchivos::ImportarCSV(periodo, kTitulo);
    else if (codigo == "8")
        RutinasArchivos::Exportar(periodo);
    else if (codigo == "9")
        RutinasArchivos::Importar(periodo, kTitulo);
    else if (codigo == "11")
        RutinasArchivos::ExportarNota(periodo,
                                      COMNota->currentIndex() < 0 ? QString() : COMNota->codigo());
    else if (codigo == "12")
        RutinasArchivos::ImportarNota(periodo, kTitulo);
    // After an import the grid is reopened to show the new rows.
    if (codigo == "6" || codigo == "9" || codigo == "12")
        abreGrilla(true);
    RutinasFormulario::PoneFoco(Tabla);
}

bool FRMPeriodos::VerificaCuenta() {
    // A return of 1 from the open leads to the question. Declining it stops the deletion; any
    // other result goes on without asking.
    QString sql = "SELECT * FROM ALUMNOS" + CondicionClave(origen_.ano, origen_.crl, origen_.nro);
    if (RutinasBaseDatos::AbreRecordset(rsAlumnos_, sql) == 1)
        return Pregunta(QStringLiteral("Período con Alumnos.\nDesea eliminarlos también?"),
                        kTitulo);
    return true;
}

void FRMPeriodos::elimina() {
    if (!VerificaCuenta())
        return;
    if (!Pregunta("Desea eliminar el Período\n" + origen_.ano + "-" + origen_.crl + "-" +
                      origen_.nro,
                  kTitulo))
        return;
    using namespace RutinasBaseDatos;
    // The SQL dialect's delete head is used when set; otherwise "DELETE * FROM".
    const QString cabeza = estado().DialectoSQL.deleteFrom.isEmpty()
                               ? QStringLiteral("DELETE * FROM")
                               : estado().DialectoSQL.deleteFrom;
    // The students are deleted first and the period only if that succeeded. The transaction ends
    // with the combined result, and the grid is reopened either way.
    GuardaTransaccion t(Operaciones::Eliminacion);
    bool ok =
        EjecutaSQL(cabeza + " ALUMNOS " + CondicionClave(origen_.ano, origen_.crl, origen_.nro),
                   QStringLiteral("Eliminando Alumnos"));
    if (ok) {
        reg_ = RegPeriodo{};
        reg_.ano = origen_.ano;
        reg_.crl = origen_.crl;
        reg_.nro = origen_.nro;
        ok = OperaPeriodo(rsCuenta_, reg_, OperacionRegistro::Borra);
    }
    t.termina(ok);
    abreGrilla(true);
}

// Used for a new period or a copy: the key must have a four-character year, a number and no
// existing period before the other fields open.
void FRMPeriodos::continuar() {
    if (TXTAno->text().trimmed().size() != 4) {
        RutinasFormulario::PoneFoco(TXTAno);
        return;
    }
    if (TXTNro->text().trimmed().isEmpty()) {
        RutinasFormulario::PoneFoco(TXTNro);
        return;
    }
    Recordset rs;
    if (LeePeriodos(rs, TXTAno->text().trimmed(), COMCRL->codigo(), TXTNro->text().trimmed())) {
        Informa(QStringLiteral("Período Existente"));
        RutinasFormulario::PoneFoco(TXTAno);
        return;
    }
    CamposHabilita(true);
    for (QWidget* w : std::initializer_list<QWidget*>{TXTAno, COMCRL, TXTNro, CMDContinuar})
        w->setEnabled(false);
    RutinasFormulario::PoneFoco(TXTObserv);
}

void FRMPeriodos::aceptar() {
    const auto falla = [](QWidget* campo, const QString& mensaje = {}) {
        if (!mensaje.isEmpty())
            Informa(mensaje);
        RutinasFormulario::PoneFoco(campo);
    };
    const QString ano = TXTAno->text().trimmed();
    const QString nro = TXTNro->text().trimmed();
    if (ano.isEmpty())
        return falla(TXTAno);
    if (nro.isEmpty())
        return falla(TXTNro);
    // Only a new period or a copy must have a free key. A change keeps its own key.
    if (modo_ == Modo::Nuevo || modo_ == Modo::Copia) {
        Recordset rs;
        if (LeePeriodos(rs, ano, COMCRL->codigo(), nro))
            return falla(TXTAno, QStringLiteral("Período Existente"));
    }
    const struct {
        CampoTexto* campo;
        const char* mensaje;
    } cantidades[] = {{TXTTeoricos, "Cantidad Teóricos Erróneo."},
                      {TXTPracticos, "Cantidad Prácticos Erróneo."},
                      {TXTTrabajos, "Cantidad Trabajos Erróneo."}};
    // Each count must lie between 0 and 3.
    for (const auto& c : cantidades) {
        const double v = ValorNumerico(c.campo->text());
        if (v < 0 || v > 3)
            return falla(c.campo, QString::fromUtf8(c.mensaje));
    }
    const struct {
        CampoEntero* campo;
        const char* mensaje;
    } pesos[] = {{TXTPTeoricos, "Porcentaje Teóricos Erróneo."},
                 {TXTPPracticos, "Porcentaje Prácticos Erróneo."},
                 {TXTPTrabajos, "Porcentaje Trabajos Erróneo."}};
    for (const auto& p : pesos)
        if (p.campo->valor() < 0 || p.campo->valor() > 100)
            return falla(p.campo, QString::fromUtf8(p.mensaje));
    // Each percentage must be within 0 to 100 and all three must sum to 100. For example, 50+50+0
    // passes and 40+40+10 is refused.
    if (TXTPTeoricos->valorEntero() + TXTPPracticos->valorEntero() + TXTPTrabajos->valorEntero() !=
        100)
        return falla(TXTPTeoricos, QStringLiteral("Los 3 Porcentajes deben sumar 100."));

    CMDAceptar->setEnabled(false);
    reg_ = imagenCampos();
    // A copy goes to the file routines with the origin key and the new record. New and changed
    // periods are written here and read back only when the transaction succeeds.
    if (modo_ == Modo::Copia) {
        RutinasArchivos::Copia({origen_.ano, origen_.crl, origen_.nro}, reg_, kTitulo);
    } else {
        if (modo_ == Modo::Nuevo)
            LeeCuenta(ano, reg_.crl, nro);
        const OperacionRegistro operacion =
            modo_ == Modo::Nuevo ? OperacionRegistro::Inserta : OperacionRegistro::Actualiza;
        using namespace RutinasBaseDatos;
        GuardaTransaccion t(Operaciones::Pantalla);
        // A change writes only what the user changed since the fields were filled.
        if (t.termina(OperaPeriodo(rsCuenta_, reg_, operacion,
                                   modo_ == Modo::Modifica ? &leido_ : nullptr)))
            OperaPeriodo(rsCuenta_, reg_, OperacionRegistro::Lee);
    }
    volverAGrilla();
}

RegPeriodo FRMPeriodos::imagenCampos() const {
    RegPeriodo r;
    r.ano = TXTAno->text().trimmed();
    r.crl = COMCRL->codigo();
    r.nro = TXTNro->text().trimmed();
    r.teoricos = TXTTeoricos->text().trimmed();
    r.practicos = TXTPracticos->text().trimmed();
    r.trabajos = TXTTrabajos->text().trimmed();
    // The observations are taken untrimmed, unlike the other fields.
    r.observ = TXTObserv->text();
    r.pTeoricos = qint16(TXTPTeoricos->valorEntero());
    r.pPracticos = qint16(TXTPPracticos->valorEntero());
    r.pTrabajos = qint16(TXTPTrabajos->valorEntero());
    return r;
}

void FRMPeriodos::volverAGrilla() {
    edicion_.termina();
    CamposHabilita(false);
    TabDatos->setCurrentIndex(0);
    abreGrilla(true);
    RutinasFormulario::PoneFoco(Tabla);
}

void FRMPeriodos::cancelar() {
    // On the data tab, Cancelar drops the edit and goes back to the list. On the list tab it
    // closes the screen.
    if (TabDatos->currentIndex() == 1) {
        edicion_.termina();
        TabDatos->setCurrentIndex(0);
        RutinasFormulario::PoneFoco(Tabla);
        abreGrilla(true);
        return;
    }
    cierraPantalla();
}

void FRMPeriodos::paginaCambiada(int pagina) {
    // Going to the list ends any edit. Going to the data tab focuses the year, or the observations
    // when the year cannot take the focus.
    if (pagina == 0) {
        edicion_.termina();
        CMDAceptar->setEnabled(false);
        CamposHabilita(false);
    } else if (!RutinasFormulario::PoneFoco(TXTAno)) {
        RutinasFormulario::PoneFoco(TXTObserv);
    }
}

QList<MenuRegistro::Entrada> FRMPeriodos::entradasMenu() const {
    return {{"Copiar"},        {"Importar CSV/TXT"}, {"-"}, {"Exportar"}, {"Importar"}, {"-"},
            {"Exportar Nota"}, {"Importar Nota"}};
}

// Both result sets are closed when the screen closes.
void FRMPeriodos::alCerrar() {
    rsCuenta_.cierra();
    rsAlumnos_.cierra();
}
