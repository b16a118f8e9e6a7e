/*
 * Runs the grade sheet dialog. The constructor builds the form, loads the general data and fills
 * the period from its defaults. CmdAceptar checks the fields, builds and loads the sheet through
 * Planilla, and hands its page count and page size to FuentePreview::IniPreview with a new
 * FrmPreview. The preview then calls DispPgListado for each page it draws from reg_, so nothing
 * can be drawn before CmdAceptar has loaded the sheet. Closing the preview comes back through
 * PrvClose. AbrePlanillaNotas keeps at most one visible dialog for each main window.
 */
#include "gradesheet/ui/FrmRango.h"

#include "course/RutinasCursos.h"
#include "db/Recordset.h"
#include "gradesheet/DibujoPlanilla.h"
#include "gradesheet/ModPreview.h"
#include "gradesheet/ui/FrmPreview.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/RelojArena.h"
#include "shell/ui/BotonesDialogo.h"
#include "shell/ui/CampoFecha.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/CamposPeriodo.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/RutinasFormulario.h"
#include "tablas/RutinasTablas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString Titulo = QStringLiteral("Emisión de Listado");
} // namespace

FrmRango::FrmRango(QWidget* parent) : QDialog(parent) {
    // The RelojArena object lives until the constructor returns, so it also spans the loading of
    // the general data.
    RelojArena reloj;
    armaPantalla();
    conv_ = new Convenciones(this);
    conv_
        ->campos({TXTAno, COMCRL, TXTNro, TxtFecEmision, TxtControl, TxtFolio, TxtFoliosT,
                  CMDAceptar, CMDCancelar})
        .cancelar(CMDCancelar);
    // The size is fixed from the empty layout, before any data fills the fields.
    adjustSize();
    setFixedSize(sizeHint());
    conv_->prepara();

    // The general data must be loaded before estado().DatosGenerales is read below.
    RutinasTablas::CargaDatosGenerales();
    ModPreview::IniciaUnidades();
    COMCRL->setCurrentIndex(0);
    const DatosGeneralesT& dg = estado().DatosGenerales;
    // The defaults apply only when a default year exists. Year, period code and number are then
    // all copied, trimmed. Otherwise the fields stay empty and the first period entry stays
    // selected.
    if (!dg.anoPred.trimmed().isEmpty()) {
        TXTAno->setText(dg.anoPred.trimmed());
        COMCRL->ponCodigo(dg.crlPred.trimmed());
        TXTNro->setText(dg.nroPred.trimmed());
    }
    TxtFecEmision->ponFecha(QDate::currentDate());
}

void FrmRango::armaPantalla() {
    setObjectName("FrmRango");
    setWindowTitle("Planilla de Notas");

    const CamposPeriodo::Campos periodo = CamposPeriodo::Crea(this);
    TXTAno = periodo.ano;
    COMCRL = periodo.crl;
    TXTNro = periodo.nro;
    TxtFecEmision = new CampoFecha(this);
    TxtFecEmision->setObjectName("TxtFecEmision");
    TxtControl = new CampoEntero(this);
    TxtControl->setObjectName("TxtControl");
    TxtFolio = new CampoEntero(this);
    TxtFolio->setObjectName("TxtFolio");
    TxtFoliosT = new CampoEntero(this);
    TxtFoliosT->setObjectName("TxtFoliosT");
    const BotonesDialogo botones = CreaBotonesDialogo(this);
    CMDAceptar = botones.aceptar;
    CMDCancelar = botones.cancelar;

    // Each label takes UTF-8 text and a buddy, so its '&' mnemonic moves focus to that field.
    auto etiqueta = [this](const char* texto, QWidget* campo) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setBuddy(campo);
        return l;
    };
    auto* g = new QGridLayout;
    g->addWidget(etiqueta("Añ&o", TXTAno), 0, 0);
    g->addWidget(TXTAno, 0, 1);
    g->addWidget(etiqueta("Pe&ríodo", COMCRL), 0, 2);
    g->addWidget(COMCRL, 0, 3);
    g->addWidget(etiqueta("&Nro.", TXTNro), 0, 4);
    g->addWidget(TXTNro, 0, 5);
    g->addWidget(etiqueta("Fecha de &Emisión", TxtFecEmision), 1, 0, 1, 2);
    g->addWidget(TxtFecEmision, 1, 2, 1, 2);
    g->addWidget(etiqueta("&Control", TxtControl), 2, 0, 1, 2);
    g->addWidget(TxtControl, 2, 2, 1, 2);
    g->addWidget(etiqueta("&Folio", TxtFolio), 3, 0, 1, 2);
    g->addWidget(TxtFolio, 3, 2, 1, 2);
    g->addWidget(etiqueta("&de", TxtFoliosT), 3, 4);
    g->addWidget(TxtFoliosT, 3, 5);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botones.fila);

    // An invalid control number becomes 0, which Aceptar refuses.
    connect(TxtControl, &CampoNumero::valorInvalido, this, [this] { TxtControl->ponValor(0); });
    connect(CMDAceptar, &QPushButton::clicked, this, [this] { CmdAceptar(); });
    // Close hides the dialog. With WA_DeleteOnClose, which AbrePlanillaNotas sets, the dialog is
    // also deleted.
    connect(CMDCancelar, &QPushButton::clicked, this, &QDialog::close);
}

