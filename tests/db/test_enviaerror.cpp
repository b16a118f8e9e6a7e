/*
 * Checks the error report sent by EnviaError and by a failing EjecutaSQL. SetUp points
 * TVR1_PROGRAMA_CORREO at a shell script that writes each argument it receives, followed by a "--"
 * line, into the file argumentos. argumentos() splits that file back into a list, so each test can
 * find --subject, --body, the --attach files and the recipient. Answers are queued in
 * ui.respuestas, and the dialogs shown are read from ui.mensajes. The tests also check that the
 * attached INI copy has no passwords while the original keeps them, and when the temporary copies
 * are deleted.
 */
#include "../mail/ServidorSMTP.h"
#include "Entorno.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/RegistroErrores.h"
#include "shell/Estado.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace RutinasBaseDatos;

// The error report goes to the mail program; a stand-in records what it was given.
class EnviaErrorTest : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        // The output path is fixed when the script is written, so every run of the mail program in
        // one test overwrites the same file. A test that never reaches the mail program expects
        // argumentos() to be empty.
        escribe("correo.sh",
                "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n--\\n' \"$a\"; done > \"" +
                    ruta("argumentos").toUtf8() + "\"\n");
        // Owner-only permissions that include execute; without the execute bit the script could
        // not be started as a program.
        QFile::setPermissions(ruta("correo.sh"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // TearDown unsets this variable, so the script is used only while this fixture is alive.
        qputenv("TVR1_PROGRAMA_CORREO", ruta("correo.sh").toUtf8());
    }
    void TearDown() override {
        qunsetenv("TVR1_PROGRAMA_CORREO");
        Entorno::TearDown();
    }
    QStringList argumentos() {
        // Each argument ends in "\n--\n", so the split leaves one empty piece at the end. For
        // example, arguments x and y give "x\n--\ny\n--\n", which splits to [x, y, ""], and the
        // last piece is dropped. An empty file gives [""], which becomes an empty list.
        QStringList a = QString::fromUtf8(lee("argumentos")).split("\n--\n");
        if (!a.isEmpty() && a.last().isEmpty())
            a.removeLast();
        return a;
    }
};

TEST_F(EnviaErrorTest, TheReportCarriesTheMessageTheLogAndTheIniWithoutPassword) {
    // The PWD line is the one the attached copy must lose, as checked against the expected bytes
    // further down.
    escribe("TVR1Base.ini",
            "[DATOS]\r\nE-MAIL=asesor@escuela.edu\r\nPWD=12345678\r\nWILDCAR=%\r\n");
    AbreBaseDatos();
    // The padding is there to show that the body carries the teacher's name trimmed.
    estado().DatosGenerales.profesor = "  Ana Docente  ";
    // Three dialogs follow: the failure itself, the question about sending, and the confirmation.
    // ui.mensajes[0] is therefore the failure text that the body repeats.
    ui.respuestas = {Respuesta::Aceptar, Respuesta::Si}; // the failure, then send the report
    EXPECT_FALSE(EjecutaSQL("DELETE FROM NADA", "Borrar Tablas"));
    ASSERT_EQ(ui.mensajes.size(), 3);
    EXPECT_EQ(ui.mensajes[1].texto,
              QString::fromUtf8("Desea enviar el error por mail al asesor técnico?"));
    EXPECT_EQ(ui.mensajes[1].icono, Icono::Pregunta);
    EXPECT_EQ(ui.mensajes[2].texto, "El Mail fue enviado a la bandeja de salida sin errores.");
    EXPECT_EQ(ui.mensajes[2].titulo, "Enviar mail");

    const QStringList a = argumentos();
    const qsizetype s = a.indexOf("--subject");
    ASSERT_GE(s, 0) << a.join('|').toStdString();
    EXPECT_EQ(a[s + 1], "Error " + NombreEjecutable() + " Execute");
    const qsizetype b = a.indexOf("--body");
    ASSERT_GE(b, 0);
    // The expected body is built with CRLF, like the messages, then compared with plain newlines.
    // So the mail program receives the text with "\n" line ends.
    EXPECT_EQ(a[b + 1], QString(ui.mensajes[0].texto +
                                "\r\nUsuario: Ana Docente\r\nSistema: Tavrino V. 1.0\r\n"
                                "Version: 1.0.12")
                            .replace("\r\n", "\n"));
    // The recipient is the last argument, after every option.
    EXPECT_EQ(a.last(), "asesor@escuela.edu");
    QStringList adjuntos;
    // The "i + 1 < a.size()" test keeps a trailing --attach with no value from reading past the
    // end.
    for (qsizetype i = 0; i + 1 < a.size(); ++i)
        if (a[i] == "--attach")
            adjuntos << a[i + 1];
    ASSERT_EQ(adjuntos.size(), 2);
    // The log is attached first and the INI copy second.
    EXPECT_EQ(adjuntos[0], ArchivoLog());
    QFile ini(adjuntos[1]);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[DATOS]\r\nE-MAIL=asesor@escuela.edu\r\nWILDCAR=%\r\n"));
    EXPECT_TRUE(lee("TVR1Base.ini").contains("PWD=12345678")); // the original is untouched
}

