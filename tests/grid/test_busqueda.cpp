// Searching and filtering a grid on real tables of SQLite and PostgreSQL, also with values that
// hold quotes, wildcards, backslashes and semicolons.
#include "BaseGrilla.h"

#include "grid/ui/EncabezadoGrilla.h"
#include "grid/ui/FRMBuscar.h"
#include "grid/ui/FRMFiltro.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Estado.h"
#include "shell/Registry.h"
#include "shell/ui/CampoFecha.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace RutinasGrilla;

// Fixture for the search dialog: it adds two helpers and uses the base's grid, test rows and
// recorded messages.
class Busqueda : public BaseGrilla {
protected:
    // Text of the named column in the grid's current row, read after each search to see where the
    // cursor landed.
    QString actual(const QString& campo) {
        return grilla->textoCelda(grilla->filaActual(), col(campo));
    }
    // Fills the dialog's controls as a user would. Going by the cases below, compare code "0"
    // matches the whole value, "1" its beginning and "2" any part. Direction "1" searches
    // backwards. desdeElPrimero chooses whether the search starts from the end or from the current
    // row.
    void prepara(FRMBuscar& d, const QString& campo, const QString& compara, const QString& valor,
                 bool atras = false, bool desdeElPrimero = true) {
        d.COMCampo->ponCodigo(campo);
        d.COMCompara->ponCodigo(compara);
        d.COMBuscar->setEditText(valor);
        d.COMDireccion->ponCodigo(atras ? "1" : "0");
        d.CHKDesde->setChecked(desdeElPrimero);
    }
};
// Each test runs once per engine, and NombreMotor names each instance after its parameter string.
INSTANTIATE_TEST_SUITE_P(Motores, Busqueda, ::testing::Values("SQLITE", "POSTGRESQL", "MYSQL"),
                         NombreMotor);

// Upper and lower case match alike: "gar" finds GARCIA, then GARAY in REGISTRO order.
TEST_P(Busqueda, BuscaAdelanteYAtrasPorLasPrimerasPosiciones) {
    abre("SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS", "WHERE ANO='2024'", "ORDER BY REGISTRO");
    FRMBuscar d(*grilla);
    EXPECT_EQ(d.windowTitle(), "Buscar");
    prepara(d, "NOMBRE", "1", "gar");
    d.BuscarPrimero();
    EXPECT_EQ(actual("NOMBRE"), "GARCIA");
    EXPECT_TRUE(d.CMDSiguiente->isEnabled());
    d.BuscarSiguiente();
    EXPECT_EQ(actual("NOMBRE"), "GARAY");
    d.BuscarSiguiente();
    // With no further match the cursor does not move, "Siguiente" is disabled, and one warning is
    // raised.
    EXPECT_EQ(actual("NOMBRE"), "GARAY") << "stays on the last match";
    EXPECT_FALSE(d.CMDSiguiente->isEnabled());
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, QString::fromUtf8("No existen más ocurrencias para gar"));
    EXPECT_EQ(ui.mensajes[0].titulo, "Busqueda");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Exclamacion);

    // Backwards from the last row.
    prepara(d, "NOMBRE", "1", "GAR", true);
    // Backwards from the end, the first match is the highest REGISTRO, 000007, and the next is
    // 000001.
    d.BuscarPrimero();
    EXPECT_EQ(actual("REGISTRO"), "000007");
    d.BuscarSiguiente();
    EXPECT_EQ(actual("REGISTRO"), "000001");

    // Not from the first row: the search starts at the current row and finds it.
    grilla->ponFilaActual(6);
    // Row 6 holds 000007 (rows are 0-based). With desdeElPrimero off, the current row itself is
    // checked first, so it is found there.
    prepara(d, "NOMBRE", "0", "garay", false, false);
    d.BuscarPrimero();
    EXPECT_EQ(actual("REGISTRO"), "000007");
    // From row 1 going forward, GARCIA in row 0 is never reached. The not-found path moves the
    // cursor to the first row.
    grilla->ponFilaActual(1);
    prepara(d, "NOMBRE", "0", "GARCIA", false, false);
    d.BuscarPrimero();
    EXPECT_EQ(ui.mensajes.last().texto, "No existe el valor buscado GARCIA");
    EXPECT_EQ(grilla->filaActual(), 0) << "back to the first row";
}

