/*
 * Tests how the program opens its database. With no ini file, the embedded SQLite file is created
 * with its four tables in WAL mode. Keys under [DATOS] choose the file and shape the SQL dialect:
 * quote, wildcard, cursor locations, transactions and the delete prefix. A provider or file that
 * cannot be used ends the program with ProgramaTerminado after a message and a log record. The
 * ODBC string builder and the credential-error check are tested as plain functions, and Desconecta
 * is called between two opens in the same test.
 */
#include "Entorno.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/ErrorBD.h"
#include "db/RegistroErrores.h"
#include "shell/Estado.h"
#include "shell/Llavero.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace RutinasBaseDatos;

class Conexion : public Entorno {
protected:
    // Sorted because QSqlDatabase::tables gives no fixed order. It reads the main connection
    // unless told otherwise.
    QStringList tablas(const QString& conexion = ConexionPrincipal) {
        QStringList t = QSqlDatabase::database(conexion).tables();
        t.sort();
        return t;
    }
    // The log is read as UTF-8 and split on CRLF, dropping empty lines. The refused provider, for
    // example, leaves three lines: a header, one with the operation and code, and one with origin,
    // SQL state, native error and retries.
    QStringList lineasLog() {
        return QString::fromUtf8(lee(NombreEjecutable() + ".log"))
            .split("\r\n", Qt::SkipEmptyParts);
    }
};

TEST_F(Conexion, WithoutIniOpensTheEmbeddedDatabaseWithItsTables) {
    bool cargado = false;
    // The callback runs once the database is loaded, and the flag proves it was called.
    AbreBaseDatos([&] { cargado = true; });
    EXPECT_TRUE(cargado);
    EXPECT_TRUE(QFile::exists(ruta("TVR1.db")));
    EXPECT_EQ(tablas(), QStringList({"ALUMNOS", "HISTORIAL", "PERIODOS", "TABLASC"}));
    EXPECT_TRUE(QSqlDatabase::database(ConexionGrillas).isOpen());
    const Dialecto& d = estado().DialectoSQL;
    EXPECT_EQ(d.motor, "SQLITE");
    EXPECT_EQ(d.principal.fecha, "'");
    EXPECT_EQ(d.principal.formatoFecha, "YYYY-MM-DD");
    EXPECT_EQ(d.deleteFrom, "DELETE FROM");
    EXPECT_EQ(d.principal.concatenacion, "||");
    EXPECT_TRUE(d.transacciones);
    QSqlQuery q(QSqlDatabase::database(ConexionPrincipal));
    ASSERT_TRUE(q.exec("PRAGMA journal_mode") && q.next());
    EXPECT_EQ(q.value(0).toString(), "wal");
    EXPECT_TRUE(ui.mensajes.isEmpty());

    // A second start finds the tables and leaves them alone.
    Desconecta();
    AbreBaseDatos();
    EXPECT_EQ(tablas(), QStringList({"ALUMNOS", "HISTORIAL", "PERIODOS", "TABLASC"}));
}

namespace {
// A keyring that notes every account it is asked about.
class LlaveroVigilado final : public Llavero::Almacen {
public:
    // Reports no stored password for every account, so each lookup is recorded in leidas without
    // changing how the database opens.
    std::optional<QString> lee(const QString& cuenta) override {
        leidas << cuenta;
        return std::nullopt;
    }
    bool guarda(const QString&, const QString&) override { return false; }
    QStringList leidas;
};
} // namespace

// The embedded file has no password: opening it never wakes the desktop's keyring (a locked one
// would ask the user to unlock it at every start).
TEST_F(Conexion, TheEmbeddedDatabaseOpensWithoutAskingTheKeyring) {
    LlaveroVigilado llavero;
    Llavero::Instala(&llavero);
    // Two passes: first with no ini at all, then with an ini naming SQLite that also carries a
    // PWD. Neither pass may touch the keyring.
    for (const QByteArray& ini : {QByteArray(), QByteArray("[DATOS]\r\nPROVEEDOR=SQLite\r\n"
                                                           "BASE=sqlite\r\nPWD=abc\r\n")}) {
        if (!ini.isEmpty())
            escribe("TVR1Base.ini", ini);
        AbreBaseDatos();
        EXPECT_TRUE(QSqlDatabase::database(ConexionPrincipal).isOpen());
        Desconecta();
    }
    // An empty list proves lee was never called in either pass.
    EXPECT_EQ(llavero.leidas, QStringList());
}