TEST_F(EnviaErrorTest, WithoutRecipientTheMakerIsAskedAndNullSwitchesReportsOff) {
    // No TVR1Base.ini is written yet, so the question names the maker rather than an adviser.
    EnviaError("Execute", "m");
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "Desea enviar el error por mail a Veltrano Software?");
    EXPECT_TRUE(argumentos().isEmpty()); // answered No

    // E-MAIL=null turns reports off: no question is asked, so the count stays at the one earlier
    // message.
    escribe("TVR1Base.ini", "[DATOS]\r\nE-MAIL=null\r\n");
    EnviaError("Execute", "m");
    EXPECT_EQ(ui.mensajes.size(), 1);
}

TEST_F(EnviaErrorTest, APasswordInsideAConnectionStringIsLeftOutOfTheReport) {
    // A connection-string password is removed together with its separator, while the other keys in
    // the same value stay. A pwd key in another section is dropped too, and a byte outside ASCII
    // must pass through unchanged.
    escribe("TVR1Base.ini", "[DATOS]\r\nE-MAIL=asesor@escuela.edu\r\n"
                            "CONEXION=DSN=Notas;UID=ana;PWD=secreta;DATABASE=cursos\r\n"
                            "OTRA=Provider=X; Password = s2;Data Source=y\r\n"
                            "NOMBRE=Educaci\xf3n\r\n[CORREO]\r\npwd=0123\r\n");
    ui.respuestas = {Respuesta::Si};
    EnviaError("Execute", "m");
    const QStringList a = argumentos();
    // The INI copy is the last attachment, so lastIndexOf finds it.
    const qsizetype i = a.lastIndexOf("--attach");
    ASSERT_GE(i, 0);
    QFile ini(a[i + 1]);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[DATOS]\r\nE-MAIL=asesor@escuela.edu\r\n"
                                        "CONEXION=DSN=Notas;UID=ana;DATABASE=cursos\r\n"
                                        "OTRA=Provider=X;Data Source=y\r\n"
                                        "NOMBRE=Educaci\xf3n\r\n[CORREO]\r\n"));
}

