// The output writer: paging, the file destinations and the screen destination's sheet files.
#include "Descomprime.h"
#include "Entorno.h"
#include "InformePrueba.h"

#include "grid/export/ProcesoExcel.h"
#include "output/RutinasImpresion.h"
#include "shell/Registry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace RutinasImpresion;

// Lets GoogleTest show a QString in a failed expectation as quoted UTF-8 text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {
// Every line gets a CRLF, the last one included, as in the files the writer makes.
QByteArray Bytes(const QStringList& lineas) {
    QByteArray b;
    for (const QString& l : lineas)
        b += l.toUtf8() + "\r\n";
    return b;
}

// The lines a report of Lineas(n) writes on a txt file, 'porHoja' as in CorreInforme.
QStringList HojasTexto(int n, int porHoja, int lineasHoja) {
    QStringList r;
    int hoja = 0, linea = 80;
    bool iniciada = false;
    for (int i = 1; i <= n; ++i) {
        // A new sheet starts when linea reaches porHoja + 1, after the heading and porHoja - 1
        // lines. With porHoja 50 and 100 lines, the sheets hold 49, 49 and 2 lines, giving 66 + 66
        // + 3 lines in all.
        if (!iniciada || linea > porHoja) {
            // Only a sheet followed by another is padded to lineasHoja lines. The last sheet ends
            // at its last line, and a lineasHoja of 0 pads nothing.
            if (iniciada)
                for (; linea <= lineasHoja; ++linea)
                    r << "";
            iniciada = true;
            linea = 1;
            r << "Hoja " + QString::number(++hoja);
            ++linea;
        }
        r << "Linea " + QString::number(i);
        ++linea;
    }
    return r;
}
} // namespace

class Salida : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        temporal = ruta("tmp");
        QDir().mkpath(temporal);
        tmpAnterior = qgetenv("TMPDIR");
        // Sends the temporary sheet files of the screen destination into a subfolder that
        // temporales() lists.
        qputenv("TMPDIR", temporal.toUtf8());
        // Documents the run would open are recorded in abiertos instead of being opened.
        RutinasExportacion::AbreDocumento() = [this](const QString& a) {
            abiertos << a;
            return true;
        };
    }
    void TearDown() override {
        qputenv("TMPDIR", tmpAnterior);
        // Clears the viewer hook set by SalidaPantalla, which captures the fixture.
        VisorPantalla() = nullptr;
        RutinasExportacion::AbreDocumento() = nullptr;
        Entorno::TearDown();
    }
    RegSalida opciones(Destino d, const QString& archivo = {}) {
        RegSalida o;
        o.destino = d;
        o.archivo = archivo;
        return o;
    }
    QStringList temporales() const { return QDir(temporal).entryList(QDir::Files); }

    QString temporal;
    QByteArray tmpAnterior;
    QStringList abiertos;
};

// --- txt file for Notepad ------------------------------------------------------------------

