// The main window opens the console from "Co&nsultas SQL", and the console's reduced menus
// leave the main window's shared popups as they were.
#include "BaseConsola.h"

#include "app/ui/MDIMenuPrincipal.h"
#include "grid/ui/MenuRegistro.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "sqlconsole/ui/FRMConsultaSQL.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

namespace {
// One line per action: its text, marked " (oculta)" when hidden and " (no)" when disabled, so
// comparing two snapshots catches any change to what the menu shows.
QStringList EstadoMenu(const QMenu* m) {
    QStringList v;
    for (const QAction* a : m->actions())
        v << a->text() + (a->isVisible() ? "" : " (oculta)") + (a->isEnabled() ? "" : " (no)");
    return v;
}
} // namespace

class MenuConsola : public BaseConsola {
protected:
    // Undoes the menu hooks the test set, with MenuRegistro's back to running the menu where it
    // was asked for.
    void TearDown() override {
        RutinasGrilla::PonMuestraMenu(nullptr);
        RutinasGrilla::RegistraMenuGrilla(nullptr);
        MenuRegistro::PonMuestra(
            [](QMenu* menu, const QPoint& donde) { return menu->exec(donde); });
        BaseConsola::TearDown();
    }
};

TEST_P(MenuConsola, TheMainWindowOpensTheConsoleAndItsPopupsComeBackAsTheyWere) {
    MDIMenuPrincipal w;
    QAction* entrada = w.accion(MDIMenuPrincipal::Pantalla::ConsultasSQL);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), "Co&nsultas SQL");
    ASSERT_TRUE(entrada->isEnabled());
    entrada->trigger();
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1);
    auto* f = qobject_cast<FRMConsultaSQL*>(w.mdiArea()->subWindowList()[0]->widget());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Consultas SQL");
    EXPECT_TRUE(w.hayFormulariosAbiertos());

    const QStringList grilla = EstadoMenu(w.popUpGrilla());
    const QStringList abm = EstadoMenu(w.popUpABM());
    // From here no menu is shown: grid popups pick their first action and MenuRegistro's pick
    // nothing.
    RutinasGrilla::PonMuestraMenu([](QMenu* m, const QPoint&) { return m->actions()[0]; });
    MenuRegistro::PonMuestra([](QMenu*, const QPoint&) { return nullptr; });
    f->TabDatos->setCurrentIndex(2);
    // A right click on TBLTablas, answered with its popup's first entry, writes the all-columns
    // statement of ALUMNOS into the editor.
    Q_EMIT f->TBLTablas->botonDerecho(Qt::NoModifier);
    EXPECT_EQ(f->TXTSQL->toPlainText(),
              "SELECT " + nombre("ALUMNOS") + ".* FROM " + nombre("ALUMNOS"));
    Q_EMIT f->UltimasSQL->botonDerecho(Qt::NoModifier);
    // Both shared popups must read as before the console's reduced menus were shown.
    EXPECT_EQ(EstadoMenu(w.popUpGrilla()), grilla);
    EXPECT_EQ(EstadoMenu(w.popUpABM()), abm);
    w.mdiArea()->closeAllSubWindows();
}

// Only the SQLite engine is run.
INSTANTIATE_TEST_SUITE_P(Motores, MenuConsola, ::testing::Values("SQLITE"), NombreMotor);
