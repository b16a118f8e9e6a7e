// The grid's delimited and HTML files, the clipboard text and the remembered file names.
#include "Entorno.h"
#include "TablaPrueba.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "grid/export/ArchivoExportacion.h"
#include "grid/export/ArchivoGrilla.h"
#include "grid/export/Portapapeles.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace RutinasExportacion;

namespace {
// The rows hold REGISTRO, NOMBRE, NOTA and OBSERV, and include a quote, HTML-special characters, a
// null mark and an embedded line break.
QList<QList<QVariant>> Alumnos() {
    return {
        {"000101", "Peña \"Toto\"", 7.5, "x"},
        {"000102", "<Suárez> & Cía", QVariant(), "y"},
        {"000103", "Línea 1\nLínea 2", 10.0, "z"},
    };
}
// Displayed texts as the grid formats them: marks with two decimals and a comma.
QString Mostrado(const TablaPrueba& t, int fila, int col) {
    const QVariant v = t.modelo->data(t.modelo->index(fila, col), Qt::EditRole);
    // Column 2 is the mark: 7.5 becomes "7,50", and a null gives empty text.
    if (col == 2)
        return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2).replace('.', ',');
    return v.toString();
}
} // namespace

class ArchivoGrilla : public Entorno {
protected:
    TablaPrueba datos{Alumnos()};
    void SetUp() override {
        Entorno::SetUp();
        // This is set after Entorno::SetUp, so the exports read cell texts through Mostrado rather
        // than raw values.
        datos.tabla.textoCelda = [this](int f, int c) { return Mostrado(datos, f, c); };
    }
};

TEST_F(ArchivoGrilla, DelimitedFileHasTheShownTextsOfTheVisibleColumns) {
    // An empty return means success. Columns come in grid order and OBSERV is left out; quotes
    // inside values are doubled, and lines end in CR LF.
    EXPECT_EQ(ExportaDelimitado(datos.tabla, Registros::Todos, ruta("alu.DAT"), ";", "\"", true),
              "");
    EXPECT_EQ(lee("alu.DAT"), "\"Nombre\";\"Registro\";\"Nota\"\r\n"
                              "\"Peña \"\"Toto\"\"\";\"000101\";\"7,50\"\r\n"
                              "\"<Suárez> & Cía\";\"000102\";\"\"\r\n"
                              "\"Línea 1\nLínea 2\";\"000103\";\"10,00\"\r\n");

    // No quote text, no header line, the selected rows in selection order.
    datos.tabla.seleccionadas = {2, 0};
    // Selected rows are written in the order listed, 2 then 0, and a line break inside a value is
    // kept as is.
    ExportaDelimitado(datos.tabla, Registros::Seleccionados, ruta("sel.DAT"), "|", "", false);
    EXPECT_EQ(lee("sel.DAT"), "Línea 1\nLínea 2|000103|10,00\r\nPeña \"Toto\"|000101|7,50\r\n");
    datos.tabla.actual = 1;
    // Activo writes only the row in actual.
    ExportaDelimitado(datos.tabla, Registros::Activo, ruta("act.DAT"), ",", "'", false);
    EXPECT_EQ(lee("act.DAT"), "'<Suárez> & Cía','000102',''\r\n");
}

TEST_F(ArchivoGrilla, HtmlFileIsOneEscapedTable) {
    datos.tabla.actual = 0;
    // The attribute text goes into the table tag as given. Values are HTML-escaped, and line
    // breaks become <br>.
    EXPECT_EQ(ExportaHtml(datos.tabla, Registros::Todos, ruta("alu.HTM"), "border=1"), "");
    EXPECT_EQ(QString::fromUtf8(lee("alu.HTM")),
              "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n</head>\r\n"
              "<body>\r\n<table border=1>\r\n"
              "<tr><th>Nombre</th><th>Registro</th><th>Nota</th></tr>\r\n"
              "<tr><td>Peña &quot;Toto&quot;</td><td>000101</td><td>7,50</td></tr>\r\n"
              "<tr><td>&lt;Suárez&gt; &amp; Cía</td><td>000102</td><td></td></tr>\r\n"
              "<tr><td>Línea 1<br>Línea 2</td><td>000103</td><td>10,00</td></tr>\r\n"
              "</table>\r\n</body>\r\n</html>\r\n");
    // An existing file is replaced.
    ExportaHtml(datos.tabla, Registros::Activo, ruta("alu.HTM"), "");
    EXPECT_TRUE(lee("alu.HTM").contains("<table>\r\n<tr><th>Nombre</th><th>Registro</th>"
                                        "<th>Nota</th></tr>\r\n<tr><td>Peña"));
    EXPECT_FALSE(lee("alu.HTM").contains("Suárez"));
}

