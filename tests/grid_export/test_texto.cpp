// The csv, prn and txt outputs of "Exportar a Excel", read back byte for byte.
#include "Entorno.h"
#include "TablaPrueba.h"

#include "grid/export/ProcesoExcel.h"
#include "grid/export/TextoRegional.h"
#include "shell/Estado.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <limits>
#include <random>

using namespace RutinasExportacion;

namespace {
// Byte-order mark expected at the start of the csv file only; the txt and prn outputs are compared
// without it.
const QByteArray kBom = "\xEF\xBB\xBF";
// Sent as the request's title; only the error message of a failed export shows it, while finished
// and cancelled exports use "Pasaje a Excel".
const QString kTitulo = "Exportación de datos a Microsoft Excel";

// Three rows, each a quoting case: a field holding the list separator and double quotes, trailing
// spaces that are trimmed on output, null values that become empty fields, a line break kept
// inside quotes, and 10.0 that is written as "10".
QList<QList<QVariant>> Alumnos() {
    return {
        {"000101", "Peña; \"Toto\"", 7.5, "al día"},
        {"000102", "Suárez   ", QVariant(), QVariant()},
        {"000103", "Línea 1\r\nLínea 2", 10.0, "ok"},
    };
}
} // namespace

// Records every progress callback the export makes, and can hand it a control code after a chosen
// row.
class ExportaTexto : public Entorno {
protected:
    TablaPrueba datos{Alumnos(), true};
    QStringList estados;
    QList<int> avances;
    int maximo = 0;
    QString codigoTras; // control code given after the row number 'filaCodigo'
    // At -1 no row ever matches, because the counter in seguimiento() starts from 1, so the export
    // never gets a code.
    int filaCodigo = -1;
    int filasVistas = 0;

    Seguimiento seguimiento() {
        Seguimiento s;
        s.estado = [this](const QString& t) { estados << t; };
        s.maximo = [this](int m) { maximo = m; };
        s.avance = [this](int v) { avances << v; };
        // Each call counts one row and returns codigoTras only on the call whose count equals
        // filaCodigo. The counter is kept between exports, so a test that exports twice resets
        // filasVistas first.
        s.codigo = [this] { return ++filasVistas == filaCodigo ? codigoTras : QString(); };
        return s;
    }
    // The salida letter picks the format, as the tests read back: "C" gives .csv, "T" gives .txt
    // and "R" gives .prn. The extension is added to nombre, so "alu" becomes alu.csv in the test
    // folder.
    FinExportacion exporta(const QString& salida, const QStringList& marcados,
                           Registros registros = Registros::Todos, const QString& nombre = "alu") {
        PedidoExcel p;
        p.marcados = marcados;
        p.registros = registros;
        p.salida = salida;
        p.nombre = ruta(nombre);
        p.titulo = kTitulo;
        return ProcesoExcel(datos.tabla, p, seguimiento());
    }
};

TEST_F(ExportaTexto, CsvQuotesDoublesAndUsesTheRegionalSeparators) {
    // OBSERV, the last field, is exported: lines end without a separator.
    EXPECT_EQ(exporta("C", {"Nombre", "Registro", "Nota", "Observaciones"}),
              FinExportacion::Terminado);
    // Nombre was marked first, yet Registro leads, in field order. With the default regional
    // symbols (";" for lists, "," for decimals), 7.5 is written as 7,5. Only fields holding the
    // separator, a quote or a line break are quoted, and their quotes are doubled.
    EXPECT_EQ(lee("alu.csv"), kBom + "Registro;Nombre;Nota;Observaciones\r\n"
                                     "000101;\"Peña; \"\"Toto\"\"\";7,5;al día\r\n"
                                     "000102;Suárez;;\r\n"
                                     "000103;\"Línea 1\r\nLínea 2\";10;ok\r\n");
    ASSERT_EQ(ui.mensajes.size(), 1);
    // The message says where the file went.
    EXPECT_EQ(ui.mensajes[0].texto, "Proceso Terminado\r\rArchivo: " + ruta("alu.csv"));
    EXPECT_EQ(ui.mensajes[0].titulo, "Pasaje a Excel");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    // One status for the file, one for the header, then one "n de 3" per row.
    EXPECT_EQ(estados, QStringList({"Generando archivo " + ruta("alu.csv"), "Encabezando Columnas",
                                    "1 de 3 registros", "2 de 3 registros", "3 de 3 registros"}));
    EXPECT_EQ(maximo, 3);
    // One advance per row, then a last one at the maximum.
    EXPECT_EQ(avances, QList<int>({1, 2, 3, 3}));
}

