// The export entries of the grid menu on a real grid bound to the embedded database.
#include "Entorno.h"
#include "ImprimeQt.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "grid/export/ui/ExportaGrilla.h"
#include "grid/export/ui/FRMExcel.h"
#include "grid/ui/AccionesExportar.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/ui/ListaCombo.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace RutinasExportacion;

// Each test starts with three ALUMNOS rows and a shown grid over them. The first row's name holds
// a semicolon and double quotes, and the third has a NULL T1. The exporters are installed into
// RutinasGrilla, and TearDown removes them again.
class ExportaDesdeGrilla : public Entorno {
protected:
    std::unique_ptr<Grilla> grilla;
    // Passed unchanged to MenuGrilla by every menu call; it is default-constructed.
    ConsultaGrilla consulta;

    void SetUp() override {
        Entorno::SetUp();
        RutinasBaseDatos::AbreBaseDatos();
        for (const char* sql : {"INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO, NOMBRE, T1) VALUES "
                                "('2024', 'C', '1', '000001', 'PEÑA; \"TOTO\"', 7.5)",
                                "INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO, NOMBRE, T1) VALUES "
                                "('2024', 'C', '1', '000002', 'SUÁREZ', 4)",
                                "INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO, NOMBRE, T1) VALUES "
                                "('2024', 'C', '1', '000003', 'ORTIZ', NULL)"})
            ASSERT_TRUE(RutinasBaseDatos::EjecutaSQL(sql, "prueba"));
        grilla = std::make_unique<Grilla>();
        grilla->resize(600, 300);
        grilla->show();
        // ORDER BY REGISTRO makes model rows 0, 1 and 2 hold 000001, 000002 and 000003, which the
        // tests index by.
        ASSERT_TRUE(grilla->abre("SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS ORDER BY REGISTRO",
                                 RutinasBaseDatos::ConexionGrillas));
        grilla->ponNombreGrilla("Alumnos");
        grilla->ponTitulo(0, "Registro");
        grilla->ponTitulo(1, "Nombre");
        grilla->ponTitulo(2, "Teoría 1");
        // With this format the shown T1 text differs from the stored value, so the tests compare
        // clipboard text with textoCelda, while the csv carries values as read (7,5).
        grilla->ponFormatoNumero(2, "0.00");
        // Moves model column 1 to screen position 0, so the display order becomes Nombre,
        // Registro, Teoría 1 while the query fields keep their order.
        grilla->ponPosicion(1, 0); // Nombre first on the screen
        InstalaExportadores();
    }
    void TearDown() override {
        // The menu hook and the exporters are process-wide, so they are cleared before the next
        // test. The grid is destroyed before the connections close because it reads through
        // ConexionGrillas.
        RutinasGrilla::PonMuestraMenu(nullptr);
        RutinasGrilla::Exportadores() = {};
        grilla.reset();
        RutinasBaseDatos::CierraConexiones();
        Entorno::TearDown();
    }
    // Adds the whole row to the selection without clearing it, so repeated calls build a selection
    // whose order the exports keep.
    void seleccionaFila(int f) {
        grilla->selectionModel()->select(grilla->model()->index(f, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Chooses the menu entry with that caption.
    QString menu(const QString& entrada) {
        // Replaces the popup with a chooser that returns the action whose text equals the caption,
        // or nullptr if none matches. The tests compare MenuGrilla's result with the chosen
        // entry's code ("14", "E").
        RutinasGrilla::PonMuestraMenu([entrada](QMenu* m, const QPoint&) -> QAction* {
            for (QAction* a : m->actions())
                if (a->text() == entrada)
                    return a;
            return nullptr;
        });
        return RutinasGrilla::MenuGrilla(*grilla, consulta, {});
    }
};

// Rows are selected 2 and then 0, so seleccionadas keeps that order. Column 0 of the description
// is the moved Nombre, which maps back to model column 1.
TEST_F(ExportaDesdeGrilla, TheGridIsDescribedInDisplayOrderWithItsSelection) {
    seleccionaFila(2);
    seleccionaFila(0);
    const TablaExportable t = TablaDeGrilla(*grilla);
    EXPECT_EQ(t.campos, QStringList({"REGISTRO", "NOMBRE", "T1"}));
    ASSERT_EQ(t.columnas.size(), 3);
    EXPECT_EQ(t.columnas[0].titulo, "Nombre");
    EXPECT_EQ(t.columnas[0].columnaModelo, 1);
    EXPECT_EQ(t.columnas[2].campo, "T1");
    EXPECT_EQ(t.seleccionadas, QList<int>({2, 0}));
    EXPECT_EQ(t.cantidadFilas(), 3);
    EXPECT_EQ(t.texto(0, 2), grilla->textoCelda(0, 2));
}

// Rows 1 and then 0 are selected, so SUÁREZ comes first. Columns follow the screen order, every
// line ends with a tab before CRLF, and the semicolon and quotes are copied unquoted. The queued
// Si answers the row-count question.
TEST_F(ExportaDesdeGrilla, ClipboardEntryCopiesTheSelectedRowsAsShown) {
    seleccionaFila(1);
    seleccionaFila(0);
    ui.respuestas = {Respuesta::Si};
    EXPECT_EQ(menu("Exportar al Clipboard"), "14");
    const QString t0 = grilla->textoCelda(0, 2), t1 = grilla->textoCelda(1, 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Nombre\tRegistro\tTeoría 1\t\r\n"
                                                    "SUÁREZ\t000002\t" +
                                                        t1 +
                                                        "\t\r\n"
                                                        "PEÑA; \"TOTO\"\t000001\t" +
                                                        t0 + "\t\r\n");
    EXPECT_EQ(ui.textos(), QStringList({"Existe(n) 2 registro(s). Desea continuar?",
                                        "Se ha(n) copiado 2 Registro(s) al Clipboard."}));
}

// FRMExcel runs modally, so the zero timer fires inside its event loop. visto proves the dialog
// really appeared.
TEST_F(ExportaDesdeGrilla, ExcelEntryWritesTheQueryFieldsToCsv) {
    // The dialog is modal: it is answered once it shows.
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<FRMExcel*>(QApplication::activeModalWidget());
        if (!f)
            return;
        visto = true;
        // "C" selects csv output. The name is given without an extension, and the file comes out
        // as alumnos.csv.
        f->COMImpresoras->ponCodigo("C");
        f->TXTArchivo->setText(ruta("alumnos"));
        f->CMDAceptar->click();
    });
    ui.respuestas = {Respuesta::Si};
    EXPECT_EQ(menu("Exportar a Excel"), "E");
    EXPECT_TRUE(visto);
    // Fields in query order, captions as headers, values as read (not as shown).
    EXPECT_EQ(lee("alumnos.csv"), "\xEF\xBB\xBF"
                                  "Registro;Nombre;Teoría 1\r\n"
                                  "000001;\"PEÑA; \"\"TOTO\"\"\";7,5\r\n"
                                  "000002;SUÁREZ;4\r\n"
                                  "000003;ORTIZ;\r\n");
    EXPECT_EQ(ui.textos(), QStringList({"Existe(n) 3 registro(s). Desea continuar?",
                                        "Proceso Terminado\r\rArchivo: " + ruta("alumnos.csv")}));
}

// A cell written in the grid shows the value written until the rows are read again: the export
// takes that value, and a later cell of the row finds the row by its key as written.
TEST_F(ExportaDesdeGrilla, CellsWrittenInTheGridAreExportedAndFindTheirRowByTheNewKey) {
    // The grid is reopened with ANO, CRL, NRO and REGISTRO, so a cell write can locate its row in
    // the table; T1 becomes column 4.
    ASSERT_TRUE(grilla->abre("SELECT ANO, CRL, NRO, REGISTRO, T1 FROM ALUMNOS ORDER BY REGISTRO",
                             RutinasBaseDatos::ConexionGrillas));
    // The edit hook accepts every value, so each aceptaCelda call writes to the database.
    grilla->ponEdicion({{}, {}, [](int, const QVariant&, QVariant&) { return true; }});
    ASSERT_TRUE(grilla->aceptaCelda(1, 4, "9", false));
    // Row 0's REGISTRO becomes 000009. The next write to that row's T1 must find the row by
    // 000009, and the database check below shows T1 = 6 landed there.
    ASSERT_TRUE(grilla->aceptaCelda(0, 3, "000009", false));
    ASSERT_TRUE(grilla->aceptaCelda(0, 4, "6", false));
    ASSERT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join('\n').toStdString();
    // Reads the REGISTRO values matching a condition straight from the table, bypassing the grid.
    const auto registros = [](const QString& condicion) {
        Recordset rs;
        QString sql = "SELECT REGISTRO FROM ALUMNOS WHERE " + condicion + " ORDER BY REGISTRO";
        QStringList r;
        for (RutinasBaseDatos::AbreRecordset(rs, sql); !rs.eof(); rs.siguiente())
            r << rs.texto("REGISTRO");
        return r;
    };
    EXPECT_EQ(registros("T1 = 6"), QStringList{"000009"});
    EXPECT_EQ(registros("T1 = 9"), QStringList{"000002"});
    EXPECT_EQ(registros("T1 IS NULL"), QStringList{"000003"});

    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<FRMExcel*>(QApplication::activeModalWidget())) {
            f->COMImpresoras->ponCodigo("C");
            f->TXTArchivo->setText(ruta("alumnos"));
            f->CMDAceptar->click();
        }
    });
    ui.respuestas = {Respuesta::Si};
    EXPECT_EQ(menu("Exportar a Excel"), "E");
    // Splitting on '\n' gives the header, three rows and an empty piece after the final CRLF; each
    // row keeps its '\r'.
    const QList<QByteArray> lineas = lee("alumnos.csv").split('\n');
    ASSERT_EQ(lineas.size(), 5);
    // The rows keep the order in which they were first read, with 000009 first, and carry the
    // written values 000009, 9 and 6 without being read again.
    EXPECT_EQ(lineas.mid(1), QList<QByteArray>({"2024;C;1;000009;6\r", "2024;C;1;000002;9\r",
                                                "2024;C;1;000003;\r", ""}));
}
