// The export dialogs driven offscreen, and the printout through a PDF printer.
#include "Entorno.h"
#include "Pdf.h"
#include "TablaPrueba.h"

#include "db/Conexion.h"
#include "grid/export/ArchivoExportacion.h"
#include "grid/export/ui/ExportaGrilla.h"
#include "grid/export/ui/FRMExcel.h"
#include "grid/export/ui/FRMExportar.h"
#include "shell/Registry.h"
#include "shell/ui/ListaCombo.h"
#include "shell/ui/ListaOpciones.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace RutinasExportacion;

namespace {
// The UTF-8 byte order mark that starts every csv the Excel dialog writes.
const QByteArray kBom = "\xEF\xBB\xBF";
QList<QList<QVariant>> Alumnos() {
    return {
        {"000101", "Peña", 7.5, "a"},
        {"000102", "Suárez", 4.0, "b"},
        {"000103", "Ortiz", 10.0, "c"},
    };
}
// An item's text is followed by "[x]" or "[ ]" from its check state. The item texts end in two
// spaces, hence "Nombre  [x]".
QStringList Items(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text() + (l->item(i)->checkState() == Qt::Checked ? "[x]" : "[ ]");
    return r;
}
// Each entry becomes "text;code", which shows both what the combo shows and what codigo() returns.
QStringList Entradas(const ListaCombo* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->textoItem(i) + ";" + c->codigoItem(i);
    return r;
}
} // namespace

class PantallasExportar : public Entorno {
protected:
    TablaPrueba datos{Alumnos(), true};
    void SetUp() override {
        Entorno::SetUp();
        RutinasBaseDatos::AbreBaseDatos();
    }
};

// The first dialog uses defaults: every column is checked, in screen order. Marcar seleccionadas
// is disabled, and no rows or columns are selected.
TEST_F(PantallasExportar, ExcelDialogOpensWithColumnsOutputsAndRowChoice) {
    {
        FRMExcel f(datos.tabla);
        EXPECT_EQ(f.windowTitle(), "Exportación de datos a Microsoft Excel");
        EXPECT_EQ(Items(f.LSTColumnas),
                  QStringList({"Nombre  [x]", "Registro  [x]", "Nota  [x]", "Observaciones  [x]"}));
        EXPECT_FALSE(f.CMDMarcarSeleccionadas->isEnabled());
        // The spreadsheet comes first, without a file name.
        EXPECT_EQ(Entradas(f.COMImpresoras), QStringList({"Directo a Excel;E", "Archivo csv;C",
                                                          "Archivo prn;R", "Archivo txt;T"}));
        EXPECT_EQ(f.COMImpresoras->codigo(), "E");
        EXPECT_EQ(f.TXTArchivo->text(), "");
        EXPECT_FALSE(f.TXTArchivo->isEnabled());
        // A file output offers the remembered name: none yet, the program folder.
        f.COMImpresoras->ponCodigo("C");
        EXPECT_TRUE(f.TXTArchivo->isEnabled());
        EXPECT_EQ(f.TXTArchivo->text(), carpeta());
        // No row selected: "Seleccionados" cannot be chosen.
        EXPECT_EQ(f.OPTRegistros->codigo(), "0");
        EXPECT_FALSE(f.OPTRegistros->item(1)->flags() & Qt::ItemIsEnabled);
    }
    // An explicit version "0" hides the spreadsheet; selected rows and columns are chosen.
    Registry::GrabaRegistro("Varios", "ExcelVersion", "0");
    GrabaArchivoExportacion(ClaveExcel, "/datos/alumnos");
    // One selected row makes the row option default to "1". Selected columns 1 to 2 leave only
    // Registro and Nota checked.
    datos.tabla.seleccionadas = {1};
    datos.tabla.primeraColumna = 1;
    datos.tabla.ultimaColumna = 2;
    FRMExcel f(datos.tabla);
    EXPECT_EQ(f.COMImpresoras->codigo(), "C");
    EXPECT_EQ(f.COMImpresoras->count(), 3);
    EXPECT_EQ(f.TXTArchivo->text(), "/datos/alumnos");
    EXPECT_EQ(f.OPTRegistros->codigo(), "1");
    EXPECT_EQ(Items(f.LSTColumnas),
              QStringList({"Nombre  [ ]", "Registro  [x]", "Nota  [x]", "Observaciones  [ ]"}));
    f.CMDMarcarTodas->click();
    EXPECT_EQ(Items(f.LSTColumnas).filter("[x]").size(), 4);
    f.CMDDesmarcarTodas->click();
    EXPECT_EQ(Items(f.LSTColumnas).filter("[x]").size(), 0);
    // Checks only the columns in the primeraColumna to ultimaColumna range, here Registro and
    // Nota.
    f.CMDMarcarSeleccionadas->click();
    EXPECT_EQ(Items(f.LSTColumnas).filter("[x]"), QStringList({"Registro  [x]", "Nota  [x]"}));
}

