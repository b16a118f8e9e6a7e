// Faults that could damage marks, driven through the real screens with mouse and keyboard:
// the mark chosen with the mouse on the grade-entry screen, junk in a mark field, and a record
// in edit when its window is closed.
#include "PantallaCursos.h"

#include "course/ui/FRMAlumnos.h"
#include "course/ui/FRMNotas.h"
#include "course/ui/FRMPeriodos.h"
#include "course/ui/ModeloNotas.h"
#include "course/ui/PantallasCursos.h"
#include "grid/ui/Grilla.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

class MarcasSeguras : public PantallaCursos {
protected:
    void SetUp() override {
        PantallaCursos::SetUp();
        periodo("2024", "C", "1", "221", 40, 40, 20);
        alumno("2024", "C", "1", "000001", "Zapata, Ana");
        alumno("2024", "C", "1", "000002", "Benítez, Eva");
        filas("UPDATE ALUMNOS SET T1 = 6, T2 = 8, NOTA = '08'");
    }
    template <class F> F* abre() {
        auto* f = new F;
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }
    static void clic(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        QApplication::processEvents();
    }
    // Picks an entry of a closed list with the mouse: a click opens the list, a click on the
    // entry chooses it.
    static void eligeConRaton(ListaCombo* lista, const QString& texto) {
        clic(lista);
        QAbstractItemView* vista = lista->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vista->window()));
        // An open list ignores the release of the click that opened it for a moment.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const int fila = lista->findText(texto);
        ASSERT_GE(fila, 0) << texto.toStdString();
        const QRect r = vista->visualRect(lista->model()->index(fila, 0));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTRY_VERIFY(!vista->window()->isVisible());
        QApplication::processEvents();
    }
};

TEST_F(MarcasSeguras, LaNotaElegidaConElRatonEsLaQueSeCarga) {
    auto* f = abre<FRMNotas>();
    clic(f->TXTAno);
    Teclea(f->TXTAno, "2024");
    clic(f->TXTNro);
    Teclea(f->TXTNro, "1");
    eligeConRaton(f->COMNota, QString::fromUtf8("Teórico 2"));
    EXPECT_EQ(f->COMNota->codigo(), "T2");
    // One click on Continuar loads the chosen mark.
    clic(f->CMDContinuar);
    ASSERT_TRUE(f->Tabla->isEnabled());
    EXPECT_EQ(f->modelo->headerData(ModeloNotas::Nota, Qt::Horizontal, Qt::DisplayRole).toString(),
              "T2");
    EXPECT_EQ(f->modelo->valor(0).toDouble(), 8);

    // The list rebuilt for another period starts again at its first entry.
    auto* g = abre<FRMNotas>();
    g->TXTAno->setText("2024");
    g->TXTNro->setText("1");
    eligeConRaton(g->COMNota, "Nota");
    EXPECT_EQ(g->COMNota->codigo(), "NO");
    periodo("2024", "C", "2", "100", 100, 0, 0);
    g->TXTNro->setText("2");
    clic(g->COMNota);
    QTest::keyClick(g->COMNota->view(), Qt::Key_Escape);
    EXPECT_EQ(g->COMNota->codigo(), "T1");
    // The lists' popups go with their screens.
    delete f;
    delete g;
}

TEST_F(MarcasSeguras, UnaNotaQueNoEsNumeroSeRechazaEnCadaCampoDeNota) {
    auto* f = abre<FRMAlumnos>();
    f->Tabla->ponFilaActual(0);
    f->Procesar("M");
    const struct {
        CampoTexto* campo;
        const char* texto;
        const char* mensaje;
    } casos[] = {{f->TXTNota, "x7", "Nota debe ser A o de 0 a 10."},
                 {f->TXTNota, "7x", "Nota debe ser A o de 0 a 10."},
                 {f->TXTNota, "-", "Nota debe ser A o de 0 a 10."},
                 {f->TXTFinal, "x5", "Final debe ser A o de 0 a 10."}};
    for (const auto& c : casos) {
        ui.mensajes.clear();
        f->TXTNota->setText("5"); // a final exam is taken with a period mark of 4 to 6
        f->TXTFinal->setText("");
        c.campo->selectAll();
        clic(c.campo);
        c.campo->clear();
        Teclea(c.campo, c.texto);
        clic(f->CMDAceptar);
        EXPECT_EQ(ui.textos(), QStringList{c.mensaje}) << c.texto;
        EXPECT_EQ(f->focusWidget(), c.campo) << c.texto;
        EXPECT_EQ(filas("SELECT NOTA, FINAL FROM ALUMNOS WHERE REGISTRO = '000001'"),
                  QStringList{"08|<null>"})
            << c.texto;
    }
    // "A" and a number still go in.
    f->TXTFinal->clear();
    f->TXTNota->setText("A");
    clic(f->CMDAceptar);
    EXPECT_EQ(filas("SELECT NOTA FROM ALUMNOS WHERE REGISTRO = '000001'"), QStringList{"A"});
}

