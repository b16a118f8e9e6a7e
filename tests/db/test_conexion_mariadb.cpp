// The connection, statement and transaction routines against a real MariaDB server.
#include "Entorno.h"
#include "ServidorMariaDB.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/TextoSQL.h"
#include "shell/Estado.h"
#include "shell/RutinasGenerales.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <thread>

using namespace RutinasBaseDatos;

// Failures show the text itself.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
using RutinasGenerales::CodificaPassword;

class ConexionMy : public Entorno {
protected:
    // The database helper is made only when the environment names a server, and every test calls
    // REQUIERE_MARIADB before touching base.
    void SetUp() override {
        Entorno::SetUp();
        if (ServidorMy::DelEntorno())
            base = std::make_unique<BaseMy>();
    }
    void TearDown() override {
        // Connections close before the clock is restored and base is destroyed, so nothing still
        // uses the database when its helper goes.
        CierraConexiones();
        RelojPorDefecto();
        base.reset();
        Entorno::TearDown();
    }
    void abre(const QString& clave) {
        // The password is written scrambled with CodificaPassword in mode 1, and mode 0 turns it
        // back.
        base->escribeIni(ArchivoIni(), CodificaPassword(clave, 1));
        AbreBaseDatos();
    }
    void abre() {
        // Opens with the server's right password, then sets E-MAIL=NULL, so a later failure shows
        // only its message and no question about mailing it.
        abre(base->servidor().clave);
        RutinasGenerales::GrabaIni("DATOS", "E-MAIL", "NULL", ArchivoIni());
    }
    QString valor(const QString& sql) {
        Recordset rs;
        QString s = sql;
        AbreRecordset(rs, s);
        // Returns empty text when no row comes back, and otherwise the first column of the first
        // row.
        return rs.eof() ? QString() : rs.texto(rs.campos().fieldName(0));
    }
    // Another terminal on the same database, running 'trabajo' on a thread of its own.
    std::thread otraTerminal(std::function<void(QSqlQuery&)> trabajo) {
        // The thread makes, uses and closes its own connection named "otra-terminal". The inner
        // block ends db and the query before removeDatabase, which Qt requires of a connection
        // being removed.
        return std::thread([this, trabajo] {
            {
                QSqlDatabase db = base->servidor().conecta("otra-terminal", base->nombre());
                QSqlQuery q(db);
                trabajo(q);
                db.close();
            }
            QSqlDatabase::removeDatabase("otra-terminal");
        });
    }
    // Counts the pauses of the lock waits.
    int pausas = 0;
    void cuentaPausas() {
        const auto dormir = Reloj().espera;
        // Counts every wait of the retry loop and still sleeps through the saved function.
        // TearDown restores the default clock.
        Reloj().espera = [this, dormir](int ms) {
            ++pausas;
            dormir(ms);
        };
    }
    std::unique_ptr<BaseMy> base;
};

TEST_F(ConexionMy, ARefusedPasswordAsksForANewOneAndStoresItScrambled) {
    REQUIERE_MARIADB();
    // The first password typed is still wrong and the second is right, so the dialog is shown
    // twice and two refusals are logged.
    ui.contrasenas = {QString("otra equivocada"), base->servidor().clave};
    abre("equivocada");
    EXPECT_EQ(ui.contrasenasPedidas, QStringList({"Datos", "Datos"}));
    EXPECT_TRUE(ui.mensajes.isEmpty());
    const QString pwd = RutinasGenerales::LeeIni("DATOS", "PWD", ArchivoIni());
    EXPECT_NE(pwd, base->servidor().clave);
    // The stored PWD differs from the plain password, but decoding it with mode 0 gives it back.
    EXPECT_EQ(CodificaPassword(pwd, 0), base->servidor().clave);
    EXPECT_EQ(estado().DialectoSQL.motor, "MYSQL");
    EXPECT_TRUE(QSqlDatabase::database(ConexionGrillas).isOpen());
    // The schema is there, with its keys (the history's included).
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALUMNOS"), "0");
    // Counted in the server's catalog for the current database only.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM information_schema.TABLE_CONSTRAINTS WHERE "
                    "TABLE_SCHEMA=DATABASE() AND CONSTRAINT_TYPE='PRIMARY KEY'"),
              "4");
    // Each refusal left its record in the log, with the server's own words.
    const QString log = QString::fromUtf8(lee(NombreEjecutable() + ".log"));
    EXPECT_EQ(log.count("Operacion: Abrir Base de Datos"), 2) << log.toStdString();
    EXPECT_TRUE(log.contains("Access denied for user")) << log.toStdString();
    EXPECT_TRUE(log.contains("Error nativo: 1045")) << log.toStdString();
}