TEST_F(Salida, TextFileSheetsHaveSixtySixLinesButTheLast) {
    // The third argument is the porHoja of HojasTexto.
    CorreInforme(opciones(Destino::ArchivoTexto, ruta("lista.txt")), Lineas(100), 50);
    const QStringList esperadas = HojasTexto(100, 50, 66);
    ASSERT_EQ(esperadas.size(), 66 + 66 + 3);
    EXPECT_EQ(lee("lista.txt"), Bytes(esperadas));
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(Salida, FirstOutputSheetThreeOfFiveBreaksAsTheFullRun) {
    CorreInforme(opciones(Destino::ArchivoTexto, ruta("todo.txt")), Lineas(230), 50);
    RegSalida o = opciones(Destino::ArchivoTexto, ruta("parte.txt"));
    o.hojaInicial = 3;
    const RegSalida fin = CorreInforme(o, Lineas(230), 50);
    EXPECT_EQ(fin.hojaActual, 5);
    const QStringList todo = HojasTexto(230, 50, 66);
    ASSERT_EQ(todo.size(), 4 * 66 + 35);
    EXPECT_EQ(lee("parte.txt"), Bytes(todo.mid(2 * 66)));
    EXPECT_EQ(lee("todo.txt"), Bytes(todo));
}

TEST_F(Salida, TheFirstSheetNumberNamesTheSheetsAndTheLastOneStopsTheRun) {
    RegSalida o = opciones(Destino::ArchivoTexto, ruta("lista.txt"));
    o.hojaActual = 4; // "Hoja Inicial" 5
    o.hojaInicial = 5;
    o.hojaFinal = 6;
    const RegSalida fin = CorreInforme(o, Lineas(230), 50);
    EXPECT_EQ(fin.hojaActual, 6);
    // 98 lines fill two sheets of 49, and only the headings take the new numbers.
    QStringList esperadas = HojasTexto(98, 50, 66);
    esperadas[0] = "Hoja 5";
    esperadas[66] = "Hoja 6";
    // The sheet change that finds the run over has ended sheet 6 like any other.
    esperadas += QStringList(16, QString());
    EXPECT_EQ(lee("lista.txt"), Bytes(esperadas));
}

TEST_F(Salida, DateAndUserLineOpensEveryWrittenSheetAndCountsOnSkippedOnes) {
    estado().UsuarioActual = "DOCENTE1X";
    RegSalida o = opciones(Destino::ArchivoTexto, ruta("lista.txt"));
    // The date line is the first line of each sheet and counts toward porHoja.
    o.fechaUsuario = 1;
    o.hojaInicial = 2;
    CorreInforme(o, Lineas(100), 50);
    const QStringList l = QString::fromUtf8(lee("lista.txt")).split("\r\n");
    // Only the first eight characters of "DOCENTE1X" appear as the user.
    static const QRegularExpression fecha(
        R"(^Fecha y Hora Actual : \d\d/\d\d/\d{4} \d\d:\d\d:\d\d Usuario : DOCENTE1$)");
    EXPECT_TRUE(fecha.match(l[0]).hasMatch()) << l[0].toStdString();
    EXPECT_EQ(l[1], "Hoja 2");
    // Sheet 1 held the date line, the heading and lines 1 to 48: sheet 2 starts at 49.
    EXPECT_EQ(l[2], "Linea 49");
    // Sheet 2 is padded to 66 lines, so index 66 is sheet 3's date line.
    EXPECT_TRUE(fecha.match(l[66]).hasMatch());
    EXPECT_EQ(l[67], "Hoja 3");
}

TEST_F(Salida, ARunThatStartsNoSheetLeavesNoFile) {
    for (Destino d : {Destino::ArchivoTexto, Destino::Csv, Destino::Tabulado}) {
        // With a fourth argument of 0, these three lines start no sheet, and no destination
        // creates its file. char(d) names the failing destination.
        CorreInforme(opciones(d, ruta("lista.txt")), Lineas(3), 50, 0);
        EXPECT_FALSE(QFile::exists(ruta("lista.txt"))) << char(d);
    }
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(Salida, ACancelledRunLeavesNothingBehind) {
    CorreInforme(opciones(Destino::ArchivoTexto, ruta("lista.txt")), Lineas(80), 50, 60);
    EXPECT_FALSE(QFile::exists(ruta("lista.txt")));
    // No partial or side file named after the output remains either.
    EXPECT_EQ(QDir(carpeta()).entryList({"lista*"}, QDir::Files), QStringList());
}

TEST_F(Salida, AFileThatCannotBeCreatedIsReportedAndEndsTheRun) {
    const RegSalida fin =
        CorreInforme(opciones(Destino::ArchivoTexto, ruta("no/hay/lista.txt")), Lineas(3), 50);
    EXPECT_EQ(fin.anula, -1);
    ASSERT_EQ(ui.mensajes.size(), 1);
    // A missing folder gives error 76 as the message, with the header's title and the error icon,
    // and ends the run with "FIN".
    EXPECT_EQ(ui.mensajes[0].texto, "Error Nº: 76\r\nNo se ha encontrado la ruta de acceso");
    EXPECT_EQ(ui.mensajes[0].titulo, "Encabezado Impresión");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
    EXPECT_EQ(estado().EstadoSalida, "FIN");
}

// --- delimited files -----------------------------------------------------------------------

TEST_F(Salida, DelimitedLinesJoinTheCellsUpToTheLastFilledOne) {
    // Cells with '$' are text with trailing blanks dropped, '#' are numbers written with a decimal
    // comma, and '|' are dates, where the blank mask becomes empty. Trailing empty cells are not
    // written, and a line whose cells are all blank writes nothing.
    const QList<LineaPrueba> lineas = {
        {"", {"a", "b", "", "", "e"}},
        {"", {"$ x;y  ", "#7.5", "|05/03/2024", "dice \"no\"", "#-3", "|__/__/____", "$z"}},
        {"", {"", " ", ""}}, // blank cells: no line
        {"", {"#1234.5", "$Peña  "}},
    };
    // CSV starts with a UTF-8 byte order mark, PRN does not, and the tabbed file uses tabs. All
    // three quote " x;y" and the quoted text, doubling inner quotes.
    struct {
        Destino destino;
        const char* archivo;
        QByteArray bytes;
    } casos[] = {
        {Destino::Csv, "l.csv",
         "\xEF\xBB\xBF"
         "a;b;;;e\r\n\" x;y\";7,5;05/03/2024;\"dice \"\"no\"\"\";-3;;z\r\n1234,5;Peña\r\n"},
        {Destino::Prn, "l.prn",
         "a;b;;;e\r\n\" x;y\";7,5;05/03/2024;\"dice \"\"no\"\"\";-3;;z\r\n1234,5;Peña\r\n"},
        {Destino::Tabulado, "l.txt",
         "a\tb\t\t\te\r\n\" x;y\"\t7,5\t05/03/2024\t\"dice \"\"no\"\"\"\t-3\t\tz\r\n"
         "1234,5\tPeña\r\n"},
    };
    for (const auto& c : casos) {
        CorreInforme(opciones(c.destino, ruta(c.archivo)), lineas, 50);
        EXPECT_EQ(QString::fromUtf8(lee(c.archivo)), QString::fromUtf8(c.bytes)) << c.archivo;
    }
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(Salida, BlankCellsDoNotCountAsALineButDoOnText) {
    for (Destino d : {Destino::Csv, Destino::ArchivoTexto}) {
        // Drives the writer step by step: InicioSalida, a forced sheet change, two lines, then
        // TerminaSalida.
        RegSalida s = opciones(d, ruta("x." + ExtensionDestino(d)));
        InicioSalida(s);
        // A linea of 80 makes CambiaHoja start a sheet. Here that writes nothing into either file
        // and sets linea to 1.
        s.linea = 80;
        ASSERT_TRUE(CambiaHoja(s));
        estado().Celdas[3] = "   ";
        s.texto = "algo";
        ImprimeLinea(s);
        // On CSV a line of only blank cells writes nothing and keeps the count. On text the line's
        // texto is written and counted.
        EXPECT_EQ(s.linea, d == Destino::Csv ? 1 : 2);
        // Each printed line empties the cells it used, so the blank cell does not reach the next
        // line.
        EXPECT_TRUE(estado().Celdas[3].isEmpty());
        estado().Celdas[25] = "z";
        ImprimeLinea(s);
        EXPECT_EQ(s.linea, d == Destino::Csv ? 2 : 3);
        TerminaSalida(s, false);
    }
    // The lone cell 25 follows a run of empty columns, and the text file ignores cells and repeats
    // texto.
    EXPECT_EQ(lee("x.csv"), "\xEF\xBB\xBF;;;;;;;;;;;;;;;;;;;;;;;;z\r\n");
    EXPECT_EQ(lee("x.txt"), "algo\r\nalgo\r\n");
}

// --- spreadsheet and document --------------------------------------------------------------

namespace {
// Turns each <c> element into "ref s=style t=type v=value", with empty parts where an attribute or
// value is absent.
QStringList CeldasHoja(const QByteArray& hoja) {
    QStringList r;
    static const QRegularExpression c(
        R"re(<c r="([A-Z]+[0-9]+)"( s="([0-9]+)")?( t="([a-z]+)")?(/>|><v>([^<]*)</v></c>))re");
    for (auto m = c.globalMatch(QString::fromUtf8(hoja)); m.hasNext();) {
        const auto x = m.next();
        r << x.captured(1) + " s=" + x.captured(3) + " t=" + x.captured(5) + " v=" + x.captured(7);
    }
    return r;
}
} // namespace

TEST_F(Salida, WorkbookGetsNumbersDatesAndTextsInSizeEightAndIsKeptWhereTheUserSays) {
    // The queued name answers the save dialog, and the workbook is stored as libro.xlsx.
    ui.archivos.push_back(ruta("libro"));
    const QList<LineaPrueba> lineas = {
        {"", {"$000101", " Peña ", "#7.5", "|05/03/2024", "|__/__/____", "$  "}},
        {"", {" ", ""}},
        {"", {"", "x"}},
    };
    const RegSalida fin = CorreInforme(opciones(Destino::Excel), lineas, 50);
    // Two rows are written: the all-blank second line is skipped.
    EXPECT_EQ(fin.fila, 2);
    const QString libro = ruta("libro.xlsx");
    ASSERT_TRUE(QFile::exists(libro));
    EXPECT_EQ(abiertos, QStringList{libro});
    // In the cells below, "$000101" stays text so its zeros are kept, and 05/03/2024 is read day
    // first and stored as the day serial 45356 (1 March 2024 is 45352, plus 4). The blank date
    // mask and "$  " become blank number-style cells.
    EXPECT_TRUE(ui.mensajes.isEmpty());
    // Style 1 is text, 2 number (and blank), 3 date; the heading line "Hoja 1" had no cells.
    EXPECT_EQ(
        CeldasHoja(Descomprime(libro, "xl/worksheets/sheet1.xml")),
        QStringList({"A1 s=1 t=s v=0", "B1 s=1 t=s v=1", "C1 s=2 t= v=7.5", "D1 s=3 t= v=45356",
                     "E1 s=2 t= v=", "F1 s=2 t= v=", "A2 s=2 t= v=", "B2 s=1 t=s v=2"}));
    const QString textos = QString::fromUtf8(Descomprime(libro, "xl/sharedStrings.xml"));
    EXPECT_TRUE(textos.contains("<t>000101</t>"));
    EXPECT_TRUE(textos.contains("<t>Peña</t>"));
    const QString estilos = QString::fromUtf8(Descomprime(libro, "xl/styles.xml"));
    // Collects the size of every font in the styles part, in order.
    const QRegularExpression fuentes("<font>.*?</font>",
                                     QRegularExpression::DotMatchesEverythingOption);
    QStringList tamanos;
    for (auto m = fuentes.globalMatch(estilos); m.hasNext();) {
        const QString f = m.next().captured(0);
        tamanos << QRegularExpression(R"re(<sz val="([0-9.]+)")re").match(f).captured(1);
    }
    ASSERT_GE(tamanos.size(), 2);
    // Font 0 is the workbook's default, which no written cell uses.
    EXPECT_EQ(tamanos.mid(1), QStringList(tamanos.size() - 1, "8"));
}

TEST_F(Salida, AWorkbookOrDocumentOfACancelledRunIsNeitherOfferedNorKept) {
    // A fourth argument of 5 cancels these ten lines. The queued name is not used, so no save
    // dialog was asked.
    for (Destino d : {Destino::Excel, Destino::Word}) {
        ui.archivos.push_back(ruta("no"));
        CorreInforme(opciones(d), Lineas(10), 50, 5);
        EXPECT_EQ(ui.archivos.size(), 1u); // no save dialog
        ui.archivos.clear();
    }
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(QDir(carpeta()).entryList({"no*"}), QStringList());
}

TEST_F(Salida, AWorkbookOrDocumentTheUserDoesNotNameIsDiscarded) {
    // With no name queued, the save dialog gives none, and the file is dropped without a message.
    CorreInforme(opciones(Destino::Excel), Lineas(3), 50);
    CorreInforme(opciones(Destino::Word), Lineas(3), 50);
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(Salida, DocumentHoldsTheLinesInOrderInAFixedPitchFont) {
    // The document is stored as an OpenDocument text file, doc.odt.
    ui.archivos.push_back(ruta("doc"));
    QList<LineaPrueba> lineas = Lineas(3);
    lineas << LineaPrueba{"  Año   Peña  ", {}};
    CorreInforme(opciones(Destino::Word), lineas, 50);
    const QString doc = ruta("doc.odt");
    ASSERT_EQ(abiertos, QStringList{doc});
    const QString contenido = QString::fromUtf8(Descomprime(doc, "content.xml"));
    QStringList parrafos;
    static const QRegularExpression p("<text:p[^>]*>(.*?)</text:p>",
                                      QRegularExpression::DotMatchesEverythingOption);
    for (auto m = p.globalMatch(contenido); m.hasNext();) {
        QString t = m.next().captured(1);
        t.remove(QRegularExpression("\n *")); // the writer's indentation, not the text's
        // Runs of blanks are stored as a count.
        static const QRegularExpression s(R"re(<text:s(?: text:c="(\d+)")?/>)re");
        // Searches again from the start after each replacement, since replacing shifts every later
        // position.
        for (auto k = s.match(t); k.hasMatch(); k = s.match(t))
            t.replace(k.capturedStart(), k.capturedLength(),
                      QString(k.captured(1).isEmpty() ? 1 : k.captured(1).toInt(), ' '));
        // Any tag left is dropped, keeping only the text.
        t.remove(QRegularExpression("<[^>]*>"));
        parrafos << t;
    }
    // Trailing blanks of the last line are dropped, while leading and inner blanks are kept.
    EXPECT_EQ(parrafos, QStringList({"Hoja 1", "Linea 1", "Linea 2", "Linea 3", "  Año   Peña"}));
    EXPECT_TRUE(contenido.contains("Courier New"));
}

TEST_F(Salida, AnExplicitZeroVersionRefusesTheProduct) {
    // "0" and " 0" are both read as zero, and each product is refused with its own message.
    Registry::GrabaRegistro("Varios", "ExcelVersion", "0");
    Registry::GrabaRegistro("Varios", "WordVersion", " 0");
    RegSalida e = opciones(Destino::Excel);
    InicioSalida(e);
    RegSalida w = opciones(Destino::Word);
    InicioSalida(w);
    EXPECT_EQ(e.anula, -1);
    EXPECT_EQ(w.anula, -1);
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[0].texto,
              "Para utilizar esta opción debe tener instalado Excel en su máquina y debe agregar "
              "en el registro del sistema que versión esta utilizando.");
    EXPECT_EQ(ui.mensajes[0].titulo, "Salida a Excel");
    EXPECT_EQ(ui.mensajes[1].titulo, "Salida a Word");
    // Any nonzero version enables the product again.
    Registry::GrabaRegistro("Varios", "ExcelVersion", "97");
    EXPECT_TRUE(ExcelHabilitado());
}

// --- screen --------------------------------------------------------------------------------

namespace {
// What one call of the viewer saw.
struct Vista {
    QString marca;
    int hojas = 0;
    QByteArray ultima; // the last sheet file's bytes
};
} // namespace

class SalidaPantalla : public Salida {
protected:
    void SetUp() override {
        Salida::SetUp();
        // The fake viewer records the mark, the sheet count and the last sheet file's bytes,
        // remembers the base name, and answers with the next queued response, or "C" when none is
        // left.
        VisorPantalla() = [this] {
            const RegSalida& o = estado().OpcionesSalida;
            QFile f(ArchivoHoja(o.archivo, o.hojasPantalla));
            f.open(QIODevice::ReadOnly);
            vistas.append({estado().MarcaConsulta, o.hojasPantalla, f.readAll()});
            base = o.archivo;
            estado().EstadoSalida = respuestas.isEmpty() ? "C" : respuestas.takeFirst();
        };
    }
    QList<Vista> vistas;
    QStringList respuestas;
    QString base;
};

TEST_F(SalidaPantalla, StoppingAtEachSheetShowsEverySheetThenTheFinalViewAndDeletesTheFiles) {
    RegSalida o = opciones(Destino::Pantalla);
    o.pararCadaHoja = 1;
    CorreInforme(o, Lineas(100), 50);
    ASSERT_EQ(vistas.size(), 3);
    EXPECT_EQ(vistas[0].marca, "");
    EXPECT_EQ(vistas[0].hojas, 1);
    EXPECT_EQ(vistas[1].hojas, 2);
    EXPECT_EQ(vistas[2].marca, "F");
    EXPECT_EQ(vistas[2].hojas, 3);
    // Screen sheet files are not padded: sheet 1 holds just the heading and 49 lines.
    EXPECT_EQ(vistas[0].ultima, Bytes(HojasTexto(49, 50, 0)));
    EXPECT_EQ(vistas[2].ultima, Bytes({"Hoja 3", "Linea 99", "Linea 100"}));
    EXPECT_TRUE(base.startsWith(temporal + "/"));
    // After the run every sheet file is deleted and MarcaConsulta is cleared.
    EXPECT_EQ(temporales(), QStringList());
    EXPECT_EQ(estado().MarcaConsulta, "");
}

TEST_F(SalidaPantalla, CancellingInTheViewerStopsTheRunWithoutAFinalView) {
    RegSalida o = opciones(Destino::Pantalla);
    o.pararCadaHoja = 1;
    // The first view answers "FIN", so no later sheet and no final view are shown.
    respuestas = {"FIN"};
    CorreInforme(o, Lineas(100), 50);
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(temporales(), QStringList());
}

TEST_F(SalidaPantalla, WithoutStoppingOnlyTheFinalViewIsShown) {
    CorreInforme(opciones(Destino::Pantalla), Lineas(100), 50);
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].marca, "F");
    EXPECT_EQ(vistas[0].hojas, 3);
    EXPECT_EQ(temporales(), QStringList());
}

TEST_F(SalidaPantalla, ARunWithoutSheetsShowsNothing) {
    CorreInforme(opciones(Destino::Pantalla), Lineas(5), 50, 0);
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_EQ(temporales(), QStringList());
}

TEST_F(SalidaPantalla, ALongSheetPassingLineEightyEndsNormally) {
    RegSalida o = opciones(Destino::Pantalla);
    o.pararCadaHoja = 1;
    // With porHoja 84, linea goes past 80 before sheet 1 ends, and the sheet change still happens
    // normally.
    CorreInforme(o, Lineas(85), 84); // the heading and 83 lines on sheet 1, then sheet 2
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_EQ(vistas[0].hojas, 1);
    EXPECT_EQ(vistas[1].marca, "F");
    EXPECT_EQ(vistas[1].ultima, Bytes({"Hoja 2", "Linea 84", "Linea 85"}));
    // A last sheet whose counter stops at 80 is not an empty run.
    vistas.clear();
    // The heading and 78 lines leave linea at 80, the value used elsewhere to force a sheet
    // change. It must still count as a written sheet and give a final view.
    CorreInforme(opciones(Destino::Pantalla), Lineas(78), 90);
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].marca, "F");
}