TEST_F(ExportaTexto, HeadersAreCaptionsAndFieldsGoInResultSetOrder) {
    // The captions name the columns; the grid shows Nombre first, the file keeps the fields'
    // order. OBSERV is not exported, so every line ends with the separator.
    datos.tabla.columnas[0].titulo = "Apellido y \"Nombre\"";
    // With "," as the list separator and "." as the decimal symbol, 7.5 stays as 7.5, and fields
    // holding "," would now be quoted.
    estado().regional.decimal = ".";
    estado().regional.lista = ",";
    // Fields are marked by their captions, not by the names of the fields.
    exporta("C", {"Nota", "Apellido y \"Nombre\""});
    EXPECT_EQ(lee("alu.csv"), kBom + "\"Apellido y \"\"Nombre\"\"\",Nota,\r\n"
                                     "\"Peña; \"\"Toto\"\"\",7.5,\r\n"
                                     "Suárez,,\r\n"
                                     "\"Línea 1\r\nLínea 2\",10,\r\n");
}

TEST_F(ExportaTexto, TxtSeparatesWithTabAndPrnWithTheListSeparator) {
    // Selected rows go out in the order they were selected: 000103, then 000101.
    datos.tabla.seleccionadas = {2, 0};
    // The active row, 000102, is the only one the prn export below writes.
    datos.tabla.actual = 1;
    exporta("T", {"Registro", "Nota", "Nombre"}, Registros::Seleccionados);
    exporta("R", {"Registro", "Nombre"}, Registros::Activo);
    // txt: TAB between fields, still quoting what holds the list separator; no byte-order mark.
    EXPECT_EQ(lee("alu.txt"), "Registro\tNombre\tNota\t\r\n"
                              "000103\t\"Línea 1\r\nLínea 2\"\t10\t\r\n"
                              "000101\t\"Peña; \"\"Toto\"\"\"\t7,5\t\r\n");
    // prn uses the regional list separator and, like txt, has no byte-order mark.
    EXPECT_EQ(lee("alu.prn"), "Registro;Nombre;\r\n000102;Suárez;\r\n");
    EXPECT_EQ(ui.textos(), QStringList({"Proceso Terminado\r\rArchivo: " + ruta("alu.txt"),
                                        "Proceso Terminado\r\rArchivo: " + ruta("alu.prn")}));
}

TEST_F(ExportaTexto, ALineWithoutTextIsNotWritten) {
    // Only the last field is exported and it is empty on the second row.
    datos.tabla.columnas[2].campo = "OBSERV";
    datos.tabla.columnas[2].titulo = "Observaciones";
    exporta("C", {"Observaciones"});
    EXPECT_EQ(lee("alu.csv"), kBom + "Observaciones\r\nal día\r\nok\r\n");
}

TEST_F(ExportaTexto, PartialSaveKeepsTheRowsWrittenAndCancelDeletesTheFile) {
    // "G" after the second row stops the export there but keeps both rows, and it still reports a
    // finished export.
    codigoTras = "G";
    filaCodigo = 2;
    exporta("C", {"Registro"});
    EXPECT_EQ(lee("alu.csv"), kBom + "Registro;\r\n000101;\r\n000102;\r\n");
    EXPECT_EQ(ui.textos(), QStringList{"Proceso Terminado\r\rArchivo: " + ruta("alu.csv")});

    // A confirmed cancel leaves no file, not even the one it replaced.
    ui.mensajes.clear();
    // The counter must restart, or row 1 of this export would be the fourth call.
    filasVistas = 0;
    codigoTras = "C";
    filaCodigo = 1;
    EXPECT_EQ(exporta("C", {"Registro"}), FinExportacion::Cancelado);
    // The file from the first export is gone as well.
    EXPECT_FALSE(QFile::exists(ruta("alu.csv")));
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "Proceso Cancelado");
    EXPECT_EQ(ui.mensajes[0].titulo, "Pasaje a Excel");
}

