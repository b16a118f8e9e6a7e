/*
 * Tests the TABLASC key-value routines, the general data kept at fixed positions of keys CG00100,
 * CG00121 and CG00101 together with registry values, and the FRMDatosGenerales screen. The tests
 * run on the embedded database first, then on PostgreSQL and MariaDB servers. Entorno gives each
 * test a fresh folder and state, and Tablas then sets comma decimals and point thousands and opens
 * the embedded database. The helpers read and write raw rows, so a test can check what was
 * actually stored apart from what the routines return. Screen tests drive widgets through QTest
 * and check the messages recorded by the scripted interaction.
 */
#include "Entorno.h"
#include "ImprimeQt.h"
#include "ServidorMariaDB.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "shell/Estado.h"
#include "shell/Registry.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"
#include "tablas/RutinasTablas.h"
#include "tablas/ui/FRMDatosGenerales.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace RutinasTablas;
using namespace RutinasBaseDatos;

class Tablas : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        // With these separators, "0,5" reads as a half and "0.5" as five, which the screen tests
        // rely on.
        estado().regional.decimal = ",";
        estado().regional.miles = ".";
        AbreBaseDatos(); // no INI file: the embedded database of the program folder
    }
    // FUNCION of a key as stored, or "<sin fila>".
    QString fila(const QString& clave) {
        Recordset rs;
        QString sql = "SELECT FUNCION FROM TABLASC WHERE CLAVE = '" + clave + "'";
        // A result below 1 from AbreRecordset is taken as no row for the key.
        if (AbreRecordset(rs, sql) < 1)
            return "<sin fila>";
        // Keeps SQL NULL apart from empty text, so tests can check that blank values are stored as
        // NULL.
        return rs.valor("FUNCION").isNull() ? "<NULL>" : rs.texto("FUNCION");
    }
    QStringList claves() {
        Recordset rs;
        QString sql = "SELECT CLAVE FROM TABLASC ORDER BY CLAVE";
        QStringList c;
        // Ordered by key, so the result can be compared with a literal list whatever the insertion
        // order.
        for (AbreRecordset(rs, sql); !rs.eof(); rs.siguiente())
            c << rs.texto("CLAVE");
        return c;
    }
    void inserta(const QString& clave, const QString& valor) {
        // Goes around GrabaTablas, so the value is stored with its exact length and spaces,
        // untrimmed.
        ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('" + clave + "','" +
                                   valor + "')",
                               "prueba"));
    }
    // A value with every position filled: digit of the position's last figure.
    static QString lleno() {
        QString v;
        // Position i gets digit i mod 10, giving "1234567890" ten times: position 65 (index 64)
        // holds '5' and position 100 holds '0'.
        for (int i = 1; i <= 100; ++i)
            v += QChar('0' + i % 10);
        return v;
    }
};

