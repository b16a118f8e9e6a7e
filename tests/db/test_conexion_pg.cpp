/*
 * Runs the connection, statement and transaction routines against a live PostgreSQL server. The
 * fixture creates a BasePG only when the environment names a server, and every test first calls
 * REQUIERE_POSTGRES. abre writes the ini with a scrambled password and opens through
 * AbreBaseDatos, and valor reads one value back. A second terminal, where needed, opens its own
 * named connection on a thread and keeps in step with the test through atomics, while the test
 * wraps Reloj().espera to count or cap retry pauses.
 */
#include "Entorno.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/TextoSQL.h"
#include "shell/Estado.h"
#include "shell/Llavero.h"
#include "shell/RutinasGenerales.h"

#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <thread>

using namespace RutinasBaseDatos;
using RutinasGenerales::CodificaPassword;

class ConexionPG : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        if (ServidorPG::DelEntorno())
            base = std::make_unique<BasePG>();
    }
    // Connections close before base is destroyed, so the database helper goes last.
    void TearDown() override {
        CierraConexiones();
        base.reset();
        Entorno::TearDown();
    }
    void abre(const QString& clave) {
        base->escribeIni(ArchivoIni(), CodificaPassword(clave, 1));
        AbreBaseDatos();
    }
    QString valor(const QString& sql) {
        Recordset rs;
        QString s = sql;
        AbreRecordset(rs, s);
        // Returns empty text when there is no row or the result has no fields, and otherwise the
        // first column's text.
        return rs.eof()              ? QString()
               : rs.campos().count() ? rs.texto(rs.campos().fieldName(0))
                                     : QString();
    }
    std::unique_ptr<BasePG> base;
};

TEST_F(ConexionPG, ARefusedPasswordAsksForANewOneAndStoresItScrambled) {
    REQUIERE_POSTGRES();
    // One right password answers the single prompt that follows the wrong one written to the ini.
    ui.contrasenas = {base->servidor().clave};
    abre("equivocada");
    EXPECT_EQ(ui.contrasenasPedidas, QStringList{"Datos"});
    EXPECT_TRUE(ui.mensajes.isEmpty());
    const QString pwd = RutinasGenerales::LeeIni("DATOS", "PWD", ArchivoIni());
    EXPECT_NE(pwd, base->servidor().clave);
    // Stored scrambled: it is not the plain password, but decoding with mode 0 gives it back.
    EXPECT_EQ(CodificaPassword(pwd, 0), base->servidor().clave);
    EXPECT_EQ(estado().DialectoSQL.motor, "POSTGRESQL");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALUMNOS"), "0"); // the schema is there
    EXPECT_TRUE(QSqlDatabase::database(ConexionGrillas).isOpen());
    // The refusal left its record in the log.
    EXPECT_TRUE(QString::fromUtf8(lee(NombreEjecutable() + ".log"))
                    .contains("Operacion: Abrir Base de Datos"));
}

namespace {
// A desktop keyring, in memory.
class LlaveroPrueba final : public Llavero::Almacen {
public:
    // Known accounts return their password and unknown ones nullopt. guarda always succeeds.
    std::optional<QString> lee(const QString& cuenta) override {
        return claves.contains(cuenta) ? std::optional<QString>(claves[cuenta]) : std::nullopt;
    }
    bool guarda(const QString& cuenta, const QString& clave) override {
        claves[cuenta] = clave;
        return true;
    }
    QMap<QString, QString> claves;
};
} // namespace