void FrmRango::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The zero-delay timer puts the focus on the emission date only after the show has finished
    // placing its own focus.
    QTimer::singleShot(0, this, [this] { RutinasFormulario::PoneFoco(TxtFecEmision); });
}

bool FrmRango::verifica() {
    // The checks run in order. The first one that fails warns, focuses its field and stops the
    // rest. For example, the year "24" fails at the first check. Both folio checks send the focus
    // to TxtFolio.
    const auto falla = [](const QString& texto, QWidget* campo) {
        Aviso(texto, Titulo, Icono::Exclamacion);
        RutinasFormulario::PoneFoco(campo);
        return false;
    };
    if (TXTAno->text().trimmed().size() != 4)
        return falla("Año Inválido", TXTAno);
    if (TXTNro->text().trimmed().isEmpty())
        return falla("Número Inválido", TXTNro);
    if (!TxtFecEmision->fecha().isValid())
        return falla("Fecha de Emisión Inválida", TxtFecEmision);
    if (TxtControl->valorEntero() == 0)
        return falla("Número de Control Inválido", TxtControl);
    if (TxtFolio->valorEntero() == 0 || TxtFoliosT->valorEntero() == 0)
        return falla("Número o Total de Folios Inválido", TxtFolio);
    // The period is looked up in the database only after the cheaper checks have passed. The
    // recordset is closed before the result is used.
    Recordset rs;
    const bool existe =
        RutinasCursos::LeePeriodos(rs, TXTAno->text(), COMCRL->codigo(), TXTNro->text());
    rs.cierra();
    if (!existe) {
        Aviso("Período Inexistente.", windowTitle(), Icono::Informacion);
        RutinasFormulario::PoneFoco(TXTAno);
        return false;
    }
    return true;
}

void FrmRango::CmdAceptar() {
    if (!verifica())
        return;
    // The dialog stays disabled while the preview is open. FuentePreview::PrvClose enables it
    // again.
    setEnabled(false);
    reg_ = Planilla::NuevaPlanilla(TxtFecEmision->fecha(), TxtControl->valorEntero(),
                                   TxtFolio->valorEntero(), TxtFoliosT->valorEntero(),
                                   TXTAno->text(), COMCRL->codigo(), TXTNro->text());
    Planilla::CargaPlanilla(reg_);
    // The page count follows from the number of rows in the loaded sheet.
    const int paginas = Planilla::PaginasPlanilla(int(reg_.renglones.size()));
    // The page is 297 mm high and 210 mm wide. IniPreview returns true when it fails, and the
    // dialog is then closed back to its fields. On success, PrvShow draws the first page.
    if (IniPreview(new FrmPreview, paginas, 297, 210, Titulo))
        PrvClose();
    else
        PrvShow();
}

void FrmRango::DispPgListado(QPainter& destino, int pagina, int zoom, double escala) {
    // reg_ is the sheet that CmdAceptar loaded.
    Planilla::DispPgListado(destino, reg_, pagina, zoom, escala);
}

void FrmRango::PrvClose() {
    FuentePreview::PrvClose();
    RutinasFormulario::PoneFoco(TxtFecEmision);
}

void AbrePlanillaNotas(QWidget* principal) {
    // The dialog is one per main window: the menu brings an open one forward, or its preview
    // while the sheet is shown.
    const auto abiertos =
        principal ? principal->findChildren<FrmRango*>(QString(), Qt::FindDirectChildrenOnly)
                  : QList<FrmRango*>();
    for (FrmRango* abierto : abiertos) {
        if (!abierto->isVisible())
            continue; // closed, waiting to be deleted
        // A non-null preview() means the sheet is being shown, so the preview window is raised
        // instead of the dialog.
        QWidget* frente = abierto->preview() ? static_cast<QWidget*>(abierto->preview())
                                             : static_cast<QWidget*>(abierto);
        frente->raise();
        frente->activateWindow();
        return;
    }
    auto* f = new FrmRango(principal);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setWindowModality(Qt::NonModal);
    f->show();
    f->raise();
    f->activateWindow();
}
