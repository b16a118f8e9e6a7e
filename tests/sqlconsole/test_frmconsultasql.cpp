// The console driven as the user drives it: keys and mouse on the real screen.
#include "BaseConsola.h"

#include "grid/ui/MenuRegistro.h"
#include "db/Conexion.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Estado.h"
#include "shell/Registry.h"
#include "sqlconsole/HistorialSQL.h"
#include "sqlconsole/SentenciaSQL.h"
#include "sqlconsole/ui/FRMConsultaSQL.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Opens a real FRMConsultaSQL on screen for each engine; SetUp stops before opening it when the
// base setup was skipped or failed fatally, since there would be no database behind it.
class Consola : public BaseConsola {
protected:
    void SetUp() override {
        BaseConsola::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        abre();
    }
    void TearDown() override {
        // f is a QPointer, so it is null when a test has already deleted the form, and nothing is
        // closed or deleted twice.
        if (f) {
            f->close();
            delete f; // now, while the connections its grids read on still exist
        }
        // Puts back the menu hooks a test may have replaced, so a later test does not answer menus
        // through a lambda that captured this test's locals.
        RutinasGrilla::PonMuestraMenu(nullptr);
        MenuRegistro::PonMuestra(
            [](QMenu* menu, const QPoint& donde) { return menu->exec(donde); });
        BaseConsola::TearDown();
    }
    void abre() {
        f = new FRMConsultaSQL;
        f->show();
        // The window is made active and awaited so that the key clicks the tests send reach it.
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
    // Writes the statement in the editor as the user types it.
    void escribe(const QString& texto) {
        // Clearing and then typing key by key goes through the editor's own key handling;
        // setPlainText, used elsewhere, places text without it.
        f->TXTSQL->clear();
        f->TXTSQL->setFocus();
        QTest::keyClicks(f->TXTSQL, texto);
    }
    static QPoint Centro(Grilla* g, int fila, int col = 0) {
        // Returns the centre of the cell's rectangle in viewport coordinates, which is what clicks
        // sent to viewport() expect.
        return g->visualRect(g->model()->index(fila, col)).center();
    }
    void clic(Grilla* g, int fila, Qt::MouseButton b = Qt::LeftButton,
              Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::mouseClick(g->viewport(), b, m, Centro(g, fila));
    }
    // The texts of a column of the result.
    QStringList resultado(int col = 0) {
        // traeTodas is called before the count is read, so the loop covers the rows it brings in.
        f->Tabla->traeTodas();
        QStringList v;
        for (int r = 0; r < f->Tabla->cantidadAproximada(); ++r)
            v << f->Tabla->textoCelda(r, col);
        return v;
    }
    // Returns the first row whose first column holds the text, or -1 when no row does.
    int fila(Grilla* g, const QString& texto) {
        for (int r = 0; r < g->cantidadAproximada(); ++r)
            if (g->textoCelda(r, 0) == texto)
                return r;
        return -1;
    }

    // The QPointer becomes null once the form is deleted, including by a posted deferred delete,
    // which the last tests check.
    QPointer<FRMConsultaSQL> f;
};

TEST_P(Consola, ALowerCaseQueryRunsFromF5ControlEnterAndTheButton) {
    // The blanks at both ends are typed on purpose: after F5 the editor holds the statement
    // trimmed, and a lower-case select runs as a query.
    escribe("  select registro, nombre from ALUMNOS order by registro  ");
    QTest::keyClick(f->TXTSQL, Qt::Key_F5);
    EXPECT_EQ(f->TXTSQL->toPlainText(), "select registro, nombre from ALUMNOS order by registro");
    EXPECT_EQ(resultado(), QStringList({"000001", "000002", "000003"}));
    EXPECT_EQ(f->Tabla->textoCelda(1, 1), "ALUMNO 000002");
    // After a plain query the mark is empty again.
    EXPECT_EQ(estado().MarcaConsulta, "");

    escribe("select registro from ALUMNOS where registro > '000001' order by 1");
    QTest::keyClick(f->TXTSQL, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f->TXTSQL->toPlainText(),
              "select registro from ALUMNOS where registro > '000001' order by 1");
    EXPECT_EQ(resultado(), QStringList({"000002", "000003"}));

    escribe("SELECT COUNT(*) AS CANTIDAD FROM ALUMNOS");
    QTest::mouseClick(f->CMDEjecutar, Qt::LeftButton);
    EXPECT_EQ(resultado(), QStringList({"3"}));
    EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
}

TEST_P(Consola, AChangeWithoutTheMarkIsRefusedWithTheSelectMessage) {
    // A statement without "@@" that is not a SELECT is refused with a message, focus goes back to
    // the editor and the data stays as it was.
    escribe("UPDATE ALUMNOS SET NOTA = '10'");
    QTest::mouseClick(f->CMDEjecutar, Qt::LeftButton);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "La sentencia de consulta de SQL debe comenzar con SELECT");
    EXPECT_EQ(ui.mensajes[0].titulo, "Consultas SQL");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    EXPECT_EQ(QApplication::focusWidget(), f->TXTSQL);
    EXPECT_EQ(valores("SELECT DISTINCT NOTA FROM ALUMNOS"), QStringList({"04"}));
    EXPECT_EQ(estado().MarcaConsulta, "");
}

