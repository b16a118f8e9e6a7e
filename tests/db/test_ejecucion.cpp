/*
 * Tests the database execution layer against the SQLite file that the Entorno fixture sets up. The
 * areas covered are reading result sets, running commands with and without error reports, the log
 * written on each failure, transactions, waiting out another connection's write lock, and compiled
 * repeated statements (SentenciaRepetida) that bind fresh values on each run. SetUp writes the ini
 * and opens the database. TearDown restores the clock before the base teardown. The tests check
 * what reaches the user through ui.mensajes, and check the log by reading back the file named
 * after the executable.
 */
#include "Entorno.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "shell/Estado.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace RutinasBaseDatos;

class Ejecucion : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        // Written before AbreBaseDatos so the opened database reads this setting; the error tests
        // rely on it when they count exactly one message per failure.
        escribe("TVR1Base.ini", "[DATOS]\r\nE-MAIL=NULL\r\n");
        AbreBaseDatos();
    }
    void TearDown() override {
        // The lock tests replace Reloj().ahoraMs and Reloj().espera with lambdas that capture test
        // locals by reference, so the clock is reset here before those locals are gone.
        RelojPorDefecto();
        Entorno::TearDown();
    }
    // Counts rows of TABLASC that match a condition, or all rows by default. The condition is
    // pasted into the SQL text as is, so callers double their own quotes, as in 'O''Brien'.
    int cuenta(const QString& where = "1=1") {
        Recordset rs;
        QString sql = "SELECT COUNT(*) AS N FROM TABLASC WHERE " + where;
        AbreRecordset(rs, sql);
        return rs.valor("N").toInt();
    }
    // Splits on CRLF and drops empty pieces, so a trailing line break adds no entry; each failure
    // in these tests accounts for four lines.
    QStringList lineasLog() {
        return QString::fromUtf8(lee(NombreEjecutable() + ".log"))
            .split("\r\n", Qt::SkipEmptyParts);
    }
};

