/*
 * Builds a two-page dialog over a target grid. The alignment page lists the target's visible
 * titled columns as checkable items and writes the chosen alignment straight into the target for
 * the checked ones. The letters page edits a sample Grilla, TDBGrid1, seeded from the target's
 * look and first two columns, and its "&Aplicar" copies the sample's settings onto the target.
 * Either apply sets cambiado_, Guardar stores the target under nombre_ and clears it, and reject
 * asks before closing while it is set. List items and grid columns are paired by trimmed title, so
 * the two spaces added to each item's text never break a match.
 */
#include "grid/ui/FRMConfigurar.h"

#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Interaccion.h"
#include "shell/ui/ControlesSimples.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using RutinasGrilla::TipoCampo;

FRMConfigurar::FRMConfigurar(Grilla& grilla, const QString& nombreGrilla, QWidget* parent)
    : QDialog(parent), grilla_(grilla), nombre_(nombreGrilla) {
    setObjectName("FRMConfigurar");
    setWindowTitle("Configurar Grilla [" + nombreGrilla + "]");
    // Turned on here and off again on the constructor's last line, so it brackets the whole
    // construction.
    interaccion().relojArena(true);
    // autoDefault is off so that pressing Enter in a field does not press whichever button last
    // held focus.
    const auto boton = [this](const QString& t, const char* n) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(n);
        b->setAutoDefault(false);
        return b;
    };
    TABDatos = new QTabWidget(this);
    TABDatos->setObjectName("TABDatos");

    // Page "Alinear Columnas".
    auto* alinear = new QWidget(TABDatos);
    LSTColumnas = new QListWidget(alinear);
    LSTColumnas->setObjectName("LSTColumnas");
    CMDMarcarTodas = boton("Marcar Todas", "CMDMarcarTodas");
    CMDDesmarcarTodas = boton("Desmarcar Todas", "CMDDesmarcarTodas");
    CMDMarcarSeleccionadas = boton("Marcar Seleccionadas", "CMDMarcarSeleccionadas");
    OPTAlineacion = new ListaOpciones(alinear);
    OPTAlineacion->setObjectName("OPTAlineacion");
    // Each entry is "label;code". AplicarAlineacion compares codigo() against "1", "2" and "3",
    // and any other code means left.
    OPTAlineacion->ponEntradas(
        {"A Izquierda;0", "Centrado;1", "A Derecha;2", QString::fromUtf8("Automático;3")});
    OPTAlineacion->ponCodigo("0");
    OPTSector = new ListaOpciones(alinear);
    OPTSector->setObjectName("OPTSector");
    OPTSector->ponEntradas({"Encabezado;E", "Filas;F", "Ambas;A"});
    OPTSector->ponCodigo("A");
    CMDAplicarAlineacion = boton("&Aplicar", "CMDAplicarAlineacion");
    auto* la = new QGridLayout(alinear);
    la->addWidget(LSTColumnas, 0, 0, 4, 1);
    la->addWidget(CMDMarcarTodas, 0, 1);
    la->addWidget(CMDDesmarcarTodas, 1, 1);
    la->addWidget(CMDMarcarSeleccionadas, 2, 1);
    la->addWidget(new QLabel(QString::fromUtf8("Alineación"), alinear), 4, 0);
    la->addWidget(OPTAlineacion, 5, 0);
    auto* sector = new QLabel("&Sector", alinear);
    sector->setBuddy(OPTSector);
    la->addWidget(sector, 4, 1);
    la->addWidget(OPTSector, 5, 1);
    la->addWidget(CMDAplicarAlineacion, 6, 1);
    TABDatos->addTab(alinear, "Alinear Columnas");

    // Page "Letras y Colores", with the sample grid.
    auto* letras = new QWidget(TABDatos);
    TDBGrid1 = new Grilla(letras);
    TDBGrid1->setObjectName("TDBGrid1");
    CMDLetraEncabezado = boton("Letra Encabezado", "CMDLetraEncabezado");
    CMDLetraFilas = boton("Letra Filas", "CMDLetraFilas");
    CMDColorFondo = boton("Color de Fondo", "CMDColorFondo");
    CMDFilaSeleccionada = boton("Fila Seleccionada", "CMDFilaSeleccionada");
    SPNLineas = new CampoGiro(letras);
    SPNLineas->setObjectName("SPNLineas");
    SPNLineas->setRange(1, 2);
    COMEstiloFilas = new ListaCombo(letras);
    COMEstiloFilas->setObjectName("COMEstiloFilas");
    // Code 5 is not offered. When the sample's divider style has no entry here, the constructor
    // falls back to "2".
    COMEstiloFilas->agrega({"Sin Divisiones;0", "Negro;1", "Gris Oscuro;2", "Sobre Relieve;3",
                            "Bajo Relieve;4", "Gris Claro;6"});
    CHKAlternarEstilo = new QCheckBox("Alternar Estilos", letras);
    CHKAlternarEstilo->setObjectName("CHKAlternarEstilo");
    CMDAplicarLetras = boton("&Aplicar", "CMDAplicarLetras");
    auto* ll = new QGridLayout(letras);
    ll->addWidget(TDBGrid1, 0, 0, 1, 4);
    ll->addWidget(CMDLetraEncabezado, 1, 0);
    ll->addWidget(CMDLetraFilas, 1, 1);
    ll->addWidget(CMDColorFondo, 1, 2);
    ll->addWidget(CMDFilaSeleccionada, 1, 3);
    ll->addWidget(new QLabel("Lineas de encabezado", letras), 2, 0);
    ll->addWidget(SPNLineas, 2, 1);
    ll->addWidget(new QLabel("Divisor Filas y Columnas", letras), 3, 0);
    ll->addWidget(COMEstiloFilas, 3, 1);
    ll->addWidget(CHKAlternarEstilo, 2, 2);
    ll->addWidget(CMDAplicarLetras, 3, 3);
    TABDatos->addTab(letras, "Letras y Colores");

    CMDGuardar = boton("&Guardar", "CMDGuardar");
    CMDCancelar = boton("&Cancelar", "CMDCancelar");
    auto* l = new QGridLayout(this);
    l->addWidget(TABDatos, 0, 0, 1, 3);
    l->addWidget(CMDGuardar, 1, 1);
    l->addWidget(CMDCancelar, 1, 2);

    // The target's visible columns by position.
    for (int c : grilla_.columnasVisibles()) {
        if (grilla_.titulo(c).isEmpty())
            continue;
        auto* item = new QListWidgetItem(grilla_.titulo(c) + "  ", LSTColumnas);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // "Automático" needs the field types of a bound result.
    if (!grilla_.enlazada() || !grilla_.abierta())
        OPTAlineacion->item(3)->setFlags(Qt::NoItemFlags);

    // The sample copies the target's look and its first two columns.
    QVector<QStringList> filas(2, QStringList(3));
    QStringList titulos;
    const int fila = grilla_.filaActual();
    for (int c = 0; c < 2; ++c) {
        titulos << grilla_.titulo(c);
        if (c < grilla_.columnas() && fila >= 0)
            filas[c][0] = grilla_.textoCelda(fila, c);
    }
    TDBGrid1->ponFilas(filas, titulos);
    TDBGrid1->muestraAreaAgrupar(grilla_.areaAgrupar());
    TDBGrid1->ponLetraEncabezado(grilla_.letraEncabezado());
    TDBGrid1->ponLetraFilas(grilla_.letraFilas());
    TDBGrid1->ponAlternarFilas(grilla_.alternarFilas());
    CHKAlternarEstilo->setChecked(grilla_.alternarFilas());
    TDBGrid1->ponColorFondo(grilla_.colorFondo());
    TDBGrid1->ponLineasEncabezado(grilla_.lineasEncabezado());
    TDBGrid1->ponEstiloDivisor(grilla_.estiloDivisor());
    TDBGrid1->ponColorSeleccion(grilla_.colorSeleccion());
    TDBGrid1->muestraSelectoresFila(grilla_.selectoresFila());
    CMDFilaSeleccionada->setEnabled(grilla_.selectoresFila());
    // Each sample column takes its own width from the target, but both take column 0's divider.
    for (int c = 0; c < 2; ++c) {
        TDBGrid1->ponAncho(c, grilla_.ancho(c));
        TDBGrid1->ponDivisor(c, grilla_.divisor(0));
    }
    // Copies the target's alignments into the sample. It runs again after every alignment apply.
    muestraEjemplo();
    SPNLineas->ponValor(grilla_.lineasEncabezado());
    // ponCodigo returns false when no entry has the code, for example a style 5. Gris Oscuro ("2")
    // is then shown instead.
    if (!COMEstiloFilas->ponCodigo(QString::number(TDBGrid1->estiloDivisor())))
        COMEstiloFilas->ponCodigo("2");

    // A negative first position means no column range is selected. The button is disabled;
    // otherwise the selected columns start checked.
    if (grilla_.rangoColumnasSeleccionado().first < 0)
        CMDMarcarSeleccionadas->setEnabled(false);
    else
        marcaSeleccionadas();

    connect(CMDMarcarTodas, &QPushButton::clicked, this, [this] { marca(true); });
    connect(CMDDesmarcarTodas, &QPushButton::clicked, this, [this] { marca(false); });
    connect(CMDMarcarSeleccionadas, &QPushButton::clicked, this,
            &FRMConfigurar::marcaSeleccionadas);
    connect(CMDAplicarAlineacion, &QPushButton::clicked, this, &FRMConfigurar::AplicarAlineacion);
    connect(CMDAplicarLetras, &QPushButton::clicked, this, &FRMConfigurar::AplicarLetras);
    connect(CMDGuardar, &QPushButton::clicked, this, &FRMConfigurar::Guardar);
    connect(CMDCancelar, &QPushButton::clicked, this, &FRMConfigurar::reject);
    // Starts from the sample's current font with italic, strike-out and underline cleared. Only
    // the family and bold chosen in the dialog are kept, so picking "Arial 14 bold italic" over a
    // 9-point font gives Arial 9 bold with no italic. Cancelling the font dialog leaves the sample
    // as it was.
    const auto letra = [this](bool encabezado) {
        QFont inicial = encabezado ? TDBGrid1->letraEncabezado() : TDBGrid1->letraFilas();
        inicial.setItalic(false);
        inicial.setStrikeOut(false);
        inicial.setUnderline(false);
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, inicial, this);
        if (!ok)
            return;
        // Name and bold are taken; the size stays.
        QFont nueva = inicial;
        nueva.setFamily(f.family());
        nueva.setBold(f.bold());
        if (encabezado)
            TDBGrid1->ponLetraEncabezado(nueva);
        else
            TDBGrid1->ponLetraFilas(nueva);
    };
    // The lambda is captured by copy, so both connections outlive the constructor's local.
    connect(CMDLetraEncabezado, &QPushButton::clicked, this, [letra] { letra(true); });
    connect(CMDLetraFilas, &QPushButton::clicked, this, [letra] { letra(false); });
    connect(CMDColorFondo, &QPushButton::clicked, this, [this] {
        // A cancelled colour dialog returns an invalid colour, which leaves the sample unchanged.
        const QColor c = QColorDialog::getColor(TDBGrid1->colorFondo(), this);
        if (c.isValid())
            TDBGrid1->ponColorFondo(c);
    });
    connect(CMDFilaSeleccionada, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(TDBGrid1->colorSeleccion(), this);
        if (c.isValid())
            TDBGrid1->ponColorSeleccion(c);
    });
    // Header lines (1 to 2) change in the sample as the spin box moves; the target changes only on
    // "&Aplicar".
    connect(SPNLineas, &QSpinBox::valueChanged, this,
            [this](int v) { TDBGrid1->ponLineasEncabezado(v); });
    // A new style is set on the sample and on every one of its columns' dividers, so AplicarLetras
    // can read it back from column 0.
    connect(COMEstiloFilas, &QComboBox::currentIndexChanged, this, [this] {
        const int e = COMEstiloFilas->codigo().toInt();
        TDBGrid1->ponEstiloDivisor(e);
        for (int c = 0; c < TDBGrid1->columnas(); ++c)
            TDBGrid1->ponDivisor(c, e);
    });
    connect(CHKAlternarEstilo, &QCheckBox::toggled, this,
            [this](bool si) { TDBGrid1->ponAlternarFilas(si); });
    // Registers the dialog's fields and its cancel button. prepara is called only once the list is
    // complete.
    auto* convenciones = new Convenciones(this);
    convenciones
        ->campos({LSTColumnas, CMDMarcarTodas, CMDDesmarcarTodas, CMDMarcarSeleccionadas,
                  OPTAlineacion, OPTSector, CMDAplicarAlineacion, CMDLetraEncabezado, CMDLetraFilas,
                  CMDColorFondo, CMDFilaSeleccionada, SPNLineas, COMEstiloFilas, CHKAlternarEstilo,
                  CMDAplicarLetras, CMDGuardar, CMDCancelar})
        .cancelar(CMDCancelar);
    convenciones->prepara();
    interaccion().relojArena(false);
}