TEST_F(SalidaPantalla, ASheetNameSomeoneElseTookFirstIsNeverWrittenThrough) {
    // The later sheets' names can be foreseen from the first one: a link or a file planted there
    // must stop the run with the header's error, not receive the sheet.
    for (const bool enlace : {true, false}) {
        SCOPED_TRACE(enlace ? "link" : "file");
        QTemporaryDir otra;
        const QString victima = otra.filePath("victima.txt");
        {
            QFile f(victima);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("intacto");
        }
        vistas.clear();
        ui.mensajes.clear();
        RegSalida o = opciones(Destino::Pantalla);
        o.pararCadaHoja = 1;
        // While sheet 1 is on view, plants a link or a copy at sheet 2's name, then answers
        // Continue.
        VisorPantalla() = [&] {
            const RegSalida& v = estado().OpcionesSalida;
            vistas.append({estado().MarcaConsulta, v.hojasPantalla, {}});
            const QString siguiente = ArchivoHoja(v.archivo, 2);
            if (enlace)
                QFile::link(victima, siguiente);
            else
                QFile::copy(victima, siguiente);
            estado().EstadoSalida = "C";
        };
        CorreInforme(o, Lineas(100), 50);
        ASSERT_EQ(vistas.size(), 1);
        ASSERT_EQ(ui.mensajes.size(), 1);
        EXPECT_EQ(ui.mensajes[0].titulo, "Encabezado Impresión");
        EXPECT_TRUE(ui.mensajes[0].texto.startsWith("Error Nº: ")) << ui.mensajes[0].texto.toStdString();
        QFile f(victima);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "intacto");
    }
}