TEST_F(PantallasExportar, ExcelDialogWritesTheCsvAndRemembersTheName) {
    FRMExcel f(datos.tabla);
    f.show();
    f.COMImpresoras->ponCodigo("C");
    // The surrounding spaces are trimmed and the .xls extension becomes .csv. The remembered name
    // is stored without an extension.
    f.TXTArchivo->setText("  " + ruta("alumnos.xls") + " ");
    ui.respuestas = {Respuesta::Si};
    f.CMDAceptar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Fields follow the query order, not the dialog's, and numbers use a decimal comma, so 4.0 is
    // written as 4.
    EXPECT_EQ(lee("alumnos.csv"), kBom + "Registro;Nombre;Nota;Observaciones\r\n"
                                         "000101;Peña;7,5;a\r\n000102;Suárez;4;b\r\n"
                                         "000103;Ortiz;10;c\r\n");
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[0].texto, "Existe(n) 3 registro(s). Desea continuar?");
    EXPECT_EQ(ui.mensajes[0].titulo, "Exportar a Excel");
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
    EXPECT_EQ(ui.mensajes[1].texto, "Proceso Terminado\r\rArchivo: " + ruta("alumnos.csv"));
    EXPECT_EQ(f.LBLEstado->text(), "3 de 3 registros");
    EXPECT_EQ(LeeArchivoExportacion(ClaveExcel), ruta("alumnos"));
}

// Three clicks are refused in turn: no column is checked, then the name is only a folder, then the
// file exists and the question is declined. The old file and the remembered name stay unchanged,
// and the dialog stays open.
TEST_F(PantallasExportar, ExcelDialogRefusesWhatItCannotExport) {
    escribe("alumnos.csv", "viejo");
    FRMExcel f(datos.tabla);
    f.show();
    f.COMImpresoras->ponCodigo("C");
    f.CMDDesmarcarTodas->click();
    f.CMDAceptar->click();
    f.LSTColumnas->item(1)->setCheckState(Qt::Checked);
    f.TXTArchivo->setText(carpeta());
    f.CMDAceptar->click();
    f.TXTArchivo->setText(ruta("alumnos"));
    f.CMDAceptar->click(); // the question is answered No
    ASSERT_EQ(ui.mensajes.size(), 3);
    EXPECT_EQ(ui.mensajes[0].texto, "No se ha seleccionado ninguna columna para exportar.");
    EXPECT_EQ(ui.mensajes[0].titulo, "Exportación de datos a Microsoft Excel");
    EXPECT_EQ(ui.mensajes[1].texto, "No se ha ingresado el nombre del archivo");
    EXPECT_EQ(ui.mensajes[1].titulo, "Salida archivo para Excel");
    EXPECT_EQ(ui.mensajes[2].texto,
              "El archivo " + ruta("alumnos.csv") + " ya existe.\nDesea borrarlo ?.");
    EXPECT_EQ(ui.mensajes[2].titulo, "Salida archivo para Excel");
    EXPECT_EQ(ui.mensajes[2].botones, Botones::SiNo);
    EXPECT_EQ(lee("alumnos.csv"), "viejo");
    EXPECT_TRUE(f.isVisible());
    // Nothing was accepted: nothing remembered.
    EXPECT_EQ(LeeArchivoExportacion(ClaveExcel), carpeta());
}

