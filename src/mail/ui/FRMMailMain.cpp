/*
 * A form that writes an e-mail: recipients in an editable combo filled with remembered addresses,
 * a subject, a body, an optional attachment, and the choice to show the mail program's dialog. The
 * "Enviar Mail" button locks the panel and forces the dialog when no recipient is given. It sends
 * through RutinasEmail::Send and, only on success, adds the recipients to the combo and writes up
 * to MaximoEmails of them back under the user's "Emails" section as keys "00", "01", and so on.
 * Convenciones is configured in the constructor but prepared only on the first show. The txtArray,
 * chkArray and butArray accessors reach the fields by index.
 */
#include "mail/ui/FRMMailMain.h"

#include "mail/RutinasEmail.h"
#include "shell/Interaccion.h"
#include "shell/Registry.h"
#include "shell/RutinasGenerales.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/RutinasFormulario.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace RutinasFormulario;

namespace {
// The field becomes the label's buddy, so the label's mnemonic moves focus to the field.
QLabel* Rotulo(const char* texto, QWidget* campo, QWidget* padre) {
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    l->setBuddy(campo);
    return l;
}
} // namespace

FRMMailMain::FRMMailMain(QWidget* parent) : QWidget(parent) {
    setObjectName("FRMMailMain");
    setWindowTitle("E-Mail");
    setAttribute(Qt::WA_DeleteOnClose);

    panel = new QFrame(this);
    COMEmail = new ListaCombo(panel);
    COMEmail->setObjectName("COMEmail");
    // Editable, so that addresses can be typed and not only picked from the remembered ones.
    COMEmail->setEditable(true);
    txtAsunto = new CampoTexto(panel);
    // The three text fields share the object name "txtArray"; txtArray(indice) tells them apart.
    txtAsunto->setObjectName("txtArray");
    txtTexto = new QPlainTextEdit(panel);
    txtTexto->setObjectName("txtArray");
    // Tab moves to the next field instead of inserting a tab into the body.
    txtTexto->setTabChangesFocus(true);
    txtAdjunto = new CampoTexto(panel);
    txtAdjunto->setObjectName("txtArray");
    butAdjunto = new QPushButton("...", panel);
    butAdjunto->setObjectName("butAdjunto");
    chkDialogo = new QCheckBox("Mostrar el cuadro de dialogo de Outlook", panel);
    chkDialogo->setObjectName("chkArray");
    butEnviar = new QPushButton("Enviar Mail", this);
    butEnviar->setObjectName("butArray");
    butCancelar = new QPushButton("Cancelar", this);
    butCancelar->setObjectName("butArray");

    auto* g = new QGridLayout(panel);
    g->addWidget(
        Rotulo("Para: (use punto y coma para delimitar varios destinatarios) :", COMEmail, panel),
        0, 0, 1, 2);
    g->addWidget(COMEmail, 1, 0, 1, 2);
    g->addWidget(Rotulo("Asunto :", txtAsunto, panel), 2, 0, 1, 2);
    g->addWidget(txtAsunto, 3, 0, 1, 2);
    g->addWidget(Rotulo("Texto :", txtTexto, panel), 4, 0, 1, 2);
    g->addWidget(txtTexto, 5, 0, 1, 2);
    g->addWidget(Rotulo("Archivo atachado:", txtAdjunto, panel), 6, 0, 1, 2);
    g->addWidget(txtAdjunto, 7, 0);
    g->addWidget(butAdjunto, 7, 1);
    g->addWidget(chkDialogo, 8, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(butEnviar);
    botones->addWidget(butCancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(panel);
    l->addLayout(botones);

    conv_ = new Convenciones(this);
    conv_
        ->campos({COMEmail, txtAsunto, txtTexto, txtAdjunto, butAdjunto, chkDialogo, butEnviar,
                  butCancelar})
        .cancelar(butCancelar)
        .enterPropio(txtTexto);

    connect(butAdjunto, &QPushButton::clicked, this, &FRMMailMain::ChooseAttachment);
    connect(butEnviar, &QPushButton::clicked, this, &FRMMailMain::enviar);
    // Cancelling closes the form through CierraFormulario, the same way as other forms.
    connect(butCancelar, &QPushButton::clicked, this, [this] { CierraFormulario(this); });

    CargoEmail();
}

void FRMMailMain::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Set up once it is shown, when its place in the main window is known.
    if (!preparado_) {
        // The flag is set before prepara(), so hiding and showing the form again does not prepare
        // it twice.
        preparado_ = true;
        conv_->prepara();
    }
}

QWidget* FRMMailMain::txtArray(int indice) const {
    switch (indice) {
    // Index 0 has no field here, because the recipients are COMEmail; it falls to the default and
    // gives null.
    case 1:
        return txtAsunto;
    case 2:
        return txtTexto;
    case 3:
        return txtAdjunto;
    default:
        return nullptr;
    }
}

QCheckBox* FRMMailMain::chkArray(int indice) const {
    return indice == 0 ? chkDialogo : nullptr;
}

QPushButton* FRMMailMain::butArray(int indice) const {
    return indice == 0 ? butEnviar : indice == 1 ? butCancelar : nullptr;
}

QString FRMMailMain::Seccion() {
    return RutinasGenerales::SeccionUsuario("Emails");
}

void FRMMailMain::CargoEmail() {
    COMEmail->clear();
    COMEmail->ponOrdenada(true);
    COMEmail->ponLongitudMaxima(0);
    // Keys are the index written with two digits: i = 7 reads "07", so "00" to "20" for 21 slots.
    // Blank values are skipped, so gaps add no empty items.
    for (int i = 0; i < MaximoEmails; ++i) {
        const QString e =
            Registry::LeeRegistro(Seccion(), QString("%1").arg(i, 2, 10, QChar('0'))).trimmed();
        if (!e.isEmpty())
            COMEmail->agrega(e);
    }
    // The list keeps its items, but the form starts with no recipient typed.
    COMEmail->setEditText(QString());
}

QString FRMMailMain::SendMail() {
    QString mensaje;
    // The code stays in error_ for ultimoError() and for enviar(), which decides from it whether
    // to remember addresses and whether to warn.
    error_ = RutinasEmail::Send(COMEmail->currentText(), txtAsunto->text(), txtTexto->toPlainText(),
                                chkDialogo->isChecked(), mensaje, txtAdjunto->text());
    return mensaje;
}

void FRMMailMain::GraboEmail() {
    const QString texto = COMEmail->currentText();
    // "a@x; b@y;" gives "a@x" and "b@y" (the empty tail is skipped). Each is compared with the
    // trimmed items case-sensitively, so an address already listed is not added twice.
    for (const QString& parte : texto.split(';')) {
        const QString e = parte.trimmed();
        if (e.isEmpty())
            continue;
        bool esta = false;
        for (int i = 0; i < COMEmail->count() && !esta; ++i)
            esta = COMEmail->itemText(i).trimmed() == e;
        if (!esta)
            COMEmail->agrega(e);
    }
    // n counts only the values written, so keys stay consecutive even where an item is blank,
    // while i still stops after MaximoEmails items in the combo's order.
    int n = 0;
    for (int i = 0; i < COMEmail->count() && i < MaximoEmails; ++i) {
        const QString e = COMEmail->itemText(i).trimmed();
        if (e.isEmpty())
            continue;
        Registry::GrabaRegistro(Seccion(), QString("%1").arg(n++, 2, 10, QChar('0')), e);
    }
}

void FRMMailMain::ChooseAttachment() {
    const QString a =
        interaccion().archivoAbrir(windowTitle(), txtAdjunto->text(),
                                   "Archivos de textos (*.txt)|*.txt|Todos los archivos (*.*)|*.*");
    // An empty result means the choice was cancelled; the field keeps its text.
    if (a.isEmpty())
        return;
    txtAdjunto->setText(a);
    // After a pick, focus goes on to the next field.
    ProximoCampo(this);
}

void FRMMailMain::enviar() {
    interaccion().relojArena(true);
    // Focus moves to Cancelar because the focused field may sit in the panel that has just been
    // disabled.
    panel->setEnabled(false);
    butEnviar->setEnabled(false);
    butCancelar->setFocus(Qt::OtherFocusReason);
    // Without recipients the mail program's own dialog asks for them.
    if (COMEmail->currentText().trimmed().isEmpty())
        chkDialogo->setChecked(true);
    const QString mensaje = SendMail();
    // Addresses are remembered only after a successful send.
    if (error_ == 0)
        GraboEmail();
    panel->setEnabled(true);
    butEnviar->setEnabled(true);
    interaccion().relojArena(false);
    // With the mail program's dialog the user sees the message there; a failure is told
    // all the same.
    if (!chkDialogo->isChecked() || error_ != 0)
        Aviso(mensaje, windowTitle(), Icono::Informacion);
}
