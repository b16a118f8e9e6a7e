/*
 * Drives the mail screen offscreen and checks its recipient list, its sends and how it closes.
 * SetUp sets a padded current user and writes a shell script that exits with code 0. The
 * `TVR1_PROGRAMA_CORREO` variable points the screen at that script, so a send runs it, and
 * `argumentos()` reads back the arguments it was given. `abre()` builds the screen, shows it and
 * makes it the active window, which keyboard tests need before they type. The addresses the screen
 * remembers are read and written under `seccion()` through `Registry`, and its messages land in
 * `ui.mensajes`.
 */
#include "Entorno.h"
#include "ImprimeQt.h"

#include "mail/ui/FRMMailMain.h"
#include "shell/Estado.h"
#include "shell/Registry.h"
#include "shell/RutinasGenerales.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The text the screen reports after a send that succeeds; the tests compare the captured message
// with it.
const QString kExito = "El Mail fue enviado a la bandeja de salida sin errores.";
}

class PantallaEmail : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        // With this padded name as the current user, the tests expect the screen to keep its
        // addresses under `seccion()`.
        estado().UsuarioActual = "JUAN    ";
        // Exit code 0 makes every send a success unless a test rewrites the script, as the
        // failed-send test does with 3.
        programaFalso(0);
    }
    void TearDown() override {
        pantalla.reset();
        qunsetenv("TVR1_PROGRAMA_CORREO");
        Entorno::TearDown();
    }
    // The stand-in mail program: writes its arguments, one a line, and ends with 'salida'.
    void programaFalso(int salida) {
        // Every argument becomes one line of the `args` file, so each address and the subject can
        // be looked for separately.
        escribe("correo.sh", QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\n"
                                     "exit %2\n")
                                 .arg(ruta("args"))
                                 .arg(salida)
                                 .toUtf8());
        // The script must be executable for the screen to run it; only the owner gets the bits.
        QFile::setPermissions(ruta("correo.sh"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("TVR1_PROGRAMA_CORREO", ruta("correo.sh").toUtf8());
    }
    // Because `echo` ends every line, the list ends with an empty element; `contains` checks are
    // unaffected.
    QStringList argumentos() const { return QString::fromUtf8(lee("args")).split('\n'); }
    // The doubled backslash is one backslash in the section name.
    static QString seccion() { return "Emails\\Juan"; }
    void abre() {
        pantalla = std::make_unique<FRMMailMain>();
        // The `unique_ptr` owns the screen, so a close by Escape must not also delete it.
        pantalla->setAttribute(Qt::WA_DeleteOnClose, false);
        pantalla->show();
        QApplication::setActiveWindow(pantalla.get());
        // A failed wait ends the test here, before any key is sent to a window without focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla.get()));
    }
    QWidget* foco() const { return QApplication::focusWidget(); }
    std::unique_ptr<FRMMailMain> pantalla;
};

TEST_F(PantallaEmail, RemembersTheAddressesSentToButNeverMoreThan21) {
    // Seeds keys 00 to 19 with reversed, space-padded values: i = 0 writes key "00" = " u19@z ".
    for (int i = 0; i < 20; ++i)
        Registry::GrabaRegistro(seccion(), QString("%1").arg(i, 2, 10, QChar('0')),
                                QString(" u%1@z ").arg(19 - i, 2, 10, QChar('0')));
    abre();
    EXPECT_EQ(pantalla->windowTitle(), "E-Mail");
    ASSERT_EQ(pantalla->COMEmail->count(), 20);
    // u00@z comes first although it was stored under key 19, so the list is sorted after loading.
    EXPECT_EQ(pantalla->COMEmail->itemText(0), "u00@z"); // sorted and trimmed
    EXPECT_EQ(pantalla->COMEmail->currentText(), "");

    // Enter walks the fields, except in the body, where it starts a new line.
    pantalla->COMEmail->setFocus();
    // Two addresses separated by a semicolon; the script later receives them as separate
    // arguments.
    QTest::keyClicks(foco(), "a@x;b@y");
    QTest::keyClick(foco(), Qt::Key_Return);
    EXPECT_EQ(foco(), pantalla->txtAsunto);
    QTest::keyClicks(foco(), "Notas");
    QTest::keyClick(foco(), Qt::Key_Return);
    EXPECT_EQ(foco(), pantalla->txtTexto);
    QTest::keyClicks(foco(), "uno");
    QTest::keyClick(foco(), Qt::Key_Return);
    QTest::keyClicks(foco(), "dos");
    EXPECT_EQ(pantalla->txtTexto->toPlainText(), "uno\ndos");
    EXPECT_EQ(pantalla->COMEmail->currentText(), "a@x;b@y");

    pantalla->butEnviar->click();
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, kExito);
    EXPECT_EQ(ui.mensajes[0].titulo, "E-Mail");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    const QStringList args = argumentos();
    EXPECT_TRUE(args.contains("a@x"));
    EXPECT_TRUE(args.contains("b@y"));
    EXPECT_TRUE(args.contains("Notas"));
    EXPECT_TRUE(pantalla->panel->isEnabled());
    EXPECT_TRUE(pantalla->butEnviar->isEnabled());

    // The list holds 22 addresses; the first 21 of it are kept.
    EXPECT_EQ(pantalla->COMEmail->count(), 22);
    EXPECT_EQ(Registry::LeeRegistro(seccion(), "00"), "a@x");
    EXPECT_EQ(Registry::LeeRegistro(seccion(), "01"), "b@y");
    EXPECT_EQ(Registry::LeeRegistro(seccion(), "02"), "u00@z");
    EXPECT_EQ(Registry::LeeRegistro(seccion(), "20"), "u18@z");
    EXPECT_EQ(Registry::LeeRegistro(seccion(), "21"), "");

    // Sending again to a known address adds nothing.
    pantalla->COMEmail->setEditText(" a@x ; ");
    pantalla->butEnviar->click();
    EXPECT_EQ(pantalla->COMEmail->count(), 22);

    // A new screen reads the 21 back.
    FRMMailMain otra;
    EXPECT_EQ(otra.COMEmail->count(), 21);
}

