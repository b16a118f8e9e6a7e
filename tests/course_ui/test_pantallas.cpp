// The course screens open as child windows of the main window, and their record menu is the
// main window's "PopUpABM" with the screen's entries, coded by position.
#include "PantallaCursos.h"

#include "course/ui/FRMAlumnos.h"
#include "course/ui/FRMPeriodos.h"
#include "grid/ui/MenuRegistro.h"
#include "course/ui/PantallasCursos.h"
#include "grid/ui/Grilla.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {
// A main window with a multi-document area and the shared "PopUpABM", as the program has.
struct Principal {
    QMainWindow ventana;
    // setCentralWidget gives the area to ventana, and popUp is created with ventana as parent, so
    // ventana deletes both.
    QMdiArea* area = new QMdiArea;
    QMenu* popUp = new QMenu(&ventana);
    Principal() {
        ventana.setCentralWidget(area);
        popUp->setObjectName("PopUpABM");
        // Entries 1 to 3 carry their own text as their code. Entry 4 is a separator that still
        // carries "4" as data, so the menu starts with four actions, the count checked again once
        // a screen's menu has closed.
        const QStringList codigos = {"N", "E", "M", "4"};
        for (int i = 0; i < 4; ++i) {
            QAction* a = i == 3 ? popUp->addSeparator() : popUp->addAction(codigos[i]);
            a->setData(codigos[i]);
        }
        // The separator starts hidden. The record-menu test expects it listed as "-" when a
        // screen's entries follow it.
        popUp->actions().last()->setVisible(false);
        QObject::connect(popUp, &QMenu::triggered, [this](QAction* a) {
            // Positions count from 1. The first four entries report their data code, and any later
            // entry, added by a screen, reports its position as text: "Exportar" among the periods
            // screen's entries sets OpcionMenu to "8".
            const int lugar = int(popUp->actions().indexOf(a)) + 1;
            estado().OpcionMenu = lugar <= 4 ? a->data().toString() : QString::number(lugar);
        });
        ventana.show();
    }
};
} // namespace

class Pantallas : public PantallaCursos {
protected:
    void TearDown() override {
        // Puts back the plain QMenu::exec display, so a scripted answer set by elige never carries
        // over into the next test.
        MenuRegistro::PonMuestra([](QMenu* m, const QPoint& p) { return m->exec(p); });
        PantallaCursos::TearDown();
    }
    // The menu answers by choosing the entry with this text, as a click would.
    void elige(const QString& texto, QStringList* vistas = nullptr) {
        // The loop returns on the match, so visible entries are noted in order only up to the
        // chosen one. A text that matches nothing, such as "Nada", lists every visible entry,
        // triggers none and returns nullptr, as a dismissed menu would.
        MenuRegistro::PonMuestra([texto, vistas](QMenu* m, const QPoint&) -> QAction* {
            for (QAction* a : m->actions()) {
                if (vistas && a->isVisible())
                    *vistas << (a->isSeparator() ? "-" : a->text()) +
                                   (a->isEnabled() ? "" : " (off)");
                if (a->text() == texto) {
                    // trigger emits QMenu::triggered, which reaches Principal's handler and sets
                    // OpcionMenu.
                    a->trigger();
                    return a;
                }
            }
            return nullptr;
        });
    }
};

TEST_F(Pantallas, CadaPantallaSeAbreComoHijaDeLaVentanaPrincipal) {
    Principal p;
    AbrePeriodos(&p.ventana);
    AbreAlumnos(&p.ventana);
    AbreCargaNotas(&p.ventana);
    QStringList titulos;
    // subWindowList keeps creation order, so the titles follow the order the screens were opened
    // in.
    for (QMdiSubWindow* s : p.area->subWindowList())
        titulos << s->widget()->windowTitle();
    EXPECT_EQ(titulos, (QStringList{"Periodos", "Alumnos", "Carga de Notas"}));
}

TEST_F(Pantallas, ElMenuDeRegistroDaElCodigoDeCadaEntradaPorSuLugar) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Uno");
    Principal p;
    AbrePeriodos(&p.ventana);
    auto* f = qobject_cast<FRMPeriodos*>(p.area->subWindowList().at(0)->widget());
    ASSERT_NE(f, nullptr);
    f->Tabla->ponFilaActual(0);
    QStringList vistas;
    elige("Exportar", &vistas);
    // A right-button release on the grid's viewport brings up the record menu, and the display set
    // by elige answers it.
    QTest::mouseRelease(f->Tabla->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(estado().OpcionMenu, "8");
    EXPECT_EQ(ui.textos(), QStringList{"Se Exportaron 1 Alumnos."});
    EXPECT_EQ(lee("P2024C1.TXT").left(14), "\"2024\",\"C\",\"1\"");
    // The screen's entries went away again.
    EXPECT_EQ(p.popUp->actions().size(), 4);

    AbreAlumnos(&p.ventana);
    auto* a = qobject_cast<FRMAlumnos*>(p.area->subWindowList().at(1)->widget());
    ASSERT_NE(a, nullptr);
    a->Tabla->ponFilaActual(0);
    vistas.clear();
    elige("Nada", &vistas);
    QTest::mouseRelease(a->Tabla->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(vistas, (QStringList{"N", "E", "M", "-", "Copiar", "Imagen (off)",
                                   "Enviar Mail (off)", "Entregó Ficha"}));
}

TEST_F(Pantallas, AbrenCentradasYSinTitulosNiNombresCortados) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    const QString largo = QString::fromUtf8("Fernández de la Peña, María José");
    alumno("2024", "C", "1", "000001", largo);
    Principal p;
    p.ventana.resize(1200, 800);
    // Lets the resize take effect, so the area's viewport has its final size before the screen
    // centers itself in it.
    QApplication::processEvents();
    AbreAlumnos(&p.ventana);
    QMdiSubWindow* sub = p.area->subWindowList().at(0);
    const QSize a = p.area->viewport()->size();
    // One pixel of tolerance covers the integer halving of an odd difference.
    EXPECT_NEAR(sub->x(), (a.width() - sub->width()) / 2, 1);
    EXPECT_NEAR(sub->y(), (a.height() - sub->height()) / 2, 1);

    // No saved layout: the name column holds its caption and the longest name read.
    auto* f = qobject_cast<FRMAlumnos*>(sub->widget());
    ASSERT_NE(f, nullptr);
    const int c = f->Tabla->columnaDeCampo("NOMBRE");
    const QFontMetrics celdas(f->Tabla->font());
    const QFontMetrics titulos(f->Tabla->horizontalHeader()->font());
    EXPECT_GE(f->Tabla->ancho(c), titulos.horizontalAdvance("Apellido y Nombres"));
    EXPECT_GE(f->Tabla->ancho(c), celdas.horizontalAdvance(largo));
}
