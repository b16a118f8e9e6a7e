// The grade-entry screen on a real database: the mark list, Continuar, typing a column of
// marks and reading them back, the period-mark column and the order of the rows.
#include "PantallaCursos.h"

#include "course/ui/FRMNotas.h"
#include "grid/ui/FRMBuscar.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

// The grade-entry grid's columns: registration, name, panel and the mark.
enum Columna { Registro = 0, Nombre = 1, Panel = 2, Nota = 3 };

// Fixture for the grade-entry screen: period 2024-C-1 and period 2024-C-3 on a fresh database,
// with three students in period 1 inserted out of registration order so that any ordering seen in
// the grid comes from the screen.
class Notas : public PantallaCursos {
protected:
    // The menu test installs a grid-menu hook that captures a local list by reference, so the hook
    // is cleared before the base teardown and no later test sees it.
    void TearDown() override {
        RutinasGrilla::PonMuestraMenu({});
        PantallaCursos::TearDown();
    }
    void SetUp() override {
        PantallaCursos::SetUp();
        // Period 1's mark list, checked in the first test, has two theory marks, two practice
        // marks and one work mark; period 3's list has three theory marks and no practice or work
        // marks.
        periodo("2024", "C", "1", "221", 40, 40, 20);
        periodo("2024", "C", "3", "300", 100, 0, 0);
        alumno("2024", "C", "1", "000003", "Castro, Luis");
        alumno("2024", "C", "1", "000001", "Zapata, Ana");
        alumno("2024", "C", "1", "000002", "Benítez, Eva");
    }
    // The window must be active because teclea sends keys to whatever has the focus; EXPECT_TRUE
    // is used because gtest's ASSERT macros cannot be used in a function that returns a value.
    FRMNotas* abre() {
        auto* f = new FRMNotas;
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }
    // The key fields are set directly rather than typed, so CargaMarcas is called explicitly to
    // rebuild COMNota for that period.
    void periodoEnPantalla(FRMNotas* f, const QString& nro) {
        f->TXTAno->setText("2024");
        f->COMCRL->ponCodigo("C");
        f->TXTNro->setText(nro);
        f->CargaMarcas();
    }
    // Each entry reads as caption and code joined by a semicolon, for example "Teórico 1;T1", so
    // both halves of the list are compared at once.
    QStringList codigos(FRMNotas* f) {
        QStringList c;
        for (int i = 0; i < f->COMNota->count(); ++i)
            c << f->COMNota->textoItem(i) + ";" + f->COMNota->codigoItem(i);
        return c;
    }
    // Types into whatever has the focus: the first key on the grid opens the cell's editor.
    void teclea(const QString& teclas) {
        // The focus is looked up again for each key, because Return ends the cell edit and moves
        // the grid on, which changes the focused widget.
        for (const QChar c : teclas) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            // A newline is sent as Return; any other character is sent as its Latin-1 key, so only
            // Latin-1 text can be typed this way.
            if (c == '\n')
                QTest::keyClick(w, Qt::Key_Return);
            else
                QTest::keyClick(w, c.toLatin1());
            // Pending events are handled before the next key, so the editor opened by the first
            // key has the focus when the second key arrives.
            QApplication::processEvents();
        }
    }
    // The click lands in the middle of the section, in the header viewport's coordinates, so it
    // hits that caption even when the grid is scrolled.
    void clicTitulo(FRMNotas* f, int seccion) {
        QHeaderView* h = f->Tabla->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h->sectionViewportPosition(seccion) + h->sectionSize(seccion) / 2,
                                 h->height() / 2));
    }
    QStringList columna(FRMNotas* f, int col) {
        QStringList c;
        for (int i = 0; i < f->Tabla->cantidadAproximada(); ++i)
            c << f->Tabla->textoCelda(i, col);
        return c;
    }
};

