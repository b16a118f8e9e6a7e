// Import files are outside input: no line of them may crash the program, change what a
// statement does or leave part of an import behind.
#include "BaseCursos.h"

using namespace RutinasArchivos;

namespace {
// Which import a case runs: Importar, ImportarCSV or ImportarNota.
enum class Comando { P, CSV, N };

struct Caso {
    const char* nombre;
    Comando comando;
    const char* archivo;
    QByteArray contenido; // follows one good line of the same layout
    int cantidad;         // what the import gives: -1 when it stores nothing
};

// The good P line: student 000002 with a T1 of 1, then ten zeros.
const QByteArray kBuenaP = "\"2024\",\"C\",\"1\",\"2\",\"Bueno\",\"\",\"\",\"N\",\"\",\"\",\"\","
                           " 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
// The ten numbers after a line's first mark, making the eleven a P line holds.
const QByteArray kCerosP = ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0";

// Empty quoted fields, with number, year, registration and name at positions 9, 11, 30 and 31
// counting from one.
QByteArray LineaCSV(const QByteArray& registro, const QByteArray& nombre) {
    QList<QByteArray> c(32, "\"\"");
    c[8] = "1";
    c[10] = "2024";
    c[29] = registro;
    c[30] = nombre;
    return c.join(',') + "\r\n";
}

// 4000 bytes from a linear congruential step with a fixed seed, keeping each state's top byte.
// Every run gets the same bytes.
QByteArray Basura() {
    QByteArray b;
    quint32 x = 12345;
    for (int i = 0; i < 4000; ++i) {
        x = x * 1103515245u + 12345u;
        b.append(static_cast<char>(x >> 24));
    }
    return b;
}

// The eleven text fields of a P line followed by 10000 numbers instead of eleven.
QByteArray MilCampos() {
    QByteArray b = "\"2024\",\"C\",\"1\",\"3\",\"Largo\",\"\",\"\",\"N\",\"\",\"\",\"\"";
    for (int i = 0; i < 10000; ++i)
        b += ", 0";
    return b;
}

const QList<Caso>& Casos() {
    // Built once and returned by reference, so the Range and the name generator read the same
    // list. A count of -1 means the case must store nothing; any other count is what the import
    // returns.
    static const QList<Caso> c = {
        {"LineaCorta", Comando::P, "P1.TXT", "\"2024\",\"C\",\"1\",\"3\"\r\n", -1},
        {"DiezMilCampos", Comando::P, "P2.TXT", MilCampos(), -1},
        {"ComillaSinCerrar", Comando::P, "P3.TXT",
         "\"2024\",\"C\",\"1\",\"3\",\"Sin cerrar, 0, 0\r\n", -1},
        {"NotaNoNumerica", Comando::P, "P4.TXT",
         "\"2024\",\"C\",\"1\",\"3\",\"X\",\"\",\"\",\"N\",\"\",\"\",\"\", abc" + kCerosP, -1},
        {"NotaEnorme", Comando::P, "P5.TXT",
         "\"2024\",\"C\",\"1\",\"3\",\"X\",\"\",\"\",\"N\",\"\",\"\",\"\", 1e308" + kCerosP, -1},
        {"BasuraBinaria", Comando::P, "P6.TXT", Basura(), -1},
        // Texts that look like SQL are stored as texts; the registration keeps its last six.
        {"SQLEnLosTextos", Comando::P, "P7.TXT",
         "\"2024\",\"C\",\"1\",\"12'; DROP TABLE ALUMNOS;--\",\"x'); DELETE FROM ALUMNOS;--\","
         "\"\",\"\",\"N\",\"\",\"\",\"\", 0" +
             kCerosP,
         2},
        {"NombreDe300", Comando::P, "P8.TXT",
         "\"2024\",\"C\",\"1\",\"3\",\"" + QByteArray(300, 'n') +
             "\",\"\",\"\",\"N\",\"\",\"\",\"\", 0" + kCerosP,
         2},
        {"CSVRegistroConSQL", Comando::CSV, "L1.CSV",
         LineaCSV("\"12'; DROP TABLE ALUMNOS;--\"", "\"X\""), -1},
        {"CSVLineaCorta", Comando::CSV, "L2.CSV", "1,2,3\r\n", -1},
        {"CSVBasura", Comando::CSV, "L3.CSV", Basura(), -1},
        {"TXTSinTabulador", Comando::CSV, "L4.TXT", "4567 Sin Tabulador\r\n", -1},
        {"NotaArchivoNoNumerica", Comando::N, "N1.TXT",
         "\"2024\",\"C\",\"1\",\"000001\",\"X\",\"T2\", abc\r\n", -1},
        {"NotaArchivoEnorme", Comando::N, "N2.TXT",
         "\"2024\",\"C\",\"1\",\"000001\",\"X\",\"T2\", 1e308\r\n", -1},
        {"NotaArchivoFueraDeEscala", Comando::N, "N5.TXT",
         "\"2024\",\"C\",\"1\",\"000001\",\"X\",\"T2\", 123456.789\r\n", -1},
        {"NotaArchivoCodigoConSQL", Comando::N, "N3.TXT",
         "\"2024\",\"C\",\"1\",\"000001\",\"X\",\"T1 = 0; DROP TABLE ALUMNOS;--\", 5\r\n", 1},
        {"NotaArchivoRegistroConSQL", Comando::N, "N4.TXT",
         "\"2024\",\"C\",\"1\",\"1' OR '1'='1\",\"X\",\"T3\", 5\r\n", 1},
    };
    return c;
}

// The good first line of each layout. For N it sets T1 of the existing student 000001 to 6.5.
QByteArray LineaBuena(Comando c) {
    switch (c) {
    case Comando::P:
        return kBuenaP;
    case Comando::CSV:
        return LineaCSV("2", "\"Bueno\"");
    case Comando::N:
        return "\"2024\",\"C\",\"1\",\"000001\",\"X\",\"T1\", 6.5\r\n";
    }
    return {};
}
} // namespace

