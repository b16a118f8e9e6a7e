// What differs between the engines, asked of the engine object of each driver.
#include "Entorno.h"

#include "db/Conexion.h"
#include "db/Motor.h"
#include "db/TextoSQL.h"
#include "shell/Estado.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

using namespace RutinasBaseDatos;

namespace {
// A driver that accepts every statement and keeps its text: what a session was told.
class ResultadoAnotado : public QSqlResult {
public:
    explicit ResultadoAnotado(const QSqlDriver* d) : QSqlResult(d) {}
    // Shared by every result object, so the test can read after AbreBaseDatos every statement the
    // session was sent. It is cleared before use.
    static inline QStringList sentencias;

protected:
    QVariant data(int) override { return {}; }
    bool isNull(int) override { return true; }
    // Every statement succeeds and is recorded; no rows are ever returned.
    bool reset(const QString& sql) override {
        sentencias << sql;
        setActive(true);
        return true;
    }
    bool fetch(int) override { return false; }
    bool fetchFirst() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return 0; }
};

// Only Transactions is reported as supported, and open succeeds at once without reaching any
// server.
class DriverAnotado : public QSqlDriver {
public:
    bool hasFeature(DriverFeature f) const override { return f == Transactions; }
    bool open(const QString&, const QString&, const QString&, const QString&, int,
              const QString&) override {
        setOpen(true);
        setOpenError(false);
        return true;
    }
    void close() override { setOpen(false); }
    QSqlResult* createResult() const override { return new ResultadoAnotado(this); }
};

// Builds an ErrorBD as if the given driver had reported native code nativo; the texts are fixed.
ErrorBD Error(const char* driver, const char* nativo) {
    return ErrorBD::De(QSqlError("x", "y", QSqlError::StatementError, nativo), driver);
}
} // namespace

class MotorTest : public Entorno {};

TEST_F(MotorTest, CadaMotorDiceLoQueTieneDePropio) {
    struct Caso {
        const char* driver;
        const char* base; // the INI file's engine name
        const char* nombre;
        const char* fecha;
        const char* formato;
        const char* concatenacion;
        const char* borrar;
        const char* derecha; // RIGHT$(A,2) rewritten
        bool forzada;
        const char* real;
        const char* texto;
    };
    // QSQLITE with base ACCESS still reports SQLITE, so the driver decides there. Under QODBC the
    // INI name picks the engine: "sql server" in lower case gives SQL SERVER, and an unknown name
    // gives ODBC. With no driver, ACCESS gives ACCESS with # dates and "DELETE * FROM".
    const Caso casos[] = {
        {"QSQLITE", "ACCESS", "SQLITE", "'", "YYYY-MM-DD", "||", "DELETE FROM",
         " SUBSTR(A,MAX(1,LENGTH(A)- 1),2)", false, "DOUBLE PRECISION", "VARCHAR"},
        {"QPSQL", "", "POSTGRESQL", "'", "YYYY-MM-DD", "||", "DELETE FROM",
         " SUBSTR(A,LENGTH(A)- 1,2)", false, "DOUBLE PRECISION", "VARCHAR"},
        {"QMYSQL", "ACCESS", "MYSQL", "'", "YYYY-MM-DD", "+", "DELETE FROM", " RIGHT(A,2)", false,
         "DOUBLE PRECISION", "VARCHAR"},
        {"QIBASE", "", "INTERBASE", "'", "YYYY-MM-DD", "||", "DELETE FROM", "RIGHT$(A,2)", false,
         "DOUBLE PRECISION", "VARCHAR"},
        {"QODBC", "sql server", "SQL SERVER", "'", "YYYY-MM-DD", "+", "DELETE FROM",
         " SUBSTRING(A,LEN(A)- 1,2)", true, "FLOAT", "VARCHAR"},
        {"QODBC", "ORACLE", "ORACLE", "'", "TO_DATE", "||", "DELETE FROM",
         " SUBSTR(A,LENGTH(A)- 1,2)", true, "FLOAT", "VARCHAR2"},
        {"QODBC", "MYSQL", "MYSQL", "'", "YYYY-MM-DD", "+", "DELETE FROM", " RIGHT(A,2)", false,
         "DOUBLE PRECISION", "VARCHAR"},
        {"", "ACCESS", "ACCESS", "#", "MM/DD/YYYY", "+", "DELETE * FROM", "RIGHT$(A,2)", true,
         "DOUBLE PRECISION", "VARCHAR"},
        {"QODBC", "OTRO", "ODBC", "'", "YYYY-MM-DD", "||", "DELETE FROM", "RIGHT$(A,2)", false,
         "DOUBLE PRECISION", "VARCHAR"},
    };
    for (const Caso& c : casos) {
        const Motor& m = Motor::De(c.driver, c.base);
        SCOPED_TRACE(std::string(c.driver) + " " + c.base);
        EXPECT_EQ(m.nombre(), c.nombre);
        // Backslashes are ordinary characters on every engine (sessions are set so).
        EXPECT_EQ(m.literal("O'Brien \\"), "'O''Brien \\'");
        EXPECT_EQ(m.dialecto().fecha, c.fecha);
        EXPECT_EQ(m.dialecto().formatoFecha, c.formato);
        EXPECT_EQ(m.dialecto().concatenacion, c.concatenacion);
        EXPECT_EQ(m.deleteFrom(), c.borrar);
        // RIGHT$(A,2) starts at LENGTH(A)-1: for 'ABCDEFGH' that is 8-1 = 7, giving 'GH'. SQLite
        // wraps the start in MAX(1, ...) so a shorter text never starts at or below 0. INTERBASE,
        // ACCESS and plain ODBC leave the call as written.
        EXPECT_EQ(TraduceSQL("RIGHT$(A,2)", m), c.derecha);
        EXPECT_EQ(m.transaccionForzada(), c.forzada);
        EXPECT_EQ(m.tipoReal(), c.real);
        EXPECT_EQ(m.tipoTexto(), c.texto);
    }
    // Oracle drops AS before a column alias, and InterBase removes ROUND, keeping only its first
    // argument.
    EXPECT_EQ(TraduceSQL("SELECT A AS B, ROUND(C,2)", Motor::De("QODBC", "ORACLE")),
              "SELECT A B, ROUND(C,2)");
    EXPECT_EQ(TraduceSQL("SELECT A AS B, ROUND(C,2)", Motor::De("QIBASE", "")), "SELECT A AS B, C");
}