TEST_F(Tablas, ReadWriteAndDeleteKeys) {
    // A missing key reads as empty from both readers; LeeTablasFijo pads only values that exist.
    EXPECT_EQ(LeeTablas("NADA"), "");
    EXPECT_EQ(LeeTablasFijo("NADA"), "");
    // Key and value are both trimmed on saving, while the quotes inside the value are kept.
    GrabaTablas(" CG00139 ", "  valor con 'comillas'  ");
    EXPECT_EQ(fila("CG00139"), "valor con 'comillas'");
    EXPECT_EQ(LeeTablas("CG00139"), "valor con 'comillas'");
    // LeeTablasFijo pads the stored value to 100 characters.
    EXPECT_EQ(LeeTablasFijo("CG00139"), QString("valor con 'comillas'").leftJustified(100));
    GrabaTablas("CG00139", "otro");
    EXPECT_EQ(fila("CG00139"), "otro");
    // An empty value is NULL, read back as empty text; the key still exists.
    GrabaTablas("CG00139", "   ");
    EXPECT_EQ(fila("CG00139"), "<NULL>");
    EXPECT_EQ(LeeTablas("CG00139"), "");
    EXPECT_EQ(LeeTablasFijo("CG00139"), QString(100, ' '));
    // A key with an apostrophe changes nothing but its own row.
    GrabaTablas("X' OR '1'='1", "a");
    EXPECT_EQ(LeeTablas("X' OR '1'='1"), "a");
    EXPECT_EQ(LeeTablas("CG00139"), "");

    for (const char* c : {"LPTS1A", "LPTS1B", "LPTS2A"})
        GrabaTablas(c, "x");
    // "L" deletes every key that begins with the given text: LPTS1 removes LPTS1A and LPTS1B and
    // leaves LPTS2A.
    EXPECT_TRUE(ActualizaTablas("L", "LPTS1", ""));
    EXPECT_EQ(claves(), (QStringList{"CG00139", "LPTS2A", "X' OR '1'='1"}));
    // "D" deletes one exact key, while an unknown operation such as "Z" returns false and deletes
    // nothing.
    EXPECT_TRUE(ActualizaTablas("D", "LPTS2A", ""));
    EXPECT_FALSE(ActualizaTablas("Z", "CG00139", ""));
    EXPECT_EQ(claves(), (QStringList{"CG00139", "X' OR '1'='1"}));
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(Tablas, FailedInsertIsReportedWithItsTitle) {
    GrabaTablas("CG00139", "a");
    // "I" inserts, so a key that already exists fails, is reported with the title "Graba Tablas"
    // and leaves the stored value unchanged.
    EXPECT_FALSE(ActualizaTablas("I", "CG00139", "b")); // duplicate key
    ASSERT_FALSE(ui.mensajes.isEmpty());
    EXPECT_EQ(ui.mensajes[0].titulo, "Graba Tablas");
    EXPECT_EQ(fila("CG00139"), "a");
}

TEST_F(Tablas, CargaDatosGeneralesTakesTheFixedPositions) {
    // PoneCampoFijo counts from 1, so position 51 with length 5 fills indexes 50 to 54, which the
    // replace calls below check.
    QString g = QString(100, ' ');
    PoneCampoFijo(g, 1, 40, "Ana O'Neill");
    PoneCampoFijo(g, 51, 5, ".25");
    // Year at positions 61 to 64, kind at 65 and number at 66, which are read back as anoPred,
    // crlPred and nroPred.
    PoneCampoFijo(g, 61, 6, "2024L2");
    PoneCampoFijo(g, 70, 1, "S");
    GrabaTablas("CG00100", g);
    QString c = QString(100, ' ');
    PoneCampoFijo(c, 1, 35, "Algebra");
    PoneCampoFijo(c, 41, 20, "Matematica");
    PoneCampoFijo(c, 62, 3, "M01");
    PoneCampoFijo(c, 66, 3, "K2");
    GrabaTablas("CG00121", c);
    // The 16th character is the number of amount decimals: "3" gives 3 and a format of 12 '#'
    // followed by "0.000".
    GrabaTablas("CG00101", "xxxxxxxxxxxxxxx3");
    GrabaTablas("CG00199", "no se lee");
    Registry::GrabaRegistro("Varios", "ExcelVersion", "97");

    CargaDatosGenerales();
    const DatosGeneralesT& d = estado().DatosGenerales;
    // profesor keeps its full 40-character field, trailing blanks included.
    EXPECT_EQ(d.profesor, QString("Ana O'Neill").leftJustified(40));
    EXPECT_DOUBLE_EQ(d.redondeo, 0.25);
    EXPECT_EQ(d.anoPred, "2024");
    EXPECT_EQ(d.crlPred, "L");
    EXPECT_EQ(d.nroPred, "2");
    EXPECT_EQ(d.imagen, "D"); // blank
    EXPECT_EQ(d.marcarFicha, "S");
    EXPECT_EQ(d.asignatura, "Algebra");
    EXPECT_EQ(d.departamento, "Matematica");
    EXPECT_EQ(d.materia, "M01");
    EXPECT_EQ(d.curso, "K2");
    EXPECT_EQ(d.decimalesImporte, 3);
    EXPECT_EQ(d.formatoImporte, "############0.000");
    EXPECT_EQ(d.excelVersion, 97);
    // With no registry value, wordVersion is 0.
    EXPECT_EQ(d.wordVersion, 0);

    // A decimals place that is not a digit counts as 0; missing keys leave blanks.
    GrabaTablas("CG00101", "xxxxxxxxxxxxxxxz");
    ActualizaTablas("D", "CG00100", "");
    CargaDatosGenerales();
    // With 'z' there are 0 decimals, so the format becomes 13 '#' and has no decimal part.
    EXPECT_EQ(estado().DatosGenerales.decimalesImporte, 0);
    EXPECT_EQ(estado().DatosGenerales.formatoImporte, "#############");
    // With CG00100 deleted, profesor is empty, whereas a NULL row gives 40 blanks.
    EXPECT_EQ(estado().DatosGenerales.profesor, "");
    EXPECT_DOUBLE_EQ(estado().DatosGenerales.redondeo, 0);
    EXPECT_EQ(estado().DatosGenerales.imagen, "D");
    EXPECT_EQ(SinAmpersand("Calc&ula Notas"), "Calcula Notas");
    // Only the first '&' is removed.
    EXPECT_EQ(SinAmpersand("A&b&c"), "Ab&c");
    EXPECT_EQ(SinAmpersand("Sin marca"), "Sin marca");
}

TEST_F(Tablas, SavingKeepsTheOtherPositions) {
    inserta("CG00100", lleno());
    FichaDatosGenerales f;
    // 45 characters go into a 40-position field, so only the first 40 are stored.
    f.profesor = QString("N").repeated(45);
    f.redondeo = 0.5;
    f.ano = ""; // an empty year leaves the kind of period alone
    f.crl = "R";
    f.nro = "3";
    f.imagen = "P";
    f.marcarFicha = false;
    f.asignatura = "Física";
    GrabaFichaDatosGenerales(f);
    QString esperado = lleno();
    esperado.replace(0, 40, QString(40, 'N'));
    esperado.replace(50, 5, ".5   ");
    esperado.replace(60, 4, "    ");
    // Index 64 keeps lleno's '5' even though crl is "R", because the empty year leaves the kind
    // alone; only the edited ranges differ from lleno.
    esperado.replace(65, 1, "3");
    esperado.replace(67, 1, "P");
    esperado.replace(69, 1, "N");
    EXPECT_EQ(fila("CG00100"), esperado);
    EXPECT_EQ(fila("CG00121"), "Física");
    // Saving also writes MultiplesInstancias and ExcelVersion to the registry, here N and 0 from
    // fields the test left untouched.
    EXPECT_EQ(Registry::LeeRegistro("Varios", "MultiplesInstancias"), "N");
    EXPECT_EQ(Registry::LeeRegistro("Varios", "ExcelVersion"), "0");
}

namespace {
// Types from the start of the field, one key event per character carrying only its text, so the
// input goes through the widget's own key handling.
void Escribe(QWidget* w, const QString& texto) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Home);
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
} // namespace

