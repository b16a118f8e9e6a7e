// Logical printers: their records and terminal settings, the list, and printing on them (a
// text-mode port written to a file, an installed printer through a recording stand-in).
#include "BaseImpresoras.h"
#include "ImpresoraPrueba.h"
#include "InformePrueba.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "output/ImpresorasLogicas.h"
#include "output/SalidaImpresora.h"
#include "shell/Registry.h"
#include "shell/RutinasGenerales.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

using namespace RutinasImpresion;

// Lets googletest print a QString in failure messages as its UTF-8 text in quotes instead of raw
// bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// DecodificaEscape reads its input as groups of three decimal digits, one character per group. The
// expectations show that a group of 000 or one above 255 adds nothing, that surrounding spaces are
// ignored, and that an empty input gives an empty text.
TEST(Escapes, GroupsOfThreeDigitsDecodeToTheirCharacters) {
    const struct {
        const char* codigos;
        QString texto;
    } casos[] = {
        {"027069", QString("\x1b") + "E"},
        {"000027", "\x1b"},
        {"300", ""},
        {"027015", "\x1b\x0f"},
        {" 027048 ", "\x1b"
                     "0"},
        {"255", QString(QChar(255))},
        {"02706", "\x1b\x06"}, // a short last group is read as it is
        {"", ""},
    };
    // Each failure names the input it came from, so one broken case does not hide the others.
    for (const auto& c : casos)
        EXPECT_EQ(DecodificaEscape(c.codigos), c.texto) << c.codigos;
}

// LPTn maps to /dev/lp(n-1) and COMn to /dev/ttyS(n-1), whatever the case, spaces or trailing
// colon. Anything else, such as a device or file path, is used as the port unchanged.
TEST(Puertos, ParallelAndSerialNamesMapToDevicesAndPathsStay) {
    EXPECT_EQ(ArchivoPuerto("LPT1"), "/dev/lp0");
    EXPECT_EQ(ArchivoPuerto("LPT2:"), "/dev/lp1");
    EXPECT_EQ(ArchivoPuerto(" lpt3 "), "/dev/lp2");
    EXPECT_EQ(ArchivoPuerto("COM2"), "/dev/ttyS1");
    EXPECT_EQ(ArchivoPuerto("/dev/usb/lp0"), "/dev/usb/lp0");
    EXPECT_EQ(ArchivoPuerto("/tmp/salida.prn"), "/tmp/salida.prn");
}

class Impresoras : public BaseImpresoras {
protected:
    // The printer object is installed only when the base setup neither skipped nor failed. From
    // then on, output to an installed printer reaches fisica, whose registro and settings the
    // tests read.
    void SetUp() override {
        BaseImpresoras::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Impresora() = &fisica;
    }
    // All three hooks are cleared before the base teardown. fisica dies with the fixture, and
    // lambdas given to PantallaImpresoras or PantallaOpciones capture this or test locals, so none
    // may outlive the test.
    void TearDown() override {
        Impresora() = nullptr;
        PantallaOpciones() = nullptr;
        PantallaImpresoras() = nullptr;
        BaseImpresoras::TearDown();
    }
    // A text-mode definition of 10 lines a sheet whose codes are three-digit groups. In the
    // output, reducidaOn followed by salto6 opens each sheet, and reducidaOff followed by salto6
    // opens and closes the run.
    DefinicionImpresora matricial(const QString& puerto) {
        DefinicionImpresora d;
        d.codigo = "M";
        d.descripcion = "Matricial";
        d.tipo = TipoImpresora::Texto;
        d.lineas = 10;
        d.carro = "L";
        d.puerto = puerto;
        d.reducidaOn = "027015";
        d.reducidaOff = "018";
        d.resaltadaOn = "027069";
        d.resaltadaOff = "027070";
        d.salto8 = "027048";
        d.salto6 = "027050";
        return d;
    }
    // An installed-printer definition that differs from fisica's own settings (Cola1, P, tray 1,
    // paper 9, Arial 10). This shows both that a run applies it and that the printer's own
    // settings come back afterwards.
    DefinicionImpresora laser(const QString& dispositivo = "Cola2") {
        DefinicionImpresora d;
        d.codigo = "W";
        d.descripcion = "Laser";
        d.dispositivo = dispositivo;
        d.formaLetra = "T";
        d.saltoRenglon = "6";
        d.bandeja = 3;
        d.orientacion = "L";
        d.papel = 1;
        d.driver = "pxl";
        d.fuenteNormal = "Courier New";
        d.fuenteComprimida = "Liberation Mono";
        d.tamanoNormal = 10;
        d.tamanoComprimida = 7;
        return d;
    }
    // A run's options that send it to the logical printer with that code.
    RegSalida impresora(const QString& codigo) {
        RegSalida o;
        o.destino = Destino::Impresora;
        o.codigoImpresora = codigo;
        return o;
    }

