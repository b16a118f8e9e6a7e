/*
 * Tests Transaccion and EjecutaSQL against MotorDePrueba, a Qt SQL driver registered as TVRPRUEBA.
 * Static flags set whether it supports transactions, whether beginning one fails, and how many
 * statements meet a deadlock first. These statics are shared by every connection and survive
 * between tests, so SetUp resets them after opening ConexionPrincipal and ConexionGrillas. Each
 * test then reads ui.mensajes, the log file and estado().DialectoSQL to see how a failure is
 * handled. The outcomes are transactions switched off, the program ended, or a deadlock retried or
 * passed to the caller.
 */
#include "Entorno.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/RegistroErrores.h"
#include "shell/Estado.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

using namespace RutinasBaseDatos;

namespace {
// An engine that either has no transactions or refuses to begin one: the two failures of a
// transaction that no real engine here can be made to give on demand.
class ResultadoVacio : public QSqlResult {
public:
    explicit ResultadoVacio(const QSqlDriver* d) : QSqlResult(d) {}

    // Statements that meet a deadlock before one goes through.
    static inline int bloqueos = 0;

protected:
    QVariant data(int) override { return {}; }
    bool isNull(int) override { return true; }
    bool reset(const QString&) override {
        // Each failing call uses up one queued deadlock; once the count reaches zero, statements
        // succeed.
        if (bloqueos > 0) {
            --bloqueos;
            // Native code 1213 with this text is what the test expects a driver named QMYSQL to
            // read as a deadlock.
            setLastError(QSqlError("Unable to execute query",
                                   "Deadlock found when trying to get lock; try restarting "
                                   "transaction",
                                   QSqlError::StatementError, "1213"));
            return false;
        }
        setActive(true);
        return true;
    }
    bool fetch(int) override { return false; }
    bool fetchFirst() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return 0; }
};

class MotorDePrueba : public QSqlDriver {
public:
    // conTransacciones is not reset in SetUp, so each test sets it before use.
    static inline bool conTransacciones = false;
    static inline bool comenzarFalla = true;

    bool hasFeature(DriverFeature f) const override {
        return f == Transactions && conTransacciones;
    }
    bool open(const QString&, const QString&, const QString&, const QString&, int,
              const QString&) override {
        setOpen(true);
        setOpenError(false);
        return true;
    }
    void close() override { setOpen(false); }
    QSqlResult* createResult() const override { return new ResultadoVacio(this); }
    bool commitTransaction() override { return true; }
    bool rollbackTransaction() override { return true; }
    // Beginning fails with native code 77 unless comenzarFalla is cleared, while commit and
    // rollback always succeed.
    bool beginTransaction() override {
        if (!comenzarFalla)
            return true;
        setLastError(QSqlError("no se pudo comenzar", "el servidor se fue",
                               QSqlError::TransactionError, "77"));
        return false;
    }
};

class TransaccionTest : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        QSqlDatabase::registerSqlDriver("TVRPRUEBA", new QSqlDriverCreator<MotorDePrueba>);
        escribe("TVR1Base.ini", "[DATOS]\r\nE-MAIL=NULL\r\n");
        // Both names are opened because a failed begin is expected to close both.
        for (const QString& c : {ConexionPrincipal, ConexionGrillas}) {
            QSqlDatabase db = QSqlDatabase::addDatabase("TVRPRUEBA", c);
            ASSERT_TRUE(db.open());
        }
        estado().DialectoSQL.motor = "POSTGRESQL";
        estado().DialectoSQL.transacciones = true;
        MotorDePrueba::comenzarFalla = true;
        ResultadoVacio::bloqueos = 0;
    }
    // Restores the clock whose espera the deadlock test replaces.
    void TearDown() override {
        RelojPorDefecto();
        Entorno::TearDown();
    }
    QStringList lineasLog() {
        // SkipEmptyParts drops the empty piece after the final CRLF.
        return QString::fromUtf8(lee(NombreEjecutable() + ".log"))
            .split("\r\n", Qt::SkipEmptyParts);
    }
};
} // namespace