TEST_F(Salida, TwoRunsInTheSameSecondGetDifferentSheetNames) {
    // Each call reserves its name's ".001" file at once, so a second call cannot get the same
    // name.
    const QString a = ArchivoTemporal();
    const QString b = ArchivoTemporal();
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(temporal + "/"));
    EXPECT_EQ(QFileInfo(a).fileName().size(), 8);
    EXPECT_TRUE(QFile::exists(a + ".001")); // taken at once
    // The sheet number is padded to three digits: 12 gives ".012".
    EXPECT_EQ(ArchivoHoja(a, 12), a + ".012");
}

// --- the rest ------------------------------------------------------------------------------

TEST_F(Salida, AnUnknownDestinationIsRefused) {
    // An unknown letter is refused, and the message shows it in upper case.
    RegSalida s = opciones(DestinoDeLetra('x'));
    InicioSalida(s);
    EXPECT_EQ(s.anula, -1);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "Tipo de salida [X] erroneo.");
    EXPECT_EQ(ui.mensajes[0].titulo, "Leer Tabla Impresora");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
}

// Only the lower-case á, é, í, ó and ú lose their accents. Ñ, Á and ü stay as they are.
TEST(SacaAcentos, OnlyTheSmallAccentedVowelsLoseTheirAccent) {
    EXPECT_EQ(SacaAcentos("Ñandú Álvarez éxito así, ahí ó ü"), "Ñandu Álvarez exito asi, ahi o ü");
}