TEST_P(Consola, MarkedCommandsAskFirstAndAreUndoneTogetherWhenOneFails) {
    // The question's text, with its leading blanks and "\r" line ends, must match character for
    // character; any change to the message breaks the comparison.
    const QString pregunta = QString("                 !!! IMPORTANTE !!!") + "\r\r" +
                             "Esta seguro que desea ejecutar esta sentencia, si la ejecuta los "
                             "cambios realizados no podran ser anulados.\r\r" +
                             "Esta sentencia no devuelve registros.\r";
    // A query runs first so the result grid is open; the failing command below leaves it disabled
    // and closed.
    escribe("select registro from ALUMNOS");
    QTest::keyClick(f->TXTSQL, Qt::Key_F5);
    ASSERT_EQ(resultado().size(), 3);

    // No: nothing runs.
    f->TXTSQL->setPlainText("@@UPDATE ALUMNOS SET NOTA = '09'");
    // No is the answer given to the confirmation, so the UPDATE never runs.
    ui.respuestas = {Respuesta::No};
    QTest::mouseClick(f->CMDEjecutar, Qt::LeftButton);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, pregunta);
    EXPECT_EQ(ui.mensajes[0].titulo, "Consultas SQL");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
    EXPECT_EQ(valores("SELECT DISTINCT NOTA FROM ALUMNOS"), QStringList({"04"}));
    EXPECT_EQ(QApplication::focusWidget(), f->TXTSQL);

    // Yes, and the second statement fails: the first is undone too; the program goes on.
    f->TXTSQL->setPlainText("@@UPDATE ALUMNOS SET NOTA = '09' WHERE REGISTRO = '000001';\r\n"
                            "@@UPDATE ALUMNOS SET NO_HAY = 1");
    ui.mensajes.clear();
    ui.respuestas = {Respuesta::Si};
    QTest::keyClick(f->TXTSQL, Qt::Key_F5);
    // Two messages: the confirmation, then the error of the failing statement.
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[1].titulo, "Consultas SQL");
    EXPECT_EQ(ui.mensajes[1].icono, Icono::Error);
    EXPECT_EQ(valores("SELECT DISTINCT NOTA FROM ALUMNOS"), QStringList({"04"}));
    EXPECT_FALSE(f->Tabla->isEnabled());
    EXPECT_FALSE(f->Tabla->abierta());

    // Both run; a new table shows in the list at once.
    f->TXTSQL->setPlainText("@@UPDATE ALUMNOS SET NOTA = '09' WHERE REGISTRO = '000001';\r\n"
                            "@@CREATE TABLE NUEVA (ID INTEGER)");
    ui.mensajes.clear();
    ui.respuestas = {Respuesta::Si};
    QTest::mouseClick(f->CMDEjecutar, Qt::LeftButton);
    EXPECT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(valores("SELECT NOTA FROM ALUMNOS ORDER BY REGISTRO"),
              QStringList({"09", "04", "04"}));
    // After the commands the table list is read again, so the new table raises the count from 4 to
    // 5.
    EXPECT_EQ(f->LBLTablas->text(), "5 Tablas");
    EXPECT_GE(fila(f->TBLTablas, nombre("NUEVA")), 0);
    EXPECT_EQ(estado().MarcaConsulta, "");
}