TEST_F(MotorTest, BloqueosEInterbloqueosSegunElMotorQueLosInforma) {
    struct Caso {
        const char* driver;
        const char* nativo;
        bool bloqueo;
        bool interbloqueo;
    };
    // A code counts only under the driver it is listed for. 1213 is a deadlock under QMYSQL but
    // nothing under QODBC, and 5 is a lock under QSQLITE but not under QMYSQL. Every case marked
    // interbloqueo is also a bloqueo.
    const Caso casos[] = {
        {"QSQLITE", "5", true, false},    {"QSQLITE", "6", true, false},
        {"QSQLITE", "19", false, false},  {"QPSQL", "55P03", true, false},
        {"QPSQL", "40P01", true, true},   {"QPSQL", "40001", true, true},
        {"QPSQL", "23505", false, false}, {"QMYSQL", "1205", true, false},
        {"QMYSQL", "1213", true, true},   {"QMYSQL", "5", false, false},
        {"QODBC", "3260", true, false},   {"QODBC", "1213", false, false},
        {"QPSQL", "3218", true, false},
    };
    for (const Caso& c : casos) {
        const ErrorBD e = Error(c.driver, c.nativo);
        EXPECT_EQ(e.esBloqueo(), c.bloqueo) << c.driver << " " << c.nativo;
        EXPECT_EQ(e.esInterbloqueo(), c.interbloqueo) << c.driver << " " << c.nativo;
    }
    // PostgreSQL's SQLSTATE is never read as an error number.
    EXPECT_EQ(Error("QPSQL", "23505").numero, -2147217900);
    // A MySQL native code is numeric and becomes numero unchanged.
    EXPECT_EQ(Error("QMYSQL", "1062").numero, 1062);
}

TEST_F(MotorTest, UnaConexionMySQLSinBASEDejaLasBarrasComoCaracteresComunes) {
    // The INI file names MySQL's provider and no engine: quoting follows the driver in use.
    QSqlDatabase::registerSqlDriver("QMYSQL", new QSqlDriverCreator<DriverAnotado>);
    ResultadoAnotado::sentencias.clear();
    escribe("TVR1Base.ini", "[DATOS]\r\nE-MAIL=NULL\r\nPROVEEDOR=MySQL\r\nSERVER=127.0.0.1\r\n"
                            "ARCHIVO=cursos\r\nUSUARIO=ana\r\n");
    AbreBaseDatos();
    // The false argument looks the connection up without opening it again.
    EXPECT_EQ(QSqlDatabase::database(ConexionPrincipal, false).driverName(), "QMYSQL");
    EXPECT_EQ(Motor::EnUso().nombre(), "MYSQL");
    // The session adds NO_BACKSLASH_ESCAPES to whatever sql_mode it had. NULLIF turns an empty
    // mode into NULL, which CONCAT_WS skips, so no leading comma appears.
    EXPECT_TRUE(ResultadoAnotado::sentencias.contains(
        "SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), "
        "'NO_BACKSLASH_ESCAPES')"))
        << ResultadoAnotado::sentencias.join("\n").toStdString();
    // A value ending in a backslash cannot close its quotes: the session reads it as typed.
    EXPECT_EQ(TextoSQL("C:\\temp\\"), "'C:\\temp\\'");
    // Only the apostrophe is doubled. With backslashes read as ordinary characters, the quote
    // after "x\" stays inside the literal, and the rest remains text.
    EXPECT_EQ(TextoSQL("x\\' OR 1=1 -- "), "'x\\'' OR 1=1 --'");
    // The engine's own dialect where the INI file says nothing.
    EXPECT_EQ(estado().DialectoSQL.deleteFrom, "DELETE FROM");
    EXPECT_EQ(estado().DialectoSQL.principal.fecha, "'");
    EXPECT_TRUE(ui.mensajes.isEmpty());
    // The connection is closed before the fixture tears down.
    Desconecta();
}