    ImpresoraPrueba fisica;
};

// Every test runs once for each parameter value, named by NombreMotor.
INSTANTIATE_TEST_SUITE_P(Motores, Impresoras, ::testing::Values(false, true), NombreMotor);

// --- records, terminal settings and the list ------------------------------------------------

TEST_P(Impresoras, SavingANewPrinterWritesItsFourRecordsAndEnablesItHere) {
    // GuardaImpresora's first flag writes the printer as new, creating its rows; the second
    // enables it on this terminal. Each printer takes four rows keyed LPTS1 plus code plus record
    // number 0 to 3, so two printers leave 8. Record 0 holds the description padded to 30, then
    // from column 36 the device padded to 23, the two-digit tray, the orientation and the driver.
    // Record 1 holds the compressed font and then the normal font, 35 columns each.
    GuardaImpresora(laser(), true, true);
    GuardaImpresora(matricial("/tmp/x.prn"), true, true);
    const QString r0 = registro("LPTS1W0");
    EXPECT_EQ(r0.left(36), QString("Laser").leftJustified(30) + "T A009");
    EXPECT_EQ(r0.mid(36, 34), QString("Cola2").leftJustified(23) + "03Lpxl     ");
    EXPECT_EQ(r0.mid(79, 4), "6001");
    const QString r1 = registro("LPTS1W1");
    EXPECT_EQ(r1.left(70), QString("Liberation Mono").leftJustified(35) +
                               QString("Courier New").leftJustified(35));
    EXPECT_EQ(r1.mid(79, 15), "10        7    ");
    EXPECT_EQ(registro("LPTS1M0").left(36), QString("Matricial").leftJustified(30) + "MNL101");
    EXPECT_EQ(registro("LPTS1M0").mid(36, 47).trimmed(), "6");
    EXPECT_EQ(registro("LPTS1M3").left(70),
              QString("027048").leftJustified(35) + QString("027050").leftJustified(35));
    // The terminal's own settings, read back by key: an empty key gives the description, and a
    // text-mode printer's type reads as DOS.
    EXPECT_EQ(LeeImpresoraRegistro("W", ""), "Laser");
    EXPECT_EQ(LeeImpresoraRegistro("W", "Nombre"), "Cola2");
    EXPECT_EQ(LeeImpresoraRegistro("W", "FontSizeComprimida"), "7");
    EXPECT_EQ(LeeImpresoraRegistro("M", "Tipo"), "DOS");
    EXPECT_EQ(LeeImpresoraRegistro("M", "Salto 1/6"), "027050");
    EXPECT_EQ(filas().size(), 8);
}

