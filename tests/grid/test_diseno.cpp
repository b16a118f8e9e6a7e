// Keeping a grid's layout: "Guardar Configuración" writes every value, and a grid opened again
// takes it back; the configuration dialog changes the grid.
#include "BaseGrilla.h"

#include "grid/ui/FRMConfigurar.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Estado.h"
#include "shell/Registry.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace RutinasGrilla;

// BaseGrilla is reused as the fixture. The suite runs for the SQLITE engine only, and NombreMotor
// names each instance.
class Diseno : public BaseGrilla {};
INSTANTIATE_TEST_SUITE_P(Motores, Diseno, ::testing::Values("SQLITE"), NombreMotor);

TEST_P(Diseno, GuardarYAbrirDeNuevoDevuelveLaMismaGrilla) {
    // The padded upper-case user name turns into the "Perez" suffix of the registry section read
    // below.
    estado().UsuarioActual = "PEREZ   ";
    // This is seeded so the save can be seen replacing it. Column 0 is hidden when saving, which
    // gives "000".
    Registry::GrabaRegistro("Alumnos\\Perez", "Invisible", "002"); // an older layout
    CargoGrilla(*grilla, "Alumnos");
    abre("SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS");
    // T1 moves to the first display position, so both the saved order and the reopened grid put T1
    // first.
    grilla->ponPosicion(col("T1"), 0);
    grilla->ponAncho(col("REGISTRO"), 80);
    grilla->ponAncho(col("NOMBRE"), 200);
    grilla->ponAncho(col("T1"), 60);
    grilla->ponAlineacionTitulo(col("NOMBRE"), Grilla::Centrado);
    grilla->ponVisible(col("REGISTRO"), false);
    grilla->ponEstiloDivisor(1);
    grilla->ponAlternarFilas(true);
    grilla->ponColorFondo(QColor(255, 255, 192));
    QFont f = grilla->letraEncabezado();
    f.setBold(true);
    grilla->ponLetraEncabezado(f);

    // The menu stub picks the tenth action. MenuGrilla reports "G" for it, and the save message
    // follows.
    PonMuestraMenu([](QMenu* m, const QPoint&) { return m->actions()[9]; });
    EXPECT_EQ(MenuGrilla(*grilla, consulta, {}), "G");
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, QString::fromUtf8("La configuración de la grilla ALUMNOS\nha "
                                                      "sido guardada para el usuario PEREZ"));
    EXPECT_EQ(ui.mensajes[0].titulo, QString::fromUtf8("Guardar Configuración"));
    const QString s = "Alumnos\\Perez";
    const auto lee = [&](const char* v) { return Registry::LeeRegistro(s, v); };
    // Each field gets three digits, in field order, holding its display position: REGISTRO 1,
    // NOMBRE 2, T1 0.
    EXPECT_EQ(lee("Orden"), "001002000");
    // Each field gets four digits holding the width times 15: 80 gives 1200, 200 gives 3000 and 60
    // gives 0900.
    EXPECT_EQ(lee("Ancho"), "120030000900");
    // Each field gets one digit. Only NOMBRE's centred caption differs, stored as 2.
    EXPECT_EQ(lee("AlineaTitulo"), "020");
    // T1's items are saved right-aligned (1) although the test never set them, and the reopened
    // grid shows Derecha for it.
    EXPECT_EQ(lee("AlineaItem"), "001");
    EXPECT_EQ(lee("Invisible"), "000");
    // Red weighs 1, green 256 and blue 65536.
    EXPECT_EQ(lee("Color"), QString::number(255 + 255 * 256 + 192 * 65536));
    EXPECT_EQ(lee("HeadFont"), grilla->letraEncabezado().family());
    // True is written as "-1" and false as " 0", with a leading blank.
    EXPECT_EQ(lee("HeadBold"), "-1");
    EXPECT_EQ(lee("HeadLines"), "1");
    EXPECT_EQ(lee("RowsFont"), grilla->letraFilas().family());
    EXPECT_EQ(lee("RowsBold"), " 0");
    EXPECT_EQ(lee("DividerStyle"), "1");
    EXPECT_EQ(lee("AlternarEstilos"), "-1");
    // Only presence is checked here, because no fixed value was set for it.
    EXPECT_FALSE(lee("SelectedBackColor").isEmpty());

    // Another screen opens the grid: the layout comes back; T1 gets no format.
    Grilla otra;
    otra.show();
    CargoGrilla(otra, "Alumnos");
    ConsultaGrilla c{"SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS", "", "", ""};
    // AbroGrilla applies the saved layout to the second grid while opening it.
    ASSERT_TRUE(AbroGrilla(otra, c));
    // REGISTRO is hidden, so only T1 (field 2) and then NOMBRE (field 1) are listed, in display
    // order.
    EXPECT_EQ(otra.columnasVisibles(), QList<int>({2, 1}));
    EXPECT_FALSE(otra.visible(0));
    EXPECT_EQ(otra.ancho(1), 200);
    EXPECT_EQ(otra.alineacionTitulo(1), Grilla::Centrado);
    EXPECT_EQ(otra.alineacionItem(2), Grilla::Derecha);
    EXPECT_EQ(otra.estiloDivisor(), 1);
    EXPECT_TRUE(otra.alternarFilas());
    EXPECT_TRUE(otra.letraEncabezado().bold());
    EXPECT_EQ(otra.colorFondo(), QColor(255, 255, 192));
    EXPECT_EQ(otra.formatoNumero(2), "");

    // Saved again with every column shown: no "Invisible" is left behind.
    OcultoColumnas(otra, "V");
    // With nothing hidden, the save removes the old key, which then reads as empty.
    GuardoGrilla(otra, "Alumnos");
    EXPECT_EQ(lee("Invisible"), "");
}