TEST_F(Tablas, ScreenOnAnEmptyDatabaseInsertsTheRows) {
    FRMDatosGenerales f;
    f.show();
    QApplication::setActiveWindow(&f);
    // Waits until the window is active, so the checks on focusWidget are meaningful.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Datos Generales");
    EXPECT_EQ(QApplication::focusWidget(), f.TXTNombreEmpresa);
    EXPECT_EQ(f.TXTNombreEmpresa->text(), "");
    EXPECT_EQ(f.COMCRL->codigo(), "C");
    EXPECT_EQ(f.OPTImagen->codigo(), "D");
    EXPECT_EQ(f.OPTExcel->codigo(), "0");

    // The name is longer than 40 characters, and only its first 40 are stored.
    Escribe(f.TXTNombreEmpresa, "Señor O'Brien de la Peña y Muñoz, profesor titular");
    // Return moves the focus on to the next field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.TXTDireccion);
    Escribe(f.TXTDireccion, "Análisis");
    // 0,51 is above the 0,50 limit, so the save is refused, nothing is written and the screen
    // stays open.
    Escribe(f.TXTRedondeo, "0,51");
    f.CMDAceptar->click();
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "El Valor de Redondeo debe ser de 0 a 0,50.");
    EXPECT_EQ(ui.mensajes[0].titulo, "Redondeo");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Exclamacion);
    EXPECT_EQ(fila("CG00100"), "<sin fila>");
    EXPECT_TRUE(f.isVisible());

    Escribe(f.TXTRedondeo, "0,5");
    f.TXTAno->setFocus();
    // F5 fills in the current year; the test then types 2024 over it.
    QTest::keyClick(f.TXTAno, Qt::Key_F5); // a double click: the current year
    EXPECT_EQ(f.TXTAno->text(), QString::number(QDate::currentDate().year()));
    Escribe(f.TXTAno, "2024");
    f.COMCRL->ponCodigo("L");
    Escribe(f.TXTNro, "2");
    f.OPTExcel->ponCodigo("97");
    f.CHKMultiples->setChecked(true);
    f.CMDAceptar->click();
    // Still one message, so the second save raised none and closed the dialog as accepted.
    EXPECT_EQ(ui.mensajes.size(), 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);

    const QString g = fila("CG00100");
    EXPECT_EQ(g.left(40), QString("Señor O'Brien de la Peña y Muñoz, profes"));
    EXPECT_EQ(g.mid(50, 5), ".5   ");
    EXPECT_EQ(g.mid(60, 6), "2024L2");
    // Indexes 67 to 69 hold the picture "D", a blank and the "N" of the unchecked mark box.
    EXPECT_EQ(g.mid(67, 3), "D N");
    EXPECT_EQ(fila("CG00121"), "Análisis");
    EXPECT_EQ(Registry::LeeRegistro("Varios", "ExcelVersion"), "97");
    EXPECT_EQ(Registry::LeeRegistro("Varios", "MultiplesInstancias"), "S");
    // The general data were loaded again.
    EXPECT_DOUBLE_EQ(estado().DatosGenerales.redondeo, 0.5);
    EXPECT_EQ(estado().DatosGenerales.anoPred, "2024");
    EXPECT_EQ(estado().DatosGenerales.excelVersion, 97);
}

