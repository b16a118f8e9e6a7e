/*
 * A search dialog over one visible column of a Grilla. eligeCampo shows the value combo, or the
 * date field for date columns, and preloads the current cell's value. armaCriterio builds
 * criterio_ with ArmaCriterio and puts a new value at the top of the history. busca walks the rows
 * from a start row, testing each with Coincide. BuscarPrimero starts from the current row or, with
 * "Desde el primer registro", from the first or last one; BuscarSiguiente starts next to the
 * current row. reject saves the history and the comparison to the registry.
 */
#include "grid/ui/FRMBuscar.h"

#include "grid/ui/Grilla.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/Registry.h"
#include "shell/RutinasGenerales.h"
#include "shell/ui/CampoFecha.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using RutinasGrilla::TipoCampo;

namespace {
// Keys are i padded to two digits, so i = 7 reads and writes "07".
constexpr int kHistoria = 21; // values "00" to "20"

QString SeccionBusqueda() {
    return RutinasGenerales::SeccionUsuario("Busqueda");
}
} // namespace

FRMBuscar::FRMBuscar(Grilla& grilla, QWidget* parent) : QDialog(parent), grilla_(grilla) {
    setObjectName("FRMBuscar");
    setWindowTitle("Buscar");
    COMCampo = new ListaCombo(this);
    COMCampo->setObjectName("COMCampo");
    COMBuscar = new QComboBox(this);
    COMBuscar->setObjectName("COMBuscar");
    COMBuscar->setEditable(true);
    // Typed values enter the list only through armaCriterio, which inserts them at the top.
    COMBuscar->setInsertPolicy(QComboBox::NoInsert);
    TXTFecha = new CampoFecha(this);
    TXTFecha->setObjectName("TXTFecha");
    TXTFecha->ponAviso(QString::fromUtf8("Fecha inválida"), Icono::Informacion);
    COMCompara = new ListaCombo(this);
    COMCompara->setObjectName("COMCompara");
    COMDireccion = new ListaOpciones(this);
    COMDireccion->setObjectName("COMDireccion");
    CHKDesde = new QCheckBox("Desde el primer &registro", this);
    CHKDesde->setObjectName("CHKDesde");
    const auto boton = [this](const QString& t, const char* n) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(n);
        // No button becomes the default on taking the focus, so Enter does not press whichever one
        // holds it.
        b->setAutoDefault(false);
        return b;
    };
    CMDPrimero = boton("Buscar &Primero", "CMDPrimero");
    CMDSiguiente = boton("Buscar &Siguiente", "CMDSiguiente");
    CMDCancelar = boton("&Cancelar", "CMDCancelar");

    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel("Campo", this), 0, 0);
    l->addWidget(COMCampo, 0, 1);
    l->addWidget(new QLabel("Valor", this), 1, 0);
    l->addWidget(COMBuscar, 1, 1);
    // Shares the grid cell with COMBuscar; eligeCampo keeps only one of the two visible.
    l->addWidget(TXTFecha, 1, 1);
    l->addWidget(new QLabel("Comparar", this), 2, 0);
    l->addWidget(COMCompara, 2, 1);
    l->addWidget(new QLabel(QString::fromUtf8("Dirección"), this), 3, 0);
    l->addWidget(COMDireccion, 3, 1);
    l->addWidget(CHKDesde, 4, 1);
    auto* b = new QVBoxLayout;
    b->addWidget(CMDPrimero);
    b->addWidget(CMDSiguiente);
    b->addWidget(CMDCancelar);
    b->addStretch();
    l->addLayout(b, 0, 2, 5, 1);

    COMCompara->agrega(
        {"Todo el campo;0", "Las primeras posiciones;1", "Cualquier parte del campo;2"});
    if (!COMCompara->ponCodigo(Registry::LeeRegistro(SeccionBusqueda(), "Compara")))
        COMCompara->setCurrentIndex(0);
    // Entries here are "text;code": down is "0" and up is "1", as atras reads them.
    COMDireccion->ponEntradas({QString::fromUtf8("↓;0"), QString::fromUtf8("↑;1")});
    COMDireccion->ponCodigo("0");
    CHKDesde->setChecked(true);
    for (int c : grilla_.columnasVisibles())
        COMCampo->agrega(grilla_.titulo(c).toUpper() + ";" + grilla_.campo(c).toUpper());
    for (int i = 0; i < kHistoria; ++i) {
        const QString v =
            Registry::LeeRegistro(SeccionBusqueda(), QString::number(i).rightJustified(2, '0'));
        if (!v.isEmpty())
            COMBuscar->addItem(v);
    }
    connect(COMCampo, &QComboBox::currentIndexChanged, this, &FRMBuscar::eligeCampo);
    // With no current column, column 0's field is chosen. eligeCampo is also called just below
    // because the signal fires only when the index actually changes.
    COMCampo->ponCodigo(grilla_.campo(std::max(0, grilla_.columnaActual())).toUpper());
    eligeCampo();

    connect(CMDPrimero, &QPushButton::clicked, this, &FRMBuscar::BuscarPrimero);
    connect(CMDSiguiente, &QPushButton::clicked, this, &FRMBuscar::BuscarSiguiente);
    connect(CMDCancelar, &QPushButton::clicked, this, &FRMBuscar::reject);
    // A double click on the date field searches for today's date at once.
    connect(TXTFecha, &CampoFecha::dobleClic, this, [this] {
        TXTFecha->ponFecha(QDate::currentDate());
        BuscarPrimero();
        CMDSiguiente->setFocus();
    });
    auto* convenciones = new Convenciones(this);
    convenciones
        ->campos({COMCampo, COMBuscar, TXTFecha, COMCompara, COMDireccion, CHKDesde, CMDPrimero,
                  CMDSiguiente, CMDCancelar})
        .cancelar(CMDCancelar);
    // F5 in the value list searches from the first match.
    convenciones->teclas = [this](QWidget* activo, QKeyEvent* e) {
        // Only F5 inside the value combo is handled; returning true consumes the key.
        if (e->key() != Qt::Key_F5 || activo != COMBuscar)
            return false;
        if (CMDPrimero->isEnabled()) {
            BuscarPrimero();
            if (CMDSiguiente->isEnabled())
                CMDSiguiente->setFocus();
        }
        return true;
    };
    convenciones->prepara();
    // Near the top of the screen, out of the grid's way.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(x(), s->availableGeometry().top() + 17);
}