TEST_F(MarcasSeguras, UnaNotaPegadaEnLaGrillaQueNoEsNumeroSeRechaza) {
    const struct {
        const char* codigo;
        const char* pegado;
        const char* columna;
        const char* antes;
    } casos[] = {{"NO", "x7", "NOTA", "08"},
                 {"NO", "7x", "NOTA", "08"},
                 {"T1", "x", "T1", "6"},
                 {"T1", "7x", "T1", "6"}};
    for (const auto& c : casos) {
        ui.mensajes.clear();
        auto* f = abre<FRMNotas>();
        f->TXTAno->setText("2024");
        f->TXTNro->setText("1");
        f->CargaMarcas();
        ASSERT_TRUE(f->COMNota->ponCodigo(c.codigo));
        clic(f->CMDContinuar);
        const QModelIndex celda = f->modelo->index(0, ModeloNotas::Nota);
        // A click on the cell, F2 to edit it.
        QTest::mouseClick(f->Tabla->viewport(), Qt::LeftButton, Qt::NoModifier,
                          f->Tabla->visualRect(celda).center());
        QTest::keyClick(f->Tabla, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(f->Tabla->indexWidget(celda));
        ASSERT_NE(editor, nullptr) << c.pegado;
        editor->selectAll();
        QApplication::clipboard()->setText(c.pegado);
        QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier); // paste
        ASSERT_EQ(editor->text(), c.pegado);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(ui.textos(), QStringList{"La Nota debe ser de 0 a 10."}) << c.pegado;
        EXPECT_TRUE(f->Tabla->editando()) << c.pegado;
        EXPECT_EQ(
            filas(
                QStringLiteral("SELECT %1 FROM ALUMNOS WHERE REGISTRO = '000001'").arg(c.columna)),
            QStringList{c.antes})
            << c.pegado;
        f->Tabla->terminaEdicion();
        delete f;
    }
}

namespace {
// The main window's multi-document area, which closes each child before the program ends.
struct Marco {
    QMainWindow ventana;
    QMdiArea* area = new QMdiArea;
    Marco() {
        ventana.setCentralWidget(area);
        ventana.show();
    }
};
} // namespace

TEST_F(MarcasSeguras, CerrarNoPierdeSinPreguntarUnRegistroEnEdicion) {
    const QString pregunta = QString::fromUtf8("El %1 en edición tiene cambios sin grabar.\n"
                                               "Desea cerrar la pantalla y perder los cambios?");
    Marco m;
    AbreAlumnos(&m.ventana);
    QMdiSubWindow* sub = m.area->subWindowList().at(0);
    auto* f = qobject_cast<FRMAlumnos*>(sub->widget());
    ASSERT_NE(f, nullptr);
    f->Tabla->ponFilaActual(0);
    f->Procesar("M");
    clic(f->TXTNombre);
    QTest::keyClick(f->TXTNombre, Qt::Key_End);
    Teclea(f->TXTNombre, " María");

    // No: the screen stays with what was typed, in front, on the changed field.
    ui.respuestas.push_back(Respuesta::No);
    m.area->closeAllSubWindows();
    EXPECT_EQ(ui.textos(), QStringList{pregunta.arg("Alumno")});
    EXPECT_EQ(ui.mensajes[0].titulo, "Alumnos");
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
    ASSERT_EQ(m.area->subWindowList().size(), 1);
    EXPECT_EQ(f->TXTNombre->text(), QString::fromUtf8("Zapata, Ana María"));
    EXPECT_EQ(f->TabDatos->currentIndex(), 1);
    EXPECT_TRUE(f->CMDAceptar->isEnabled());

    // Accepted, the change is written and the screen then closes without a word.
    clic(f->CMDAceptar);
    ui.mensajes.clear();
    EXPECT_TRUE(sub->close());
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("/").toStdString();
    EXPECT_EQ(filas("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '000001'"),
              QStringList{QString::fromUtf8("Zapata, Ana María")});

    // A record opened but left as it was closes without a question; a new period with a year
    // typed asks, and Yes closes it.
    AbrePeriodos(&m.ventana);
    sub = m.area->subWindowList().at(0);
    auto* p = qobject_cast<FRMPeriodos*>(sub->widget());
    ASSERT_NE(p, nullptr);
    p->Tabla->ponFilaActual(0);
    p->Procesar("M");
    ui.mensajes.clear();
    EXPECT_TRUE(sub->close());
    EXPECT_TRUE(ui.mensajes.isEmpty());

    AbrePeriodos(&m.ventana);
    sub = m.area->subWindowList().at(0);
    p = qobject_cast<FRMPeriodos*>(sub->widget());
    p->Procesar("N");
    Teclea(p->TXTAno, "2025");
    ui.respuestas.push_back(Respuesta::Si);
    m.area->closeAllSubWindows();
    EXPECT_EQ(ui.textos(), QStringList{pregunta.arg(QString::fromUtf8("Período"))});
    QTRY_VERIFY(m.area->subWindowList().isEmpty());
    EXPECT_EQ(filas("SELECT COUNT(*) FROM PERIODOS"), QStringList{"1"});
}