// The mark list comes from the chosen period, and Continuar checks that the period exists and that
// the chosen mark belongs to it.
TEST_F(Notas, LaListaDeNotasSaleDelPeriodoYUnaNotaQueNoUsaSeRechaza) {
    FRMNotas* f = abre();
    EXPECT_EQ(f->windowTitle(), "Carga de Notas");
    periodoEnPantalla(f, "1");
    EXPECT_EQ(codigos(f), (QStringList{"Teórico 1;T1", "Teórico 2;T2", "Teórico R;TR",
                                       "Práctico 1;P1", "Práctico 2;P2", "Práctico R;PR",
                                       "Trabajo 1;M1", "Nota;NO", "Final;FI"}));
    EXPECT_EQ(f->COMNota->currentIndex(), 0);

    // T3 chosen for period 3, then the number changed to period 1, which has two tests.
    periodoEnPantalla(f, "3");
    // T3 exists only in period 3. After the number is changed to 1, Continuar shows no message,
    // sends the focus back to the list and leaves the grid disabled.
    ASSERT_TRUE(f->COMNota->ponCodigo("T3"));
    f->TXTNro->setText("1");
    f->CMDContinuar->click();
    EXPECT_TRUE(ui.mensajes.isEmpty());
    EXPECT_EQ(f->focusWidget(), f->COMNota);
    EXPECT_FALSE(f->Tabla->isEnabled());

    // Period 2 was never created, so Continuar reports it and sends the focus back to the year.
    f->TXTNro->setText("2");
    f->CMDContinuar->click();
    EXPECT_EQ(ui.textos(), QStringList{"Período Inexistente."});
    EXPECT_EQ(ui.mensajes[0].titulo, "Carga de Notas");
    EXPECT_EQ(f->focusWidget(), f->TXTAno);
}

TEST_F(Notas, UnaColumnaDeNotasTecleadaQuedaEnLaBase) {
    FRMNotas* f = abre();
    periodoEnPantalla(f, "1");
    ASSERT_TRUE(f->COMNota->ponCodigo("T2"));
    f->CMDContinuar->click();
    // After Continuar only the grid can be used: the key fields and Continuar are disabled, the
    // mark column's caption is the chosen code, and the rows run by registration.
    ASSERT_TRUE(f->Tabla->isEnabled());
    EXPECT_FALSE(f->CMDContinuar->isEnabled());
    EXPECT_FALSE(f->TXTAno->isEnabled());
    EXPECT_EQ(f->Tabla->titulo(Nota), "T2");
    EXPECT_EQ(columna(f, Registro), (QStringList{"000001", "000002", "000003"}));
    EXPECT_EQ(f->Tabla->currentIndex(), f->Tabla->model()->index(0, Nota));

    // Seven, comma, five; then a point; letters (an A too) are dropped; eleven is refused and
    // the cell stays in edit until it is corrected.
    teclea("7,5\n8.25\nxA9\n");
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("/").toStdString();
    // The database stores a point as the decimal sign, while the grid shows two decimals with a
    // comma: "7,5" typed becomes 7.5 stored and "7,50" shown.
    EXPECT_EQ(filas("SELECT REGISTRO, T2 FROM ALUMNOS ORDER BY REGISTRO"),
              (QStringList{"000001|7.5", "000002|8.25", "000003|9"}));
    EXPECT_EQ(columna(f, Nota), (QStringList{"7,50", "8,25", "9,00"}));

    f->Tabla->setCurrentIndex(f->Tabla->model()->index(1, Nota));
    teclea("11\n");
    // A value out of range leaves the editor open with the rejected text, so the value can be
    // corrected in place.
    EXPECT_EQ(ui.textos(), QStringList{"La Nota debe ser de 0 a 10."});
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    EXPECT_TRUE(f->Tabla->editando());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "11");
    editor->setText("0");
    teclea("\n");
    EXPECT_EQ(filas("SELECT T2 FROM ALUMNOS WHERE REGISTRO = '000002'"), QStringList{"0"});
    EXPECT_EQ(columna(f, Nota)[1], " "); // a zero shows as a blank

    // Finalizar first ends the editing, then closes.
    f->Tabla->setCurrentIndex(f->Tabla->model()->index(0, Nota));
    teclea("6");
    ASSERT_TRUE(f->Tabla->editando());
    // The edit in progress on the first row (6) is written before the screen closes, as the stored
    // T2 shows.
    f->CMDCancelar->click();
    EXPECT_FALSE(f->Tabla->editando());
    EXPECT_EQ(filas("SELECT T2 FROM ALUMNOS WHERE REGISTRO = '000001'"), QStringList{"6"});
}