// Bounded by both 2 and the sample's column count, so a target with one column fills only one
// sample column.
void FRMConfigurar::muestraEjemplo() {
    for (int c = 0; c < 2 && c < TDBGrid1->columnas(); ++c) {
        TDBGrid1->ponAlineacionTitulo(c, grilla_.alineacionTitulo(c));
        TDBGrid1->ponAlineacionItem(c, grilla_.alineacionItem(c));
    }
}

// Moves the current row back to the first item, if there is one, after checking or unchecking
// every item.
void FRMConfigurar::marca(bool si) {
    for (int i = 0; i < LSTColumnas->count(); ++i)
        LSTColumnas->item(i)->setCheckState(si ? Qt::Checked : Qt::Unchecked);
    if (LSTColumnas->count() > 0)
        LSTColumnas->setCurrentRow(0);
}

// Clears every mark and then checks each list item whose trimmed title matches a target column
// lying within the selected position range. posicion maps a column index to its displayed
// position. With a range of (1, 2), the columns shown at positions 1 and 2 are checked whatever
// their indexes, and every item sharing such a title is checked.
void FRMConfigurar::marcaSeleccionadas() {
    marca(false);
    const auto [primera, ultima] = grilla_.rangoColumnasSeleccionado();
    for (int c = 0; c < grilla_.columnas(); ++c) {
        const int p = grilla_.posicion(c);
        if (p < primera || p > ultima)
            continue;
        for (int i = 0; i < LSTColumnas->count(); ++i)
            if (LSTColumnas->item(i)->text().trimmed() == grilla_.titulo(c).trimmed())
                LSTColumnas->item(i)->setCheckState(Qt::Checked);
    }
}