TEST_F(Tablas, ScreenShowsAndSavesAnExistingRowKeepingOtherPositions) {
    QString g = lleno();
    PoneCampoFijo(g, 1, 40, "Ana");
    PoneCampoFijo(g, 51, 5, ".25");
    // X is not one of the list's kinds, so the combo shows "C", and saving writes C at index 64.
    PoneCampoFijo(g, 61, 6, "2023X1"); // a kind that is not in the list
    PoneCampoFijo(g, 68, 1, "G");
    PoneCampoFijo(g, 70, 1, "S");
    inserta("CG00100", g);
    // A registry value of "xS" still shows the box checked.
    Registry::GrabaRegistro("Varios", "MultiplesInstancias", "xS");
    Registry::GrabaRegistro("Varios", "Editor", "/usr/bin/kate");

    FRMDatosGenerales f;
    EXPECT_EQ(f.TXTNombreEmpresa->text(), "Ana");
    EXPECT_DOUBLE_EQ(f.TXTRedondeo->valor(), 0.25);
    EXPECT_EQ(f.TXTAno->text(), "2023");
    EXPECT_EQ(f.COMCRL->codigo(), "C");
    EXPECT_EQ(f.OPTImagen->codigo(), "G");
    EXPECT_TRUE(f.CHKMarcarFicha->isChecked());
    EXPECT_TRUE(f.CHKMultiples->isChecked());
    EXPECT_EQ(f.TXTEditor->text(), "/usr/bin/kate");

    // "....": a cancelled dialog changes nothing; a chosen file becomes the editor.
    f.CMDEditor->click();
    EXPECT_EQ(f.TXTEditor->text(), "/usr/bin/kate");
    // The queued path answers the next file dialog.
    ui.archivos.push_back("/opt/editor");
    f.CMDEditor->click();
    EXPECT_EQ(f.TXTEditor->text(), "/opt/editor");

    f.TXTRedondeo->ponValor(0.5);
    f.CMDAceptar->click();
    EXPECT_TRUE(ui.mensajes.isEmpty());
    QString esperado = g;
    esperado.replace(50, 5, ".5   ");
    esperado.replace(64, 1, "C");
    EXPECT_EQ(fila("CG00100"), esperado);
    EXPECT_EQ(Registry::LeeRegistro("Varios", "Editor"), "/opt/editor");

    // Cancel saves nothing.
    FRMDatosGenerales otra;
    otra.TXTNombreEmpresa->setText("Otro");
    otra.CMDCancelar->click();
    EXPECT_EQ(fila("CG00100"), esperado);
}

