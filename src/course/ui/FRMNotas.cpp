/*
 * Grade entry for one period. The user types the year, period type and number, and picks a mark
 * kind from a list built from the period's rules. Continuar checks that the period uses that mark,
 * locks those fields and opens a grid of the period's students with that one mark column editable.
 * The grid's key filter and before-update check decide what each typed cell may hold. Row changes
 * read the student so the right-click menu can offer the picture and mail.
 */
#include "course/ui/FRMNotas.h"

#include "course/RutinasCursos.h"
#include "course/archivos/RelojArena.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/Historial.h"
#include "grid/ConsultaGrilla.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "mail/RutinasEmail.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/RutinasConversion.h"
#include "shell/RutinasImagen.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/CamposPeriodo.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/RutinasFormulario.h"
#include "tablas/RutinasTablas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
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
// The grid shows registration, name, panel and the mark; the period's key follows, hidden,
// so that an accepted cell finds its row.
enum Columna { Registro = 0, Nombre = 1, Panel = 2, Nota = 3 };
// These are selected after the four visible columns, so the Columna values match the SELECT built
// in continuar; they are hidden in preparaColumnas.
const QStringList kOcultas = {"ANO", "CRL", "NRO"};

} // namespace

// The period fields are filled from the general data's default period only when a default year is
// set, and the mark list is then built for it at once.
FRMNotas::FRMNotas(QWidget* parent) : QWidget(parent) {
    RelojArena reloj;
    setObjectName("FRMNotas");
    setWindowTitle(kTitulo);
    setAttribute(Qt::WA_DeleteOnClose);
    creaControles();
    convenciones_->prepara();
    COMCRL->setCurrentIndex(0);
    RutinasGrilla::CargoGrilla(*Tabla, QStringLiteral("Notas Alumnos"));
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
    // The filter rebuilds the mark list each time the list gets the focus, so it follows a period
    // typed after start-up.
    COMNota->installEventFilter(this);
    CMDContinuar = new QPushButton(QStringLiteral("&Continuar"));
    CMDContinuar->setObjectName("CMDContinuar");
    Tabla = new Grilla;
    Tabla->setObjectName("Tabla");
    Tabla->setProperty("Tag", "TABLA");
    Tabla->ponNombreGrilla(QStringLiteral("Notas Alumnos"));
    Tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    // The three callbacks say which column may be edited, filter each typed character and check
    // the value before it is written. columnaNota is -1 until Continuar, so no column is editable
    // before that.
    Tabla->ponEdicion({[this](int col) { return col == columnaNota(); },
                       [this](int col, QString& c) { return teclaNota(col, c); },
                       [this](int col, const QVariant& anterior, QVariant& nuevo) {
                           return antesActualizar(col, anterior, nuevo);
                       }});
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
    // Pressing Ctrl in the grid only sets the menu option. Returning false lets the key go on to
    // its normal handling.
    convenciones_->teclas = [this](QWidget* activo, QKeyEvent* e) {
        if (activo == Tabla && e->key() == Qt::Key_Control)
            estado().OpcionMenu = QStringLiteral("DESC");
        return false;
    };

    CamposPeriodo::AnoActualAlDobleClic(TXTAno);
    connect(CMDContinuar, &QPushButton::clicked, this, &FRMNotas::continuar);
    connect(CMDCancelar, &QPushButton::clicked, this, &FRMNotas::finalizar);
    connect(Tabla, &Grilla::tituloClic, this, &FRMNotas::ordenaPor);
    connect(Tabla, &Grilla::filaCambiada, this, &FRMNotas::filaCambiada);
    connect(Tabla, &Grilla::dobleClic, this, [this] {
        // A double click edits the mark of the row, whatever column it fell on.
        if (Tabla->filaActual() >= 0 && !Tabla->editando())
            Tabla->editaCelda(Tabla->filaActual(), columnaNota());
    });
    connect(Tabla, &Grilla::botonDerecho, this, &FRMNotas::menuRegistro);
    // A mark accepted with Enter moves on to the next student's once the editor has closed; a
    // mark accepted otherwise leaves nothing waiting (a column typed in is one per student).
    connect(Tabla, &Grilla::celdaAceptada, this, [this](int fila, int col, bool conEnter) {
        // Queued so the move happens after the editor has closed. The bound check leaves the last
        // row as the current row.
        if (conEnter)
            QMetaObject::invokeMethod(
                this,
                [this, fila, col] {
                    if (fila + 1 < Tabla->cantidadAproximada())
                        Tabla->ponFilaActual(fila + 1, col);
                },
                Qt::QueuedConnection);
    });
}

int FRMNotas::columnaNota() const {
    return codigoNota_.isEmpty() ? -1 : Nota;
}