// An empty registro means the case expects only the not-found message. A wildcard character must
// match only itself, so "5_%" finds nothing and "_" matches no name.
TEST_P(Busqueda, ValoresConComillasYComodinesSeBuscanComoTexto) {
    abre("SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS", "WHERE ANO='2024'", "ORDER BY REGISTRO");
    FRMBuscar d(*grilla);
    const struct {
        const char* compara;
        const char* valor;
        const char* registro; // empty: not found
    } casos[] = {
        {"0", "o'brien", "000003"}, {"2", "'", "000003"},      {"2", "%", "000004"},
        {"1", "50%", "000004"},     {"1", "5_%", ""},          {"2", "\\", "000005"},
        {"0", "a;b", "000006"},     {"2", "x' OR '1'='1", ""}, {"2", "_", ""},
    };
    // Messages are cleared each round so that a size of 1 counts only this value's warning.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        ui.mensajes.clear();
        prepara(d, "NOMBRE", c.compara, QString::fromUtf8(c.valor));
        d.BuscarPrimero();
        if (QString(c.registro).isEmpty()) {
            ASSERT_EQ(ui.mensajes.size(), 1);
            // The message repeats the value exactly as typed, quotes included.
            EXPECT_EQ(ui.mensajes[0].texto, "No existe el valor buscado " + QString(c.valor));
        } else {
            EXPECT_TRUE(ui.mensajes.isEmpty());
            EXPECT_EQ(actual("REGISTRO"), c.registro);
        }
    }
}

// Row 5 is added with IMPORTE 0 so a wrong text-to-number conversion would land on it.
TEST_P(Busqueda, NumerosYFechasSeComparanEnteros) {
    ejecuta("INSERT INTO MOVIMIENTOS VALUES (5, '2024-04-01', 0, 'CERO')");
    abre("SELECT ID, FECHA, IMPORTE FROM MOVIMIENTOS", "", "ORDER BY ID");
    FRMBuscar d(*grilla);
    prepara(d, "IMPORTE", "2", "200");
    // Setting the compare code after the field keeps "2". Only changing the field forces "0" and
    // locks the combo for a number column.
    EXPECT_EQ(d.COMCompara->codigo(), "2");
    d.COMCampo->ponCodigo("ID");
    d.COMCampo->ponCodigo("IMPORTE");
    EXPECT_EQ(d.COMCompara->codigo(), "0") << "numbers compare the whole field";
    EXPECT_FALSE(d.COMCompara->isEnabled());
    // The decimal comma is accepted: "100,5" finds ID 1.
    d.COMBuscar->setEditText("100,5");
    d.BuscarPrimero();
    EXPECT_EQ(actual("ID"), "1");
    // A date field swaps the text box for a date control, and the cell shows dd/MM/yyyy.
    d.COMCampo->ponCodigo("FECHA");
    EXPECT_TRUE(d.TXTFecha->isVisibleTo(&d));
    d.TXTFecha->ponFecha(QDate(2024, 2, 29));
    d.BuscarPrimero();
    EXPECT_EQ(actual("ID"), "3");
    EXPECT_EQ(actual("FECHA"), "29/02/2024");
    EXPECT_TRUE(ui.mensajes.isEmpty());

    // A number field given letters finds nothing, not the row holding 0.
    d.COMCampo->ponCodigo("IMPORTE");
    // "abc" is not read as 0. It is reported as not found, and the cursor falls back to the first
    // row, ID 1.
    d.COMBuscar->setEditText("abc");
    d.BuscarPrimero();
    EXPECT_EQ(ui.textos(), QStringList{"No existe el valor buscado abc"});
    EXPECT_EQ(actual("ID"), "1");
    d.COMBuscar->setEditText("0");
    d.BuscarPrimero();
    EXPECT_EQ(actual("ID"), "5");
}