// The list comes sorted by code. Text-mode printers show whether they are enabled here, installed
// ones show their device or No Encontrada, and fiscal ones show brand and model taken from record
// 2 at columns 70 and 85. Alerta marks the disabled and the missing ones.
TEST_P(Impresoras, TheListShowsTypeAndStateOnThisTerminal) {
    GuardaImpresora(laser(), true, true);
    DefinicionImpresora ausente = laser("Fantasma");
    ausente.codigo = "X";
    ausente.descripcion = "Ausente";
    GuardaImpresora(ausente, true, true);
    GuardaImpresora(matricial("/tmp/x.prn"), true, true);
    DefinicionImpresora apagada = matricial("/tmp/y.prn");
    apagada.codigo = "N";
    GuardaImpresora(apagada, true, true);
    GuardaImpresora(apagada, false, false); // saved again unticked: no longer enabled here
    // A fiscal printer, which the screen cannot create, read and listed.
    QString f0(100, ' '), f2(100, ' ');
    f0.replace(0, 6, "Fiscal");
    f0[35] = '5';
    f2.replace(70, 5, "Epson");
    f2.replace(85, 6, "TM-220");
    ASSERT_TRUE(GraboTablas("I", "LPTS1F0", f0));
    ASSERT_TRUE(GraboTablas("I", "LPTS1F2", f2));
    GrabaImpresoraRegistro("F", "Fiscal", "");

    QStringList lista;
    for (const FilaImpresora& f : ListaImpresoras())
        lista << f.codigo + "|" + f.descripcion + "|" + f.tipo + "|" + f.observaciones + "|" +
                     (f.alerta ? "rojo" : "");
    EXPECT_EQ(lista, QStringList({"F|Fiscal|Fiscal|Epson / TM-220|", "M|Matricial|DOS|Habilitada|",
                                  "N|Matricial|DOS|No Habilitada|rojo", "W|Laser|Windows|Cola2|",
                                  "X|Ausente|Windows|No Encontrada|rojo"}));
}

// A row full of X shows which columns a save of an existing text-mode printer rewrites: the device
// area becomes blank, column 79 gets 6, and the rest keeps its old bytes. With the first flag
// false no record 3 is made, so registro reports it as absent.
TEST_P(Impresoras, SavingAnExistingPrinterKeepsWhatItsTypeDoesNotOwnAndCreatesNoRow) {
    QString viejo(100, 'X');
    ASSERT_TRUE(GraboTablas("I", "LPTS1M0", viejo));
    ASSERT_TRUE(GraboTablas("I", "LPTS1M1", viejo));
    GuardaImpresora(matricial("/tmp/x.prn"), false, false);
    const QString r0 = registro("LPTS1M0");
    EXPECT_EQ(r0.mid(36, 34), QString(34, ' '));
    EXPECT_EQ(r0.mid(70, 9), QString(9, 'X'));
    EXPECT_EQ(r0.mid(79, 4), "6   ");
    EXPECT_EQ(r0.mid(83), QString(17, 'X'));
    // Record 1 of a text-mode printer owns the font sizes' places too (blank for it).
    EXPECT_EQ(registro("LPTS1M1").mid(70), "XXXXXXXXX     XXXXX     XXXXXX");
    EXPECT_EQ(registro("LPTS1M3"), "<ninguno>");
    EXPECT_EQ(LeeImpresoraRegistro("M", ""), ""); // not enabled: the box was not ticked
}

// EliminaImpresora's third argument decides who may delete. Refused, it shows an error and leaves
// the four rows. InhabilitaImpresora asks Aceptar/Cancelar and, once accepted, removes only this
// terminal's settings, leaving the rows.
TEST_P(Impresoras, OnlyTheSupervisorDeletesButAnyoneDisablesHere) {
    GuardaImpresora(matricial("/tmp/x.prn"), true, true);
    EXPECT_FALSE(EliminaImpresora("M", "Matricial", false));
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "Esta opción solo esta habilitada para el Supervisor.");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
    EXPECT_EQ(filas().size(), 4);

    ui.respuestas.push_back(Respuesta::Aceptar);
    EXPECT_TRUE(InhabilitaImpresora("M"));
    EXPECT_EQ(ui.mensajes[1].texto,
              "Esta opción deshabilita de esta computadora la\nimpresora lógica seleccionada.\n"
              "Si usted continua con este proceso no tendrá habilitada\n"
              "esta impresora lógica en el sistema en esta computadora.");
    EXPECT_EQ(ui.mensajes[1].botones, Botones::AceptarCancelar);
    EXPECT_EQ(LeeImpresoraRegistro("M", ""), "");
    EXPECT_EQ(LeeImpresoraRegistro("M", "Port"), "");
    EXPECT_EQ(filas().size(), 4);

    EXPECT_FALSE(EliminaImpresora("M", "Matricial", true)); // answered No
    ui.respuestas.push_back(Respuesta::Si);
    // Only an answer of Si deletes, and then every row of the printer goes.
    EXPECT_TRUE(EliminaImpresora("M", "Matricial", true));
    EXPECT_EQ(ui.mensajes[2].texto, "Si elimina la impresora Matricial\nNinguna terminal podra "
                                    "utilizarla.\n\nEstá seguro que desea eliminar la impresora ?");
    EXPECT_EQ(filas(), QStringList());
}

