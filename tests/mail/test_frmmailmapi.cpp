// The sending window.
#include "Entorno.h"

#include "mail/ui/FRMMailMAPI.h"
#include "shell/ui/InteraccionQt.h"

#include <QApplication>
#include <QLabel>

namespace {
// A 2x1 GIF with two frames.
const QByteArray kGif = QByteArray::fromBase64(
    "R0lGODlhAgABAPAAAP8AAAAA/yH/"
    "C05FVFNDQVBFMi4wAwEAAAAh+QQACgAAACwAAAAAAgABAAACAgQKACH5BAAKAAAALAAAAAACAAEAAAICTAoAOw==");

using FRMMailMAPITest = Entorno;

// Muestra(true) creates and shows the window, and Actual() returns it. The fixture has written no
// SendMail.gif here, so the window shows the bold text label instead of an animation.
TEST_F(FRMMailMAPITest, SinAnimacionMuestraLaEtiqueta) {
    FRMMailMAPI::Muestra(true);
    FRMMailMAPI* w = FRMMailMAPI::Actual();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "E-Mail");
    EXPECT_FALSE(w->animado());
    EXPECT_TRUE(w->etiqueta()->isVisible());
    EXPECT_EQ(w->etiqueta()->text(), "Enviando Mail ...");
    EXPECT_TRUE(w->etiqueta()->font().bold());
    FRMMailMAPI::Muestra(false);
    EXPECT_EQ(FRMMailMAPI::Actual(), nullptr);
    // Runs pending Qt events before the next test starts.
    QApplication::processEvents();
}

TEST_F(FRMMailMAPITest, ConAnimacionLaReproduce) {
    // Writing a GIF under the name the window looks for switches it to animated mode, where the
    // label stays hidden.
    escribe("SendMail.gif", kGif);
    FRMMailMAPI::Muestra(true);
    FRMMailMAPI* w = FRMMailMAPI::Actual();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->animado());
    EXPECT_FALSE(w->etiqueta()->isVisible());
    FRMMailMAPI::Muestra(false);
    EXPECT_EQ(FRMMailMAPI::Actual(), nullptr);
}

// The shell reaches the window only through the alEnviar callback. ventanaEnvio(true) and
// ventanaEnvio(false) must open and clear the current window through Muestra.
TEST_F(FRMMailMAPITest, SeEnchufaEnInteraccionQt) {
    InteraccionQt qt;
    qt.alEnviar = FRMMailMAPI::Muestra;
    qt.ventanaEnvio(true);
    EXPECT_NE(FRMMailMAPI::Actual(), nullptr);
    qt.ventanaEnvio(false);
    EXPECT_EQ(FRMMailMAPI::Actual(), nullptr);
    QApplication::processEvents();
}
} // namespace