// The parameter is an index into Casos().
class LineasMalas : public BaseCursos, public ::testing::WithParamInterface<int> {};

TEST_P(LineasMalas, NingunaRompeNiCambiaLoQueHaceUnaSentenciaNiDejaMediaImportacion) {
    const Caso& caso = Casos()[GetParam()];
    abre();
    periodo("2024", "C", "1");
    alumno(Alumno("000001", "Ya estaba"));
    const QStringList antes = filas("ALUMNOS");

    QByteArray contenido = caso.contenido;
    // ImportarCSV on a .TXT file reads registration, tab, name, so its good line uses that layout.
    if (QByteArray(caso.archivo).endsWith(".TXT") && caso.comando == Comando::CSV)
        contenido = "1234\tBueno\r\n" + contenido;
    else
        contenido = LineaBuena(caso.comando) + contenido;
    escribe(caso.archivo, contenido);
    ui.archivos = {ruta(caso.archivo)};
    const ClavePeriodo p{"2024", "C", "1"};
    const int cantidad = caso.comando == Comando::P     ? Importar(p, "Periodos")
                         : caso.comando == Comando::CSV ? ImportarCSV(p, "Periodos")
                                                        : ImportarNota(p, "Periodos");
    EXPECT_EQ(cantidad, caso.cantidad);
    if (caso.cantidad < 0) {
        // Stopped with the line named (the good line is the first), and the period is exactly
        // as it was.
        ASSERT_EQ(ui.mensajes.size(), 1) << ui.textos().join(" / ").toStdString();
        const MensajeVisto& m = ui.mensajes[0];
        const QString fin =
            " del archivo " + QString(caso.archivo) + " no es válida.\nNo se importó nada.";
        // With random bytes, which line is rejected first depends on the bytes, so only the start
        // and end of the message are checked.
        if (QByteArray(caso.nombre).contains("Basura")) // its first bad line depends on the bytes
            EXPECT_TRUE(m.texto.startsWith("La línea ") && m.texto.endsWith(fin))
                << m.texto.toStdString();
        else
            EXPECT_EQ(m.texto, "La línea 2" + fin);
        EXPECT_EQ(m.titulo, caso.comando == Comando::P     ? "Importar"
                            : caso.comando == Comando::CSV ? "Importar CSV"
                                                           : "Importar Notas");
        EXPECT_EQ(m.icono, Icono::Exclamacion);
        // Even the good first line must be absent: nothing of the import is kept.
        EXPECT_EQ(filas("ALUMNOS"), antes);
        return;
    }
    // A mark line of no student is named in a message of its own.
    const bool sinAlumno = QByteArray(caso.nombre) == "NotaArchivoRegistroConSQL";
    ASSERT_EQ(ui.mensajes.size(), sinAlumno ? 2 : 1) << ui.textos().join(" / ").toStdString();
    EXPECT_TRUE(ui.mensajes[0].texto.startsWith("Se Importaron "));
    if (sinAlumno) {
        EXPECT_EQ(ui.mensajes[1].texto, "La línea 2 (1' OR '1'='1) no corresponde a ningún "
                                        "Alumno del Período; no se importaron.");
    }
    // The table is still there, with the student that was there before.
    EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '000001'"), "Ya estaba");
    // The registration keeps its last six characters, 'NOS;--', and the name is stored as plain
    // text.
    if (QByteArray(caso.nombre) == "SQLEnLosTextos") {
        EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = 'NOS;--'"),
                  "x'); DELETE FROM ALUMNOS;--");
    }
    if (QByteArray(caso.nombre) == "NombreDe300") {
        // The 300-character name is stored cut to 30 characters.
        EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '000003'"), QString(30, 'n'));
    }
    if (caso.comando == Comando::N) {
        // Only the good line's mark was stored; the other line matched no student.
        EXPECT_EQ(valor("SELECT T1 || '/' || T3 FROM ALUMNOS WHERE REGISTRO = '000001'"),
                  "6.5/0.0");
        EXPECT_EQ(valor("SELECT COUNT(*) FROM ALUMNOS"), "1");
    }
}

// One test per case, named after the case's nombre.
INSTANTIATE_TEST_SUITE_P(Casos, LineasMalas, ::testing::Range(0, int(Casos().size())),
                         [](const auto& i) { return std::string(Casos()[i.param].nombre); });