void FRMBuscar::eligeCampo() {
    // -1 when the field is not a grid column, which leaves Buscar Primero disabled.
    columna_ = grilla_.columnaDeCampo(COMCampo->codigo());
    const RutinasGrilla::CampoGrilla* campo =
        RutinasGrilla::BuscaCampo(grilla_.campos(), COMCampo->codigo());
    const TipoCampo tipo = campo ? campo->tipo : TipoCampo::Texto;
    const int fila = grilla_.filaActual();
    const QVariant valor = columna_ >= 0 && fila >= 0 ? grilla_.valor(fila, columna_) : QVariant();
    const bool fecha = tipo == TipoCampo::Fecha;
    TXTFecha->setVisible(fecha);
    COMBuscar->setVisible(!fecha);
    if (fecha) {
        const QDate f = RutinasGrilla::FechaDeValor(valor);
        // A cell that holds no valid date shows today's date.
        TXTFecha->ponFecha(f.isValid() ? f : QDate::currentDate());
    } else if (tipo == TipoCampo::Numero && !valor.isNull()) {
        COMBuscar->setEditText(
            QString::number(valor.toDouble(), 'g', 15).replace('.', estado().regional.decimal));
    } else {
        COMBuscar->setEditText(valor.toString().trimmed());
    }
    // Non-text fields are forced to whole-field comparison, and the choice is locked.
    if (tipo != TipoCampo::Texto)
        COMCompara->ponCodigo("0");
    COMCompara->setEnabled(tipo == TipoCampo::Texto);
    CMDPrimero->setEnabled(campo != nullptr && columna_ >= 0);
    // Siguiente becomes enabled only after a Buscar Primero finds a row.
    CMDSiguiente->setEnabled(false);
}

bool FRMBuscar::atras() const {
    return COMDireccion->codigo() == "1";
}

