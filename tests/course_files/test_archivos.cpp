// Mark files, institution lists and the copy of a period, on real databases.
#include "BaseCursos.h"

#include "shell/Codificacion.h"

#include <QDir>
#include <QFile>

using namespace RutinasArchivos;
using RutinasCursos::RegAlumno;
using RutinasCursos::RegPeriodo;

namespace {
// Key of period 2024 C 1, the period the Alumno helper fills in. Most imports and exports below
// run on it.
const ClavePeriodo k2024C1{"2024", "C", "1"};
// Every yes/no question ends with this text, so the expected messages below add it to the
// question.
const QString kPregunta = QStringLiteral("\nDesea Continuar?");

// Three students with every kind of value a row can hold.
QList<RegAlumno> Curso() {
    // The name holds a comma and double quotes, and the observation holds single quotes and a
    // backslash. The expected export line shows the inner double quotes doubled and the rest
    // written as it stands.
    RegAlumno a = Alumno("000007", "Pérez, Ana \"Anita\" María");
    a.observ = "Dijo 'no' en C:\\temp";
    a.email = "ana@example.com";
    a.ficha = "S";
    a.panel = "03";
    // Comma operator: five assignments in one statement. In the exported line they appear in
    // column order T1, T2, T3, TR, P1, P2, P3, PR, M1, M2, M3, with unset marks as 0.
    a.t1 = 7.5, a.t2 = 8, a.p1 = 6.25, a.p2 = 9, a.tr = 10;
    a.nota = "08";
    // Accented letters check the text encoding. NOTA holds a letter rather than digits, and
    // NOTAFINAL is set only here.
    RegAlumno b = Alumno("001234", "Núñez Güemes, José");
    b.ficha = "N";
    b.nota = "A";
    b.notaFinal = "05";
    b.m1 = 0.5, b.m3 = 4;
    // c keeps every optional field at its default, so its row shows what an import writes for
    // empty values.
    RegAlumno c = Alumno("999999", "Zapata, Luz");
    return {a, b, c};
}
} // namespace

// The parameter picks the engine: false is the SQLite file in the program folder, true a throwaway
// PostgreSQL database.
class RondaArchivoP : public BaseCursos, public ::testing::WithParamInterface<bool> {};

TEST_P(RondaArchivoP, ExportarEImportarEnUnaBaseNuevaDejaCadaValorIgual) {
    // Only the PostgreSQL run goes through this macro before opening anything.
    if (GetParam())
        REQUIERE_POSTGRES();
    abre(GetParam());
    periodo("2024", "C", "1");
    for (const RegAlumno& a : Curso())
        alumno(a);
    // A second period with its own student, which the export of period 1 must leave out.
    periodo("2024", "C", "2");
    alumno([] {
        RegAlumno o = Alumno("000001", "De otro período");
        o.nro = "2";
        return o;
    }());
    // filas orders by ANO, CRL, NRO, REGISTRO. The first three rows are period 1's students, and
    // the period-2 student comes last.
    const QStringList antes = filas("ALUMNOS").mid(0, 3);

    // Returns the number of students written; the file name is P followed by year, crl and nro,
    // here P2024C1.TXT.
    EXPECT_EQ(Exportar(k2024C1), 3);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "Se Exportaron 3 Alumnos.");
    EXPECT_EQ(ui.mensajes[0].titulo, "Exportar");
    const QByteArray archivo = lee("P2024C1.TXT");
    // The first line is student 000007: quoted texts, each number after a comma and a space, and
    // CR LF at the end.
    EXPECT_TRUE(archivo.startsWith(
        QString("\"2024\",\"C\",\"1\",\"000007\",\"Pérez, Ana \"\"Anita\"\" María\","
                "\"Dijo 'no' en C:\\temp\",\"ana@example.com\",\"S\",\"03\",\"\",\"08\","
                " 7.5, 8, 0, 10, 6.25, 9, 0, 0, 0, 0, 0\r\n")
            .toUtf8()))
        << archivo.toStdString();
    // Three CR LF pairs means one line per student of period 1 and none for period 2.
    EXPECT_EQ(archivo.count("\r\n"), 3);

    // A new, empty database of the same engine.
    RutinasBaseDatos::CierraConexiones();
    // Resetting pg before abre(true) replaces the PostgreSQL database with a new one from a fresh
    // BasePG.
    if (GetParam()) {
        pg.reset();
        abre(true);
    } else {
        // Removes the SQLite file together with its WAL and shared-memory files, so nothing of the
        // old database is left beside the new one.
        for (const char* f : {"TVR1.db", "TVR1.db-wal", "TVR1.db-shm"})
            QFile::remove(ruta(f));
        abre(false);
    }
    // An empty table proves the reopen really gave a new database.
    ASSERT_TRUE(filas("ALUMNOS").isEmpty());
    // The new database has no periods, so the target period is created again before the import.
    periodo("2024", "C", "1");
    ui.mensajes.clear();
    // The path the import receives when it asks for a file.
    ui.archivos = {ruta("P2024C1.TXT")};
    EXPECT_EQ(Importar(k2024C1, "Periodos"), 3);
    ASSERT_EQ(ui.textos(), QStringList{"Se Importaron 3 Alumnos."});
    EXPECT_EQ(ui.mensajes[0].titulo, "Importar");
    // Equal row lists mean every field, nulls and decimals included, came back exactly as
    // exported.
    EXPECT_EQ(filas("ALUMNOS"), antes);
}