// With a keyring on the desktop a new password goes there, not to the file (whose old one is
// stale and goes), and opens the database from there next time.
TEST_F(ConexionPG, WithAKeyringANewPasswordIsKeptThereAndNotInTheFile) {
    REQUIERE_POSTGRES();
    LlaveroPrueba llavero;
    Llavero::Instala(&llavero);
    ui.contrasenas = {base->servidor().clave};
    abre("equivocada");
    EXPECT_EQ(ui.contrasenasPedidas, QStringList{"Datos"});
    // Exactly one entry, under the account CuentaBaseDatos derives from the ini path, holding the
    // right password.
    EXPECT_EQ(llavero.claves, (QMap<QString, QString>{{Llavero::CuentaBaseDatos(ArchivoIni()),
                                                       base->servidor().clave}}));
    // PWD is emptied, since the wrong password that abre wrote is stale.
    EXPECT_EQ(RutinasGenerales::LeeIni("DATOS", "PWD", ArchivoIni()), "");
    // The scrambled form of the right password appears nowhere in the file.
    EXPECT_FALSE(
        lee("TVR1Base.ini").contains(CodificaPassword(base->servidor().clave, 1).toUtf8()));

    // The next start opens with the keyring's password, asking nothing.
    CierraConexiones();
    // State is reset but the prompt list is not, so a list still holding one entry means no new
    // prompt.
    ReiniciaEstado();
    AbreBaseDatos();
    EXPECT_EQ(ui.contrasenasPedidas, QStringList{"Datos"});
    EXPECT_TRUE(QSqlDatabase::database(ConexionPrincipal).isOpen());
}

// A password the scrambling cannot give back (blanks around it, characters outside
// Windows-1252) opens the database for the run and is not written mangled: the program does
// not ask for it forever.
TEST_F(ConexionPG, APasswordTheFileCannotHoldIsKeptForTheRunAndNotWritten) {
    REQUIERE_POSTGRES();
    // A role of the test server whose password the file cannot hold (scripts/postgres.sh).
    const QString usuario = "tavrino_rara", clave = QString::fromUtf8(" clave 漢字 ");
    {
        QSqlDatabase prueba = QSqlDatabase::addDatabase("QPSQL", "rara");
        prueba.setHostName(base->servidor().host);
        prueba.setPort(base->servidor().puerto);
        prueba.setDatabaseName(base->nombre());
        prueba.setUserName(usuario);
        prueba.setPassword(clave);
        // A direct open tells whether this server has the role.
        const bool hay = prueba.open();
        prueba.close();
        // Outside CI, a server without the role skips the test. In CI the role must exist.
        if (!hay && qEnvironmentVariable("CI") != "true")
            GTEST_SKIP() << "this test server lacks role tavrino_rara: restart it with "
                            "scripts/postgres.sh";
        ASSERT_TRUE(hay) << "role tavrino_rara (scripts/postgres.sh)";
    }
    // Removed after the block, once no QSqlDatabase copy is alive.
    QSqlDatabase::removeDatabase("rara");
    // Opens as the owner first, so the schema exists before the odd role connects.
    abre(base->servidor().clave); // the schema, made by the database's owner
    CierraConexiones();
    ReiniciaEstado();
    // The ini now holds a wrong password and the odd role's user, so exactly one prompt follows.
    base->escribeIni(ArchivoIni(), CodificaPassword("equivocada", 1));
    RutinasGenerales::GrabaIni("DATOS", "USUARIO", usuario, ArchivoIni());
    // The file's exact bytes, to prove the run writes nothing to it.
    const QByteArray antes = lee("TVR1Base.ini");
    ui.contrasenas = {clave};
    AbreBaseDatos();
    EXPECT_EQ(ui.contrasenasPedidas, QStringList{"Datos"}) << "asked once, not forever";
    EXPECT_EQ(ui.textos(),
              QStringList{"La contraseña no puede guardarse en TVR1Base.ini (tiene blancos al "
                          "principio o al final, caracteres especiales o más de 63 caracteres): "
                          "se usará hasta cerrar el programa."});
    EXPECT_EQ(ui.mensajes[0].titulo, "Contraseña de la Base de Datos");
    EXPECT_EQ(lee("TVR1Base.ini"), antes) << "nothing written mangled";
    EXPECT_TRUE(QSqlDatabase::database(ConexionPrincipal).isOpen());
    EXPECT_TRUE(QSqlDatabase::database(ConexionGrillas).isOpen());
}