TEST_F(ExportaTexto, AFolderThatDoesNotExistGivesAMessageAndNoFile) {
    // The path has two missing folders; the export creates neither and fails.
    EXPECT_EQ(exporta("C", {"Registro"}, Registros::Todos, "no/existe/alu"), FinExportacion::Fallo);
    EXPECT_FALSE(QDir(ruta("no")).exists());
    ASSERT_EQ(ui.mensajes.size(), 1);
    // An error message carries the request's title and the error icon, unlike the messages for a
    // finished export.
    EXPECT_EQ(ui.mensajes[0].texto, "Error Nº: 76\r   No se ha encontrado la ruta de acceso\r\r");
    EXPECT_EQ(ui.mensajes[0].titulo, kTitulo);
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
}

TEST_F(ExportaTexto, NumbersAreWrittenWithFifteenSignificantDigits) {
    // The same text as printf's "%.15g", with the regional decimal symbol: checked against Qt's
    // own formatting on awkward values and on many random ones.
    const auto esperado = [](double v) {
        // Qt's 'g' format with precision 15 matches "%.15g"; only the decimal point is swapped for
        // the regional one.
        return QString::number(v, 'g', 15).replace('.', estado().regional.decimal);
    };
    // Values that test the 15-digit edges. 0.1 + 0.2 rounds to 0.3, 1e15 switches to exponent form
    // while 1e14 does not, and the list also holds negative zero, the smallest subnormal and the
    // largest double.
    std::vector<double> valores = {0.1 + 0.2,
                                   1e20,
                                   123456789012345678.0,
                                   1e-5,
                                   -0.5,
                                   100000,
                                   1e15,
                                   1e14,
                                   0.0001,
                                   -0.0,
                                   7.25,
                                   1.0 / 3,
                                   2.0 / 3e10,
                                   9.5e-7,
                                   999999999999999.9,
                                   5e-324,
                                   std::numeric_limits<double>::max()};
    // A fixed seed keeps the 60000 random values the same on every run.
    std::mt19937_64 azar(7);
    std::uniform_real_distribution<double> mantisa(-10, 10);
    std::uniform_int_distribution<int> exponente(-30, 30);
    std::uniform_int_distribution<long long> entero(-100000000, 100000000);
    for (int i = 0; i < 20000; ++i) {
        // Mantissas from -10 to 10 times a power of ten between 1e-30 and 1e30.
        valores.push_back(mantisa(azar) * std::pow(10.0, exponente(azar)));
        // Amounts and marks: few decimals, at every magnitude.
        valores.push_back(double(entero(azar)) / 100);
        valores.push_back(double(entero(azar)) / 4 * std::pow(10.0, exponente(azar)));
    }
    // ASSERT stops at the first mismatch and prints the value that failed.
    for (const double v : valores)
        ASSERT_EQ(TextoRegional(v), esperado(v)) << v;
    EXPECT_EQ(TextoRegional(7.25), "7,25");
    // The exponent 20 reaches the precision of 15, so %g switches to exponent form.
    EXPECT_EQ(TextoRegional(1e20), "1e+20");
}

TEST(TextoRegional, WholeNumbersAndTextsAreWrittenAsTheyAre) {
    // Integers are written in full rather than through the 15-digit path, which would round a
    // 19-digit qlonglong. A bool is written as "true", and a null typed variant gives an empty
    // text.
    const struct {
        QVariant valor;
        QString texto;
    } casos[] = {
        {QVariant(0), "0"},
        {QVariant(-42), "-42"},
        {QVariant(std::numeric_limits<int>::min()), "-2147483648"},
        {QVariant(std::numeric_limits<qlonglong>::max()), "9223372036854775807"},
        {QVariant(std::numeric_limits<qlonglong>::min()), "-9223372036854775808"},
        {QVariant(4294967295U), "4294967295"},
        {QVariant(true), "true"},
        {QVariant(QString("Peña; \"x\"")), "Peña; \"x\""},
        {QVariant(QString("")), ""},
        {QVariant(QString()), ""},
        {QVariant(QMetaType::fromType<qlonglong>()), ""}, // NULL
    };
    // The type name tells which case failed.
    for (const auto& c : casos)
        EXPECT_EQ(TextoRegional(c.valor), c.texto) << c.valor.typeName();
}