// The name generator labels the two runs SQLite and PostgreSQL instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Motores, RondaArchivoP, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "PostgreSQL" : "SQLite"; });

class Archivos : public BaseCursos {
protected:
    // Each test of this fixture starts on the SQLite database with two empty periods, 2024 C 1 and
    // 2024 C 2.
    void SetUp() override {
        BaseCursos::SetUp();
        abre();
        periodo("2024", "C", "1");
        periodo("2024", "C", "2");
    }
};

TEST_F(Archivos, UnArchivoDeWindowsSeLeeYElRegistroSeCompletaASeisCifras) {
    // Windows-1252, CR LF, and a last line without its line end; a mark below 1 is written
    // there without its leading zero.
    escribe(
        "P2024C1.TXT",
        "\"2024\",\"C\",\"1\",\"1234\",\"Mu\xF1oz, In\xE9s\",\"\",\"\",\"S\",\"02\",\"\",\"07\","
        " 7, .5, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
        "\"2024\",\"C\",\"1\",\"55\",\"Ortiz\",\"\",\"\",\"N\",\"\",\"\",\"\","
        " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9.5");
    // The bytes \xF1 and \xE9 are Windows-1252. The registrations 1234 and 55 are shorter than six
    // digits.
    ui.archivos = {ruta("P2024C1.TXT")};
    // Both lines count, even though the last one has no line end.
    EXPECT_EQ(Importar(k2024C1, "Periodos"), 2);
    // 1234 is stored padded to 001234, and the Windows-1252 name arrives as proper text.
    EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '001234'"), "Muñoz, Inés");
    EXPECT_EQ(valor("SELECT NOTA FROM ALUMNOS WHERE REGISTRO = '001234'"), "07");
    // ".5" in the file is read as 0.5.
    EXPECT_EQ(valor("SELECT T2 FROM ALUMNOS WHERE REGISTRO = '001234'"), "0.5");
    // The eleventh number of a line lands in M3.
    EXPECT_EQ(valor("SELECT M3 FROM ALUMNOS WHERE REGISTRO = '000055'"), "9.5");

    // UTF-8 with LF line ends reads the same.
    escribe("P2024C2.TXT", QString("\"2024\",\"C\",\"2\",\"1234\",\"Muñoz, Inés\",\"\",\"\",\"S\","
                                   "\"\",\"\",\"\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n")
                               .toUtf8());
    ui.archivos = {ruta("P2024C2.TXT")};
    // The braces build a ClavePeriodo for period 2, matching the "2" in the file's line.
    EXPECT_EQ(Importar({"2024", "C", "2"}, "Periodos"), 1);
    EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE NRO = '2'"), "Muñoz, Inés");
}

