// The history on MySQL/MariaDB: the same rows, the same undo, nothing of a rolled-back change.
#include "Entorno.h"
#include "ServidorMariaDB.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "db/Historial.h"
#include "historial/Deshacer.h"
#include "shell/Estado.h"
#include "shell/RutinasGenerales.h"
#include "sqlconsole/SentenciaSQL.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace RutinasBaseDatos;

// Lets gtest print QString values as quoted text when an expectation on them fails.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class HistorialMy : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        // Without a MariaDB server in the environment, no INI is written, no database is opened
        // and base stays null, which the reset in TearDown accepts.
        if (!ServidorMy::DelEntorno())
            return;
        base = std::make_unique<BaseMy>();
        // The INI must name this server, with its password encoded the way CodificaPassword
        // encodes it, before AbreBaseDatos reads it.
        base->escribeIni(ArchivoIni(),
                         RutinasGenerales::CodificaPassword(base->servidor().clave, 1));
        AbreBaseDatos();
    }
    void TearDown() override {
        CierraConexiones();
        base.reset();
        Entorno::TearDown();
    }
    // Runs sql on the main connection and gives one string per row, with the columns joined by '|'
    // and a NULL as empty text: NOMBRE 'Pérez, Ana', T1 7.5 and NOTA NULL give 'Pérez, Ana|7.5|'.
    // A failed query counts as an expectation failure and gives an empty list.
    QStringList consulta(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(ConexionPrincipal));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << q.value(i).toString();
            out << c.join('|');
        }
        return out;
    }
    // Ordered by ID, the rows come back in the order they were written.
    QStringList historial() {
        return consulta("SELECT OPERACION, ACCION, TABLA, REGISTRO, CAMPO, ANTERIOR, NUEVO FROM "
                        "HISTORIAL ORDER BY ID");
    }
    std::unique_ptr<BaseMy> base;
};

TEST_F(HistorialMy, ChangesAreKeptInTheirTransactionAndUndone) {
    REQUIERE_MARIADB();
    {
        GuardaTransaccion t(Operaciones::Pantalla);
        ASSERT_TRUE(EjecutaSQL("INSERT INTO PERIODOS (ANO,CRL,NRO,OBSERV) VALUES "
                               "('2024','C','1','x')",
                               "x"));
        ASSERT_TRUE(EjecutaSQL("INSERT INTO ALUMNOS (ANO,CRL,NRO,REGISTRO,NOMBRE,T1) VALUES "
                               "('2024','C','1','000001','Pérez, Ana',7.5)",
                               "x"));
        t.confirma();
    }
    {
        GuardaTransaccion t(Operaciones::CargaNotas);
        ASSERT_TRUE(EjecutaSQL("UPDATE ALUMNOS SET T1 = 2", "x"));
        // Ended without a commit, so no CargaNotas row may appear in the history and T1 stays 7.5.
        t.termina(false);
    }
    // One console statement changes three columns, and each changed column must leave its own M
    // row with its old and new value.
    EXPECT_TRUE(RutinasConsulta::EjecutoComandos(
        "@@UPDATE ALUMNOS SET T1 = 9, NOMBRE = 'Pérez, Ana María', NOTA = '09'"));
    EXPECT_EQ(historial(),
              QStringList({"Edición en pantalla|A|PERIODOS||||",
                           "Edición en pantalla|A|ALUMNOS|000001|||",
                           "Consola SQL|M|ALUMNOS|000001|NOMBRE|Pérez, Ana|Pérez, Ana María",
                           "Consola SQL|M|ALUMNOS|000001|T1|7.5|9",
                           "Consola SQL|M|ALUMNOS|000001|NOTA||09"}));
    EXPECT_EQ(consulta("SELECT DISTINCT USUARIO FROM HISTORIAL"),
              QStringList{base->servidor().usuario});

    // The highest group among the console rows is the one the statement above wrote.
    const QString grupo =
        consulta("SELECT MAX(GRUPO) FROM HISTORIAL WHERE OPERACION = 'Consola SQL'").value(0);
    // Undoing that group returns 3, one for each row, and each undo is recorded as a 'Deshacer'
    // row of its own.
    EXPECT_EQ(RutinasHistorial::Deshacer(grupo), 3);
    EXPECT_EQ(consulta("SELECT NOMBRE, T1, NOTA FROM ALUMNOS"), QStringList{"Pérez, Ana|7.5|"});
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM HISTORIAL WHERE OPERACION = 'Deshacer'"),
              QStringList{"3"});
}