void FRMNotas::CargaMarcas() {
    const QString ano = TXTAno->text().trimmed();
    const QString nro = TXTNro->text().trimmed();
    // With an empty year or number, or a period that does not exist, the list keeps what it had.
    if (ano.isEmpty() || nro.isEmpty() || !LeePeriodos(rsPeriodo_, ano, COMCRL->codigo(), nro))
        return;
    const ReglasPeriodo r = ReglasDe(rsPeriodo_);
    QStringList marcas;
    const auto agrega = [&marcas](const QString& nombre, const QString& codigo, int cantidad,
                                  bool recuperatorio) {
        // At most three numbered entries per kind, plus an "R" entry when the kind is used and
        // allows it. Example: 2 theoretical, 1 practical and 0 works give T1, T2, TR, P1 and PR,
        // then NO and FI, which are always added.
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
    // The list is rebuilt in the same "text;code" form, so an equal list keeps the current choice.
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
    // necesita is the count the period must have for this mark. "P2" needs at least 2 practicals.
    // "TR" or "PR" needs 1. "MR" and any other unknown code need 99, so they are refused. A
    // non-digit second character gives -1 and is refused too. "NO" and "FI" need 0 and always
    // pass. No selection gives an empty code, which is refused.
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

    // From here the period and the mark kind are fixed for the grid.
    for (QWidget* w :
         std::initializer_list<QWidget*>{CMDContinuar, COMNota, TXTAno, COMCRL, TXTNro})
        w->setEnabled(false);
    Tabla->setEnabled(true);
    codigoNota_ = codigo;
    // Every mark typed until the next Continuar is one operation of the history.
    Tabla->ponGrupoHistorial(RutinasBaseDatos::Operaciones::CargaNotas,
                             RutinasBaseDatos::NuevoGrupoHistorial());
    // The column read is the mark code itself, for example T1, except NO and FI, which map to NOTA
    // and FINAL.
    const QString columna = codigo == "NO"   ? QStringLiteral("NOTA")
                            : codigo == "FI" ? "FINAL"
                                             : codigo;
    consulta.Sentencia =
        "SELECT REGISTRO, NOMBRE, PANEL, " + columna + ", " + kOcultas.join(", ") + " FROM ALUMNOS";
    consulta.Clausula = CondicionClave(ano, COMCRL->codigo(), nro);
    // The Final grid lists only students whose NOTA holds one of these three codes.
    if (codigo == "FI")
        consulta.Clausula += " AND (NOTA = '04' OR NOTA = '05' OR NOTA = '06')";
    // Each Continuar starts with no filter and registration order.
    consulta.Filtro.clear();
    consulta.Orden = kOrdenRegistro;
    ContinuarL();
    PoneFoco(Tabla);
    Tabla->ponFilaActual(0, Nota);
}

// Captions, hidden columns and formats are set again after every opening, and then the current
// student is read.
void FRMNotas::ContinuarL() {
    RelojArena reloj;
    RutinasGrilla::AbroGrilla(*Tabla, consulta);
    preparaColumnas();
    filaCambiada();
}

void FRMNotas::preparaColumnas() {
    const QString titulo = codigoNota_ == "NO"   ? QStringLiteral("Nota")
                           : codigoNota_ == "FI" ? QStringLiteral("Final")
                                                 : codigoNota_;
    const QStringList titulos = {QStringLiteral("Nro.Reg."), QStringLiteral("Apellido y Nombres"),
                                 QStringLiteral("Panel"), titulo};
    // Bounded by the grid's column count in case the query gave fewer columns.
    for (int c = 0; c < titulos.size() && c < Tabla->columnas(); ++c)
        Tabla->ponTitulo(c, titulos[c]);
    for (const QString& campo : kOcultas)
        Tabla->ponVisible(Tabla->columnaDeCampo(campo), false);
    // "#0.00;;\ ": a partial mark with two decimals, a zero as a blank.
    Tabla->ponFormatoNumero(Nota, esNotaPeriodo() ? QString() : QStringLiteral("#0.00;;\\ "));
    Tabla->ponAlineacionItem(Nota, esNotaPeriodo() ? Grilla::Izquierda : Grilla::Derecha);
    Tabla->ajustaAnchosIniciales();
}

// The mail address and picture are cleared first, so a row without a registration leaves neither
// for the menu.
void FRMNotas::filaCambiada() {
    const int fila = Tabla->filaActual();
    const QString registro =
        fila < 0 ? QString() : Tabla->valor(fila, Registro).toString().trimmed();
    email_.clear();
    archivoImagen_.clear();
    if (registro.isEmpty())
        return;
    RelojArena reloj;
    LeeCuenta(TXTAno->text(), COMCRL->codigo(), TXTNro->text(), registro);
    // With the image setting "P" the picture is searched for in a subfolder named by the year,
    // period code and number, followed by a backslash.
    const QString subcarpeta =
        estado().DatosGenerales.imagen.trimmed() == "P"
            ? TXTAno->text().trimmed() + COMCRL->codigo() + TXTNro->text().trimmed() + "\\"
            : QString();
    QString nombre = subcarpeta + "R" + registro;
    // The picture path is set only when the search finds a file.
    if (RutinasImagen::BuscaArchivoImagen(nombre))
        archivoImagen_ = subcarpeta + nombre;
}

bool FRMNotas::LeeCuenta(const QString& ano, const QString& crl, const QString& nro,
                         const QString& registro) {
    // An empty registration counts as no student, even when the read succeeds.
    const bool existe =
        LeeAlumnos(rsCuenta_, ano.trimmed(), crl.trimmed(), nro.trimmed(), registro.trimmed()) &&
        !registro.trimmed().isEmpty();
    estado().ExisteRegistro = existe;
    email_ = existe ? rsCuenta_.texto("EMAIL").trimmed() : QString();
    return existe;
}

// The character may be rewritten: "." and "," both become the regional decimal separator. Any
// character other than a digit, a separator or an allowed "A" is refused. The code reads the first
// character without checking for empty text.
bool FRMNotas::teclaNota(int, QString& caracter) const {
    // Only digits and the decimal separator; "A" in the period and final marks.
    const QChar c = caracter.at(0);
    if (c == 'A')
        return esNotaPeriodo();
    if (c == '.' || c == ',') {
        caracter = estado().regional.decimal;
        return true;
    }
    return c >= QChar('0') && c <= QChar('9');
}

bool FRMNotas::antesActualizar(int, const QVariant&, QVariant& nuevo) const {
    const QString texto = nuevo.toString();
    // Period marks are converted by NotaDeGrilla into their stored form. Partial marks must be
    // empty or written as a number, and their value must pass NotaParcialValida.
    if (esNotaPeriodo()) {
        QString guardada;
        if (NotaDeGrilla(texto, guardada)) {
            nuevo = guardada;
            return true;
        }
    } else {
        // An empty cell clears the mark; text that is no number is refused, not read as 0.
        const double v = RutinasConversion::ValorNumerico(texto);
        if ((texto.trimmed().isEmpty() || EsNumeroEscrito(texto)) && NotaParcialValida(v)) {
            nuevo = v;
            return true;
        }
    }
    // Returning false after the message refuses the value that was typed.
    Aviso(MensajeNotaGrilla, kTitulo, Icono::Informacion);
    return false;
}

// A header click sets the order. The grid is reopened only once Continuar has built a query.
void FRMNotas::ordenaPor(int col) {
    if (col == Nombre)
        consulta.Orden = QStringLiteral(" ORDER BY ANO, CRL, NRO, NOMBRE");
    else if (col == Panel)
        consulta.Orden = QStringLiteral(" ORDER BY ANO, CRL, NRO, PANEL, REGISTRO");
    else
        consulta.Orden = kOrdenRegistro;
    if (!consulta.Sentencia.isEmpty())
        ContinuarL();
}

void FRMNotas::Procesar(const QString& codigo) {
    if (codigo == "6") {
        // The mail program's own window shows a message that went; a failure is told here.
        QString mensaje;
        // A non-zero return is a failure, and its message is shown.
        if (RutinasEmail::Send(email_, QString(), QString(), true, mensaje, QString()) != 0)
            Aviso(mensaje, kTitulo, Icono::Exclamacion);
        PoneFoco(Tabla);
    }
}

void FRMNotas::menuRegistro(Qt::KeyboardModifiers teclas) {
    const QPoint donde = QCursor::pos();
    estado().OpcionMenu.clear();
    // With Shift the grid's own menu appears instead of the student menu.
    if (teclas & Qt::ShiftModifier) {
        RutinasGrilla::MenuGrilla(*Tabla, consulta, donde);
        return;
    }
    QMenu menu;
    QAction* imagen = menu.addAction(QStringLiteral("Imagen"));
    // Each entry is enabled only when filaCambiada found a picture or an address for the current
    // row.
    imagen->setEnabled(!archivoImagen_.isEmpty());
    QAction* mail = menu.addAction(QStringLiteral("Enviar Mail"));
    mail->setEnabled(!email_.isEmpty() && Tabla->filaActual() >= 0);
    QAction* elegida = menu.exec(donde);
    if (elegida == imagen)
        RutinasFormulario::AbreDocumento(archivoImagen_);
    else if (elegida == mail)
        Procesar(QStringLiteral("6"));
}

void FRMNotas::finalizar() {
    // While a mark is being edited, the first press only ends the edit. A later press closes the
    // screen.
    if (Tabla->editando()) {
        Tabla->terminaEdicion();
        return;
    }
    RutinasFormulario::CierraFormulario(this);
}

void FRMNotas::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Focus goes to the grid on the first show only if Continuar has already enabled it.
    if (primeraActivacion_ && Tabla->isEnabled()) {
        primeraActivacion_ = false;
        PoneFoco(Tabla);
    }
}

void FRMNotas::closeEvent(QCloseEvent* e) {
    // A mark being typed is not dropped without a word.
    if (Tabla->editando() && !Pregunta(QString::fromUtf8("La nota en edición no fue grabada.\n"
                                                         "Desea cerrar la pantalla y perderla?"),
                                       kTitulo)) {
        // When the user declines, the focus goes back to the open editor and the close is refused.
        if (QWidget* editor = Tabla->indexWidget(Tabla->currentIndex()))
            editor->setFocus();
        return e->ignore();
    }
    rsPeriodo_.cierra();
    rsCuenta_.cierra();
    QWidget::closeEvent(e);
}