TEST_F(PantallasExportar, FileDialogWritesDelimitedAndHtmlFiles) {
    // Row option "2" below exports only the row at index actual, Ortiz.
    datos.tabla.actual = 2;
    {
        FRMExportar f(datos.tabla);
        f.show();
        EXPECT_EQ(f.windowTitle(), "Exportación de datos a Archivo");
        EXPECT_EQ(f.TXTArchivo->text(), carpeta());
        EXPECT_EQ(f.TXTSeparador->text(), ";");
        EXPECT_TRUE(f.CHKEncabezado->isChecked());
        EXPECT_EQ(f.CHKEncabezado->text(), "Linea de encabezado  ");
        EXPECT_TRUE(f.TXTSeparador->isEnabled());
        EXPECT_FALSE(f.TXTTag->isEnabled());
        f.TXTArchivo->setText(ruta("alumnos.txt"));
        // The tab becomes the separator, the quote text is trimmed to a single quote, and the .txt
        // name is written as alumnos.DAT.
        f.TXTSeparador->setText("\t");
        f.TXTEntrecomillado->setText(" ' ");
        f.OPTRegistros->ponCodigo("2");
        ui.respuestas = {Respuesta::Si};
        f.CMDAceptar->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(QString::fromUtf8(lee("alumnos.DAT")),
              "'Nombre'\t'Registro'\t'Nota'\t'Observaciones'\r\n'Ortiz'\t'000103'\t'10'\t'c'\r\n");
    EXPECT_EQ(ui.textos(), QStringList({"Existe(n) 1 registro(s). Desea continuar?",
                                        "Proceso terminado.\r\rSe ha(n) grabado 1 registro(s)."
                                        "\r\rArchivo: " +
                                            ruta("alumnos.DAT")}));
    EXPECT_EQ(ui.mensajes[0].titulo, "Exportar a Archivo");
    EXPECT_EQ(ui.mensajes[1].titulo, "Exportación de datos a Archivo");
    EXPECT_EQ(LeeArchivoExportacion(ClaveArchivo), ruta("alumnos"));

    // A second dialog offers the name remembered under ClaveArchivo without an extension. Output
    // "H" disables the separator and header controls and enables the tag.
    ui.mensajes.clear();
    FRMExportar f(datos.tabla);
    f.show();
    EXPECT_EQ(f.TXTArchivo->text(), ruta("alumnos"));
    f.OPTArchivo->ponCodigo("H");
    EXPECT_FALSE(f.TXTSeparador->isEnabled());
    EXPECT_FALSE(f.CHKEncabezado->isEnabled());
    EXPECT_TRUE(f.TXTTag->isEnabled());
    // The tag is trimmed and placed inside <table>. The output gets the .HTM extension and one
    // <tr><td> line for each of the three rows.
    f.TXTTag->setText(" border=1 ");
    ui.respuestas = {Respuesta::Si};
    f.CMDAceptar->click();
    const QString html = QString::fromUtf8(lee("alumnos.HTM"));
    EXPECT_TRUE(html.contains("<table border=1>\r\n<tr><th>Nombre</th>")) << html.toStdString();
    EXPECT_EQ(html.count("<tr><td>"), 3);
    EXPECT_EQ(ui.textos().last(), "Proceso terminado.\r\rSe ha(n) grabado 3 registro(s).\r\r"
                                  "Archivo: " +
                                      ruta("alumnos.HTM"));
}

// A blank name, a name ending in a slash and a blank separator each keep the dialog open. Only one
// message is recorded over the three clicks.
TEST_F(PantallasExportar, FileDialogStopsOnBadNamesAndReportsAFailedWrite) {
    FRMExportar f(datos.tabla);
    f.show();
    f.TXTArchivo->setText("   ");
    f.CMDAceptar->click();
    f.TXTArchivo->setText(ruta("datos/"));
    f.CMDAceptar->click();
    f.TXTArchivo->setText(ruta("alu"));
    f.TXTSeparador->setText("  ");
    f.CMDAceptar->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(ui.textos(), QStringList{"No se ha ingresado el nombre del archivo"});
    EXPECT_EQ(ui.mensajes[0].titulo, "Exportación de datos a Archivo");

    ui.mensajes.clear();
    f.TXTSeparador->setText(";");
    // A name in a missing folder still accepts the dialog. The write fails with error 76 and an
    // error icon, and no folder is created.
    f.TXTArchivo->setText(ruta("no/existe/alu"));
    ui.respuestas = {Respuesta::Si};
    f.CMDAceptar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[1].texto, "Error Nº: 76\r   No se ha encontrado la ruta de acceso\r\r");
    EXPECT_EQ(ui.mensajes[1].icono, Icono::Error);
    EXPECT_FALSE(QFile::exists(ruta("no")));
}