// InicioSalida takes a terminal setting such as Lineas over the value in the records. With the
// setting removed, the 10 from record 0 applies again. Codes reach the run already decoded, while
// LeeDefinicion still returns them as digit groups.
TEST_P(Impresoras, ReadingAPrinterTakesThisTerminalsSettingsOverTheRecords) {
    GuardaImpresora(matricial("/tmp/x.prn"), true, true);
    GrabaImpresoraRegistro("M", "Lineas", "60");
    RegSalida s = impresora("M");
    InicioSalida(s);
    EXPECT_EQ(s.lineasHoja, 60);
    EXPECT_EQ(s.carro, "L");
    EXPECT_EQ(s.resaltadaOn, "\x1b"
                             "E");
    estado().EstadoSalida = "FIN";
    FinSalida(s);
    Registry::BorraValorRegistro("Impresoras\\M", "Lineas");
    s = impresora("M");
    InicioSalida(s);
    EXPECT_EQ(s.lineasHoja, 10);
    FinSalida(s);
    EXPECT_EQ(LeeDefinicion("M").salto8, "027048");
}

// --- text-mode printer --------------------------------------------------------------------

TEST_P(Impresoras, TextModeSheetsGetTheirCodesCodePageAndPadding) {
    GuardaImpresora(matricial(ruta("puerto.prn")), true, true);
    QList<LineaPrueba> lineas = Lineas(7);
    lineas[0].texto = "Año ñandú é";
    RegSalida o = impresora("M");
    // The margin indents every printed line by two spaces, but not the blank lines that pad a
    // sheet.
    o.margenIzquierdo = 2;
    // Worked sheet: Hoja 1 plus five report lines make six, and four blank lines pad the sheet to
    // the definition's 10. Sheet 2 starts with its codes again.
    CorreInforme(o, lineas, 6);
    const QByteArray hoja = "\x1b\x0f\x1b"
                            "2";
    QByteArray esperado = "\x12\x1b"
                          "2" +
                          hoja +
                          "  Hoja 1\r\n  A\xA4o \xA4"
                          "and\xA3 \x82\r\n";
    // The accented letters come out as single bytes of the default code page, not as UTF-8.
    for (int i = 2; i <= 5; ++i)
        esperado += "  Linea " + QByteArray::number(i) + "\r\n";
    esperado += QByteArray("\r\n").repeated(4) + hoja + "  Hoja 2\r\n  Linea 6\r\n  Linea 7\r\n" +
                "\x12\x1b"
                "2";
    EXPECT_EQ(lee("puerto.prn"), esperado);
    EXPECT_TRUE(ui.mensajes.isEmpty());

    // With "Salto Automático" the last sheet is fed to its end too.
    GrabaImpresoraRegistro("M", "Salto", "S");
    CorreInforme(impresora("M"), lineas, 6);
    EXPECT_TRUE(lee("puerto.prn")
                    .endsWith("Linea 7\r\n\x12\x1b"
                              "2" +
                              QByteArray("\r\n").repeated(7)));
    EXPECT_EQ(lee("puerto.prn").count("\r\n"), 20);
}

TEST_P(Impresoras, AnotherCodePageIsATerminalSetting) {
    GuardaImpresora(matricial(ruta("puerto.prn")), true, true);
    GrabaImpresoraRegistro("M", "PaginaCodigos", "1252");
    // Setting PaginaCodigos to 1252 on this terminal turns ñ into the single byte F1.
    CorreInforme(impresora("M"), {{"ñ", {}}}, 6);
    EXPECT_TRUE(lee("puerto.prn").contains("\xF1\r\n"));
}

