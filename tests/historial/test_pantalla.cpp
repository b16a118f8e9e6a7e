// "Historial de Cambios" driven as the teacher does: marks typed over the wrong test on the
// grade-entry screen, found in the history, undone as one group, exported.
#include "../course_ui/PantallaCursos.h"

#include "course/ui/FRMNotas.h"
#include "db/GuardaTransaccion.h"
#include "db/Historial.h"
#include "grid/CriterioBusqueda.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "historial/ui/FRMHistorial.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"

#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>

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
    // Operación, Año, CRL, Nro, Registro, Campo, Anterior, Nuevo, Acción, Tabla: what changed
    // first.
    const QList<int> columnas = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(fila(h->Tabla, 0, columnas), QStringList({"Carga de notas", "2024", "C", "1",
                                                        "000002", "T2", "4", "8", "M", "ALUMNOS"}));
    // When, to the second.
    QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
    ASSERT_TRUE(q.exec("SELECT FECHA FROM HISTORIAL WHERE REGISTRO = '000002' AND OPERACION = "
                       "'Carga de notas'") &&
                q.next());
    const QDateTime cuando = RutinasGrilla::FechaHoraDeValor(q.value(0));
    ASSERT_TRUE(cuando.isValid());
    EXPECT_EQ(h->Tabla->textoCelda(0, 0), cuando.toString("dd/MM/yyyy HH:mm:ss"));
    h->TXTRegistro->clear();
    QTest::mouseClick(h->CMDFiltrar, Qt::LeftButton);
    ASSERT_EQ(h->Tabla->cantidadAproximada(), 2);

    // Both marks of that session are one group: undone together, after a question.
    h->Tabla->ponFilaActual(0, 1);
    ui.respuestas = {Respuesta::Si};
    QTest::mouseClick(h->CMDDeshacerGrupo, Qt::LeftButton);
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
    EXPECT_EQ(ui.mensajes[0].texto,
              "Desea deshacer todos los cambios de la operación\nCarga de notas del " +
                  h->Tabla->textoCelda(0, 0) + "?");
    EXPECT_EQ(ui.mensajes[1].texto, "Se deshicieron 2 cambios.");
    EXPECT_EQ(filas("SELECT T2, P2 FROM ALUMNOS ORDER BY REGISTRO"), QStringList({"4|5", "4|5"}));

    // The undo is in the history, newest first.
    h->COMOperacion->setCurrentIndex(0);
    QTest::mouseClick(h->CMDFiltrar, Qt::LeftButton);
    EXPECT_EQ(fila(h->Tabla, 0, columnas), QStringList({"Deshacer", "2024", "C", "1", "000002",
                                                        "T2", "8", "4", "M", "ALUMNOS"}));

    // Exported oldest first, with the screen's captions.
    ui.mensajes.clear();
    ui.archivos = {ruta("historial.csv")};
    QTest::mouseClick(h->CMDExportar, Qt::LeftButton);
    const int total = h->Tabla->cantidadAproximada();
    EXPECT_EQ(ui.textos(), QStringList{"Se Exportaron " + QString::number(total) + " Cambios."});
    const QList<QByteArray> lineas = lee("historial.csv").split('\n');
    ASSERT_EQ(lineas.size(), total + 2); // the captions, the rows, and after the last CR LF
    EXPECT_EQ(lineas[0], "\xEF\xBB\xBF"
                         "Fecha;Operación;Año;CRL;Nro;Registro;Campo;Anterior;Nuevo;Acción;"
                         "Tabla;Usuario;Usuario PC;Equipo;Grupo;Nro.Cambio\r");
    EXPECT_TRUE(lineas[total].contains(";Deshacer;")) << lineas[total].toStdString();
    EXPECT_TRUE(lineas[total].contains(";2024;C;1;000002;T2;8;4;M;ALUMNOS;"))
        << lineas[total].toStdString();
}

TEST_F(PantallaHistorial, AColumnFilterClearedInTheBarNoLongerNarrowsTheRows) {
    for (const QString& operacion :
         {RutinasBaseDatos::Operaciones::CargaNotas, RutinasBaseDatos::Operaciones::Pantalla}) {
        RutinasBaseDatos::GuardaTransaccion t(operacion);
        ASSERT_TRUE(RutinasBaseDatos::EjecutaSQL(
            "UPDATE ALUMNOS SET T1 = T1 + 1 WHERE REGISTRO = '000002'", "x"));
        t.termina(true);
    }
    auto* h = abre<FRMHistorial>();
    const int operacion = h->Tabla->columnaDeCampo("OPERACION");
    const auto operaciones = [&] {
        QStringList o;
        for (int f = 0; f < h->Tabla->cantidadAproximada(); ++f)
            o << h->Tabla->textoCelda(f, operacion);
        return o;
    };
    // "Filtrar Ahora" on the operation column, then "Anular Filtro" clears the bar.
    h->Tabla->ponTextoFiltro(operacion, "Carga de notas");
    RutinasGrilla::FiltroGrilla(*h->Tabla, const_cast<ConsultaGrilla&>(h->consulta()), "F");
    ASSERT_EQ(operaciones(), QStringList{"Carga de notas"});
    h->Tabla->ponTextoFiltro(operacion, QString());

    h->TXTRegistro->setText("2");
    QTest::mouseClick(h->CMDFiltrar, Qt::LeftButton);
    EXPECT_EQ(operaciones(),
              filas("SELECT OPERACION FROM HISTORIAL WHERE REGISTRO = '000002' ORDER BY ID DESC"));
    EXPECT_EQ(operaciones().mid(0, 2), QStringList({"Edición en pantalla", "Carga de notas"}));
    // A condition still in the bar keeps narrowing them.
    h->Tabla->ponTextoFiltro(operacion, "Edición en pantalla");
    QTest::mouseClick(h->CMDFiltrar, Qt::LeftButton);
    EXPECT_EQ(operaciones(), QStringList{"Edición en pantalla"});
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

// Inside the main window the screen lives in a frame of its own: "Cancelar" takes the frame away
// with it, as every other screen does, never leaving it empty behind.
TEST_F(PantallaHistorial, CancelarClosesTheScreensFrameInTheMainWindow) {
    QMdiArea area;
    auto* h = new FRMHistorial;
    h->setAttribute(Qt::WA_DeleteOnClose);
    area.addSubWindow(h);
    area.resize(1000, 700);
    area.show();
    h->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    ASSERT_EQ(area.subWindowList().size(), 1);
    QTest::mouseClick(h->CMDCancelar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(area.subWindowList().isEmpty());
}