void FRMConfigurar::AplicarAlineacion() {
    bool alguna = false;
    for (int i = 0; i < LSTColumnas->count(); ++i)
        alguna = alguna || LSTColumnas->item(i)->checkState() == Qt::Checked;
    // With nothing checked, a notice is shown, focus returns to the list and neither grid is
    // touched.
    if (!alguna) {
        Aviso("No se ha seleccionado ninguna columna para alinear.", windowTitle(),
              Icono::Informacion);
        LSTColumnas->setFocus();
        return;
    }
    const QString alineacion = OPTAlineacion->codigo();
    const QString sector = OPTSector->codigo();
    for (int i = 0; i < LSTColumnas->count(); ++i) {
        QListWidgetItem* item = LSTColumnas->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        int col = -1;
        // With duplicate titles, only the first column carrying the title gets the alignment.
        for (int c = 0; c < grilla_.columnas() && col < 0; ++c)
            if (grilla_.titulo(c).trimmed() == item->text().trimmed())
                col = c;
        if (col >= 0) {
            int a = Grilla::Izquierda;
            if (alineacion == "1")
                a = Grilla::Centrado;
            else if (alineacion == "2")
                a = Grilla::Derecha;
            else if (alineacion == "3") {
                // The automatic choice centres dates, puts texts on the left and other types on
                // the right. A column whose field cannot be found goes to the left.
                const auto* f = RutinasGrilla::BuscaCampo(grilla_.campos(), grilla_.campo(col));
                a = !f                            ? Grilla::Izquierda
                    : f->tipo == TipoCampo::Fecha ? Grilla::Centrado
                    : f->tipo == TipoCampo::Texto ? Grilla::Izquierda
                                                  : Grilla::Derecha;
            }
            // Sector "E" is the header, "F" the rows and "A" both.
            if (sector == "E" || sector == "A")
                grilla_.ponAlineacionTitulo(col, a);
            if (sector == "F" || sector == "A")
                grilla_.ponAlineacionItem(col, a);
        }
        // Every checked item is unchecked after processing, even one that matched no column, so
        // the next apply starts from an empty selection.
        item->setCheckState(Qt::Unchecked);
    }
    muestraEjemplo();
    cambiado_ = true;
}