TEST_F(ArchivoGrilla, AFileThatCannotBeWrittenGivesTheErrorAndLeavesNothing) {
    // Both exports return this same text when the folder does not exist.
    const QString error = "Error Nº: 76\r   No se ha encontrado la ruta de acceso\r\r";
    EXPECT_EQ(ExportaDelimitado(datos.tabla, Registros::Todos, ruta("no/alu.DAT"), ";", "", true),
              error);
    EXPECT_EQ(ExportaHtml(datos.tabla, Registros::Todos, ruta("no/alu.HTM"), ""), error);
    // The missing folder is not created by the failed exports.
    EXPECT_FALSE(QDir(ruta("no")).exists());
}

TEST_F(ArchivoGrilla, ClipboardGetsCaptionsAndSelectedRowsEachCellFollowedByTab) {
    datos.tabla.seleccionadas = {2, 0, 1};
    ui.respuestas = {Respuesta::Si};
    // The single Si answer confirms the count question.
    ExportoClipboard(datos.tabla);
    // Every cell, the last one included, ends in a tab, and each line ends in CR LF.
    const QString esperado = "Nombre\tRegistro\tNota\t\r\n"
                             "Línea 1\nLínea 2\t000103\t10,00\t\r\n"
                             "Peña \"Toto\"\t000101\t7,50\t\r\n"
                             "<Suárez> & Cía\t000102\t\t\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), esperado);
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[0].texto, "Existe(n) 3 registro(s). Desea continuar?");
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
    EXPECT_EQ(ui.mensajes[1].texto, "Se ha(n) copiado 3 Registro(s) al Clipboard.");
    for (const auto& m : ui.mensajes)
        EXPECT_EQ(m.titulo, "Exportar al Clipboard");

    // A block of cells: only its columns. Answering No copies nothing.
    datos.tabla.bloqueSeleccionado = true;
    // Block columns are counted in grid order, so column 1 is Registro.
    datos.tabla.primeraColumna = datos.tabla.ultimaColumna = 1;
    datos.tabla.seleccionadas = {1};
    EXPECT_EQ(TextoPortapapeles(datos.tabla), "Registro\t\r\n000102\t\r\n");
    ui.mensajes.clear();
    ExportoClipboard(datos.tabla);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), esperado);
    EXPECT_EQ(ui.textos(), QStringList{"Existe(n) 1 registro(s). Desea continuar?"});

    ui.mensajes.clear();
    // With no rows selected, the export stops before asking anything.
    datos.tabla.seleccionadas.clear();
    ExportoClipboard(datos.tabla);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "No hay registros para exportar");
    EXPECT_EQ(ui.mensajes[0].titulo, "Exportar al Clipboard");
}

TEST_F(ArchivoGrilla, FileNamesAreRememberedInTheSettingsTable) {
    // The settings table lives in the main database, which must be open first.
    RutinasBaseDatos::AbreBaseDatos();
    // Nothing remembered yet: the program folder.
    EXPECT_EQ(LeeArchivoExportacion(ClaveExcel), carpeta());
    // The name is stored trimmed, with its quote kept as typed.
    GrabaArchivoExportacion(ClaveExcel, "  /datos/o'brien  ");
    GrabaArchivoExportacion(ClaveArchivo, "/datos/uno");
    // Writing the same key again replaces its row instead of adding another.
    GrabaArchivoExportacion(ClaveArchivo, "/datos/dos");
    EXPECT_EQ(LeeArchivoExportacion(ClaveExcel), "/datos/o'brien");
    EXPECT_EQ(LeeArchivoExportacion(ClaveArchivo), "/datos/dos");
    QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
    ASSERT_TRUE(q.exec("SELECT CLAVE, FUNCION FROM TABLASC ORDER BY CLAVE"));
    QStringList filas;
    while (q.next())
        filas << q.value(0).toString() + "=" + q.value(1).toString();
    EXPECT_EQ(filas, QStringList({"CG00137=/datos/o'brien", "CG00138=/datos/dos"}));
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(ArchivoGrilla, TypedNamesLoseTheirExtension) {
    struct Caso {
        QString escrito, nombre;
        bool carpeta;
    };
    // The extension is cut at the first dot of the last path part, and dots in folders are kept. A
    // bare name goes in the program folder, and a name ending in "/" counts as a folder.
    const QList<Caso> casos = {
        {" /datos/alumnos.xls ", "/datos/alumnos", false},
        {"/datos/alu.2024.csv", "/datos/alu", false},
        {"/datos.viejos/alu", "/datos.viejos/alu", false},
        {"alumnos.txt", carpeta() + "alumnos", false},
        {"/datos/", "/datos/", true},
        {"/datos/.csv", "/datos/", true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(NombreSinExtension(c.escrito), c.nombre) << c.escrito.toStdString();
        EXPECT_EQ(EsCarpeta(NombreSinExtension(c.escrito)), c.carpeta) << c.escrito.toStdString();
    }
}