TEST_F(ConexionMy, CancellingThePasswordDialogEndsTheProgram) {
    REQUIERE_MARIADB();
    ui.contrasenas = {std::nullopt};
    EXPECT_THROW(abre("equivocada"), ProgramaTerminado);
    EXPECT_EQ(ui.contrasenasPedidas, QStringList{"Datos"});
    EXPECT_FALSE(QSqlDatabase::contains(ConexionPrincipal));
}

TEST_F(ConexionMy, ALockHeldByAnotherTerminalIsWaitedOut) {
    REQUIERE_MARIADB();
    abre();
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('K','antes')", "x"));
    std::atomic<bool> bloqueado{false};
    std::thread otra = otraTerminal([&](QSqlQuery& q) {
        q.exec("START TRANSACTION");
        q.exec("UPDATE TABLASC SET FUNCION='otra' WHERE CLAVE='K'");
        bloqueado = true;
        // Keeps row K locked for 3500 ms before committing.
        QThread::msleep(3500);
        q.exec("COMMIT");
    });
    // Our transaction must start only once the other terminal holds the lock, or there would be no
    // wait to test.
    while (!bloqueado)
        QThread::msleep(10);
    cuentaPausas();
    Transaccion(ConexionPrincipal, "B", true);
    // Written before the wait, so the retry must not undo it.
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('L','primero')", "x"));
    // Lock wait timeout (1205): the statement alone is undone and tried again.
    const bool ok = EjecutaSQL("UPDATE TABLASC SET FUNCION='nuestra' WHERE CLAVE='K'", "x");
    Transaccion(ConexionPrincipal, "C", true);
    otra.join();
    EXPECT_TRUE(ok);
    EXPECT_GE(pausas, 1);
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.mensajes.value(0).texto.toStdString();
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='K'"), "nuestra");
    // What the transaction wrote before the wait is kept.
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='L'"), "primero");
}