// With no rows, both entry points stop after one message each; the two messages differ only in
// their titles.
TEST_F(PantallasExportar, AGridWithoutRowsHasNothingToExport) {
    TablaPrueba vacia({});
    ExportoExcel(vacia.tabla);
    ExportoArchivo(vacia.tabla);
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[0].texto, "No hay registros para exportar");
    EXPECT_EQ(ui.mensajes[0].titulo, "Exportar a Excel");
    EXPECT_EQ(ui.mensajes[1].texto, "No hay registros para exportar");
    EXPECT_EQ(ui.mensajes[1].titulo, "Exportar a Archivo");
}

// 120 rows are printed through a high-resolution PDF printer. Each page must start with the title,
// hold the caption line and end with "Page: n", optionally followed by a form feed.
TEST_F(PantallasExportar, ThePrinterGetsTheGridPages) {
    QList<QList<QVariant>> filas;
    for (int i = 1; i <= 120; ++i)
        filas << QList<QVariant>{QString("%1").arg(i, 6, 10, QChar('0')),
                                 "Alumno Núñez " + QString::number(i), i % 11 + 0.5, "obs"};
    TablaPrueba t(filas);
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = qEnvironmentVariable("TVR_PDF_GRILLA", ruta("grilla.pdf"));
    impresora.setOutputFileName(pdf);
    ASSERT_TRUE(ImprimeGrilla(t.tabla, "Alumnos", impresora));
    const int paginas = Paginas(pdf);
    ASSERT_GE(paginas, 2);
    for (int p = 1; p <= paginas; ++p) {
        const QString texto = TextoPagina(pdf, p);
        EXPECT_TRUE(texto.trimmed().startsWith("Alumnos")) << p;
        EXPECT_TRUE(texto.contains(QRegularExpression(R"(\n\s*Nombre\s+Registro\s+Nota\s*\n)")))
            << p;
        EXPECT_TRUE(
            texto.contains(QRegularExpression("\\n\\s+Page: " + QString::number(p) + "\\s*\\f?$")))
            << texto.right(80).toStdString();
    }
    // The trailing space keeps row 1 from matching rows 10 to 19 and 100 to 120.
    EXPECT_TRUE(TextoPagina(pdf, 1).contains("Alumno Núñez 1 "));
    EXPECT_TRUE(TextoPagina(pdf, paginas).contains("Alumno Núñez 120"));
}

