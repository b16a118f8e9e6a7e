/*
 * Runs the print dialog. The constructor builds the widgets and hands them to Convenciones.
 * Prepara copies the caller's public fields into the widgets: the printer list, the page range,
 * the copies, the collating and the scale. Display then runs the dialog modally. While the dialog
 * is open, picking a printer refreshes the tray and paper labels, and typing in a page box keeps
 * its number inside MinPage..MaxPage. Accepting copies the widgets back into the public fields and
 * sets Ok. Cancelling leaves Ok false, as Prepara set it.
 */
#include "gradesheet/ui/FrmPrint.h"

#include "gradesheet/ModPreview.h"
#include "gradesheet/TablasImpresora.h"
#include "gradesheet/ui/Impresoras.h"
#include "shell/Interaccion.h"
#include "shell/RutinasConversion.h"
#include "shell/ui/BotonesDialogo.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/FrmWait.h"
#include "shell/ui/ListaCombo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const char* const Espera = "Leyendo configuracion de impresorsas de Windows\r\n"
                           "Aguarde un instante por favor...";

// The int cast drops any fraction that RutinasConversion::ValorNumerico returns for the box's
// text.
int Valor(const QLineEdit* campo) {
    return int(RutinasConversion::ValorNumerico(campo->text()));
}
} // namespace

FrmPrint::FrmPrint(QWidget* parent) : QDialog(parent) {
    armaPantalla();
    // The wait window is made once and reused by every Prepara. Prepara shows it with the reading
    // message before the printer list is read, and calls it again with empty texts at the end.
    espera_ = new FrmWait(this);
    auto* conv = new Convenciones(this);
    conv->campos(
            {ComDevice, TxtPageFrom, TxtPageTo, SpinCopias, ChkCollate, CMDAceptar, CMDCancelar})
        .cancelar(CMDCancelar);
}