TEST_F(Archivos, OtroPeriodoPreguntaPorCadaLineaYUnNoDejaElPeriodoComoEstaba) {
    for (const RegAlumno& a : Curso())
        alumno(a);
    // Exports period 1's three students into P2024C1.TXT. Importing it into period 2 makes every
    // line's key differ from the screen's.
    Exportar(k2024C1);
    const QStringList antes = filas("ALUMNOS");
    const QString otro = "No Coincide el Período." + kPregunta;

    // Yes to every question: nothing is imported, and the count says so.
    ui.mensajes.clear();
    ui.archivos = {ruta("P2024C1.TXT")};
    // One answer per question, used in order.
    ui.respuestas = {Respuesta::Si, Respuesta::Si, Respuesta::Si};
    // Yes means "continue": the mismatched line is skipped and the import goes on, so it ends with
    // a count of 0.
    EXPECT_EQ(Importar({"2024", "C", "2"}, "Periodos"), 0);
    EXPECT_EQ(ui.textos(), (QStringList{otro, otro, otro, "Se Importaron 0 Alumnos."}));
    // The title of the questions is the second argument given to Importar.
    EXPECT_EQ(ui.mensajes[0].titulo, "Periodos");
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);

    // No at the first question stops without a count.
    ui.mensajes.clear();
    ui.archivos = {ruta("P2024C1.TXT")};
    ui.respuestas = {Respuesta::No};
    // No at the first question stops the import; -1 means nothing was stored and no count is
    // shown.
    EXPECT_EQ(Importar({"2024", "C", "2"}, "Periodos"), -1);
    EXPECT_EQ(ui.textos(), QStringList{otro});
    EXPECT_EQ(filas("ALUMNOS"), antes);
}

TEST_F(Archivos, UnAlumnoExistenteRespondidoNoDeshaceLoYaImportado) {
    // Student 000002 already exists in period 1. The file's second line, registration 2, pads to
    // it.
    alumno(Alumno("000002", "Ya estaba"));
    const QStringList antes = filas("ALUMNOS");
    escribe("P.TXT", "\"2024\",\"C\",\"1\",\"1\",\"Nuevo\",\"\",\"\",\"N\",\"\",\"\",\"\","
                     " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
                     "\"2024\",\"C\",\"1\",\"2\",\"Repetido\",\"\",\"\",\"N\",\"\",\"\",\"\","
                     " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n");
    ui.archivos = {ruta("P.TXT")};
    // No at the question about the second line must also drop the first line's new student, read
    // before it.
    ui.respuestas = {Respuesta::No};
    EXPECT_EQ(Importar(k2024C1, "Periodos"), -1);
    EXPECT_EQ(ui.textos(), QStringList{"Ya Existe el Registro 000002." + kPregunta});
    EXPECT_EQ(filas("ALUMNOS"), antes);

    // Yes skips the existing student and keeps the new one.
    ui.mensajes.clear();
    ui.archivos = {ruta("P.TXT")};
    ui.respuestas = {Respuesta::Si};
    // Yes skips the existing student, which keeps its name, and only the new student is counted.
    EXPECT_EQ(Importar(k2024C1, "Periodos"), 1);
    EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '000002'"), "Ya estaba");
    EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '000001'"), "Nuevo");
}