TEST_P(Diseno, LasColumnasDeImportesTomanSuFormatoAlAbrir) {
    estado().DatosGenerales.formatoImporte = "############0.00";
    ejecuta("CREATE TABLE SALDOS (CUENTA VARCHAR(10), SALDO DOUBLE PRECISION, "
            "SALDOME DOUBLE PRECISION, COTIZ DOUBLE PRECISION, IMPVENTA DOUBLE PRECISION)");
    ejecuta("INSERT INTO SALDOS VALUES ('A', 1234.5, 10, 350.25, 7)");
    CargoGrilla(*grilla, "Saldos");
    grilla->ponTitulo(0, "Cuenta"); // captions set by the screen before the layout applies
    abre("SELECT CUENTA AS \"Cuenta\", SALDO AS \"Saldo ML\", SALDOME AS \"Saldo M.E.\", "
         "COTIZ AS \"Cotización ME\", IMPVENTA AS \"Venta ML\" FROM SALDOS");
    // The format is chosen from the caption. "Saldo ML" takes formatoImporte, "Saldo M.E." has one
    // digit place fewer, and the quote column gets four decimals.
    EXPECT_EQ(grilla->formatoNumero(1), "############0.00");
    EXPECT_EQ(grilla->formatoNumero(2), "###########0.00");
    EXPECT_EQ(grilla->formatoNumero(3), "#########0.0000");
    // The cell shows a decimal comma: 1234.5 with two decimals reads "1234,50", and 350.25 with
    // four reads "350,2500".
    EXPECT_EQ(grilla->textoCelda(0, 1), "1234,50");
    EXPECT_EQ(grilla->textoCelda(0, 3), "350,2500");
    EXPECT_EQ(grilla->textoCelda(0, 2), "10,00");
}

TEST_P(Diseno, ConfigurarAlineaYAplicaLaMuestra) {
    abre("SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS");
    // Selecting NOMBRE's column is what makes its list item start checked in the dialog.
    grilla->selectColumn(col("NOMBRE"));
    FRMConfigurar d(*grilla, "Alumnos");
    EXPECT_EQ(d.windowTitle(), "Configurar Grilla [Alumnos]");
    ASSERT_EQ(d.LSTColumnas->count(), 3);
    EXPECT_EQ(d.LSTColumnas->item(1)->text(), "NOMBRE  ");
    // The selected column range comes marked.
    EXPECT_EQ(d.LSTColumnas->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(d.LSTColumnas->item(0)->checkState(), Qt::Unchecked);
    d.OPTAlineacion->ponCodigo("3"); // Automático: numbers right, texts left
    d.OPTSector->ponCodigo("A");
    d.LSTColumnas->item(2)->setCheckState(Qt::Checked);
    // Automatic alignment puts T1's caption right and NOMBRE's items left. Applying also clears
    // every check, so the second apply finds no column.
    d.AplicarAlineacion();
    EXPECT_EQ(grilla->alineacionTitulo(col("T1")), Grilla::Derecha);
    EXPECT_EQ(grilla->alineacionItem(col("NOMBRE")), Grilla::Izquierda);
    EXPECT_EQ(d.LSTColumnas->item(2)->checkState(), Qt::Unchecked);
    d.AplicarAlineacion();
    EXPECT_EQ(ui.textos(), QStringList{"No se ha seleccionado ninguna columna para alinear."});

    // Divider style 6 goes both to the grid and to each column, as divisor(2) shows.
    d.COMEstiloFilas->ponCodigo("6");
    d.CHKAlternarEstilo->setChecked(true);
    d.AplicarLetras();
    EXPECT_EQ(grilla->estiloDivisor(), 6);
    EXPECT_EQ(grilla->divisor(2), 6);
    EXPECT_TRUE(grilla->alternarFilas());

    // Leaving without saving asks; No keeps the dialog.
    ui.mensajes.clear();
    d.show();
    d.reject();
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].titulo, "Configurar Grilla [Alumnos]");
    EXPECT_TRUE(ui.mensajes[0].texto.startsWith("Se ha configurado la grilla y no se guardo"));
    EXPECT_TRUE(d.isVisible());
    // Saving writes under the "Alumnos" section itself. After that, reject closes without asking.
    d.Guardar();
    EXPECT_EQ(Registry::LeeRegistro("Alumnos", "DividerStyle"), "6");
    d.reject();
    EXPECT_FALSE(d.isVisible());
}