TEST_P(Impresoras, AFailedWriteOnThePortAsksRetryOrCancel) {
    // Writes to /dev/full fail, so the run meets a disk-full error. The message gives error
    // number, text, printer and port, and offers Reintentar/Cancelar.
    DefinicionImpresora d = matricial("/dev/full");
    d.reducidaOn = d.reducidaOff = d.salto6 = "";
    GuardaImpresora(d, true, true);
    CorreInforme(impresora("M"), Lineas(3), 6);
    EXPECT_EQ(estado().EstadoSalida, "FIN"); // the run ended as cancelled
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto,
              "Error Nº: 61\r\nDisco lleno\r\nImpresora: Matricial\r\nPuerto: /dev/full");
    EXPECT_EQ(ui.mensajes[0].titulo, "Error en Salida");
    EXPECT_EQ(ui.mensajes[0].botones, Botones::ReintentarCancelar);
}

TEST_P(Impresoras, APortThatCannotBeOpenedIsReported) {
    // A port in a directory that does not exist cannot be opened. InicioSalida marks the run with
    // anula -1 and reports it under a different title.
    GuardaImpresora(matricial(ruta("no/hay/puerto")), true, true);
    RegSalida s = impresora("M");
    InicioSalida(s);
    EXPECT_EQ(s.anula, -1);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "Error Nº: 76\r\nNo se ha encontrado la ruta de acceso\r\n"
                                    "Impresora: Matricial\r\nPuerto: " +
                                        ruta("no/hay/puerto"));
    EXPECT_EQ(ui.mensajes[0].titulo, "Error en Impresora");
}

// --- choosing again -----------------------------------------------------------------------

TEST_P(Impresoras, APrinterNotEnabledHereEndsTheRunUntilThePrintersScreenExists) {
    // The rows exist but this terminal is not enabled. With no printers screen the run ends as
    // FIN, anula is -1 and no port file is created.
    GuardaImpresora(matricial(ruta("puerto.prn")), true, false);
    const RegSalida fin = CorreInforme(impresora("M"), Lineas(3), 6);
    EXPECT_EQ(fin.anula, -1);
    EXPECT_EQ(estado().EstadoSalida, "FIN");
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "La impresora [M] que desea utilizar no esta\r\nhabilitada "
                                    "para esta terminal.\r\nPor favor seleccione una impresora "
                                    "habilitada.");
    EXPECT_EQ(ui.mensajes[0].titulo, "Impresoras");
    EXPECT_FALSE(QFile::exists(ruta("puerto.prn")));

    // The printers screen, when there is one, lets the user enable it, and the run goes on.
    ui.mensajes.clear();
    // The screen hook enables the printer here. The same warning is shown once, and then the run
    // goes on and writes all three lines.
    PantallaImpresoras() = [this] { GuardaImpresora(matricial(ruta("puerto.prn")), false, true); };
    CorreInforme(impresora("M"), Lineas(3), 6);
    EXPECT_EQ(ui.mensajes.size(), 1);
    EXPECT_TRUE(lee("puerto.prn").contains("Linea 3\r\n"));
}

TEST_P(Impresoras, AWindowsPrinterNotInstalledHereSendsTheUserToChooseAgain) {
    GuardaImpresora(laser("Fantasma"), true, true);
    GuardaImpresora(matricial(ruta("puerto.prn")), true, true);
    QStringList pedidos;
    // The options hook records the run state it was called in and answers by choosing M and
    // accepting. The run then continues on that printer.
    PantallaOpciones() = [&] {
        pedidos << estado().EstadoSalida;
        RegSalida o = impresora("M");
        estado().OpcionesSalida = o;
        estado().EstadoSalida = "ACEPTAR";
    };
    RegSalida o = impresora("W");
    o.hojaInicial = 2; // chosen again: the printer-only options start from sheet 0
    CorreInforme(o, Lineas(3), 6);
    EXPECT_EQ(pedidos, QStringList{"X"});
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto,
              "La impresora [ W - Laser ] que desea utilizar\r\nno está instalada en esta "
              "Terminal.\r\nPor favor instale la impresora o seleccione otra impresora.");
    EXPECT_TRUE(lee("puerto.prn").contains("Linea 3\r\n"));

    // A code with no rows at all ends there too; without an options screen the run ends.
    ui.mensajes.clear();
    PantallaOpciones() = nullptr;
    // A code with no rows is named Inexistente in the message. Without an options screen anula
    // becomes -1.
    RegSalida z = impresora("Z");
    InicioSalida(z);
    EXPECT_EQ(z.anula, -1);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_TRUE(ui.mensajes[0].texto.startsWith("La impresora [ Z - Inexistente ]"));
}