// Every way an INI file may hold a password, each line alone: what the report's copy keeps.
TEST(IniDelInforme, NingunaClaveSaleEnLaCopia) {
    // Each row is one INI line and what the copy must keep of it. Braced values may contain ";"
    // and "}}", so they end only at a single "}". An unclosed brace takes the rest of the line.
    // Lines starting with ";" are still dropped when they hold a password key.
    const struct {
        const char* linea;
        const char* queda; // nullptr: the line goes whole
    } casos[] = {
        {"CONEXION=DRIVER={ODBC Driver 18};SERVER=s;PWD={a;b}}c};UID=u",
         "CONEXION=DRIVER={ODBC Driver 18};SERVER=s;UID=u"},
        {"CONEXION=DSN=x;Pwd = {a;b};UID=u", "CONEXION=DSN=x;UID=u"},
        {"CONEXION=DSN=x;PWD={sin cierre;UID=u", "CONEXION=DSN=x"},
        {"CONEXION=DSN=x;PASSWORD=abc", "CONEXION=DSN=x"},
        {"PASSWORD=abc", nullptr},
        {" pwd = abc", nullptr},
        {";PWD=vieja", nullptr},
        {"  ;;Password = z", nullptr},
        {"; CONEXION=DSN=x;PWD={y;z}", nullptr},
        {"; un comentario sin claves", "; un comentario sin claves"},
        {"SERVER=127.0.0.1", "SERVER=127.0.0.1"},
        {"NOMBRE=Educaci\xf3n", "NOMBRE=Educaci\xf3n"},
    };
    for (const auto& c : casos) {
        // Each line sits between a section header and a following line, so the check also shows
        // that the neighbours stay and that a dropped line takes its CRLF with it.
        const QByteArray salida =
            IniSinClaves("[DATOS]\r\n" + QByteArray(c.linea) + "\r\nWILDCAR=%\r\n");
        const QByteArray esperada = "[DATOS]\r\n" +
                                    (c.queda ? QByteArray(c.queda) + "\r\n" : QByteArray()) +
                                    "WILDCAR=%\r\n";
        EXPECT_EQ(salida, esperada) << c.linea;
    }
}

// The copy is gone once SMTP has sent it; one left for a mail program goes at the next start.
TEST_F(EnviaErrorTest, LaCopiaDelIniSeBorraAlEnviarlaOAlIniciarDeNuevo) {
    const QDir temporal(QDir::tempPath());
    // The pattern matches only this process's pid. Any leftovers with that pid are removed first,
    // so the counts start at zero.
    const QString propias =
        "tavrino-informe-" + QString::number(QCoreApplication::applicationPid()) + "-*";
    const auto copias = [&] {
        return temporal.entryList({propias}, QDir::Dirs | QDir::NoDotAndDotDot);
    };
    for (const QString& d : copias())
        QDir(temporal.filePath(d)).removeRecursively();

    // The [CORREO] section written below points the report at this local server, and the attached
    // file name is then looked for in the data it received.
    ServidorSMTP smtp;
    escribe(NombreEjecutable() + ".log", "registro\r\n");
    escribe("TVR1Base.ini",
            "[DATOS]\r\nE-MAIL=asesor@escuela.edu\r\n[CORREO]\r\nSERVIDOR=127.0.0.1\r\n"
            "PUERTO=" +
                QByteArray::number(smtp.puerto()) + "\r\nREMITENTE=tavrino@escuela.edu\r\n");
    ui.respuestas = {Respuesta::Si};
    EnviaError("Execute", "m");
    EXPECT_EQ(ui.mensajes.last().texto.toStdString(),
              "El Mail fue enviado a la bandeja de salida sin errores.");
    EXPECT_TRUE(smtp.datos().contains("TVR1Base.ini"));
    EXPECT_TRUE(copias().isEmpty());

    // To the mail program the copy stays for it to read, until the next start.
    escribe("TVR1Base.ini", "[DATOS]\r\nE-MAIL=asesor@escuela.edu\r\n");
    ui.respuestas = {Respuesta::Si};
    EnviaError("Execute", "m");
    ASSERT_EQ(copias().size(), 1);
    // The copy's directory must not be readable by other users.
    EXPECT_EQ(QFile::permissions(temporal.filePath(copias()[0])) & QFile::ReadOther,
              QFile::Permissions());
    // Copies whose name holds the running process's pid are kept by the cleanup.
    BorraCopiasInforme();
    EXPECT_EQ(copias().size(), 1) << "this run still has the mail program to serve";
    // A directory whose name holds another pid, with a file inside, must be removed entirely by
    // the cleanup.
    const QString vieja = temporal.filePath("tavrino-informe-999999999-abcdef");
    ASSERT_TRUE(QDir().mkpath(vieja));
    QFile(vieja + "/TVR1Base.ini").open(QIODevice::WriteOnly);
    BorraCopiasInforme();
    EXPECT_FALSE(QDir(vieja).exists());
    // This process's own copy is removed by hand so no directory is left in the temporary folder.
    for (const QString& d : copias())
        QDir(temporal.filePath(d)).removeRecursively();
}