// Copies every sample setting to the target. All target columns get the sample's column 0 divider,
// which the style combo keeps equal across the sample's columns.
void FRMConfigurar::AplicarLetras() {
    grilla_.ponLetraEncabezado(TDBGrid1->letraEncabezado());
    grilla_.ponLetraFilas(TDBGrid1->letraFilas());
    grilla_.ponColorFondo(TDBGrid1->colorFondo());
    grilla_.ponLineasEncabezado(TDBGrid1->lineasEncabezado());
    grilla_.ponEstiloDivisor(TDBGrid1->estiloDivisor());
    grilla_.ponColorSeleccion(TDBGrid1->colorSeleccion());
    grilla_.ponAlternarFilas(TDBGrid1->alternarFilas());
    for (int c = 0; c < grilla_.columnas(); ++c)
        grilla_.ponDivisor(c, TDBGrid1->divisor(0));
    cambiado_ = true;
}

// It is passed the target grid, not the sample. Letters-page changes not yet applied with
// "&Aplicar" are therefore not part of what it is given.
void FRMConfigurar::Guardar() {
    RutinasGrilla::GuardoGrilla(grilla_, nombre_);
    cambiado_ = false;
}

// Both "&Cancelar" and the dialog's own rejection paths come here. When changes are unsaved and
// the question is declined, focus moves to "&Guardar" and the dialog stays open.
void FRMConfigurar::reject() {
    if (cambiado_ &&
        !Pregunta(QString::fromUtf8("Se ha configurado la grilla y no se guardo la configuración, "
                                    "esta seguro que desea salir de esta opción sin guardar la "
                                    "configuración ?"),
                  windowTitle())) {
        CMDGuardar->setFocus();
        return;
    }
    QDialog::reject();
}