TEST_P(Consola, StatementsBuiltFromTheListsAndARefusedOneLeavesTheProgramRunning) {
    // Tab 2 shows the catalog lists; the click on ALUMNOS loads its 22 fields and its single
    // index.
    f->TabDatos->setCurrentIndex(2);
    EXPECT_EQ(f->LBLTablas->text(), "4 Tablas");
    const int alumnos = fila(f->TBLTablas, nombre("ALUMNOS"));
    ASSERT_GE(alumnos, 0);
    clic(f->TBLTablas, alumnos);
    EXPECT_EQ(f->LBLCampos->text(), "22 Campos");
    EXPECT_EQ(f->LBLIndices->text(), "1 Indices");
    const QString t = nombre("ALUMNOS");

    // The tables' menu: its two entries only.
    QStringList vistas;
    // The hook records each visible entry, marked " (no)" when disabled, and returns entry 1
    // without showing the menu; here that is the count entry.
    RutinasGrilla::PonMuestraMenu([&](QMenu* m, const QPoint&) -> QAction* {
        for (QAction* a : m->actions())
            if (a->isVisible())
                vistas << a->text() + (a->isEnabled() ? "" : " (no)");
        return m->actions()[1];
    });
    clic(f->TBLTablas, alumnos, Qt::RightButton);
    EXPECT_EQ(vistas, QStringList({"Armar SQL para todas las columnas",
                                   "Armar SQL para contar registros"}));
    EXPECT_EQ(f->TXTSQL->toPlainText(), "SELECT COUNT(*) AS CANTIDAD FROM " + t);
    // Building a statement switches to the editor's tab 0 and puts focus on the run button.
    EXPECT_EQ(f->TabDatos->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->CMDEjecutar);

    // The fields' menu (F4) with two fields chosen, in the order they were chosen.
    f->TabDatos->setCurrentIndex(2);
    // Row 4 is NOMBRE and row 0 is ANO, by the field order the catalog test checks; Control adds
    // to the selection, and the built SQL keeps the order of the clicks.
    clic(f->TBLCampos, 4);                                      // NOMBRE
    clic(f->TBLCampos, 0, Qt::LeftButton, Qt::ControlModifier); // ANO
    vistas.clear();
    QTest::keyClick(f->TBLCampos, Qt::Key_F4);
    EXPECT_EQ(vistas, QStringList({"Armar SQL para todas las columnas",
                                   "Armar SQL para las columnas seleccionadas"}));
    EXPECT_EQ(f->TXTSQL->toPlainText(), "SELECT " + t + "." + nombre("NOMBRE") + "," + t + "." +
                                            nombre("ANO") + " FROM " + t);

    // No field selected: a statement the database refuses, told without ending the program.
    f->TabDatos->setCurrentIndex(2);
    clic(f->TBLCampos, 2);
    // A second Control-click deselects the row while it stays current, so F4 builds nothing
    // between SELECT and FROM.
    clic(f->TBLCampos, 2, Qt::LeftButton, Qt::ControlModifier); // unselected, still current
    ASSERT_TRUE(f->TBLCampos->filasSeleccionadas().isEmpty());
    QTest::keyClick(f->TBLCampos, Qt::Key_F4);
    EXPECT_EQ(f->TXTSQL->toPlainText(), "SELECT  FROM " + t);
    ui.mensajes.clear();
    // Return on the focused button runs the statement; a refusal must come as a message, not an
    // exception.
    EXPECT_NO_THROW(QTest::keyClick(f->CMDEjecutar, Qt::Key_Return));
    if (esPG()) {
        // PostgreSQL takes a select list with no column: rows without columns.
        EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
    } else {
        ASSERT_EQ(ui.mensajes.size(), 1);
        EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
        EXPECT_EQ(ui.mensajes[0].titulo, "Armar Recordset");
        EXPECT_TRUE(ui.mensajes[0].texto.contains("syntax", Qt::CaseInsensitive))
            << ui.mensajes[0].texto.toStdString();
    }
    EXPECT_EQ(estado().MarcaConsulta, "");

    // The console goes on working.
    escribe("SELECT ALUMNOS.* FROM ALUMNOS");
    QTest::keyClick(f->TXTSQL, Qt::Key_F5);
    EXPECT_EQ(resultado().size(), 3);
}