TEST_F(TransaccionTest, AnEngineWithoutTransactionsSaysSoOnceAndTheyStayOff) {
    MotorDePrueba::conTransacciones = false;
    Transaccion(ConexionPrincipal, "B", true);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto,
              QString::fromUtf8("Error Nº: 3251\r\nEl proveedor o la Base de Datos no admite o "
                                "soporta Transacciones.\r\nSeleccione la Opción Configurar "
                                "TVR1Base.ini y destilde la opción Transacciones.\r\n"));
    EXPECT_EQ(ui.mensajes[0].titulo, "Transaccion");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    // After error 3251 the dialect's transacciones flag is off, which is what silences the later
    // calls.
    EXPECT_FALSE(estado().DialectoSQL.transacciones);

    // The rest of the run goes without them, silently.
    Transaccion(ConexionPrincipal, "C", true);
    Transaccion(ConexionPrincipal, "B", true);
    EXPECT_EQ(ui.mensajes.size(), 1);
    // No log file: this case is only a message.
    EXPECT_FALSE(QFile::exists(ruta(NombreEjecutable() + ".log")));
}

TEST_F(TransaccionTest, AFailureToBeginIsLoggedWithoutSqlAndEndsTheProgram) {
    MotorDePrueba::conTransacciones = true;
    // A failed begin throws ProgramaTerminado after one error message and a three-line log entry
    // with empty SQL state and native fields.
    EXPECT_THROW(Transaccion(ConexionPrincipal, "B", true), ProgramaTerminado);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].titulo, "Transaccion");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
    EXPECT_EQ(
        ui.mensajes[0].texto,
        QString::fromUtf8("Error Nº: 77\r\n   el servidor se fue\r\n   (Origen: TVRPRUEBA)\r\n"));
    const QStringList log = lineasLog();
    ASSERT_EQ(log.size(), 3);
    // A positive number keeps a space in the sign position: 77 prints as " 77", while a negative
    // one prints its "-" there.
    EXPECT_EQ(log[1],
              "       Operacion: Transaccion Error Nro.: 77  Descripcion: el servidor se fue");
    EXPECT_EQ(log[2],
              "       Origen: TVRPRUEBA  Estado de SQL:    Error nativo:    Reintentos:  0 ");
    // Both connections are removed before the exception reaches the caller.
    EXPECT_FALSE(QSqlDatabase::contains(ConexionPrincipal));
    EXPECT_FALSE(QSqlDatabase::contains(ConexionGrillas));
}

TEST_F(TransaccionTest, AMySqlDeadlockIsWaitedOutAloneButFailsATransaction) {
    // Under MySQL's driver name its errors read as MySQL's; no MySQL server is involved.
    QSqlDatabase::registerSqlDriver("QMYSQL", new QSqlDriverCreator<MotorDePrueba>);
    // This connection, named "mysql", runs on MotorDePrueba registered under QMYSQL.
    ASSERT_TRUE(QSqlDatabase::addDatabase("QMYSQL", "mysql").open());
    estado().DialectoSQL.motor = "MYSQL";
    MotorDePrueba::conTransacciones = true;
    MotorDePrueba::comenzarFalla = false;
    int pausas = 0;
    // Replacing espera counts the retries without waiting.
    Reloj().espera = [&](int) { ++pausas; };

    // Alone, the statement is simply tried again.
    ResultadoVacio::bloqueos = 2;
    // With two deadlocks queued, the statement fails twice, pauses twice and succeeds on the third
    // try, with no message.
    EXPECT_TRUE(EjecutaSQL("UPDATE TABLASC SET FUNCION='x'", 0, "mysql", true, "Graba Tablas"));
    EXPECT_EQ(pausas, 2);
    EXPECT_TRUE(ui.mensajes.isEmpty());

    // Inside a transaction the engine has undone everything before it: the caller must know.
    Transaccion("mysql", "B", true);
    ResultadoVacio::bloqueos = 1;
    // Inside a transaction a single deadlock fails the statement at once with no pause, so pausas
    // stays 2. One message is shown, and the log gains a fourth line holding the SQL.
    EXPECT_FALSE(EjecutaSQL("UPDATE TABLASC SET FUNCION='y'", 0, "mysql", true, "Graba Tablas"));
    Transaccion("mysql", "R", true);
    EXPECT_EQ(pausas, 2);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].titulo, "Graba Tablas");
    EXPECT_TRUE(ui.mensajes[0].texto.contains("   (Error nativo: 1213)\r\n"));
    const QStringList log = lineasLog();
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[3], "       SQL: UPDATE TABLASC SET FUNCION='y'");
}