TEST_F(Tablas, EmptyGeneralRowReadsBlankAndIsUpdated) {
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('CG00100',NULL)", "x"));
    CargaDatosGenerales();
    // A NULL row gives 40 blanks for profesor, a zero rounding and picture "D".
    EXPECT_EQ(estado().DatosGenerales.profesor, QString(40, ' '));
    EXPECT_DOUBLE_EQ(estado().DatosGenerales.redondeo, 0);
    EXPECT_EQ(estado().DatosGenerales.imagen, "D");

    FRMDatosGenerales f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.TXTNombreEmpresa->text(), "");
    EXPECT_EQ(f.COMCRL->codigo(), "C");
    EXPECT_EQ(f.OPTImagen->codigo(), "D");
    EXPECT_DOUBLE_EQ(f.TXTRedondeo->valor(), 0);

    // A point is the thousands separator here: "0.5" reads as 5 and is refused.
    Escribe(f.TXTRedondeo, "0.5");
    f.CMDAceptar->click();
    ASSERT_EQ(ui.textos(), QStringList{"El Valor de Redondeo debe ser de 0 a 0,50."});
    // After the refusal, the focus goes back to the rounding field.
    EXPECT_EQ(QApplication::focusWidget(), f.TXTRedondeo);

    Escribe(f.TXTRedondeo, "0,25");
    Escribe(f.TXTNombreEmpresa, "D'Artagnan");
    f.CMDAceptar->click();
    EXPECT_EQ(ui.mensajes.size(), 1); // the row exists: updated, not inserted twice
    EXPECT_EQ(claves(), (QStringList{"CG00100", "CG00121"}));
    // Saving over a NULL row builds the value only up to position 70, so the expected text is 70
    // characters long.
    QString esperado(70, ' ');
    PoneCampoFijo(esperado, 1, 40, "D'Artagnan");
    PoneCampoFijo(esperado, 51, 5, ".25");
    PoneCampoFijo(esperado, 68, 1, "D");
    PoneCampoFijo(esperado, 70, 1, "N");
    EXPECT_EQ(fila("CG00100"), esperado);
    EXPECT_EQ(fila("CG00121"), "<NULL>"); // nothing but blanks
}