TEST_F(ConexionPG, CancellingThePasswordDialogEndsTheProgram) {
    REQUIERE_POSTGRES();
    ui.contrasenas = {std::nullopt};
    EXPECT_THROW(abre("equivocada"), ProgramaTerminado);
    EXPECT_FALSE(QSqlDatabase::contains(ConexionPrincipal));
}

TEST_F(ConexionPG, AServerThatDoesNotAnswerIsReported) {
    REQUIERE_POSTGRES();
    // Port 1 on the local host has no server, so the connection is refused.
    escribe("TVR1Base.ini", "[DATOS]\r\nPROVEEDOR=PostgreSQL\r\nBASE=POSTGRESQL\r\n"
                            "SERVER=127.0.0.1:1\r\nARCHIVO=x\r\nUSUARIO=u\r\nE-MAIL=NULL\r\n");
    EXPECT_THROW(AbreBaseDatos(), ProgramaTerminado);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_TRUE(ui.mensajes[0].texto.contains("(Origen: PostgreSQL)"))
        << ui.mensajes[0].texto.toStdString();
    EXPECT_TRUE(ui.mensajes[0].texto.contains("Connection refused"));
}

TEST_F(ConexionPG, ALockHeldByAnotherConnectionIsWaitedOut) {
    REQUIERE_POSTGRES();
    abre(base->servidor().clave);
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('K','antes')", "x"));

    std::atomic<bool> bloqueado{false};
    // The other terminal holds K's row inside BEGIN for 3500 ms on its own thread and connection.
    std::thread otra([&] {
        const ServidorPG& s = base->servidor();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "otra-terminal");
            db.setHostName(s.host);
            db.setPort(s.puerto);
            db.setUserName(s.usuario);
            db.setPassword(s.clave);
            db.setDatabaseName(base->nombre());
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            q.exec("BEGIN");
            q.exec("UPDATE TABLASC SET FUNCION='otra' WHERE CLAVE='K'");
            bloqueado = true;
            QThread::msleep(3500);
            q.exec("COMMIT");
            db.close();
        }
        QSqlDatabase::removeDatabase("otra-terminal");
    });
    // Our transaction starts only once the other side holds the lock.
    while (!bloqueado)
        QThread::msleep(10);
    int pausas = 0;
    const auto dormir = Reloj().espera;
    // Counts each pause of the lock-wait retry and still sleeps. RelojPorDefecto restores the
    // clock after the join.
    Reloj().espera = [&](int ms) {
        ++pausas;
        dormir(ms);
    };
    Transaccion(ConexionPrincipal, "B", true);
    const bool ok = EjecutaSQL("UPDATE TABLASC SET FUNCION='nuestra' WHERE CLAVE='K'", "x");
    Transaccion(ConexionPrincipal, "C", true);
    otra.join();
    RelojPorDefecto();
    EXPECT_TRUE(ok);
    // At least one pause shows the update waited for the lock instead of failing at once.
    EXPECT_GE(pausas, 1);
    EXPECT_TRUE(ui.mensajes.isEmpty());
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='K'"), "nuestra");
}

TEST_F(ConexionPG, AFailingStatementIsLoggedAndTheTransactionGoesOn) {
    REQUIERE_POSTGRES();
    abre(base->servidor().clave);
    RutinasGenerales::GrabaIni("DATOS", "E-MAIL", "NULL", ArchivoIni());
    Transaccion(ConexionPrincipal, "B", true);
    // The table does not exist. The failure is shown and logged, but the transaction stays usable
    // for the next statement.
    EXPECT_FALSE(EjecutaSQL("INSERT INTO NADA VALUES (1)", "Graba Tablas"));
    EXPECT_TRUE(
        EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('D', 'O''Brien \\ ok')", "x"));
    Transaccion(ConexionPrincipal, "C", true);
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='D'"), "O'Brien \\ ok");
    ASSERT_EQ(ui.mensajes.size(), 1);
    // The engine's own words follow the code, and the SQL state 42P01 closes the message.
    EXPECT_TRUE(ui.mensajes[0].texto.startsWith(
        QString::fromUtf8("Error Nº: -2147217900\r\n   ERROR:  relation \"nada\" does not exist")))
        << ui.mensajes[0].texto.toStdString();
    EXPECT_TRUE(
        ui.mensajes[0].texto.endsWith("   (Estado de SQL: 42P01)\r\n   (Error nativo: 42P01)\r\n"));
    const QStringList log =
        QString::fromUtf8(lee(NombreEjecutable() + ".log")).split("\r\n", Qt::SkipEmptyParts);
    // One failure writes four log lines, the last one the failing SQL.
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[3], "       SQL: INSERT INTO NADA VALUES (1)");
    EXPECT_TRUE(
        log[2].startsWith("       Origen: PostgreSQL  Estado de SQL: 42P01   Error nativo: 42P01"));
}