bool FRMBuscar::armaCriterio() {
    const RutinasGrilla::CampoGrilla* campo =
        RutinasGrilla::BuscaCampo(grilla_.campos(), COMCampo->codigo());
    if (!campo || columna_ < 0)
        return false;
    if (campo->tipo == TipoCampo::Fecha) {
        // mostrado_ is the text the not-found messages quote.
        mostrado_ = TXTFecha->texto();
        criterio_ =
            RutinasGrilla::ArmaCriterio(campo->nombre, campo->tipo, 0, {}, TXTFecha->fecha());
        return true;
    }
    QString v = COMBuscar->currentText().trimmed();
    mostrado_ = v;
    // The newest value first, so that the kept history holds the latest searches.
    if (!v.isEmpty() && COMBuscar->findText(v, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
        COMBuscar->insertItem(0, v);
        COMBuscar->setEditText(v);
    }
    criterio_ =
        RutinasGrilla::ArmaCriterio(campo->nombre, campo->tipo, COMCompara->codigo().toInt(), v);
    return true;
}

int FRMBuscar::busca(int desde) const {
    // Backward search ends at row 0; a start of -1 finds nothing.
    if (atras()) {
        for (int f = desde; f >= 0; --f)
            if (RutinasGrilla::Coincide(criterio_, grilla_.valor(f, columna_)))
                return f;
        return -1;
    }
    // Forward search goes on only while grilla_.traeHasta(f) returns true.
    for (int f = desde; grilla_.traeHasta(f); ++f)
        if (RutinasGrilla::Coincide(criterio_, grilla_.valor(f, columna_)))
            return f;
    return -1;
}

void FRMBuscar::BuscarPrimero() {
    interaccion().relojArena(true);
    CMDCancelar->setEnabled(false);
    CMDSiguiente->setEnabled(false);
    // With no current row the search starts at row 0.
    int desde = std::max(0, grilla_.filaActual());
    if (CHKDesde->isChecked()) {
        if (atras()) {
            // All rows are fetched first, so the last row index is known before a backward search
            // from the end.
            grilla_.traeTodas();
            desde = grilla_.cantidadAproximada() - 1;
        } else {
            desde = 0;
        }
    }
    // When no criterion can be built, the result is -1 and the not-found message follows.
    const int fila = armaCriterio() ? busca(desde) : -1;
    interaccion().relojArena(false);
    if (fila < 0) {
        Aviso("No existe el valor buscado " + mostrado_, "Busqueda", Icono::Exclamacion);
        // After a miss the grid goes back to its first row.
        grilla_.ponFilaActual(0);
    } else {
        grilla_.ponFilaActual(fila, columna_);
        CMDSiguiente->setEnabled(true);
    }
    CMDCancelar->setEnabled(true);
}

void FRMBuscar::BuscarSiguiente() {
    const int actual = grilla_.filaActual();
    interaccion().relojArena(true);
    // The search starts at the row after the current one, or the row before it when searching
    // upward.
    const int fila = busca(actual + (atras() ? -1 : 1));
    interaccion().relojArena(false);
    if (fila < 0) {
        Aviso(QString::fromUtf8("No existen más ocurrencias para ") + mostrado_, "Busqueda",
              Icono::Exclamacion);
        CMDSiguiente->setEnabled(false);
        // After a miss the current row is kept and Siguiente is disabled.
        grilla_.ponFilaActual(actual);
        return;
    }
    grilla_.ponFilaActual(fila, columna_);
}

void FRMBuscar::reject() {
    // The history: the first 21 values of the list, and the comparison.
    const QString seccion = SeccionBusqueda();
    // Newest values come first, so the 21 saved are the latest searches; empty entries are not
    // written.
    for (int i = 0; i < std::min(kHistoria, COMBuscar->count()); ++i)
        if (!COMBuscar->itemText(i).isEmpty())
            Registry::GrabaRegistro(seccion, QString::number(i).rightJustified(2, '0'),
                                    COMBuscar->itemText(i));
    // The comparison is restored from this key the next time the dialog opens.
    Registry::GrabaRegistro(seccion, "Compara", COMCompara->codigo());
    QDialog::reject();
}