TEST_F(Conexion, IniKeysSetTheDialect) {
    // ARCHIVO names the file and CURSOR and CURSORDATA the main and grid cursor locations.
    // FECHADATA sets only the grid's date delimiter, and WILDCAR sets the wildcard once its blanks
    // are trimmed. TRANSACCIONES=n turns transactions off, and DELETE_FROM replaces the delete
    // prefix.
    escribe("TVR1Base.ini", "[DATOS]\r\nARCHIVO=otra.db\r\nPROVEEDOR=SQLite\r\nBASE=sqlite\r\n"
                            "CURSOR=7\r\nCURSORDATA=3\r\nFECHADATA=#\r\nWILDCAR= * \r\n"
                            "TRANSACCIONES=n\r\nDELETE_FROM=DELETE * FROM\r\n");
    AbreBaseDatos();
    EXPECT_TRUE(QFile::exists(ruta("otra.db")));
    const Dialecto& d = estado().DialectoSQL;
    // CURSOR=7 falls back to 2, as in the cursor-location cases, while CURSORDATA=3 is kept.
    EXPECT_EQ(d.principal.ubicacionCursor, 2);
    EXPECT_EQ(d.grillas.ubicacionCursor, 3);
    EXPECT_EQ(d.principal.comodin, "*");
    EXPECT_EQ(d.grillas.comodin, "*");
    // The main connection keeps its default quote, since only the grid connection takes FECHADATA.
    EXPECT_EQ(d.principal.fecha, "'");
    EXPECT_EQ(d.grillas.fecha, "#");
    EXPECT_EQ(d.deleteFrom, "DELETE * FROM");
    EXPECT_FALSE(d.transacciones);
}

TEST_F(Conexion, AJetDatabaseIsRefusedWithAClearMessageAndTheProgramEnds) {
    escribe("TVR1Base.ini",
            "[DATOS]\r\nARCHIVO=C:\\Datos\\TVR1.MDB\r\nPROVEEDOR=Microsoft.Jet.OLEDB.4.0\r\n"
            "E-MAIL=null\r\n");
    // The ini names a provider this platform lacks, with a Windows path, so the opening gives up
    // with one error message.
    EXPECT_THROW(AbreBaseDatos(), ProgramaTerminado);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].titulo, "Error en la Apertura de la Base de Datos de Datos");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
    EXPECT_EQ(ui.mensajes[0].texto,
              QString::fromUtf8(
                  "Error Nº: -2147467259\r\n   El motor de base de datos indicado en TVR1Base.ini "
                  "(Microsoft.Jet.OLEDB.4.0) no está disponible en esta plataforma. Indique en "
                  "PROVEEDOR y BASE un motor SQLite, PostgreSQL, MySQL, InterBase u ODBC.\r\n"
                  "   (Origen: Microsoft.Jet.OLEDB.4.0)\r\n"));
    const QStringList log = lineasLog();
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[1].startsWith("       Operacion: Abrir Base de Datos Error Nro.:-2147467259  "
                                  "Descripcion: El motor"));
    EXPECT_EQ(log[2], "       Origen: Microsoft.Jet.OLEDB.4.0  Estado de SQL:    Error nativo: "
                      "   Reintentos:  0 ");
    // No half-built main connection stays registered after the refusal.
    EXPECT_FALSE(QSqlDatabase::contains(ConexionPrincipal));
}