TEST_F(Ejecucion, ResultSetsReadRowsByFieldNameInAnyCase) {
    Recordset rs;
    QString sql = "SELECT CLAVE, FUNCION FROM TABLASC";
    // An empty result returns 0 with both eof and bof set, while the two-row result below returns
    // 1.
    EXPECT_EQ(AbreRecordset(rs, sql), 0);
    EXPECT_TRUE(rs.abierto());
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('A',NULL)", "x"));
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('B','dos')", "x"));
    sql = "SELECT CLAVE, FUNCION FROM TABLASC ORDER BY CLAVE";
    ASSERT_EQ(AbreRecordset(rs, sql), 1);
    // Field names match in any case: "clave", "FUNCION" and "Funcion" all find their columns.
    EXPECT_EQ(rs.texto("clave"), "A");
    EXPECT_TRUE(rs.valor("FUNCION").isNull());
    // A NULL column reads as a null QVariant through valor but as an empty string through texto.
    EXPECT_EQ(rs.texto("FUNCION"), "");
    rs.siguiente();
    EXPECT_EQ(rs.texto("Funcion"), "dos");
    rs.siguiente();
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(CierraRecordset(rs));
    // A second close on the same recordset reports false because it is already closed.
    EXPECT_FALSE(CierraRecordset(rs));
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(Ejecucion, AFailingCommandIsSilentWithoutTheReportFlag) {
    // With the report flag false, the failure leaves neither a message nor a log file.
    EXPECT_FALSE(EjecutaSQL("UPDATE NADA SET X=1", 2, ConexionPrincipal, false, ""));
    EXPECT_TRUE(ui.mensajes.isEmpty());
    EXPECT_TRUE(lee(NombreEjecutable() + ".log").isEmpty());
}

TEST_F(Ejecucion, AFailingCommandIsLoggedWithItsSqlAndShown) {
    EXPECT_FALSE(EjecutaSQL("UPDATE NADA SET X=1", 2, ConexionPrincipal, true, "Graba Tablas"));
    ASSERT_EQ(ui.mensajes.size(), 1); // reports switched off by E-MAIL=NULL
    EXPECT_EQ(ui.mensajes[0].titulo, "Graba Tablas");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
    EXPECT_EQ(ui.mensajes[0].texto, QString::fromUtf8("Error Nº: 1\r\n   no such table: NADA\r\n"
                                                      "   (Origen: SQLite)\r\n"
                                                      "   (Estado de SQL: 1)\r\n"
                                                      "   (Error nativo: 1)\r\n"));
    // The header line holds the user and PC name; the three lines after it give the operation, the
    // error details with the retry count, and the SQL text.
    const QStringList log = lineasLog();
    ASSERT_EQ(log.size(), 4);
    EXPECT_TRUE(log[0].startsWith("1.0.12 "));
    EXPECT_TRUE(log[0].contains(" Usuario: "));
    EXPECT_TRUE(log[0].contains(" PC Name: "));
    EXPECT_EQ(log[1],
              "       Operacion: Graba Tablas Error Nro.: 1  Descripcion: no such table: NADA");
    EXPECT_EQ(log[2],
              "       Origen: SQLite  Estado de SQL: 1   Error nativo: 1   Reintentos:  0 ");
    EXPECT_EQ(log[3], "       SQL: UPDATE NADA SET X=1");
}

// A statement compiled once: each run stores its own values; a failed run is told and logged
// with the text of that run, and the next run still works.
TEST_F(Ejecucion, ARepeatedCommandBindsEachRunsValuesAndReportsAFailureWithThem) {
    SentenciaRepetida alta("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES (?,?)", "Graba Tablas");
    // Builds, for each run, the lambda that gives the text to log; the bound values themselves
    // never reach the log.
    const auto texto = [](const QString& clave) {
        return [clave] { return "INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('" + clave + "')"; };
    };
    EXPECT_TRUE(alta.ejecuta({"A", "O'Brien"}, texto("A")));
    EXPECT_EQ(FilasAfectadas(), 1);
    EXPECT_TRUE(alta.ejecuta({"B", QVariant(QMetaType::fromType<QString>())}, texto("B")));
    EXPECT_TRUE(ui.mensajes.isEmpty());
    // Key A already exists, so this run fails and is logged with this run's own text, 'A otra'.
    EXPECT_FALSE(alta.ejecuta({"A", "otra"}, texto("A otra")));
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].titulo, "Graba Tablas");
    EXPECT_TRUE(ui.mensajes[0].texto.contains("UNIQUE constraint failed: TABLASC.CLAVE"))
        << ui.mensajes[0].texto.toStdString();
    const QStringList log = lineasLog();
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[3], "       SQL: INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('A otra')");
    // After the failed run the same statement still works, leaving rows A, B and C.
    EXPECT_TRUE(alta.ejecuta({"C", "tres"}, texto("C")));
    EXPECT_EQ(cuenta(), 3);
    EXPECT_EQ(cuenta("CLAVE = 'A' AND FUNCION = 'O''Brien'"), 1);
    EXPECT_EQ(cuenta("CLAVE = 'B' AND FUNCION IS NULL"), 1);
}

TEST_F(Ejecucion, AFailingQueryEndsTheProgramOutsideTheConsole) {
    Recordset rs;
    QString sql = "SELECT * FROM NADA";
    // While MarcaConsulta is set, a failing query shows its message, returns 0 and keeps the
    // connection open.
    estado().MarcaConsulta = "ConsultaSQL";
    EXPECT_EQ(AbreRecordset(rs, sql), 0);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].titulo, "Armar Recordset");
    EXPECT_TRUE(QSqlDatabase::database(ConexionPrincipal, false).isOpen());

    estado().MarcaConsulta.clear();
    // With the mark cleared, the same failure throws ProgramaTerminado and removes the connection;
    // both failures are logged, giving two SQL lines.
    EXPECT_THROW(AbreRecordset(rs, sql), ProgramaTerminado);
    EXPECT_EQ(ui.mensajes.size(), 2);
    EXPECT_FALSE(QSqlDatabase::contains(ConexionPrincipal));
    EXPECT_EQ(lineasLog().filter("SQL: SELECT * FROM NADA").size(), 2);
}