// For the period mark, 5 is stored as "05", Ausente as "A", and 7.9 as "07", which keeps the whole
// part without rounding.
TEST_F(Notas, LaNotaDelPeriodoSeGuardaEnDosCifrasYFinalListaSoloCuatroASeis) {
    FRMNotas* f = abre();
    periodoEnPantalla(f, "1");
    ASSERT_TRUE(f->COMNota->ponCodigo("NO"));
    f->CMDContinuar->click();
    EXPECT_EQ(f->Tabla->titulo(Nota), "Nota");
    teclea("5\nAusente\n7.9\n");
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("/").toStdString();
    EXPECT_EQ(filas("SELECT REGISTRO, NOTA FROM ALUMNOS ORDER BY REGISTRO"),
              (QStringList{"000001|05", "000002|A", "000003|07"}));

    auto* g = abre();
    periodoEnPantalla(g, "1");
    ASSERT_TRUE(g->COMNota->ponCodigo("FI"));
    g->CMDContinuar->click();
    // Only 000001 is listed for the final exam: its period mark is 05, while 000002 has A and
    // 000003 has 07.
    EXPECT_EQ(columna(g, Registro), QStringList{"000001"});
    EXPECT_EQ(g->Tabla->titulo(Nota), "Final");
}

// The default period must be written with generales before the screen opens; the screen then fills
// the year and number from it and loads period 3's list without a call to CargaMarcas.
TEST_F(Notas, ElPeriodoPredeterminadoLlenaLaPantallaYSuListaDeNotas) {
    RutinasTablas::FichaDatosGenerales g;
    g.ano = "2024";
    g.crl = "C";
    g.nro = "3";
    generales(g);
    FRMNotas* f = abre();
    EXPECT_EQ(f->TXTAno->text(), "2024");
    EXPECT_EQ(f->TXTNro->text(), "3");
    EXPECT_EQ(codigos(f), (QStringList{"Teórico 1;T1", "Teórico 2;T2", "Teórico 3;T3",
                                       "Teórico R;TR", "Nota;NO", "Final;FI"}));
}

// A click on a caption sorts by that column: by name first, then by registration again.
TEST_F(Notas, ElTituloDeUnaColumnaOrdenaLasFilas) {
    FRMNotas* f = abre();
    periodoEnPantalla(f, "1");
    f->CMDContinuar->click();
    clicTitulo(f, Nombre);
    EXPECT_EQ(columna(f, Nombre), (QStringList{"Benítez, Eva", "Castro, Luis", "Zapata, Ana"}));
    clicTitulo(f, Registro);
    EXPECT_EQ(columna(f, Registro), (QStringList{"000001", "000002", "000003"}));
}

TEST_F(Notas, LasTeclasDeEdicionSiguenCorrigiendoLaCelda) {
    FRMNotas* f = abre();
    periodoEnPantalla(f, "1");
    ASSERT_TRUE(f->COMNota->ponCodigo("T1"));
    f->CMDContinuar->click();
    // The first key opens the editor with "75"; Home then Delete leaves "5", and End then
    // Backspace empties the field before 4 is typed.
    teclea("75");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Delete, Backspace and the arrows edit the text; they are not characters of the mark.
    // An X server gives Delete the text DEL.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    EXPECT_EQ(editor->text(), "5");
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Backspace);
    teclea("4\n");
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("/").toStdString();
    EXPECT_EQ(filas("SELECT T1 FROM ALUMNOS WHERE REGISTRO = '000001'"), QStringList{"4"});
}