// An empty recipient field checks the dialog box and sends without reporting anything or storing
// an address.
TEST_F(PantallaEmail, EmptyRecipientsOpenTheMailProgramsDialogWithoutAMessage) {
    abre();
    EXPECT_EQ(pantalla->COMEmail->count(), 0);
    EXPECT_FALSE(pantalla->chkDialogo->isChecked());
    pantalla->butEnviar->click();
    EXPECT_TRUE(pantalla->chkDialogo->isChecked());
    EXPECT_TRUE(ui.mensajes.isEmpty());
    EXPECT_EQ(pantalla->ultimoError(), 0);
    EXPECT_EQ(Registry::LeeRegistro(seccion(), "00"), "");
}

TEST_F(PantallaEmail, AFailedSendIsToldAndRemembersNothing) {
    // The script's exit code 3 becomes the error number in the message and in `ultimoError()`.
    programaFalso(3);
    abre();
    pantalla->COMEmail->setEditText("a@x");
    pantalla->chkDialogo->setChecked(true);
    pantalla->butEnviar->click();
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_TRUE(ui.mensajes[0].texto.startsWith(
        "El envio del Mail a la bandeja de salida falló.\n\nError Nº: 3\n"));
    EXPECT_EQ(pantalla->ultimoError(), 3);
    EXPECT_EQ(pantalla->COMEmail->count(), 0);
    EXPECT_EQ(Registry::LeeRegistro(seccion(), "00"), "");
}

TEST_F(PantallaEmail, AttachmentButtonAndEscape) {
    abre();
    // With no file queued in `ui.archivos`, the file dialog comes back empty, as if cancelled.
    pantalla->butAdjunto->click(); // cancelled: nothing changes
    EXPECT_EQ(pantalla->txtAdjunto->text(), "");
    ui.archivos.push_back(ruta("notas.txt"));
    pantalla->txtAdjunto->setFocus();
    pantalla->butAdjunto->click();
    EXPECT_EQ(pantalla->txtAdjunto->text(), ruta("notas.txt"));
    // After a file is chosen, focus moves to the attachment button.
    EXPECT_EQ(foco(), pantalla->butAdjunto);

    QTest::keyClick(foco(), Qt::Key_Escape);
    // Escape only hides the screen; it is not deleted, because delete-on-close was turned off in
    // `abre()`.
    EXPECT_FALSE(pantalla->isVisible());
}

TEST_F(PantallaEmail, CancelInTheMainWindowClosesItsFrameToo) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    for (const bool escape : {false, true}) {
        // Owned by the subwindow once added, so the test never deletes it.
        auto* f = new FRMMailMain;
        area.addSubWindow(f)->show();
        QApplication::setActiveWindow(&area);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        ASSERT_EQ(area.subWindowList().size(), 1);
        if (escape) {
            f->txtAsunto->setFocus();
            QTest::keyClick(f->txtAsunto, Qt::Key_Escape);
        } else {
            f->butCancelar->click();
        }
        // Closed subwindows go away through deferred deletion, which must run before the list is
        // checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(area.subWindowList().isEmpty()) << (escape ? "Escape" : "Cancelar");
    }
}

TEST_F(PantallaEmail, FieldsAreNamedByTheirControlArrays) {
    // Every captured message has the same text, so each field reported has a length of 0 and
    // belongs to `txtArray`.
    estado().verificaLongitud = "1"; // fields without a length are reported by name
    abre();
    ASSERT_FALSE(ui.mensajes.isEmpty());
    for (const auto& m : ui.mensajes)
        EXPECT_EQ(m.texto, "El objeto txtArray tiene longitud = 0 ");
    // The control arrays are indexed: entry 1 of `txtArray` is the subject and entry 3 is the
    // attachment.
    EXPECT_EQ(pantalla->txtArray(1), pantalla->txtAsunto);
    EXPECT_EQ(pantalla->txtArray(3), pantalla->txtAdjunto);
    EXPECT_EQ(pantalla->butArray(1)->text(), "Cancelar");
    EXPECT_EQ(pantalla->chkArray(0)->text(), "Mostrar el cuadro de dialogo de Outlook");
}