TEST_F(Ejecucion, TransactionsCommitAndRollBack) {
    Transaccion(ConexionPrincipal, "C", true); // none begun: nothing shown
    Transaccion(ConexionPrincipal, "B", true);
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE) VALUES ('R')", "x"));
    // Lowercase "r" also rolls back, so R is gone and the count stays 0.
    Transaccion(ConexionPrincipal, "r", true);
    EXPECT_EQ(cuenta(), 0);
    Transaccion(ConexionPrincipal, "B", true);
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE) VALUES ('C')", "x"));
    Transaccion(ConexionPrincipal, "C", true);
    EXPECT_EQ(cuenta(), 1);
    EXPECT_TRUE(ui.mensajes.isEmpty());

    // Transactions off on an engine that is not forced: nothing is begun, nothing undone.
    estado().DialectoSQL.motor = "MYSQL";
    estado().DialectoSQL.transacciones = false;
    Transaccion(ConexionPrincipal, "B", true);
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE) VALUES ('M')", "x"));
    Transaccion(ConexionPrincipal, "R", true);
    // Both C and M remain: the "R" call undid nothing because no transaction was begun.
    EXPECT_EQ(cuenta(), 2);
}

TEST_F(Ejecucion, ACommandWaitsOutALockWithANoticeEveryThreeMinutes) {
    // Another terminal holds the write lock for seven minutes.
    QSqlDatabase otra = QSqlDatabase::addDatabase("QSQLITE", "otra");
    otra.setDatabaseName(ruta("TVR1.db"));
    ASSERT_TRUE(otra.open());
    QSqlQuery(otra).exec("BEGIN IMMEDIATE");
    // A zero busy timeout makes SQLite report the lock at once, so the waiting comes only from the
    // code's own retry loop and the fake clock.
    QSqlQuery(QSqlDatabase::database(ConexionPrincipal)).exec("PRAGMA busy_timeout=0");

    qint64 ahora = 0;
    int pausas = 0;
    // Time moves only through espera, so the test runs instantly and always sees the same elapsed
    // times.
    Reloj().ahoraMs = [&] { return ahora; };
    Reloj().espera = [&](int ms) {
        EXPECT_EQ(ms, 2000);
        ahora += ms;
        if (++pausas == 210) // 420 seconds
            QSqlQuery(otra).exec("COMMIT");
    };
    EXPECT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE) VALUES ('L')", "Graba Tablas"));
    EXPECT_EQ(pausas, 210);
    EXPECT_EQ(cuenta("CLAVE='L'"), 1);
    // Notices fall at 180 and 360 seconds of waiting; the lock is released at 420, before a third
    // notice at 540.
    ASSERT_EQ(ui.mensajes.size(), 2);
    for (const auto& m : ui.mensajes) {
        EXPECT_EQ(m.texto,
                  QString::fromUtf8("Pasaron 3 minutos y hay registros bloqueados por otra "
                                    "terminal, oprima Aceptar para volver a intentar la "
                                    "actualización."));
        EXPECT_EQ(m.titulo, "Graba Tablas");
        EXPECT_EQ(m.icono, Icono::Informacion);
    }
    otra.close();
}

TEST_F(Ejecucion, AReopenedConnectionStartsWithoutATransaction) {
    Transaccion(ConexionPrincipal, "B", true);
    Recordset rs;
    QString sql = "SELECT * FROM NADA";
    // Supplies the answer to the dialog that the failing query raises before the program ends.
    ui.respuestas = {Respuesta::Aceptar};
    EXPECT_THROW(AbreRecordset(rs, sql), ProgramaTerminado); // connections closed mid-transaction
    ui.mensajes.clear();

    AbreBaseDatos();
    Transaccion(ConexionPrincipal, "B", true);
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE) VALUES ('N')", "x"));
    Transaccion(ConexionPrincipal, "R", true);
    EXPECT_EQ(cuenta(), 0);
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