TEST_F(ConexionPG, AFailedRunOfARepeatedStatementLeavesTheTransactionAndTheStatementUsable) {
    REQUIERE_POSTGRES();
    abre(base->servidor().clave);
    RutinasGenerales::GrabaIni("DATOS", "E-MAIL", "NULL", ArchivoIni());
    // Prepared once with ? placeholders and run many times. The lambda supplies the text that is
    // logged when a run fails.
    SentenciaRepetida alta("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES (?,?)", "Graba Tablas");
    Transaccion(ConexionPrincipal, "B", true);
    EXPECT_TRUE(alta.ejecuta({"R1", "O'Brien \\ ok"}, [] { return QString("uno"); }));
    // R1 again breaks the key, with SQL state 23505, and only this run fails.
    EXPECT_FALSE(alta.ejecuta({"R1", "otra"}, [] { return QString("INSERT ... ('R1','otra')"); }));
    // The transaction and the statement still work after the failed run.
    EXPECT_TRUE(alta.ejecuta({"R2", "dos"}, [] { return QString("dos"); }));
    Transaccion(ConexionPrincipal, "C", true);
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='R1'"), "O'Brien \\ ok");
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='R2'"), "dos");
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_TRUE(
        ui.mensajes[0].texto.endsWith("   (Estado de SQL: 23505)\r\n   (Error nativo: 23505)\r\n"))
        << ui.mensajes[0].texto.toStdString();
    const QStringList log =
        QString::fromUtf8(lee(NombreEjecutable() + ".log")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(log.size(), 4);
    // The log shows the lambda's text, not the prepared SQL.
    EXPECT_EQ(log[3], "       SQL: INSERT ... ('R1','otra')");
}

// A repeated statement kept while its connection is closed and opened again under the same name
// is prepared again on the new connection (the server forgot the old one).
TEST_F(ConexionPG, ARepeatedStatementOutlivesItsConnectionBeingOpenedAgain) {
    REQUIERE_POSTGRES();
    abre(base->servidor().clave);
    RutinasGenerales::GrabaIni("DATOS", "E-MAIL", "NULL", ArchivoIni());
    SentenciaRepetida alta("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES (?,?)", "Graba Tablas");
    EXPECT_TRUE(alta.ejecuta({"A", "x"}, [] { return QString("alta A"); }));
    CierraConexiones();
    AbreBaseDatos();
    // First run after the reopening. It must succeed without any message.
    EXPECT_TRUE(alta.ejecuta({"B", "y"}, [] { return QString("alta B"); }));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABLASC WHERE CLAVE IN ('A','B')"), "2");
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(ConexionPG, AQueryThatFailsWhileItsRowsAreReadLeavesTheTransactionUsable) {
    REQUIERE_POSTGRES();
    abre(base->servidor().clave);
    RutinasGenerales::GrabaIni("DATOS", "E-MAIL", "NULL", ArchivoIni());
    estado().MarcaConsulta = "ConsultaSQL"; // the console goes on after a failed query
    Transaccion(ConexionPrincipal, "B", true);
    Recordset rs;
    // Rows 1 to 4 are fine but row 5 divides by zero, so the error comes while rows are read, not
    // when the query starts.
    QString sql = "SELECT 10/(5-x) FROM generate_series(1,9) x";
    // A failed query reports 0.
    EXPECT_EQ(AbreRecordset(rs, sql), 0);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_TRUE(ui.mensajes[0].texto.contains("(Estado de SQL: 22012)"))
        << ui.mensajes[0].texto.toStdString();
    EXPECT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('F','sigue')", "x"));
    Transaccion(ConexionPrincipal, "C", true);
    estado().MarcaConsulta.clear();
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='F'"), "sigue");
    EXPECT_EQ(ui.mensajes.size(), 1);
}

TEST_F(ConexionPG, ADroppedConnectionIsReportedAndNothingCommittedIsLost) {
    REQUIERE_POSTGRES();
    abre(base->servidor().clave);
    RutinasGenerales::GrabaIni("DATOS", "E-MAIL", "NULL", ArchivoIni());
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('G','guardado')", "x"));
    // Our backend's process id, so another connection can end our session.
    const QString pid = valor("SELECT pg_backend_pid()");
    {
        const ServidorPG& s = base->servidor();
        QSqlDatabase otra = QSqlDatabase::addDatabase("QPSQL", "otra-terminal");
        otra.setHostName(s.host);
        otra.setPort(s.puerto);
        otra.setUserName(s.usuario);
        otra.setPassword(s.clave);
        otra.setDatabaseName(base->nombre());
        ASSERT_TRUE(otra.open());
        QSqlQuery q(otra);
        // pg_terminate_backend ends our session from the server's side.
        ASSERT_TRUE(q.exec("SELECT pg_terminate_backend(" + pid + ")"));
        otra.close();
    }
    QSqlDatabase::removeDatabase("otra-terminal");

    // The next statement on the dropped connection fails with the engine's reason and is logged
    // with its SQL.
    EXPECT_FALSE(EjecutaSQL("UPDATE TABLASC SET FUNCION='nuevo' WHERE CLAVE='G'", "Graba Tablas"));
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].titulo, "Graba Tablas");
    // The engine says why: the server ended the connection.
    const QString& texto = ui.mensajes[0].texto;
    // The wording depends on when the driver notices the drop, so either text is accepted.
    EXPECT_TRUE((texto.contains("terminating connection") ||
                 texto.contains("server closed the connection")) &&
                texto.contains("(Origen: PostgreSQL)"))
        << ui.mensajes[0].texto.toStdString();
    EXPECT_TRUE(QString::fromUtf8(lee(NombreEjecutable() + ".log"))
                    .contains("       SQL: UPDATE TABLASC SET FUNCION='nuevo' WHERE CLAVE='G'"));
    // Once dropped, the connection stays closed and says so.
    EXPECT_FALSE(EjecutaSQL("SELECT 1", "Graba Tablas"));
    ASSERT_EQ(ui.mensajes.size(), 2);
    // The second failure is reported by the program itself, with no SQL state or native error.
    EXPECT_EQ(ui.mensajes[1].texto,
              QString::fromUtf8("Error Nº: -2147467259\r\n   La conexión con la base de datos no "
                                "está abierta.\r\n   (Origen: PostgreSQL)\r\n"));

    // What was committed before is still there for a new start.
    CierraConexiones();
    ui.mensajes.clear();
    // A new start opens a fresh connection and finds the committed row.
    AbreBaseDatos();
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='G'"), "guardado");
}