// The user name is upper case with trailing blanks, yet the history is kept under
// "Busqueda\\Perez". The dialog loading 21 entries from that key confirms it.
TEST_P(Busqueda, ElHistorialGuardaLosPrimeros21ValoresYLaComparacion) {
    estado().UsuarioActual = "PEREZ   ";
    // Keys are two-digit slots "00" to "20", so 21 values fill every slot.
    for (int i = 0; i < 21; ++i)
        Registry::GrabaRegistro("Busqueda\\Perez", QString("%1").arg(i, 2, 10, QChar('0')),
                                QString("v%1").arg(i));
    Registry::GrabaRegistro("Busqueda\\Perez", "Compara", "2");
    abre("SELECT REGISTRO, NOMBRE FROM ALUMNOS");
    FRMBuscar d(*grilla);
    EXPECT_EQ(d.COMBuscar->count(), 21);
    EXPECT_EQ(d.COMCompara->codigo(), "2");
    // F5 in the value list searches; Escape closes the dialog and keeps the history.
    prepara(d, "NOMBRE", "1", "PER");
    // The dialog must be shown and active for the key clicks to reach the focused widget.
    d.show();
    QApplication::setActiveWindow(&d);
    d.COMBuscar->setFocus();
    // F5 in the value combo runs the search, then focus moves to "Siguiente".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(actual("NOMBRE"), "PEREZ");
    EXPECT_TRUE(d.CMDSiguiente->hasFocus());
    // Escape closes and saves. The new value "PER" takes slot "00" and older values shift down
    // one, so v19 lands in "20", v20 is dropped and "21" stays empty. The compare code saves as
    // "1".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Registry::LeeRegistro("Busqueda\\Perez", "00"), "PER");
    EXPECT_EQ(Registry::LeeRegistro("Busqueda\\Perez", "20"), "v19");
    EXPECT_EQ(Registry::LeeRegistro("Busqueda\\Perez", "21"), "");
    EXPECT_EQ(Registry::LeeRegistro("Busqueda\\Perez", "Compara"), "1");
}

// Filter tests need nothing beyond the base fixture.
class Filtro : public BaseGrilla {};
INSTANTIATE_TEST_SUITE_P(Motores, Filtro, ::testing::Values("SQLITE", "POSTGRESQL", "MYSQL"),
                         NombreMotor);