TEST_P(Consola, TheResultGridHasEveryCommandButTheLayoutOnes) {
    escribe("select * from ALUMNOS");
    QTest::keyClick(f->TXTSQL, Qt::Key_F5);
    QList<bool> habilitadas;
    QString marca;
    RutinasGrilla::PonMuestraMenu([&](QMenu* m, const QPoint&) -> QAction* {
        for (QAction* a : m->actions())
            habilitadas << a->isEnabled();
        marca = estado().MarcaConsulta;
        // Entry 4, "Refrescar", is chosen; the mark is read inside the hook to show it is set
        // while the menu is open, and the check after the click shows it empty again.
        return m->actions()[4]; // "Refrescar"
    });
    clic(f->Tabla, 0, Qt::RightButton); // without Shift: there is no record menu
    ASSERT_EQ(habilitadas.size(), 15);
    EXPECT_EQ(marca, "ConsultaSQL");
    // Positions are counted from 1, in the menu's order; entries 6, 11 and 14 are not checked.
    for (int p : {1, 2, 3, 4, 5, 12, 13, 15})
        EXPECT_TRUE(habilitadas[p - 1]) << p;
    for (int p : {7, 8, 9, 10})
        EXPECT_FALSE(habilitadas[p - 1]) << p;
    EXPECT_EQ(resultado().size(), 3);
    EXPECT_EQ(estado().MarcaConsulta, "");

    // A click on a header sorts by that column; a second one turns the order round.
    const int registro = f->Tabla->columnaDeCampo("REGISTRO");
    ASSERT_GE(registro, 0);
    // The click point is five pixels into the column's header, so it hits REGISTRO whatever the
    // column's width.
    const QPoint titulo(f->Tabla->columnViewportPosition(registro) + 5, 5);
    QTest::mouseClick(f->Tabla->horizontalHeader()->viewport(), Qt::LeftButton, {}, titulo);
    EXPECT_EQ(resultado(registro), QStringList({"000001", "000002", "000003"}));
    QTest::mouseClick(f->Tabla->horizontalHeader()->viewport(), Qt::LeftButton, {}, titulo);
    EXPECT_EQ(resultado(registro), QStringList({"000003", "000002", "000001"}));
    // After the second click the form's query holds a descending order.
    EXPECT_TRUE(f->consulta().Orden.contains("DESC")) << f->consulta().Orden.toStdString();
    EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
}

TEST_P(Consola, TheHistoryIsKeptPerUserWithoutCommands) {
    // The form is deleted and opened again so it reads the history written below for user SUPER,
    // whose section carries the proper-cased name.
    f->close();
    delete f;
    estado().UsuarioActual = "SUPER   ";
    const QString seccion = "Consultas Sql\\Super";
    Registry::GrabaRegistro(seccion, "1Sentencia", "  SELECT 1  ");
    Registry::GrabaRegistro(seccion, "Ultima", "  select * from PERIODOS  ");
    abre();
    // The history grid has 20 numbered rows; the stored statement shows trimmed in row 0, and
    // "Ultima" comes back trimmed into the editor.
    EXPECT_EQ(f->UltimasSQL->textoCelda(0, 1), "SELECT 1");
    EXPECT_EQ(f->UltimasSQL->textoCelda(19, 0), "20");
    EXPECT_EQ(f->UltimasSQL->cantidadAproximada(), 20);
    EXPECT_EQ(f->TXTSQL->toPlainText(), "select * from PERIODOS");

    f->TXTSQL->setPlainText("@@DELETE FROM ALUMNOS");
    // CMDGuardar keeps an "@@" command in the history without running it; "select 2" differs from
    // the kept "SELECT 2" only in case and adds no row.
    QTest::mouseClick(f->CMDGuardar, Qt::LeftButton);
    f->TXTSQL->setPlainText("SELECT 2");
    QTest::mouseDClick(f->TXTSQL->viewport(), Qt::LeftButton);
    f->TXTSQL->setPlainText("select 2"); // the same again: not kept twice
    QTest::mouseClick(f->CMDGuardar, Qt::LeftButton);
    EXPECT_EQ(f->UltimasSQL->textoCelda(1, 1), "@@DELETE FROM ALUMNOS");
    EXPECT_EQ(f->UltimasSQL->textoCelda(2, 1), "SELECT 2");
    EXPECT_EQ(f->UltimasSQL->textoCelda(3, 1), "");

    f->TXTSQL->setPlainText("@@DELETE FROM PERIODOS");
    QTest::mouseClick(f->CMDCancelar, Qt::LeftButton);
    // Cancel closes the form and its deletion is posted; delivering the deferred deletes makes the
    // QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    // On close, row 2, which held a command, is stored empty, and "Ultima" is stored empty because
    // the editor held a command; neither DELETE ran, so three students remain.
    EXPECT_EQ(Registry::LeeRegistro(seccion, "1Sentencia"), "SELECT 1");
    EXPECT_EQ(Registry::LeeRegistro(seccion, "2Sentencia"), "");
    EXPECT_EQ(Registry::LeeRegistro(seccion, "3Sentencia"), "SELECT 2");
    EXPECT_EQ(Registry::LeeRegistro(seccion, "Ultima"), "");
    EXPECT_EQ(valores("SELECT COUNT(*) FROM ALUMNOS"), QStringList({"3"}));
}