TEST_F(ConexionPG, BackslashesAreStoredAsTypedOnAServerThatReadsEscapes) {
    REQUIERE_POSTGRES();
    {
        const ServidorPG& s = base->servidor();
        // A separate connection changes the database's setting. The setting reaches only sessions
        // opened afterwards, so abre comes after it.
        QSqlDatabase admin = QSqlDatabase::addDatabase("QPSQL", "administra");
        admin.setHostName(s.host);
        admin.setPort(s.puerto);
        admin.setUserName(s.usuario);
        admin.setPassword(s.clave);
        admin.setDatabaseName(base->nombre());
        ASSERT_TRUE(admin.open());
        ASSERT_TRUE(QSqlQuery(admin).exec("ALTER DATABASE " + base->nombre() +
                                          " SET standard_conforming_strings = off"));
        admin.close();
    }
    QSqlDatabase::removeDatabase("administra");
    abre(base->servidor().clave);
    const QString texto = "C:\\datos\\' OR '1'='1";
    // Even when literals read escapes, TextoSQL must give a literal that stores the text
    // unchanged, quote and backslashes included.
    EXPECT_TRUE(EjecutaSQL(
        "INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('B'," + TextoSQL(texto) + ")", "x"));
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='B'"), texto);
    // Exactly one row: the quote inside the text did not turn the insert into anything else.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABLASC"), "1");
}