TEST_F(Archivos, NoElegirArchivoNoHaceNada) {
    // An empty path stands for a dialog with no file chosen. Each import returns -1 and shows no
    // message.
    ui.archivos = {QString()};
    EXPECT_EQ(Importar(k2024C1, "Periodos"), -1);
    ui.archivos = {QString()};
    EXPECT_EQ(ImportarCSV(k2024C1, "Periodos"), -1);
    ui.archivos = {QString()};
    EXPECT_EQ(ImportarNota(k2024C1, "Periodos"), -1);
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(Archivos, UnArchivoQueNoSePuedeLeerSeInformaYNoImportaNada) {
    // A name chosen in the dialog that is gone, or a folder: each import says so.
    const QStringList antes = filas("ALUMNOS");
    // A folder named like the file exists but cannot be read as a file.
    QDir(ruta(QString())).mkdir("P2024C1.TXT");
    ui.archivos = {ruta("P2024C1.TXT")};
    EXPECT_EQ(Importar(k2024C1, "Periodos"), -1);
    // NO.CSV and NO.TXT do not exist in the folder.
    ui.archivos = {ruta("NO.CSV")};
    EXPECT_EQ(ImportarCSV(k2024C1, "Periodos"), -1);
    ui.archivos = {ruta("NO.TXT")};
    EXPECT_EQ(ImportarCSV(k2024C1, "Periodos"), -1);
    ui.archivos = {ruta("N2024C1T1.TXT")};
    EXPECT_EQ(ImportarNota(k2024C1, "Periodos"), -1);
    const QString fin = "\nNo se importó nada.";
    // The messages name only the file, not its full path.
    EXPECT_EQ(ui.textos(), (QStringList{"No se pudo leer el archivo P2024C1.TXT." + fin,
                                        "No se pudo leer el archivo NO.CSV." + fin,
                                        "No se pudo leer el archivo NO.TXT." + fin,
                                        "No se pudo leer el archivo N2024C1T1.TXT." + fin}));
    // The fourth message comes from ImportarNota and carries its own title.
    EXPECT_EQ(ui.mensajes[3].titulo, "Importar Notas");
    EXPECT_EQ(filas("ALUMNOS"), antes);
}

TEST_F(Archivos, UnaListaCSVEntraAlPeriodoDeLaPantallaAunConOtroTipoDePeriodo) {
    // 32 fields: number in 9, year in 11, registration in 30, name in 31; the kind of period
    // (field 2 here) is not compared.
    const auto linea = [](const QString& nro, const QString& reg, const QString& nombre) {
        // Every field starts as a quoted text with a comma inside. Reading the line by bare commas
        // would shift every position after it.
        QStringList c(32, "\"x, y\"");
        // The period kind here is "L", not the screen's "C", and the import is expected not to
        // compare it.
        c[1] = "\"L\"";
        // Zero-based indices 8, 10, 29 and 30 are the fields 9, 11, 30 and 31 named above.
        c[8] = nro;
        c[10] = "2024";
        c[29] = reg;
        c[30] = nombre;
        return c.join(',');
    };
    // The whole list is written in Windows-1252.
    escribe("LISTA.CSV",
            Codificacion::AWindows1252(linea("1", "1234", "\"Ibañez, Rosa\"") + "\r\n" +
                                       linea("2", "5", "Otro") + "\r\n" +
                                       linea("1", "87654", "Luna Ñandú de la Cruz y Fernández")));
    ui.archivos = {ruta("LISTA.CSV")};
    // One Yes for the second line, whose number 2 differs from the screen's 1. That line is
    // skipped, so 2 of 3 go in.
    ui.respuestas = {Respuesta::Si};
    EXPECT_EQ(ImportarCSV(k2024C1, "Periodos"), 2);
    EXPECT_EQ(ui.textos(),
              (QStringList{"No Coincide el Período." + kPregunta, "Se Importaron 2 Alumnos."}));
    EXPECT_EQ(ui.mensajes[1].titulo, "Importar CSV");
    // 1234 becomes 001234 and 87654 becomes 087654. The long name is cut to its first 30
    // characters. FICHA is N, marks are 0, and the other texts are null.
    EXPECT_EQ(
        filas("ALUMNOS"),
        (QStringList{"ANO=2024|CRL=C|NRO=1|REGISTRO=001234|NOMBRE=Ibañez, Rosa|OBSERV=<null>|"
                     "FICHA=N|PANEL=<null>|T1=0|T2=0|T3=0|TR=0|P1=0|P2=0|P3=0|PR=0|M1=0|M2=0|M3=0|"
                     "EMAIL=<null>|NOTA=<null>|FINAL=<null>",
                     "ANO=2024|CRL=C|NRO=1|REGISTRO=087654|NOMBRE=Luna Ñandú de la Cruz y Fernán|"
                     "OBSERV=<null>|FICHA=N|PANEL=<null>|T1=0|T2=0|T3=0|TR=0|P1=0|P2=0|P3=0|PR=0|"
                     "M1=0|M2=0|M3=0|EMAIL=<null>|NOTA=<null>|FINAL=<null>"}));

    // The TXT layout: registration, tab, name; the period is the screen's.
    escribe("LISTA.TXT", QString("1234\tGómez, Pía\r\n777\t\"Sosa, Ema\"").toUtf8());
    ui.mensajes.clear();
    ui.archivos = {ruta("LISTA.TXT")};
    // This layout carries no period, so both lines go to the period passed in, 2024 C 2, and
    // nothing is asked.
    EXPECT_EQ(ImportarCSV({"2024", "C", "2"}, "Periodos"), 2);
    EXPECT_EQ(ui.textos(), QStringList{"Se Importaron 2 Alumnos."});
    EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE NRO = '2' AND REGISTRO = '001234'"),
              "Gómez, Pía");
    EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE NRO = '2' AND REGISTRO = '000777'"),
              "Sosa, Ema");
}