TEST_F(Notas, LaCargaDeNotasTieneElMenuElDisenoYLaBusquedaDeLaGrilla) {
    FRMNotas* f = abre();
    periodoEnPantalla(f, "1");
    ASSERT_TRUE(f->COMNota->ponCodigo("T2"));
    f->CMDContinuar->click();
    QStringList titulos;
    for (int c : f->Tabla->columnasVisibles())
        titulos << f->Tabla->titulo(c);
    // The grid shows only the four named columns, and the mark column's caption is the chosen
    // code.
    EXPECT_EQ(titulos, (QStringList{"Nro.Reg.", "Apellido y Nombres", "Panel", "T2"}));
    EXPECT_EQ(f->Tabla->nombreGrilla(), "Notas Alumnos");

    // Shift + right button: the grid menu; its layout is kept under "Notas Alumnos".
    f->Tabla->ponAncho(Nombre, 250);
    QStringList habilitadas;
    // The hook stands in for the popup menu: it records the enabled entries and answers with
    // "Guardar Configuración", as though that entry had been chosen.
    RutinasGrilla::PonMuestraMenu([&habilitadas](QMenu* m, const QPoint&) -> QAction* {
        QAction* guardar = nullptr;
        for (QAction* a : m->actions()) {
            if (a->isEnabled() && !a->isSeparator())
                habilitadas << a->text();
            if (a->text() == QString::fromUtf8("Guardar Configuración"))
                guardar = a;
        }
        return guardar;
    });
    QTest::mouseRelease(f->Tabla->viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(5, 5));
    for (const char* entrada : {"Buscar", "Refrescar", "Configurar Grilla", "Exportar a Archivo"})
        EXPECT_TRUE(habilitadas.contains(QString::fromUtf8(entrada))) << entrada;
    // Saving the layout produces the only message, and the message names the grid in capitals.
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_TRUE(ui.mensajes[0].texto.startsWith("La configuración de la grilla NOTAS ALUMNOS\n"))
        << ui.mensajes[0].texto.toStdString();
    FRMNotas* g = abre();
    periodoEnPantalla(g, "1");
    g->CMDContinuar->click();
    EXPECT_EQ(g->Tabla->ancho(Nombre), 250);

    // F3 on the grid: the search dialog on its rows (the start-up plugs the grid's F3 in).
    RutinasGrilla::InstalaConectores();
    bool buscar = false;
    // The zero-delay timer runs from the event loop of any modal dialog that F3 shows while the
    // key press is still being handled; it records a search dialog and cancels it so that the key
    // press can return.
    QTimer::singleShot(0, [&buscar] {
        if (auto* d = qobject_cast<FRMBuscar*>(QApplication::activeModalWidget())) {
            buscar = true;
            d->CMDCancelar->click();
        }
    });
    QTest::keyClick(g->Tabla, Qt::Key_F3);
    EXPECT_TRUE(buscar);
}

TEST_F(Notas, ElDobleClicEditaLaNotaDeLaFilaYEnterPasaALaSiguiente) {
    FRMNotas* f = abre();
    periodoEnPantalla(f, "1");
    ASSERT_TRUE(f->COMNota->ponCodigo("T1"));
    f->CMDContinuar->click();
    // A double click on the name of the second row edits that row's mark.
    const QRect nombre = f->Tabla->visualRect(f->Tabla->model()->index(1, Nombre));
    QTest::mouseClick(f->Tabla->viewport(), Qt::LeftButton, Qt::NoModifier, nombre.center());
    QTest::mouseDClick(f->Tabla->viewport(), Qt::LeftButton, Qt::NoModifier, nombre.center());
    ASSERT_TRUE(f->Tabla->editando());
    EXPECT_EQ(f->Tabla->filaActual(), 1);
    EXPECT_EQ(f->Tabla->columnaActual(), Nota);
    teclea("6,5\n");
    QApplication::processEvents();
    // The untouched rows read 0 in T1; after Enter the grid moves to the next row, and the edited
    // cell shows "6,50".
    EXPECT_EQ(filas("SELECT REGISTRO, T1 FROM ALUMNOS ORDER BY REGISTRO"),
              (QStringList{"000001|0", "000002|6.5", "000003|0"}));
    EXPECT_EQ(f->Tabla->filaActual(), 2);
    EXPECT_EQ(f->Tabla->textoCelda(1, Nota), "6,50");
    // Only the mark column can be edited.
    EXPECT_FALSE(f->Tabla->puedeEditar(Nombre));
}