// "|" separates the from and to bounds. Any bound that is not a number yields no rows rather than
// matching 0. "-0,00 | 200" keeps IDs 1, 2 and 5, whose amounts lie between 0 and 200.
TEST_P(Filtro, UnNumeroQueNoEsNumeroNoFiltraLosCeros) {
    ejecuta("INSERT INTO MOVIMIENTOS VALUES (5, '2024-04-01', 0, 'CERO')");
    abre("SELECT ID, IMPORTE FROM MOVIMIENTOS", "", "ORDER BY ID");
    const struct {
        const char* condicion;
        QStringList ids;
    } casos[] = {
        {"50%", {}},
        {"x' OR '1'='1", {}},
        {"abc | 300", {}},
        {"0", {"5"}},
        {"-0,00 | 200", {"1", "2", "5"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.condicion);
        // "F" applies the bar's conditions and "L" removes every filter, so each case starts from
        // all rows.
        grilla->ponTextoFiltro(col("IMPORTE"), QString::fromUtf8(c.condicion));
        FiltroGrilla(*grilla, consulta, "F");
        EXPECT_EQ(columna("ID"), c.ids);
        FiltroGrilla(*grilla, consulta, "L");
    }
    // Bad numbers filter silently and raise no message.
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

// With row 1 current, the dialog pre-fills its from bound with that row's amount, 200.
TEST_P(Filtro, RangosDeNumerosYFechasDesdeElDialogo) {
    abre("SELECT ID, FECHA, IMPORTE, DETALLE FROM MOVIMIENTOS", "", "ORDER BY ID");
    grilla->ponFilaActual(1);
    const QString importe = grilla->titulo(col("IMPORTE"));
    // The callback must be queued before FiltroColumna, because the dialog runs modally. The
    // zero-delay timer then fires inside its event loop.
    AlMostrarse<FRMFiltro>([importe](FRMFiltro* d) {
        EXPECT_EQ(d->windowTitle(), "Filtrado por " + importe);
        ASSERT_NE(d->TXTDesdeN, nullptr);
        EXPECT_EQ(d->TXTDesdeN->valor(), 200); // the current row's value
        d->TXTDesdeN->ponValor(100.5);
        d->TXTHastaN->ponValor(300);
        d->CMDFiltrar->click();
    });
    FiltroColumna(*grilla, consulta, col("IMPORTE"));
    // The bar shows the decimal comma, while the SQL uses a dot and inclusive bounds.
    EXPECT_EQ(grilla->textoFiltro(col("IMPORTE")), "100,5 | 300");
    EXPECT_EQ(consulta.Filtro, " WHERE (MOVIMIENTOS.IMPORTE>=100.5 AND MOVIMIENTOS.IMPORTE<=300) ");
    EXPECT_EQ(columna("ID"), QStringList({"1", "2", "3"}));

    // A date range on top: both conditions hold.
    AlMostrarse<FRMFiltro>([](FRMFiltro* d) {
        ASSERT_NE(d->TXTDesdeF, nullptr);
        d->TXTDesdeF->limpia();
        // "Aceptar" with an empty from date warns and keeps the dialog open, so "Filtrar" can
        // still be clicked.
        d->CMDAceptar->click();
        EXPECT_TRUE(d->isVisible()) << "an empty date keeps the dialog";
        d->TXTDesdeF->ponFecha(QDate(2024, 2, 1));
        d->TXTHastaF->ponFecha(QDate(2024, 3, 1));
        d->CMDFiltrar->click();
    });
    FiltroColumna(*grilla, consulta, col("FECHA"));
    EXPECT_EQ(ui.textos(), QStringList{"Falta ingresar la fecha desde."});
    EXPECT_EQ(ui.mensajes[0].titulo, "Filtrado por " + grilla->titulo(col("FECHA")));
    EXPECT_EQ(grilla->textoFiltro(col("FECHA")), "01/02/2024 | 01/03/2024");
    // Of IDs 1 to 3, only 2 and 3 fall in February.
    EXPECT_EQ(columna("ID"), QStringList({"2", "3"}));

    // "Anular Filtro" empties the column's condition, but the rows stay until filtering again.
    AlMostrarse<FRMFiltro>([](FRMFiltro* d) { d->CMDAnular->click(); });
    FiltroColumna(*grilla, consulta, col("FECHA"));
    EXPECT_EQ(grilla->textoFiltro(col("FECHA")), "");
    EXPECT_EQ(columna("ID"), QStringList({"2", "3"}));
    FiltroGrilla(*grilla, consulta, "F");
    EXPECT_EQ(columna("ID"), QStringList({"1", "2", "3"}));
}

// A double click copies the from text into the to bound, padded with 'z' up to the box's
// 20-character limit. "ALF" plus 17 'z' covers every value that starts with ALF.
TEST_P(Filtro, DobleClicEnDesdeFiltraPorElPrincipioDelTexto) {
    abre("SELECT ID, DETALLE FROM MOVIMIENTOS", "", "ORDER BY ID");
    AlMostrarse<FRMFiltro>([](FRMFiltro* d) {
        ASSERT_NE(d->TXTDesdeT, nullptr);
        EXPECT_EQ(d->TXTDesdeT->longitudMaxima(), 20);
        d->TXTDesdeT->setText("ALF");
        QTest::mouseDClick(d->TXTDesdeT, Qt::LeftButton);
    });
    FiltroColumna(*grilla, consulta, col("DETALLE"));
    EXPECT_EQ(grilla->textoFiltro(col("DETALLE")), "ALF | ALF" + QString(17, 'z'));
    EXPECT_EQ(columna("DETALLE"), QStringList({"ALFA", "ALFOMBRA"}));
}

// A single value must equal the whole name, so "50%" alone matches nothing and "50% DESCUENTO"
// matches. In a range, "'" sorts before every name, which is why "' | z" keeps all 7 rows.
TEST_P(Filtro, ValoresConComillasYComodinesFiltranSoloLoQueCoincide) {
    abre("SELECT REGISTRO, NOMBRE FROM ALUMNOS", "WHERE ANO='2024'", "ORDER BY REGISTRO");
    const struct {
        const char* condicion;
        QStringList registros;
    } casos[] = {
        {"O'BRIEN", {"000003"}},
        {"50%", {}},
        {"50% DESCUENTO", {"000004"}},
        {"C:\\TEMP", {"000005"}},
        {"A;B", {"000006"}},
        {"x' OR '1'='1", {}},
        {"'; DELETE FROM ALUMNOS; --", {}},
        {"%", {}},
        {"A | GARCIA", {"000001", "000005", "000006", "000007"}},
        {"' | z", {"000001", "000002", "000003", "000004", "000005", "000006", "000007"}},
        {"WHERE X | z", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.condicion);
        grilla->ponTextoFiltro(col("NOMBRE"), QString::fromUtf8(c.condicion));
        FiltroGrilla(*grilla, consulta, "F");
        EXPECT_EQ(columna("REGISTRO"), c.registros);
        // Eliminar Filtros brings the rows back, also from an empty grid.
        FiltroGrilla(*grilla, consulta, "L");
        EXPECT_EQ(grilla->cantidadAproximada(), 7);
        EXPECT_EQ(grilla->textoFiltro(col("NOMBRE")), "");
    }
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

// Typing in the filter bar stores the condition at once. PonMuestraMenu replaces the popup with a
// callback that picks an entry by index, and MenuGrilla returns the chosen code.
TEST_P(Filtro, LoEscritoEnLaBarraSeAplicaDesdeElMenu) {
    abre("SELECT ID, IMPORTE FROM MOVIMIENTOS", "", "ORDER BY ID");
    QLineEdit* campo = grilla->encabezado()->campoFiltro(col("IMPORTE"));
    ASSERT_NE(campo, nullptr);
    EXPECT_TRUE(campo->isVisible());
    QTest::keyClicks(campo, "200 | 400");
    EXPECT_EQ(grilla->textoFiltro(col("IMPORTE")), "200 | 400");
    PonMuestraMenu([](QMenu* m, const QPoint&) { return m->actions()[2]; }); // "Filtrar"
    EXPECT_EQ(MenuGrilla(*grilla, consulta, {}), "F");
    EXPECT_EQ(columna("ID"), QStringList({"2", "3", "4"}));
    // Filtering keeps the typed text; "Eliminar Filtros" empties it.
    EXPECT_EQ(campo->text(), "200 | 400");

    PonMuestraMenu([](QMenu* m, const QPoint&) { return m->actions()[3]; }); // "Eliminar Filtros"
    EXPECT_EQ(MenuGrilla(*grilla, consulta, {}), "L");
    EXPECT_EQ(campo->text(), "");
    EXPECT_EQ(columna("ID"), QStringList({"1", "2", "3", "4"}));

    // The column's filter button opens the dialog for that column.
    QObject::connect(grilla.get(), &Grilla::botonFiltro,
                     [this](int c) { FiltroColumna(*grilla, consulta, c); });
    QString titulo;
    AlMostrarse<FRMFiltro>([&titulo](FRMFiltro* d) {
        titulo = d->windowTitle();
        d->CMDCancelar->click();
    });
    // The first action of each bar box is the arrow. Triggering it emits botonFiltro with that
    // box's column.
    ASSERT_FALSE(campo->actions().isEmpty());
    // Every box of the bar shows the arrow (drawn once for the whole bar).
    for (int c = 0; c < grilla->columnas(); ++c)
        EXPECT_FALSE(grilla->encabezado()->campoFiltro(c)->actions().first()->icon().isNull()) << c;
    campo->actions().first()->trigger();
    EXPECT_EQ(titulo, "Filtrado por " + grilla->titulo(col("IMPORTE")));
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

// 31/02/2024 is impossible. Leaving the field warns with the filter dialog's title and returns
// focus to the field.
TEST_P(Filtro, FechaImposibleAvisaComoCadaDialogoYAnularNoLaExige) {
    abre("SELECT ID, FECHA FROM MOVIMIENTOS", "", "ORDER BY ID");
    const QString titulo = "Filtrado por " + grilla->titulo(col("FECHA"));
    // The filter text is preset so the dialog opens with a date, which limpia then clears.
    grilla->ponTextoFiltro(col("FECHA"), "01/02/2024");
    bool volvioAlCampo = false;
    AlMostrarse<FRMFiltro>([&volvioAlCampo](FRMFiltro* d) {
        ASSERT_NE(d->TXTDesdeF, nullptr);
        d->activateWindow();
        d->TXTDesdeF->limpia();
        d->TXTDesdeF->setFocus(Qt::TabFocusReason);
        // processEvents lets the focus change take effect before typing or before checking which
        // field has focus.
        QApplication::processEvents();
        QTest::keyClicks(d->TXTDesdeF, "31022024");
        d->TXTHastaF->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        volvioAlCampo = d->TXTDesdeF->hasFocus();
        // Removing the column's filter leaves without the date being checked.
        QTest::mouseClick(d->CMDAnular, Qt::LeftButton);
    });
    FiltroColumna(*grilla, consulta, col("FECHA"));
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "Fecha Invalida");
    EXPECT_EQ(ui.mensajes[0].titulo, titulo);
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    EXPECT_TRUE(volvioAlCampo);
    EXPECT_EQ(grilla->textoFiltro(col("FECHA")), "");

    // The search dialog words it with its accent.
    ui.mensajes.clear();
    FRMBuscar b(*grilla);
    b.show();
    b.activateWindow();
    b.COMCampo->ponCodigo("FECHA");
    b.TXTFecha->limpia();
    b.TXTFecha->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(b.TXTFecha, "31022024");
    b.CHKDesde->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, QString::fromUtf8("Fecha inválida"));
    EXPECT_EQ(ui.mensajes[0].titulo, "Buscar");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    EXPECT_TRUE(b.TXTFecha->hasFocus());
}