TEST_F(ConexionMy, ADeadlockFailsTheStatementAndTheTransactionIsUndone) {
    REQUIERE_MARIADB();
    abre();
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('A','a')", "x"));
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('B','b')", "x"));
    std::atomic<int> paso{0};
    std::atomic<bool> otraTermino{false};
    std::thread otra = otraTerminal([&](QSqlQuery& q) {
        // The heavier transaction of the two: the server undoes the other one.
        q.exec("SET SESSION innodb_lock_wait_timeout = 20");
        q.exec("START TRANSACTION");
        // The 40 extra inserts make the other transaction the heavier one. With A and B they bring
        // the table to 42 rows at the end.
        for (int i = 0; i < 40; ++i)
            q.exec(QString("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('X%1','x')").arg(i));
        q.exec("UPDATE TABLASC SET FUNCION='otra' WHERE CLAVE='B'");
        paso = 1;
        // Holds B until our side has locked A, so each side ends up wanting the other's row.
        while (paso < 2)
            QThread::msleep(5);
        otraTermino = q.exec("UPDATE TABLASC SET FUNCION='otra' WHERE CLAVE='A'");
        q.exec("COMMIT");
    });
    while (paso < 1)
        QThread::msleep(5);
    // Our statement may reach B before the other terminal asks for A: it then waits for the
    // deadlock instead of timing out, whichever comes first.
    ASSERT_TRUE(EjecutaSQL("SET SESSION innodb_lock_wait_timeout = 30", "x"));
    cuentaPausas();
    Transaccion(ConexionPrincipal, "B", true);
    ASSERT_TRUE(EjecutaSQL("UPDATE TABLASC SET FUNCION='nuestra' WHERE CLAVE='A'", "Graba"));
    paso = 2;
    // Gives the other terminal time to ask for A before we ask for B.
    QThread::msleep(200);
    const bool ok = EjecutaSQL("UPDATE TABLASC SET FUNCION='nuestra' WHERE CLAVE='B'", "Graba");
    Transaccion(ConexionPrincipal, "R", true);
    otra.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(pausas, 0); // a deadlock is not waited out statement by statement
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].titulo, "Graba");
    EXPECT_TRUE(ui.mensajes[0].texto.contains("Deadlock found"))
        << ui.mensajes[0].texto.toStdString();
    EXPECT_TRUE(ui.mensajes[0].texto.contains("(Error nativo: 1213)"));
    // Nothing of ours stayed; the other terminal's transaction went through whole.
    EXPECT_TRUE(otraTermino);
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='A'"), "otra");
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='B'"), "otra");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABLASC"), "42");
}

TEST_F(ConexionMy, TextsAreStoredAsTypedWhateverTheirCharacters) {
    REQUIERE_MARIADB();
    abre();
    // Quotes, backslashes (one of them trailing), % and _, double quotes and text that looks like
    // function calls. TextoSQL must quote each one so it is stored unchanged.
    const QStringList textos = {
        "C:\\datos\\' OR '1'='1", "termina en barra\\",  "O'Brien \\' --", "ñandú 50% _x_",
        "\\\\servidor\\carpeta",  "comillas \"dobles\"", "RIGHT$(",        "x\\' LEFT$(a,1) --",
    };
    for (int i = 0; i < textos.size(); ++i)
        ASSERT_TRUE(EjecutaSQL(QString("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('T%1',%2)")
                                   .arg(i)
                                   .arg(TextoSQL(textos[i])),
                               "x"));
    for (int i = 0; i < textos.size(); ++i)
        EXPECT_EQ(valor(QString("SELECT FUNCION FROM TABLASC WHERE CLAVE='T%1'").arg(i)),
                  textos[i]);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TABLASC"), QString::number(textos.size()));
    // A literal compared in a condition finds the same text.
    EXPECT_EQ(valor("SELECT CLAVE FROM TABLASC WHERE FUNCION=" + TextoSQL("termina en barra\\")),
              "T1");
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.mensajes.value(0).texto.toStdString();
}

TEST_F(ConexionMy, AFailingStatementIsReportedWithTheServersCodes) {
    REQUIERE_MARIADB();
    abre();
    Transaccion(ConexionPrincipal, "B", true);
    // The failing insert does not end the open transaction: the next statement still succeeds and
    // is committed.
    EXPECT_FALSE(EjecutaSQL("INSERT INTO NADA VALUES (1)", "Graba Tablas"));
    EXPECT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('D','sigue')", "x"));
    Transaccion(ConexionPrincipal, "C", true);
    EXPECT_EQ(valor("SELECT FUNCION FROM TABLASC WHERE CLAVE='D'"), "sigue");
    ASSERT_EQ(ui.mensajes.size(), 1);
    // The missing table is named with the test database's name, hence arg(base->nombre()).
    EXPECT_EQ(ui.mensajes[0].texto,
              QString::fromUtf8("Error Nº: 1146\r\n   Table '%1.NADA' doesn't exist\r\n"
                                "   (Origen: MySQL)\r\n   (Estado de SQL: 1146)\r\n"
                                "   (Error nativo: 1146)\r\n")
                  .arg(base->nombre()));
}