TEST_F(Archivos, LaNotaElegidaSeExportaSoloDondeNoEsCeroYSeImportaEnOtraBase) {
    for (const RegAlumno& a : Curso())
        alumno(a);

    // The question first; No ends the command, and without a mark chosen nothing is written.
    ui.respuestas = {Respuesta::No, Respuesta::Si};
    EXPECT_EQ(ExportarNota(k2024C1, "T2"), -1);
    // With Yes but an empty mark it only reports the missing choice and returns -1.
    EXPECT_EQ(ExportarNota(k2024C1, ""), -1);
    EXPECT_EQ(
        ui.textos(),
        (QStringList{"Se debe Seleccionar un Tipo de Nota antes de ejecutar la Opción." + kPregunta,
                     "Se debe Seleccionar un Tipo de Nota antes de ejecutar la Opción." + kPregunta,
                     "Se debe Seleccionar un Tipo de Nota."}));
    EXPECT_EQ(ui.mensajes[0].titulo, "Exportar Nota");
    EXPECT_EQ(ui.mensajes[2].titulo, "Exportar Nota");

    ui.mensajes.clear();
    ui.respuestas = {Respuesta::Si};
    // Only student a has a nonzero T1, so one line is written.
    EXPECT_EQ(ExportarNota(k2024C1, "T1"), 1);
    EXPECT_EQ(ui.mensajes.last().texto, "Se Exportaron 1 Alumnos (Notas).");
    EXPECT_EQ(ui.mensajes.last().titulo, "Exportar Notas");
    // Mark-file layout: key, registration, name, mark code, then the value after a comma and a
    // space.
    EXPECT_EQ(lee("N2024C1T1.TXT"), QString("\"2024\",\"C\",\"1\",\"000007\",\"Pérez, Ana "
                                            "\"\"Anita\"\" María\",\"T1\", 7.5\r\n")
                                        .toUtf8());

    // Into period 2, where the same students have no marks yet; a line of a mark that is not
    // a partial mark is skipped.
    for (RegAlumno a : Curso()) {
        // The period-2 copies have T1 at 0, so any T1 found later came from the import.
        a.nro = "2";
        a.t1 = 0;
        alumno(a);
    }
    // Replacing "1" with "2" moves the exported line to period 2. The appended NO line is not a
    // partial mark; the M2 line is.
    escribe("N2024C2.TXT", lee("N2024C1T1.TXT").replace("\"1\"", "\"2\"") +
                               "\"2024\",\"C\",\"2\",\"001234\",\"x\",\"NO\", 9\r\n"
                               "\"2024\",\"C\",\"2\",\"001234\",\"x\",\"M2\", 4.25\r\n");
    ui.mensajes.clear();
    ui.archivos = {ruta("N2024C2.TXT")};
    // Two rows stored: T1 of 000007 and M2 of 001234. The NO line is neither counted nor reported.
    EXPECT_EQ(ImportarNota({"2024", "C", "2"}, "Periodos"), 2);
    EXPECT_EQ(ui.textos(), QStringList{"Se Importaron 2 Alumnos (Notas)."});
    EXPECT_EQ(ui.mensajes[0].titulo, "Importar Notas");
    EXPECT_EQ(valor("SELECT T1 FROM ALUMNOS WHERE NRO = '2' AND REGISTRO = '000007'"), "7.5");
    EXPECT_EQ(valor("SELECT M2 FROM ALUMNOS WHERE NRO = '2' AND REGISTRO = '001234'"), "4.25");
    // NOTA is still "A": a mark import writes only its own column.
    EXPECT_EQ(valor("SELECT NOTA FROM ALUMNOS WHERE NRO = '2' AND REGISTRO = '001234'"), "A");
    // Period 1 is untouched.
    EXPECT_EQ(valor("SELECT M2 FROM ALUMNOS WHERE NRO = '1' AND REGISTRO = '001234'"), "0");
}

