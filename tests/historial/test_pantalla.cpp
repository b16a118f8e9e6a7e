// "Historial de Cambios" driven as the teacher does: marks typed over the wrong test on the
// grade-entry screen, found in the history, undone as one group, exported.
#include "../course_ui/PantallaCursos.h"

#include "course/ui/FRMNotas.h"
#include "grid/ui/Grilla.h"
#include "historial/ui/FRMHistorial.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"

#include <QFile>
#include <QPushButton>

class PantallaHistorial : public PantallaCursos {
protected:
    void SetUp() override {
        PantallaCursos::SetUp();
        periodo("2024", "C", "1", "221", 40, 40, 20);
        alumno("2024", "C", "1", "000001", "Zapata, Ana");
        alumno("2024", "C", "1", "000002", "Benítez, Eva");
        ASSERT_TRUE(RutinasBaseDatos::EjecutaSQL("UPDATE ALUMNOS SET T2 = 4, P2 = 5", "x"));
    }
    template <class F> F* abre() {
        auto* f = new F;
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }
    void teclea(const QString& teclas) {
        for (const QChar c : teclas) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            if (c == '\n')
                QTest::keyClick(w, Qt::Key_Return);
            else
                QTest::keyClick(w, c.toLatin1());
            QApplication::processEvents();
        }
    }
    QStringList fila(Grilla* g, int f, const QList<int>& columnas) {
        QStringList c;
        for (int col : columnas)
            c << g->textoCelda(f, col);
        return c;
    }
};

TEST_F(PantallaHistorial, MarksTypedOverTheWrongTestAreFoundAndUndoneAsOneGroup) {
    // The teacher means the practical test but types over the second theory test.
    auto* notas = abre<FRMNotas>();
    notas->TXTAno->setText("2024");
    notas->COMCRL->ponCodigo("C");
    notas->TXTNro->setText("1");
    notas->CargaMarcas();
    ASSERT_TRUE(notas->COMNota->ponCodigo("T2"));
    notas->CMDContinuar->click();
    teclea("9\n8\n");
    notas->CMDCancelar->click();
    ASSERT_EQ(filas("SELECT T2 FROM ALUMNOS ORDER BY REGISTRO"), QStringList({"9", "8"}));

    auto* h = abre<FRMHistorial>();
    EXPECT_EQ(h->windowTitle(), "Historial de Cambios");
    EXPECT_EQ(h->Tabla->titulo(1), "Operación");
    ASSERT_TRUE(h->COMOperacion->ponCodigo("Carga de notas"));
    h->TXTRegistro->setText("2"); // taken as 000002
    QTest::mouseClick(h->CMDFiltrar, Qt::LeftButton);
    ASSERT_EQ(h->Tabla->cantidadAproximada(), 1);
    // Operación, Tabla, Acción, Año, CRL, Nro, Registro, Campo, Anterior, Nuevo.
    const QList<int> columnas = {1, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    EXPECT_EQ(fila(h->Tabla, 0, columnas), QStringList({"Carga de notas", "ALUMNOS", "M", "2024",
                                                        "C", "1", "000002", "T2", "4", "8"}));
    h->TXTRegistro->clear();
    QTest::mouseClick(h->CMDFiltrar, Qt::LeftButton);
    ASSERT_EQ(h->Tabla->cantidadAproximada(), 2);

    // Both marks of that session are one group: undone together, after a question.
    h->Tabla->ponFilaActual(0, 1);
    ui.respuestas = {Respuesta::Si};
    QTest::mouseClick(h->CMDDeshacerGrupo, Qt::LeftButton);
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
    EXPECT_TRUE(ui.mensajes[0].texto.startsWith(
        "Desea deshacer todos los cambios de la operación\nCarga de notas del "));
    EXPECT_EQ(ui.mensajes[1].texto, "Se deshicieron 2 cambios.");
    EXPECT_EQ(filas("SELECT T2, P2 FROM ALUMNOS ORDER BY REGISTRO"), QStringList({"4|5", "4|5"}));

    // The undo is in the history, newest first.
    h->COMOperacion->setCurrentIndex(0);
    QTest::mouseClick(h->CMDFiltrar, Qt::LeftButton);
    EXPECT_EQ(fila(h->Tabla, 0, columnas), QStringList({"Deshacer", "ALUMNOS", "M", "2024", "C",
                                                        "1", "000002", "T2", "8", "4"}));

    // Exported oldest first, with the screen's captions.
    ui.mensajes.clear();
    ui.archivos = {ruta("historial.csv")};
    QTest::mouseClick(h->CMDExportar, Qt::LeftButton);
    const int total = h->Tabla->cantidadAproximada();
    EXPECT_EQ(ui.textos(), QStringList{"Se Exportaron " + QString::number(total) + " Cambios."});
    const QList<QByteArray> lineas = lee("historial.csv").split('\n');
    ASSERT_EQ(lineas.size(), total + 2); // the captions, the rows, and after the last CR LF
    EXPECT_EQ(lineas[0], "\xEF\xBB\xBF"
                         "Fecha;Operación;Usuario;Usuario PC;Equipo;Tabla;Acción;Año;CRL;Nro;"
                         "Registro;Campo;Anterior;Nuevo;Grupo;Nro.Cambio\r");
    EXPECT_TRUE(lineas[total].contains(";Deshacer;")) << lineas[total].toStdString();
    EXPECT_TRUE(lineas[total].contains(";ALUMNOS;M;2024;C;1;000002;T2;8;4;"))
        << lineas[total].toStdString();
}
