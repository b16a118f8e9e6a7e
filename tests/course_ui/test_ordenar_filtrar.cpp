// The period and student screens' grids sort and filter: the grouping area and the filter bar
// are there, the grid menu's "Ordenar", "Filtrar" and "Eliminar Filtros" can be chosen, and a
// click on a header sorts by that column.
#include "PantallaCursos.h"

#include "course/ui/FRMAlumnos.h"
#include "course/ui/FRMPeriodos.h"
#include "grid/ui/EncabezadoGrilla.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>

class OrdenarFiltrar : public PantallaCursos {
protected:
    void SetUp() override {
        PantallaCursos::SetUp();
        periodo("2024", "C", "1", "220", 50, 50, 0);
        periodo("2023", "C", "2", "220", 50, 50, 0);
        alumno("2024", "C", "1", "000003", "Castro, Luis");
        alumno("2024", "C", "1", "000001", "Zapata, Ana");
        alumno("2024", "C", "1", "000002", "Benítez, Eva");
    }
    void TearDown() override {
        RutinasGrilla::PonMuestraMenu({});
        PantallaCursos::TearDown();
    }
    template <class F> F* abre() {
        auto* f = new F;
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }
    // Shift + right button on the grid; the grid menu answers with the entry of this caption
    // and notes which entries were enabled.
    void menuGrilla(Grilla* g, const QString& entrada, QStringList* habilitadas = nullptr) {
        RutinasGrilla::PonMuestraMenu([=](QMenu* m, const QPoint&) -> QAction* {
            QAction* elegida = nullptr;
            for (QAction* a : m->actions()) {
                if (habilitadas && a->isEnabled() && !a->isSeparator())
                    *habilitadas << a->text();
                if (a->text() == entrada)
                    elegida = a;
            }
            return elegida;
        });
        QTest::mouseRelease(g->viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(5, 5));
        QApplication::processEvents();
    }
    static void clicTitulo(Grilla* g, const QString& titulo) {
        QHeaderView* h = g->horizontalHeader();
        int col = -1;
        for (int c = 0; c < g->columnas(); ++c)
            if (g->titulo(c) == titulo)
                col = c;
        ASSERT_GE(col, 0) << titulo.toStdString();
        g->scrollTo(g->model()->index(0, col));
        // The captions fill the header's viewport; the area and the bar lie outside it.
        const QPoint centro(h->sectionViewportPosition(col) + h->sectionSize(col) / 2,
                            h->viewport()->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, centro);
        QApplication::processEvents();
    }
    static QStringList columna(Grilla* g, const char* campo) {
        QStringList c;
        const int col = g->columnaDeCampo(campo);
        for (int i = 0; i < g->cantidadAproximada(); ++i)
            c << g->valor(i, col).toString().trimmed();
        return c;
    }
};

TEST_F(OrdenarFiltrar, LaGrillaDeAlumnosSeOrdenaYSeFiltra) {
    auto* f = abre<FRMAlumnos>();
    Grilla* g = f->Tabla;
    EXPECT_TRUE(g->areaAgrupar());
    EXPECT_TRUE(g->barraFiltro());
    QStringList habilitadas;
    menuGrilla(g, "", &habilitadas);
    EXPECT_TRUE(habilitadas.contains("Ordenar"));
    EXPECT_TRUE(habilitadas.contains("Filtrar"));
    EXPECT_TRUE(habilitadas.contains("Eliminar Filtros"));

    clicTitulo(g, "Apellido y Nombres");
    EXPECT_EQ(columna(g, "NOMBRE"), (QStringList{"Benítez, Eva", "Castro, Luis", "Zapata, Ana"}));
    EXPECT_EQ(g->imagenOrden(g->columnaDeCampo("NOMBRE")), Grilla::Ascendente);
    clicTitulo(g, "Apellido y Nombres");
    EXPECT_EQ(columna(g, "NOMBRE"), (QStringList{"Zapata, Ana", "Castro, Luis", "Benítez, Eva"}));
    clicTitulo(g, "Nro.Reg.");
    EXPECT_EQ(columna(g, "REGISTRO"), (QStringList{"000001", "000002", "000003"}));
    EXPECT_EQ(f->consulta.Orden.trimmed(), "ORDER BY ALUMNOS.REGISTRO");

    // A condition typed in the filter bar, then "Filtrar"; "Eliminar Filtros" brings all back.
    QLineEdit* barra = g->encabezado()->campoFiltro(g->columnaDeCampo("NOMBRE"));
    ASSERT_NE(barra, nullptr);
    QTest::mouseClick(barra, Qt::LeftButton);
    Teclea(barra, "Castro, Luis");
    menuGrilla(g, "Filtrar");
    EXPECT_EQ(columna(g, "REGISTRO"), QStringList{"000003"});
    menuGrilla(g, "Eliminar Filtros");
    EXPECT_EQ(columna(g, "REGISTRO"), (QStringList{"000001", "000002", "000003"}));
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("/").toStdString();
}

TEST_F(OrdenarFiltrar, LaGrillaDePeriodosSeOrdenaPorSuTitulo) {
    auto* f = abre<FRMPeriodos>();
    Grilla* g = f->Tabla;
    EXPECT_TRUE(g->areaAgrupar());
    EXPECT_TRUE(g->barraFiltro());
    EXPECT_EQ(columna(g, "ANO"), (QStringList{"2023", "2024"}));
    clicTitulo(g, "Nro");
    clicTitulo(g, "Nro");
    EXPECT_EQ(columna(g, "NRO"), (QStringList{"2", "1"}));
    QStringList habilitadas;
    menuGrilla(g, "", &habilitadas);
    EXPECT_TRUE(habilitadas.contains("Ordenar"));
    EXPECT_TRUE(habilitadas.contains("Filtrar"));
}