// A repeated command stores each value exactly as a statement run through the driver stores it:
// same SQLite type and contents, whatever type the value comes in.
TEST_F(Ejecucion, ARepeatedCommandStoresEachValueAsTheDriverDoes) {
    QSqlDatabase db = QSqlDatabase::database(ConexionPrincipal);
    // V has no declared type, so SQLite keeps each value's storage class as given, and typeof and
    // quote expose both class and content.
    ASSERT_TRUE(QSqlQuery(db).exec("CREATE TABLE PRUEBA (ORIGEN TEXT, N INTEGER, V)"));
    const QVariantList valores = {
        QVariant(QMetaType::fromType<QString>()), // NULL
        QVariant(),                               // NULL
        QString(),                                // a null text: NULL
        QString(""),                              // an empty text, not NULL
        QString("Peña \"O'Brien\""),
        QString::fromUtf8("𝄞 clave"),
        7,
        true,
        qlonglong(9007199254740993LL),
        4294967295U,
        2.5,
        -0.1,
        QDate(2024, 3, 9), // not a plain type: through the driver
        QByteArray("\x01\x02", 2),
    };
    SentenciaRepetida alta("INSERT INTO PRUEBA (ORIGEN, N, V) VALUES ('repetida', ?, ?)", "x");
    for (int i = 0; i < valores.size(); ++i) {
        // N is the list index, so ordering by N lines up the two sets row by row.
        ASSERT_TRUE(alta.ejecuta({i, valores[i]}, [] { return QString("alta"); })) << i;
        EXPECT_EQ(FilasAfectadas(), 1);
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare("INSERT INTO PRUEBA (ORIGEN, N, V) VALUES ('driver', ?, ?)"));
        q.addBindValue(i);
        q.addBindValue(valores[i]);
        ASSERT_TRUE(q.exec()) << i;
    }
    const auto guardados = [&](const QString& origen) {
        QSqlQuery q(db);
        q.exec("SELECT N, typeof(V), quote(V) FROM PRUEBA WHERE ORIGEN = '" + origen +
               "' ORDER BY N");
        QStringList filas;
        while (q.next())
            filas << q.value(0).toString() + "|" + q.value(1).toString() + "|" +
                         q.value(2).toString();
        return filas;
    };
    const QStringList repetida = guardados("repetida");
    ASSERT_EQ(repetida.size(), valores.size());
    EXPECT_EQ(repetida, guardados("driver"));
    EXPECT_EQ(repetida[2], "2|null|NULL");
    EXPECT_EQ(repetida[3], "3|text|''");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so this shows the value
    // was bound as an integer.
    EXPECT_EQ(repetida[8], "8|integer|9007199254740993");
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

// A failed run of a repeated command is told in the same words as the same command run alone,
// and a lock held by another terminal is waited out as for any command.
TEST_F(Ejecucion, ARepeatedCommandFailsAndWaitsOutLocksAsAnyCommand) {
    ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('A','x')", "x"));
    // The same failure through EjecutaSQL produces the first message and log entry to compare
    // against.
    EXPECT_FALSE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('A','y')", "Graba"));
    SentenciaRepetida alta("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES (?,?)", "Graba");
    EXPECT_FALSE(alta.ejecuta({"A", "y"}, [] {
        return QString("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('A','y')");
    }));
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[1].texto, ui.mensajes[0].texto);
    EXPECT_EQ(ui.mensajes[1].texto,
              QString::fromUtf8("Error Nº: 1555\r\n"
                                "   UNIQUE constraint failed: TABLASC.CLAVE\r\n"
                                "   (Origen: SQLite)\r\n"
                                "   (Estado de SQL: 1555)\r\n"
                                "   (Error nativo: 1555)\r\n"));
    const QStringList log = lineasLog();
    ASSERT_EQ(log.size(), 8);
    // Eight lines make two four-line entries; apart from the headers, the operation, error and SQL
    // lines are identical.
    EXPECT_EQ(log.mid(5), log.mid(1, 3));

    QSqlDatabase otra = QSqlDatabase::addDatabase("QSQLITE", "otra");
    otra.setDatabaseName(ruta("TVR1.db"));
    ASSERT_TRUE(otra.open());
    QSqlQuery(otra).exec("BEGIN IMMEDIATE");
    QSqlQuery(QSqlDatabase::database(ConexionPrincipal)).exec("PRAGMA busy_timeout=0");
    int pausas = 0;
    // This espera returns without sleeping and the real clock is kept, so three retries take far
    // less than three minutes and add no notice.
    Reloj().espera = [&](int) {
        if (++pausas == 3)
            QSqlQuery(otra).exec("COMMIT");
    };
    EXPECT_TRUE(alta.ejecuta({"B", "z"}, [] { return QString("alta B"); }));
    EXPECT_EQ(pausas, 3);
    EXPECT_EQ(cuenta("CLAVE = 'B' AND FUNCION = 'z'"), 1);
    EXPECT_EQ(ui.mensajes.size(), 2);
    otra.close();
}