TEST_F(ConexionPG, TerminalsLockingInOppositeOrderEndOurTransactionAndTheOtherGoesOn) {
    REQUIERE_POSTGRES();
    abre(base->servidor().clave);
    RutinasGenerales::GrabaIni("DATOS", "E-MAIL", "NULL", ArchivoIni());
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('A','a')", "x"));
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('B','b')", "x"));
    // The other terminal updates B and then A; this one A and then B.
    std::atomic<int> paso{0};
    std::atomic<bool> otraGraba{false};
    std::thread otra([&] {
        {
            const ServidorPG& s = base->servidor();
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "otra-terminal");
            db.setHostName(s.host);
            db.setPort(s.puerto);
            db.setUserName(s.usuario);
            db.setPassword(s.clave);
            db.setDatabaseName(base->nombre());
            if (db.open()) {
                QSqlQuery q(db);
                q.exec("SET statement_timeout = 30000"); // never hangs the test
                q.exec("BEGIN");
                q.exec("UPDATE TABLASC SET FUNCION='otra' WHERE CLAVE='B'");
                paso = 1;
                while (paso < 2)
                    QThread::msleep(10);
                QThread::msleep(300); // this terminal is waiting for B by now
                otraGraba =
                    q.exec("UPDATE TABLASC SET FUNCION='otra' WHERE CLAVE='A'") && q.exec("COMMIT");
                db.close();
            }
        }
        QSqlDatabase::removeDatabase("otra-terminal");
    });
    while (paso < 1)
        QThread::msleep(10);
    int pausas = 0;
    const auto dormir = Reloj().espera;
    Reloj().espera = [&](int ms) {
        if (++pausas > 3) // waiting while holding A: the other terminal can never go on
            throw std::runtime_error("sigue esperando");
        dormir(ms);
    };
    bool ok = true;
    bool esperaSinFin = false;
    Transaccion(ConexionPrincipal, "B", true);
    try {
        ok = EjecutaSQL("UPDATE TABLASC SET FUNCION='nuestra' WHERE CLAVE='A'", "x");
        // Set once we hold A, which releases the other terminal to ask for it.
        paso = 2;
        ok = ok &&
             EjecutaSQL("UPDATE TABLASC SET FUNCION='nuestra' WHERE CLAVE='B'", "Graba Tablas");
    } catch (const std::runtime_error&) {
        esperaSinFin = true;
    }
    Transaccion(ConexionPrincipal, "R", true);
    otra.join();
    RelojPorDefecto();
    EXPECT_FALSE(esperaSinFin);
    EXPECT_FALSE(ok);
    // No pause at all: a deadlock fails at once instead of being waited out.
    EXPECT_EQ(pausas, 0);
    // The other terminal's update of A and its commit both went through.
    EXPECT_TRUE(otraGraba);
    // The deadlock is reported like any failure; the whole transaction was undone.
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].titulo, "Graba Tablas");
    EXPECT_TRUE(ui.mensajes[0].texto.contains("(Estado de SQL: 40P01)"))
        << ui.mensajes[0].texto.toStdString();
    // Both rows hold the other terminal's value, so nothing of ours stayed.
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='A'"), "otra");
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='B'"), "otra");
    // The connection goes on working.
    EXPECT_TRUE(EjecutaSQL("UPDATE TABLASC SET FUNCION='despues' WHERE CLAVE='A'", "x"));
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='A'"), "despues");
}
