/*
 * Drives the FRMBDPassword dialog with real key and click events. Accept only closes the dialog
 * when both entries match. Escape closes it without accepting. The window opens centred on the
 * available area of its screen.
 */
#include "Entorno.h"

#include "db/ui/FRMBDPassword.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class Password : public Entorno {};

TEST_F(Password, DifferentTextsAreRefusedAndTheDialogStaysOpen) {
    FRMBDPassword d("Datos");
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Contraseña de la Base de Datos de Datos"));
    d.show();
    // Key events only reach a focused widget, so the test waits until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.TXTPassword1->setFocus();
    QTest::keyClicks(d.TXTPassword1, "uno");
    QTest::keyClick(d.TXTPassword1, Qt::Key_Return); // Enter moves on
    EXPECT_TRUE(d.TXTPassword2->hasFocus());
    QTest::keyClicks(d.TXTPassword2, "dos");
    EXPECT_EQ(d.TXTPassword1->echoMode(), QLineEdit::Password);
    auto* aceptar = d.findChild<QPushButton*>("CMDAceptar");
    aceptar->click();
    // A mismatch shows one information message titled like the dialog, keeps the dialog open and
    // returns focus to the first entry for retyping.
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, QString::fromUtf8("No coinciden las contraseñas"));
    EXPECT_EQ(ui.mensajes[0].titulo, d.windowTitle());
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.aceptado());
    EXPECT_TRUE(d.TXTPassword1->hasFocus());

    d.TXTPassword2->setText("uno");
    aceptar->click();
    // Once the two texts match, one click accepts and hides the dialog, and password() returns the
    // shared text.
    EXPECT_TRUE(d.aceptado());
    EXPECT_EQ(d.password(), "uno");
    EXPECT_FALSE(d.isVisible());
}

TEST_F(Password, EscapeCancels) {
    FRMBDPassword d("Datos");
    d.show();
    QTest::keyClicks(d.TXTPassword1, "x");
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.aceptado());
    EXPECT_FALSE(d.isVisible());
}

TEST_F(Password, OpensCentredOnTheScreen) {
    FRMBDPassword d("Datos");
    const QRect pantalla = d.screen()->availableGeometry();
    const QPoint centro = d.frameGeometry().center();
    // One pixel of slack is allowed, since integer centres of odd sizes can round either way.
    EXPECT_LE(std::abs(centro.x() - pantalla.center().x()), 1) << centro.x();
    EXPECT_LE(std::abs(centro.y() - pantalla.center().y()), 1) << centro.y();
}