// Three cases are run: a partial write keeps the header and the rows written so far, and a
// confirmed cancel leaves no file. A declined cancel lets the run write every row.
TEST_F(PantallasExportar, RunButtonsStopTheExportHalfwayOrCancelIt) {
    struct Caso {
        const char* boton;
        std::deque<Respuesta> respuestas; // continue?, then the cancel question if any
        QByteArray archivo;
        QStringList textos;
    };
    const QList<Caso> casos = {
        {"CMDGrabacionParcial",
         {Respuesta::Si},
         kBom + "Registro;\r\n000101;\r\n",
         {"Existe(n) 3 registro(s). Desea continuar?",
          "Proceso Terminado\r\rArchivo: " + ruta("alu.csv")}},
        {"CMDCancelarGrabacion",
         {Respuesta::Si, Respuesta::Si},
         {},
         {"Existe(n) 3 registro(s). Desea continuar?",
          "Está seguro que desea cancelar el envio a Excel?", "Proceso Cancelado"}},
        // The cancel question answered No: the run goes on to the end.
        {"CMDCancelarGrabacion",
         {Respuesta::Si, Respuesta::No},
         kBom + "Registro;\r\n000101;\r\n000102;\r\n000103;\r\n",
         {"Existe(n) 3 registro(s). Desea continuar?",
          "Está seguro que desea cancelar el envio a Excel?",
          "Proceso Terminado\r\rArchivo: " + ruta("alu.csv")}},
    };
    for (const Caso& c : casos) {
        ui.mensajes.clear();
        // Removing the file keeps the existing-file question from being asked, so lee reads only
        // this run's output.
        QFile::remove(ruta("alu.csv"));
        FRMExcel f(datos.tabla);
        f.show();
        f.COMImpresoras->ponCodigo("C");
        f.TXTArchivo->setText(ruta("alu"));
        f.CMDDesmarcarTodas->click();
        // Only Registro is checked, and each csv line ends with the separator after it.
        f.LSTColumnas->item(1)->setCheckState(Qt::Checked);
        bool enCurso = false;
        // After the first row is written, the user presses the button.
        QObject::connect(f.PRGAvance, &QProgressBar::valueChanged, &f, [&](int v) {
            if (v != 2)
                return;
            enCurso = f.CMDGrabacionParcial->isEnabled() && !f.CMDAceptar->isEnabled() &&
                      f.PRGAvance->isVisible();
            f.findChild<QPushButton*>(c.boton)->click();
        });
        ui.respuestas = c.respuestas;
        f.CMDAceptar->click();
        EXPECT_TRUE(enCurso) << c.boton;
        EXPECT_EQ(lee("alu.csv"), c.archivo) << c.boton;
        EXPECT_EQ(ui.textos(), c.textos) << c.boton;
        // The dialog ends accepted in every case, even a cancelled one.
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
}

// The printer entry opens a modal preview titled "Exportar a la Impresora". The three rows fit on
// one page, and the preview is rejected.
TEST_F(PantallasExportar, PrinterEntryShowsThePrintPreview) {
    int paginas = -1;
    QString titulo;
    QTimer::singleShot(0, [&] {
        auto* vista = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!vista)
            return;
        titulo = vista->windowTitle();
        if (auto* w = vista->findChild<QPrintPreviewWidget*>())
            paginas = w->pageCount();
        vista->reject();
    });
    ExportoImpresora(datos.tabla, "Alumnos");
    EXPECT_EQ(titulo, "Exportar a la Impresora");
    EXPECT_EQ(paginas, 1);
}

TEST_F(PantallasExportar, ThePreviewTurnsAWideGridLandscapeAndLeavesANarrowOneUpright) {
    TablaAncha ancha(30);
    const struct {
        const TablaExportable* tabla;
        QPageLayout::Orientation orientacion;
        int minimoPaginas;
    } casos[] = {{&ancha.tabla, QPageLayout::Landscape, 2},
                 {&datos.tabla, QPageLayout::Portrait, 1}};
    for (const auto& c : casos) {
        int paginas = -1;
        // An invalid orientation shows whether the preview was ever inspected.
        auto orientacion = QPageLayout::Orientation(-1);
        QList<int> recorridas;
        QStringList atajos;
        QTimer::singleShot(0, [&] {
            auto* vista = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!vista)
                return;
            if (auto* w = vista->findChild<QPrintPreviewWidget*>()) {
                paginas = w->pageCount();
                orientacion = w->orientation();
                // Page Down and Page Up from whatever has the focus turn the pages.
                vista->activateWindow();
                // If the preview never becomes active, no keys are sent, recorridas stays empty
                // and the comparison below fails.
                if (!QTest::qWaitForWindowActive(vista))
                    return;
                for (const auto tecla : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}) {
                    QWidget* foco = QApplication::focusWidget();
                    QTest::keyClick(foco ? foco : vista, tecla);
                    recorridas << w->currentPage();
                }
            }
            for (const QAction* a : vista->findChildren<QAction*>())
                if (!a->shortcut().isEmpty())
                    atajos << a->text() + "=" + a->shortcut().toString();
            vista->reject();
        });
        ExportoImpresora(*c.tabla, "Alumnos");
        EXPECT_EQ(orientacion, c.orientacion);
        EXPECT_GE(paginas, c.minimoPaginas);
        // Starting from page 1, Page Down, Page Down and Page Up give pages 2, 3 and 2 when there
        // are at least three. Two pages give 2, 2 and 1, because the second Page Down stays on the
        // last page. A single page stays 1.
        const QList<int> esperadas = paginas >= 3   ? QList<int>{2, 3, 2}
                                     : paginas == 2 ? QList<int>{2, 2, 1}
                                                    : QList<int>{1, 1, 1};
        EXPECT_EQ(recorridas, esperadas);
        // Ctrl+P is the dialog's own print button.
        const QString imprimir = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        EXPECT_TRUE(atajos.contains(imprimir + "=Ctrl+P")) << atajos.join(", ").toStdString();
    }
}