TEST_F(Conexion, AFileThatIsNotADatabaseGivesTheEnginesMessage) {
    // 4096 bytes of 'x' lack a SQLite header, so the engine itself rejects the file.
    escribe("TVR1.db", QByteArray(4096, 'x'));
    // Answers are used in order: the first closes the error message, the second declines sending
    // it by mail.
    ui.respuestas = {Respuesta::Aceptar, Respuesta::No}; // the message, then no error report
    EXPECT_THROW(AbreBaseDatos(), ProgramaTerminado);
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[0].texto,
              QString::fromUtf8("Error Nº: 26\r\n   file is not a database\r\n"
                                "   (Origen: SQLite)\r\n"
                                "   (Estado de SQL: 26)\r\n"
                                "   (Error nativo: 26)\r\n"));
    EXPECT_EQ(ui.mensajes[1].texto, "Desea enviar el error por mail a Veltrano Software?");
    EXPECT_EQ(ui.mensajes[1].titulo, "Enviar el error por Mail");
    EXPECT_EQ(ui.mensajes[1].botones, Botones::SiNo);
    EXPECT_EQ(lee("TVR1.db"), QByteArray(4096, 'x')); // the file is not touched
}

TEST_F(Conexion, OdbcConnectionStringsGetTheUserPasswordServerAndDatabaseInThatOrder) {
    struct Caso {
        QString cadena, servidor, base, usuario, clave, resultado;
    };
    // The user is trimmed, so "  ana " becomes ana. DSN strings, in any case and with blanks, and
    // DRIVER strings get UID and PWD, while the Provider string gets User ID and Password. An
    // empty password adds nothing, and SERVER and DATABASE come last, only when given.
    const Caso casos[] = {
        {"DSN=Notas", "", "", "  ana ", "secreta", "DSN=Notas;UID=ana;PWD=secreta"},
        {"dsn = Notas", "srv", "cursos", "ana", "x",
         "dsn = Notas;UID=ana;PWD=x;SERVER=srv;DATABASE=cursos"},
        {"Provider=Otro", "srv", "", "ana", "x", "Provider=Otro;User ID=ana;Password=x;SERVER=srv"},
        {"DRIVER={FreeTDS};PORT=1433", "srv", "", "sa", "",
         "DRIVER={FreeTDS};PORT=1433;UID=sa;SERVER=srv"},
        // Without a string, the server names the data source or is a whole ODBC string.
        {"", "Notas", "cursos", "ana", "", "DSN=Notas;UID=ana;DATABASE=cursos"},
        {"", "DRIVER={SQLite3};DATABASE=/x.db", "", "", "", "DRIVER={SQLite3};DATABASE=/x.db"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CadenaODBC(c.cadena, c.servidor, c.base, c.usuario, c.clave), c.resultado)
            << c.cadena.toStdString();
}

TEST_F(Conexion, CursorLocationsTakeTheNumberTheTextBeginsWith) {
    // Leading blanks are skipped and reading stops at the first non-digit, so " 3 cliente" gives
    // 3, while "7", "x3", "" and "-3" all give the default 2.
    const std::pair<const char*, int> casos[] = {{"3", 3},  {" 3 cliente", 3}, {"2", 2}, {"7", 2},
                                                 {"x3", 2}, {"", 2},           {"-3", 2}};
    for (const auto& [texto, esperado] : casos) {
        escribe("TVR1Base.ini",
                QByteArray("[DATOS]\r\nBASE=SQLITE\r\nCURSORDATA=") + texto + "\r\n");
        AbreBaseDatos();
        EXPECT_EQ(estado().DialectoSQL.grillas.ubicacionCursor, esperado) << texto;
        // Closed on every pass, so the next AbreBaseDatos reads the ini again.
        Desconecta();
    }
}

TEST_F(Conexion, RefusedLoginsAreToldFromOtherFailuresInTheServersLanguage) {
    // Wraps a driver's text in a QSqlError connection error and asks ErrorBD whether it is a
    // refused login. The driver name tells which server's wording to look for.
    const auto credencial = [](const char* texto, const char* driver) {
        return ErrorBD::De(QSqlError("Unable to connect", QString::fromUtf8(texto),
                                     QSqlError::ConnectionError),
                           driver)
            .esCredencial();
    };
    EXPECT_TRUE(credencial("connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  "
                           "password authentication failed for user \"ana\"",
                           "QPSQL"));
    // The same refusal in Spanish counts too, as does a missing password.
    EXPECT_TRUE(credencial("connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  la "
                           "autentificación password falló para el usuario «ana»",
                           "QPSQL"));
    EXPECT_TRUE(credencial("connection to server at \"127.0.0.1\", port 5432 failed: "
                           "fe_sendauth: no password supplied",
                           "QPSQL"));
    // A refused TCP connection and a missing database are failures of another kind.
    EXPECT_FALSE(credencial("connection to server at \"127.0.0.1\", port 1 failed: Connection "
                            "refused",
                            "QPSQL"));
    EXPECT_FALSE(credencial("FATAL:  no existe la base de datos «x»", "QPSQL"));
}

TEST_F(Conexion, AMySqlServerOnThisComputerIsReachedWithoutUserOrPassword) {
    escribe("TVR1Base.ini", "[DATOS]\r\nE-MAIL=NULL\r\n");
    estado().DialectoSQL.motor = "MYSQL";
    ui.respuestas = {Respuesta::Aceptar}; // no server here: the failure message
    // Uses this computer's own name, lower-cased, as the server.
    AbreConexion("local", "MySqlProv", NombrePC().toLower(), "cursos", "ana", "secreta", "",
                 "Datos", "");
    AbreConexion("remota", "MySqlProv", "127.0.0.1:1", "cursos", "ana", "secreta", "", "Datos", "");
    const QSqlDatabase local = QSqlDatabase::database("local", false);
    // Passing false fetches the connection without opening it, so its settings can be read.
    EXPECT_EQ(local.driverName(), "QMYSQL");
    // With this computer's own name, the host, user and password are all left empty.
    EXPECT_EQ(local.hostName(), "");
    EXPECT_EQ(local.userName(), "");
    EXPECT_EQ(local.password(), "");
    EXPECT_EQ(local.databaseName(), "cursos");
    const QSqlDatabase remota = QSqlDatabase::database("remota", false);
    EXPECT_EQ(remota.hostName(), "127.0.0.1");
    EXPECT_EQ(remota.port(), 1);
    EXPECT_EQ(remota.userName(), "ana");
    EXPECT_EQ(remota.password(), "secreta");
}

TEST_F(Conexion, AWindowsPathToADatabaseFileIsNotCreatedHere) {
    escribe("TVR1Base.ini", "[DATOS]\r\nARCHIVO=C:\\Datos\\TVR1.db\r\nPROVEEDOR=SQLite\r\n"
                            "BASE=SQLITE\r\nE-MAIL=NULL\r\n");
    // The current folder becomes the test folder, so a Windows path read as a relative name would
    // create its file there. It is restored before any assertion can return early.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(carpeta());
    EXPECT_THROW(AbreBaseDatos(), ProgramaTerminado);
    QDir::setCurrent(antes);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_TRUE(ui.mensajes[0].texto.contains("unable to open database file"))
        << ui.mensajes[0].texto.toStdString();
    // No .db file of any name was created in the folder.
    EXPECT_EQ(QDir(carpeta()).entryList({"*.db"}, QDir::Files), QStringList());
}

TEST_F(Conexion, ADamagedIniFileNeverCrashesTheStart) {
    QByteArray basura(2048, '\0');
    // A fixed formula fills the 2048 bytes, so every run reads the same damaged file.
    for (int i = 0; i < basura.size(); ++i)
        basura[i] = char((i * 7919 + 13) % 256);
    escribe("TVR1Base.ini", basura);
    AbreBaseDatos(); // nothing readable in it: the embedded database
    EXPECT_EQ(estado().DialectoSQL.motor, "SQLITE");
    EXPECT_TRUE(QFile::exists(ruta("TVR1.db")));
    Desconecta();

    // An engine name of 300 characters is an engine this platform does not know.
    escribe("TVR1Base.ini", "[DATOS]\r\nE-MAIL=NULL\r\nBASE=" + QByteArray(300, 'x') + "\r\n");
    ui.respuestas = {Respuesta::Aceptar};
    EXPECT_THROW(AbreBaseDatos(), ProgramaTerminado);
    // The engine name is kept upper-cased and cut to 254 characters.
    EXPECT_EQ(estado().DialectoSQL.motor, QString(254, 'X'));
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
}