void FrmPrint::armaPantalla() {
    setObjectName("FrmPrint");
    setWindowTitle("Imrimir");

    auto* impresora = new QGroupBox("Impresora", this);
    ComDevice = new ListaCombo(impresora);
    ComDevice->setObjectName("ComDevice");
    ComDevice->ponOrdenada(true);
    ComDevice->setMinimumWidth(260);
    LblBandeja = new QLabel(impresora);
    LblBandeja->setObjectName("LblBandeja");
    LblPapel = new QLabel(impresora);
    LblPapel->setObjectName("LblPapel");
    ComOrientacion = new QComboBox(impresora);
    ComOrientacion->setObjectName("ComOrientacion");
    ComOrientacion->addItem("Vertical");
    auto* f1 = new QFormLayout(impresora);
    auto* lNombre = new QLabel("&Nombre:", impresora);
    lNombre->setBuddy(ComDevice);
    f1->addRow(lNombre, ComDevice);
    f1->addRow("Bandeja:", LblBandeja);
    f1->addRow("Papel:", LblPapel);
    auto* lOrientacion = new QLabel("&Orientación:", impresora);
    lOrientacion->setBuddy(ComOrientacion);
    f1->addRow(lOrientacion, ComOrientacion);

    rango_ = new QGroupBox("Rango de Impresión", this);
    TxtPageFrom = new QLineEdit(rango_);
    TxtPageFrom->setObjectName("TxtPageFrom");
    TxtPageTo = new QLineEdit(rango_);
    TxtPageTo->setObjectName("TxtPageTo");
    for (QLineEdit* t : {TxtPageFrom, TxtPageTo}) {
        // The validator only keeps out non-digits and numbers above 999999. The real page limits
        // are applied by cambiaDesde, cambiaHasta and aceptar.
        t->setValidator(new QIntValidator(0, 999999, t));
        t->setMaximumWidth(70);
    }
    SpinCopias = new QSpinBox(rango_);
    SpinCopias->setObjectName("SpinCopias");
    SpinCopias->setRange(1, 999);
    ChkCollate = new QCheckBox("&Intercalar Copias", rango_);
    ChkCollate->setObjectName("ChkCollate");
    TxtEscala = new QSpinBox(rango_);
    TxtEscala->setObjectName("TxtEscala");
    TxtEscala->setRange(1, 400);
    auto* g = new QGridLayout(rango_);
    auto* lDesde = new QLabel("Páginas   &desde", rango_);
    lDesde->setBuddy(TxtPageFrom);
    auto* lHasta = new QLabel("&hasta", rango_);
    lHasta->setBuddy(TxtPageTo);
    auto* lCopias = new QLabel("Número de &Copias", rango_);
    lCopias->setBuddy(SpinCopias);
    auto* lEscala = new QLabel("&Ecala %", rango_);
    lEscala->setBuddy(TxtEscala);
    g->addWidget(lDesde, 0, 0);
    g->addWidget(TxtPageFrom, 0, 1);
    g->addWidget(lHasta, 0, 2);
    g->addWidget(TxtPageTo, 0, 3);
    g->addWidget(lCopias, 1, 0);
    g->addWidget(SpinCopias, 1, 1);
    g->addWidget(ChkCollate, 1, 2, 1, 2);
    g->addWidget(lEscala, 2, 0);
    g->addWidget(TxtEscala, 2, 1);
    // Prepara hides all four of these widgets. aceptar reads the orientation from the selected
    // printer, not from ComOrientacion.
    escalaOrientacion_ = {lOrientacion, ComOrientacion, lEscala, TxtEscala};

    const BotonesDialogo botones = CreaBotonesDialogo(this, true);
    CMDAceptar = botones.aceptar;
    CMDCancelar = botones.cancelar;
    auto* v = new QVBoxLayout(this);
    v->addWidget(impresora);
    v->addWidget(rango_);
    v->addLayout(botones.fila);

    // This fires on every change of selection. Prepara blocks it while it refills the list, then
    // calls eligeImpresora once itself.
    connect(ComDevice, &QComboBox::currentIndexChanged, this, [this] { eligeImpresora(); });
    // textEdited fires only when the user types, not on setText, so the rewrites inside
    // cambiaDesde and cambiaHasta do not call them again.
    connect(TxtPageFrom, &QLineEdit::textEdited, this, [this] { cambiaDesde(); });
    connect(TxtPageTo, &QLineEdit::textEdited, this, [this] { cambiaHasta(); });
    connect(CMDAceptar, &QPushButton::clicked, this, [this] { aceptar(); });
    // Rejecting leaves every public field as Prepara found it, with Ok false.
    connect(CMDCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

int FrmPrint::Prepara() {
    espera_->Display(9, QString::fromUtf8(Espera), QStringLiteral("Impresión"));
    setWindowTitle(DialogTitle.isEmpty() ? QStringLiteral("Imrimir") : DialogTitle);
    for (QWidget* w : escalaOrientacion_)
        w->hide();
    rango_->show();
    // Ok is cleared so that a cancel after an earlier accept still reads as false.
    Ok = false;
    // A bad range is repaired before use. For example, MinPage 0 and MaxPage 0 become 1 and 1.
    if (MinPage < 1)
        MinPage = 1;
    if (MaxPage < MinPage)
        MaxPage = MinPage;

    {
        const QSignalBlocker b(ComDevice);
        ComDevice->clear();
        ComDevice->agrega(Impresoras::Lista());
        const int i = ComDevice->findText(DeviceName);
        // A DeviceName that is not in the list, or an empty one, selects the first entry.
        ComDevice->setCurrentIndex(i >= 0 ? i : 0);
    }
    eligeImpresora();

    // PageTo 0 means no range. Both boxes are then disabled, left empty and given the button
    // colour as their background.
    const bool conRango = PageTo != 0;
    TxtPageFrom->setEnabled(conRango);
    TxtPageTo->setEnabled(conRango);
    TxtPageFrom->setText(conRango ? QString::number(PageFrom) : QString());
    TxtPageTo->setText(conRango ? QString::number(PageTo) : QString());
    for (QLineEdit* t : {TxtPageFrom, TxtPageTo}) {
        QPalette p = t->palette();
        p.setColor(QPalette::Base, palette().color(conRango ? QPalette::Base : QPalette::Button));
        t->setPalette(p);
    }

    // With Copies -1 the copies box and the collate box are disabled, and the box still shows 1.
    // aceptar then leaves Copies at -1, because it reads the box only when it is enabled.
    SpinCopias->setEnabled(Copies != -1);
    SpinCopias->setValue(qMax(1, Copies));
    ChkCollate->setEnabled(Copies != -1);
    ChkCollate->setChecked(Collate);
    // Zoom is shown inside the box's range. For example, 0 shows 1 and 500 shows 400.
    TxtEscala->setValue(qBound(1, Zoom, 400));

    adjustSize();
    // The dialog is centred on the free area of the primary screen. For example, a 1920x1040 area
    // and a 400x300 dialog give (760, 370).
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
    }
    espera_->Display(100, {}, {});
    // Every path through Prepara returns 0.
    return 0;
}

int FrmPrint::Display() {
    const int error = Prepara();
    if (error != 0)
        return error;
    exec();
    return 0;
}

void FrmPrint::eligeImpresora() {
    const QString nombre = ComDevice->currentText();
    // The labels are cleared first, so a printer that cannot be selected leaves them blank after
    // the error.
    LblBandeja->clear();
    LblPapel->clear();
    if (!Impresoras::Selecciona(nombre)) {
        // 482: the printer could not be reached.
        Aviso(QStringLiteral("Error al leer datos de la impresora para el cuadro desplegable.\r\n"
                             "482 : No se encuentra la impresora ") +
                  nombre,
              QStringLiteral("Error"), Icono::Error);
        return;
    }
    // The tray label comes from the selected printer's tray code. The paper label is built from
    // TamanoPapel(9), whatever the printer is: its width and height are multiplied by the current
    // unit's factor and formatted by ModPreview::FormatoUnidad.
    LblBandeja->setText(NombreBandeja(Impresoras::CodigoBandeja(Impresoras::Actual())));
    // This runs before TablaUnidades is indexed with ModPreview::Actual.
    ModPreview::AseguraUnidades();
    const Papel a4 = TamanoPapel(9);
    const double f = ModPreview::TablaUnidades[ModPreview::Actual].factor;
    LblPapel->setText(a4.nombre + "  (" + ModPreview::FormatoUnidad(a4.ancho * f) + " x " +
                      ModPreview::FormatoUnidad(a4.alto * f) + ")");
}

void FrmPrint::cambiaDesde() {
    // An empty box is left alone so that the user can clear it and type again.
    if (TxtPageFrom->text().trimmed().isEmpty())
        return;
    // The value is limited to MinPage..MaxPage. The text is rewritten whenever it differs from the
    // decimal form of the result. With MinPage 1 and MaxPage 5, typing 9 becomes 5, and "03"
    // becomes "3" if Valor reads it as 3.
    const int v = int(RutinasConversion::LimitaValor(Valor(TxtPageFrom), MinPage, MaxPage));
    if (v != Valor(TxtPageFrom) || TxtPageFrom->text() != QString::number(v))
        TxtPageFrom->setText(QString::number(v));
}

void FrmPrint::cambiaHasta() {
    if (TxtPageTo->text().trimmed().isEmpty())
        return;
    // The upper limit is applied first, then the floor at the current "from" value. With MaxPage 5
    // and "from" 3, typing 8 gives 5 and typing 2 gives 3.
    int v = qMin(Valor(TxtPageTo), MaxPage);
    v = qMax(v, Valor(TxtPageFrom));
    if (TxtPageTo->text() != QString::number(v))
        TxtPageTo->setText(QString::number(v));
}

void FrmPrint::aceptar() {
    DeviceName = ComDevice->currentText();
    // Orientation is true for a portrait layout on the selected printer.
    Orientation = Impresoras::Actual().pageLayout().orientation() == QPageLayout::Portrait;
    // The range is limited again here, because the boxes may still hold unchecked text. With pages
    // 1..10, typing "0" and "20" gives PageFrom 1 and PageTo 10. PageTo is never below PageFrom.
    PageFrom = int(RutinasConversion::LimitaValor(Valor(TxtPageFrom), MinPage, MaxPage));
    PageTo = int(RutinasConversion::LimitaValor(Valor(TxtPageTo), PageFrom, MaxPage));
    if (SpinCopias->isEnabled())
        Copies = SpinCopias->value();
    Collate = ChkCollate->checkState() == Qt::Checked; // a grey box counts as clear
    Zoom = TxtEscala->value();
    Ok = true;
    accept();
}