TEST_P(Consola, HistoryRowsAreUsedRunAndDeleted) {
    f->TXTSQL->setPlainText("select registro from ALUMNOS order by registro");
    // GuardoSQL is called directly to put the statement into history row 0.
    f->GuardoSQL();
    f->TXTSQL->clear();
    f->TabDatos->setCurrentIndex(1);

    // Double click: into the editor.
    QTest::mouseDClick(f->UltimasSQL->viewport(), Qt::LeftButton, {}, Centro(f->UltimasSQL, 0, 1));
    EXPECT_EQ(f->TXTSQL->toPlainText(), "select registro from ALUMNOS order by registro");
    EXPECT_EQ(f->TabDatos->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->TXTSQL);
    EXPECT_FALSE(f->Tabla->abierta());

    // The record menu: "Ejecutar" and "Eliminar" only; Ejecutar runs it.
    f->TabDatos->setCurrentIndex(1);
    QStringList vistas;
    MenuRegistro::PonMuestra([&](QMenu* m, const QPoint&) -> QAction* {
        for (QAction* a : m->actions())
            if (a->isVisible())
                vistas << a->text() + (a->isEnabled() ? "" : " (no)");
        return m->actions()[0];
    });
    // The record menu's entry 0, "Ejecutar", runs the statement of row 0, filling the result grid.
    clic(f->UltimasSQL, 0, Qt::RightButton);
    EXPECT_EQ(vistas, QStringList({"Ejecutar", "Eliminar"}));
    EXPECT_EQ(resultado(), QStringList({"000001", "000002", "000003"}));

    // On an empty row both are disabled and nothing happens.
    f->TabDatos->setCurrentIndex(1);
    vistas.clear();
    // Row 5 holds no statement.
    clic(f->UltimasSQL, 5, Qt::RightButton);
    EXPECT_EQ(vistas, QStringList({"Ejecutar (no)", "Eliminar (no)"}));

    // Delete asks, and Yes empties the row.
    clic(f->UltimasSQL, 0);
    ui.respuestas = {Respuesta::Si};
    // Delete asks with Yes/No buttons; Yes blanks the statement but keeps the row's number, and
    // focus stays on the history grid.
    QTest::keyClick(f->UltimasSQL, Qt::Key_Delete);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto,
              QString::fromUtf8("Está seguro que desea eliminar la sentencia"));
    EXPECT_EQ(ui.mensajes[0].titulo, "Consultas SQL");
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
    EXPECT_EQ(f->UltimasSQL->textoCelda(0, 1), "");
    EXPECT_EQ(f->UltimasSQL->textoCelda(0, 0), "1");
    EXPECT_EQ(QApplication::focusWidget(), f->UltimasSQL);
}

INSTANTIATE_TEST_SUITE_P(Motores, Consola, ::testing::Values("SQLITE", "POSTGRESQL", "MYSQL"),
                         NombreMotor);

TEST_P(Consola, ClosedBeforeItsConnectionsAndDeletedAfterThem) {
    escribe("select * from ALUMNOS");
    QTest::keyClick(f->TXTSQL, Qt::Key_F5);
    ASSERT_EQ(resultado().size(), 3);
    // As when the main window closes: its screens close first, the connections end, and the
    // screens are deleted afterwards.
    f->close();
    RutinasBaseDatos::CierraConexiones();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}