// A failure after which SQLite has undone the whole transaction (a full disk, an I/O error, a
// trigger that rolls back) keeps nothing of the transaction: the failed command is told as
// EjecutaSQL tells it and never runs again on its own, and ending the transaction that is
// already undone is no further failure.
TEST_F(Ejecucion, ARepeatedCommandThatUndoesItsTransactionKeepsNothing) {
    // Undoes the transaction whenever a row goes into a table that already has rows.
    ASSERT_TRUE(QSqlQuery(QSqlDatabase::database(ConexionPrincipal))
                    .exec("CREATE TEMP TRIGGER LLENO BEFORE INSERT ON main.TABLASC "
                          "WHEN (SELECT COUNT(*) FROM main.TABLASC) > 0 "
                          "BEGIN SELECT RAISE(ROLLBACK, 'disco lleno'); END"));
    const auto texto = [](const QString& clave) {
        return [clave] { return "INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('" + clave + "')"; };
    };
    {
        GuardaTransaccion t(true);
        ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('A','x')", "x"));
        // One row is already in the table, so the trigger raises ROLLBACK and SQLite undoes the
        // whole transaction, including row A.
        EXPECT_FALSE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('B','y')", "Graba"));
        t.termina(false);
    }
    EXPECT_EQ(cuenta(), 0);
    SentenciaRepetida alta("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES (?,?)", "Graba");
    {
        GuardaTransaccion t(true);
        ASSERT_TRUE(alta.ejecuta({"A", "x"}, texto("A")));
        EXPECT_FALSE(alta.ejecuta({"B", "y"}, texto("B")));
        t.termina(false);
    }
    EXPECT_EQ(cuenta(), 0);
    ASSERT_EQ(ui.mensajes.size(), 2);
    EXPECT_EQ(ui.mensajes[1].texto, ui.mensajes[0].texto);
    EXPECT_EQ(ui.mensajes[1].texto, QString::fromUtf8("Error Nº: 1811\r\n"
                                                      "   disco lleno\r\n"
                                                      "   (Origen: SQLite)\r\n"
                                                      "   (Estado de SQL: 1811)\r\n"
                                                      "   (Error nativo: 1811)\r\n"));
    EXPECT_EQ(ui.mensajes[1].titulo, "Graba");
    // The next transaction works as usual.
    {
        GuardaTransaccion t(true);
        // The table is empty again, so the trigger does not fire and C is stored once confirmed.
        ASSERT_TRUE(alta.ejecuta({"C", "z"}, texto("C")));
        t.confirma();
    }
    EXPECT_EQ(cuenta("CLAVE = 'C'"), 1);
    EXPECT_EQ(ui.mensajes.size(), 2);
}

// A repeated command kept while its connection is closed and opened again under the same name
// runs on the new connection.
TEST_F(Ejecucion, ARepeatedCommandOutlivesItsConnectionBeingOpenedAgain) {
    SentenciaRepetida alta("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES (?,?)", "Graba");
    ASSERT_TRUE(alta.ejecuta({"A", "x"}, [] { return QString("alta A"); }));
    CierraConexiones();
    AbreBaseDatos();
    EXPECT_TRUE(alta.ejecuta({"B", "y"}, [] { return QString("alta B"); }));
    EXPECT_EQ(cuenta("CLAVE IN ('A','B')"), 2);
    EXPECT_TRUE(ui.mensajes.isEmpty());
}