TEST_F(Tablas, AFailedSaveIsReportedRolledBackAndTheScreenStillCloses) {
    inserta("CG00100", "Ana");
    // The trigger aborts every UPDATE, so saving over the existing row fails.
    ASSERT_TRUE(EjecutaSQL("CREATE TRIGGER sin_cambios BEFORE UPDATE ON TABLASC "
                           "BEGIN SELECT RAISE(ABORT, 'solo lectura'); END",
                           "prueba"));
    FRMDatosGenerales f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Escribe(f.TXTNombreEmpresa, "Otro");
    ui.respuestas.push_back(Respuesta::No); // no error report by mail
    f.CMDAceptar->click();
    ASSERT_FALSE(ui.mensajes.isEmpty());
    EXPECT_EQ(ui.mensajes[0].titulo, "Actualiza Tablas");
    // After the error, the last message offers to mail it, and the queued No declines.
    EXPECT_EQ(ui.mensajes.last().titulo, "Enviar el error por Mail");
    // The row keeps its old value after the failed save.
    EXPECT_EQ(fila("CG00100"), "Ana");
    EXPECT_FALSE(f.isVisible());
    // The screen still closes as accepted even though the save failed.
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// The same routines on the servers, whose DELETE, LIKE, NULL and literals differ from the
// embedded database's.
class TablasServidor : public Entorno, public ::testing::WithParamInterface<const char*> {
protected:
    // Program connections are closed before the resets, whose destructors drop the databases, and
    // Entorno::TearDown then removes whatever connections are left.
    void TearDown() override {
        CierraConexiones();
        pg.reset();
        my.reset();
        Entorno::TearDown();
    }
    std::unique_ptr<BasePG> pg;
    std::unique_ptr<BaseMy> my;
};
// Each instance is named after its engine, POSTGRESQL or MYSQL.
INSTANTIATE_TEST_SUITE_P(Motores, TablasServidor, ::testing::Values("POSTGRESQL", "MYSQL"),
                         [](const auto& i) { return std::string(i.param); });

TEST_P(TablasServidor, KeysAndGeneralData) {
    if (QString(GetParam()) == "POSTGRESQL") {
        // Skips or fails before any database is created; if it skips, nothing else in the test
        // runs.
        REQUIERE_POSTGRES();
        pg = std::make_unique<BasePG>();
        // The INI file is written before AbreBaseDatos, so the program connects to the new server
        // database instead of the embedded one.
        pg->escribeIni();
    } else {
        REQUIERE_MARIADB();
        my = std::make_unique<BaseMy>();
        my->escribeIni();
    }
    AbreBaseDatos();
    // The dialect's engine name must match the parameter string exactly.
    ASSERT_EQ(estado().DialectoSQL.motor, GetParam());
    estado().regional.decimal = ",";
    estado().regional.miles = ".";

    // Backslashes, including one at the end, check string literals on servers where a backslash
    // can act as an escape, as it does by default in MariaDB.
    GrabaTablas("CG00139", "valor con 'comillas' y \\barra");
    EXPECT_EQ(LeeTablas("CG00139"), "valor con 'comillas' y \\barra");
    GrabaTablas("CG00139", "termina en barra\\");
    EXPECT_EQ(LeeTablas("CG00139"), "termina en barra\\");
    GrabaTablas("CG00139", "   ");
    EXPECT_EQ(LeeTablas("CG00139"), "");
    EXPECT_EQ(LeeTablasFijo("CG00139"), QString(100, ' '));
    for (const char* c : {"LPTS1A", "LPTS1B", "LPTS2A"})
        GrabaTablas(c, "x");
    EXPECT_TRUE(ActualizaTablas("L", "LPTS1", ""));
    // Keys deleted by prefix read back as empty, not padded.
    EXPECT_EQ(LeeTablasFijo("LPTS1A"), "");
    EXPECT_EQ(LeeTablasFijo("LPTS1B"), "");
    EXPECT_EQ(LeeTablas("LPTS2A"), "x");
    EXPECT_TRUE(ActualizaTablas("D", "LPTS2A", ""));
    EXPECT_EQ(LeeTablasFijo("LPTS2A"), "");

    FichaDatosGenerales f;
    f.profesor = "Ana O'Neill";
    f.redondeo = 0.5;
    f.ano = "2024";
    f.crl = "R";
    f.nro = "2";
    f.asignatura = "Análisis";
    GrabaFichaDatosGenerales(f);
    // A '2' in the 16th place gives two decimals, so the format is 12 '#' followed by "0.00".
    GrabaTablas("CG00101", "xxxxxxxxxxxxxxx2");
    CargaDatosGenerales();
    const DatosGeneralesT& d = estado().DatosGenerales;
    EXPECT_EQ(d.profesor.trimmed(), "Ana O'Neill");
    EXPECT_DOUBLE_EQ(d.redondeo, 0.5);
    EXPECT_EQ(d.anoPred + d.crlPred + d.nroPred, "2024R2");
    EXPECT_EQ(d.asignatura, "Análisis");
    EXPECT_EQ(d.formatoImporte, "############0.00");
    EXPECT_EQ(LeeTablasFijo("CG00100").mid(50, 5), ".5   ");
    // On failure, the recorded message texts are printed to show what went wrong.
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("\n").toStdString();
}