TEST_F(Archivos, CopiarUnPeriodoCopiaSusAlumnosYNoPisaUnoExistente) {
    for (const RegAlumno& a : Curso())
        alumno(a);
    const QStringList antes = filas("ALUMNOS");
    RegPeriodo destino;
    destino.ano = "2024";
    destino.crl = "C";
    destino.nro = "2";
    destino.teoricos = "1";
    destino.practicos = "1";
    destino.trabajos = "1";
    destino.pTeoricos = 40;
    destino.pPracticos = 40;
    destino.pTrabajos = 20;
    destino.observ = "Copia";

    // Period 2024 C 2 exists from SetUp, so Copia refuses and no student row changes.
    EXPECT_FALSE(Copia(k2024C1, destino, "Periodos"));
    EXPECT_EQ(ui.textos(), QStringList{"Período Existente."});
    EXPECT_EQ(ui.mensajes[0].titulo, "Periodos");
    EXPECT_EQ(filas("ALUMNOS"), antes);

    // A period key not yet in use: 2024 R 2.
    destino.crl = "R";
    EXPECT_TRUE(Copia(k2024C1, destino, "Periodos"));
    // Both values come from destino. || joins them into one text.
    EXPECT_EQ(valor("SELECT OBSERV || PTRABAJOS FROM PERIODOS WHERE CRL = 'R'"), "Copia20");
    // Keys of R sort after C, so the rows from index 3 are the copies. Putting back their key must
    // give the originals.
    QStringList copia = filas("ALUMNOS").mid(3);
    copia.replaceInStrings("|CRL=R|NRO=2|", "|CRL=C|NRO=1|");
    EXPECT_EQ(copia, antes);
}