TEST_P(Impresoras, AFiscalPrinterPrintsNothingButCountsTheLines) {
    QString f0(100, ' ');
    f0.replace(0, 6, "Fiscal");
    // A fiscal record 0 with 005 at columns 33 to 35, plus terminal settings, is enough for
    // InicioSalida to accept the printer with anula 0.
    f0.replace(33, 3, "005");
    ASSERT_TRUE(GraboTablas("I", "LPTS1F0", f0));
    GrabaImpresoraRegistro("F", "Fiscal", "");
    GrabaImpresoraRegistro("F", "Port", "COM2");
    GrabaImpresoraRegistro("F", "Marca", "Epson");
    RegSalida s = impresora("F");
    InicioSalida(s);
    ASSERT_EQ(s.anula, 0);
    EXPECT_EQ(s.tipoImpresora, TipoImpresora::Fiscal);
    s.linea = 80;
    ASSERT_TRUE(CambiaHoja(s));
    s.texto = "nada";
    ImprimeLinea(s);
    EXPECT_EQ(s.linea, 2);
    TerminaSalida(s, false);
    EXPECT_TRUE(fisica.registro.isEmpty());
}

// --- installed printer --------------------------------------------------------------------

TEST_P(Impresoras, AnInstalledPrinterGetsTheRunsSettingsAndHasItsOwnBackAfterwards) {
    GuardaImpresora(laser(), true, true);
    // With shape T the sheet is always 66 lines. Every line is drawn in the compressed font and
    // size, each followed by the same downward move.
    const RegSalida fin = CorreInforme(impresora("W"), Lineas(2), 50);
    EXPECT_EQ(fin.lineasHoja, 66); // 11 inches at 6 lines an inch
    EXPECT_EQ(fisica.registro, QStringList({"inicio", "Liberation Mono/7:Hoja 1", "baja 40",
                                            "Liberation Mono/7:Linea 1", "baja 40",
                                            "Liberation Mono/7:Linea 2", "baja 40", "fin"}));
    // After the run fisica again holds its own settings, so FinSalida restored them.
    EXPECT_EQ(fisica.actual, "Cola1");
    EXPECT_EQ(fisica.orient, "P");
    EXPECT_EQ(fisica.fuenteBandeja, 1);
    EXPECT_EQ(fisica.tamanoPapel, 9);
    EXPECT_EQ(fisica.letra, "Arial");
    EXPECT_EQ(fisica.puntos, 10);
}

TEST_P(Impresoras, WithCommonFontsTheLinesFollowTheFontsHeight) {
    DefinicionImpresora d = laser();
    d.formaLetra = "M";
    GuardaImpresora(d, true, true);
    RegSalida s = impresora("W");
    InicioSalida(s);
    // Shape M derives the lines from the font height instead of the fixed 66, and tamanoNormal is
    // left at 0.
    EXPECT_EQ(s.lineasHoja, 79); // 15840 / 200
    EXPECT_EQ(s.tamanoNormal, 0);
    // While the run is open, fisica holds the definition's device, orientation, tray, paper and
    // normal font. FinSalida gives back Cola1.
    EXPECT_EQ(fisica.actual, "Cola2");
    EXPECT_EQ(fisica.orient, "L");
    EXPECT_EQ(fisica.fuenteBandeja, 3);
    EXPECT_EQ(fisica.tamanoPapel, 1);
    EXPECT_EQ(fisica.letra, "Courier New");
    estado().EstadoSalida = "FIN";
    FinSalida(s);
    EXPECT_EQ(fisica.actual, "Cola1");
}