// A registration is read as the other imports read it (7 is 000007); only rows really stored
// count, and the lines that matched no student are named.
TEST_F(Archivos, ImportarNotaCuentaSoloLoGuardadoYNombraLasLineasSinAlumno) {
    for (const RegAlumno& a : Curso())
        alumno(a);
    // Registration 7 pads to 000007. 1000 becomes 001000, which, like 555555, matches no student.
    escribe("N.TXT", "\"2024\",\"C\",\"1\",\"7\",\"x\",\"T3\", 6\r\n"
                     "\"2024\",\"C\",\"1\",\"001234\",\"x\",\"T3\", 5\r\n"
                     "\"2024\",\"C\",\"1\",\"1000\",\"x\",\"T3\", 4\r\n"
                     "\"2024\",\"C\",\"1\",\"555555\",\"x\",\"T3\", 4\r\n");
    ui.archivos = {ruta("N.TXT")};
    // Only stored rows count. A second message names each unmatched line by number and by
    // registration as written.
    EXPECT_EQ(ImportarNota(k2024C1, "Periodos"), 2);
    EXPECT_EQ(ui.textos(), (QStringList{"Se Importaron 2 Alumnos (Notas).",
                                        "Las líneas 3 (1000), 4 (555555) no corresponden a "
                                        "ningún Alumno del Período; no se importaron."}));
    EXPECT_EQ(ui.mensajes[1].titulo, "Importar Notas");
    EXPECT_EQ(ui.mensajes[1].icono, Icono::Exclamacion);
    EXPECT_EQ(valor("SELECT T3 FROM ALUMNOS WHERE REGISTRO = '000007'"), "6");
    EXPECT_EQ(valor("SELECT T3 FROM ALUMNOS WHERE REGISTRO = '001234'"), "5");
    // Unmatched lines add no student rows.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALUMNOS"), "3");

    escribe("N.TXT", "\"2024\",\"C\",\"1\",\"4\",\"x\",\"T3\", 6\r\n");
    ui.mensajes.clear();
    ui.archivos = {ruta("N.TXT")};
    // A count of 0 is still reported, and one unmatched line gets the singular wording.
    EXPECT_EQ(ImportarNota(k2024C1, "Periodos"), 0);
    EXPECT_EQ(ui.textos(), (QStringList{"Se Importaron 0 Alumnos (Notas).",
                                        "La línea 1 (4) no corresponde a ningún Alumno del "
                                        "Período; no se importaron."}));
}

// Registrations keep six characters: one written longer that meets another after the cut is
// another student, asked about instead of taken for the first.
TEST_F(Archivos, UnRegistroLargoQueCoincideConOtroAlRecortarseSePregunta) {
    alumno(Alumno("000001", "Ya estaba"));
    const auto linea = [](const QString& registro, const QString& nombre) {
        return "\"2024\",\"C\",\"1\",\"" + registro + "\",\"" + nombre +
               "\",\"\",\"\",\"N\",\"\",\"\",\"\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
    };
    // Registrations keep their last six digits: 1000002 and 2000002 both become 000002, and
    // 3000001 becomes 000001.
    escribe("P.TXT", (linea("1000002", "Nuevo") + linea("2000002", "Otro") +
                      linea("3000001", "Tercero") + linea("000001", "Repetido"))
                         .toUtf8());
    ui.archivos = {ruta("P.TXT")};
    // Three Yes answers for the three questions shown in the expected texts.
    ui.respuestas = {Respuesta::Si, Respuesta::Si, Respuesta::Si};
    // Only the line of "Nuevo" is stored, as 000002. The existing 000001 keeps its name.
    EXPECT_EQ(Importar(k2024C1, "Periodos"), 1);
    const QString corte = " coinciden al recortarlos a 6 dígitos." + kPregunta;
    EXPECT_EQ(ui.textos(), (QStringList{"Los Registros 1000002 y 2000002" + corte,
                                        "Los Registros 000001 y 3000001" + corte,
                                        "Ya Existe el Registro 000001." + kPregunta,
                                        "Se Importaron 1 Alumnos."}));
    EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '000002'"), "Nuevo");
    EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '000001'"), "Ya estaba");

    // In a mark file too, against the period's students; No stops and undoes the marks
    // already stored.
    escribe("N.TXT", "\"2024\",\"C\",\"1\",\"2\",\"x\",\"T1\", 5\r\n"
                     "\"2024\",\"C\",\"1\",\"3000001\",\"x\",\"T1\", 9\r\n");
    ui.mensajes.clear();
    ui.archivos = {ruta("N.TXT")};
    ui.respuestas = {Respuesta::No};
    EXPECT_EQ(ImportarNota(k2024C1, "Periodos"), -1);
    EXPECT_EQ(ui.textos(), QStringList{"Los Registros 000001 y 3000001" + corte});
    EXPECT_EQ(valor("SELECT T1 FROM ALUMNOS WHERE REGISTRO = '000002'"), "0");
}
