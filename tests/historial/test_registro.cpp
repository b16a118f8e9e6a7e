// Every change to a period or student leaves its history in the same transaction, whichever
// path made it.
#include "BaseHistorial.h"

#include "db/RegistroErrores.h"
#include "sqlconsole/SentenciaSQL.h"

using namespace RutinasBaseDatos;
using RutinasCursos::RegAlumno;

class Registro : public BaseHistorial {
protected:
    void SetUp() override {
        BaseHistorial::SetUp();
        RegAlumno a = Alumno("000001", "Pérez, Ana");
        a.t1 = 7.5;
        curso({a, Alumno("000002", "Gómez, Luis")});
    }
};

TEST_P(Registro, EachChangedValueIsKeptAndARolledBackChangeLeavesNoRow) {
    if (GetParam())
        REQUIERE_POSTGRES();
    // The rows written outside any named operation.
    EXPECT_EQ(historial(),
              QStringList({"Otra|A|PERIODOS|2024-C-1||||", "Otra|A|ALUMNOS|2024-C-1|000001|||",
                           "Otra|A|ALUMNOS|2024-C-1|000002|||"}));
    const qint64 antes = ultimo();

    const QStringList cambios = {
        "UPDATE ALUMNOS SET NOMBRE = 'Pérez, Ana María', T1 = 8, T2 = 0, NOTA = '08' WHERE "
        "REGISTRO = '000001'",
        "UPDATE PERIODOS SET OBSERV = 'Turno mañana'"};
    opera(Operaciones::Pantalla, cambios, false);
    EXPECT_EQ(historial(antes), QStringList());
    EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '000001'"), "Pérez, Ana");

    opera(Operaciones::Pantalla, cambios, true);
    // T2 was 0 and stays 0: not a change.
    EXPECT_EQ(
        historial(antes),
        QStringList(
            {"Edición en pantalla|M|ALUMNOS|2024-C-1|000001|NOMBRE|Pérez, Ana|Pérez, Ana María",
             "Edición en pantalla|M|ALUMNOS|2024-C-1|000001|T1|7.5|8",
             "Edición en pantalla|M|ALUMNOS|2024-C-1|000001|NOTA||08",
             "Edición en pantalla|M|PERIODOS|2024-C-1||OBSERV||Turno mañana"}));
    // Who and where: the login the server knows, the computer's user and name; one group.
    QSqlQuery q(QSqlDatabase::database(ConexionPrincipal));
    ASSERT_TRUE(
        q.exec("SELECT DISTINCT USUARIO, USUARIOPC, EQUIPO, GRUPO FROM HISTORIAL WHERE ID > " +
               QString::number(antes)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), GetParam() ? pg->servidor().usuario : UsuarioRed());
    EXPECT_EQ(q.value(1).toString(), UsuarioRed());
    EXPECT_EQ(q.value(2).toString(), NombrePC());
    EXPECT_EQ(q.value(3).toString().size(), 36);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM HISTORIAL WHERE FECHA IS NULL"), "0");

    // A deletion keeps every value the row held, to put it back.
    const qint64 antesBaja = ultimo();
    opera(Operaciones::Eliminacion, {"DELETE FROM ALUMNOS WHERE REGISTRO = '000002'"});
    EXPECT_EQ(historial(antesBaja),
              QStringList({"Eliminación|B|ALUMNOS|2024-C-1|000002|||",
                           "Eliminación|B|ALUMNOS|2024-C-1|000002|NOMBRE|Gómez, Luis|",
                           "Eliminación|B|ALUMNOS|2024-C-1|000002|T1|0|",
                           "Eliminación|B|ALUMNOS|2024-C-1|000002|T2|0|",
                           "Eliminación|B|ALUMNOS|2024-C-1|000002|T3|0|",
                           "Eliminación|B|ALUMNOS|2024-C-1|000002|TR|0|",
                           "Eliminación|B|ALUMNOS|2024-C-1|000002|P1|0|",
                           "Eliminación|B|ALUMNOS|2024-C-1|000002|P2|0|",
                           "Eliminación|B|ALUMNOS|2024-C-1|000002|P3|0|",
                           "Eliminación|B|ALUMNOS|2024-C-1|000002|PR|0|",
                           "Eliminación|B|ALUMNOS|2024-C-1|000002|M1|0|",
                           "Eliminación|B|ALUMNOS|2024-C-1|000002|M2|0|",
                           "Eliminación|B|ALUMNOS|2024-C-1|000002|M3|0|"}));
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_P(Registro, StatementsTypedInTheConsoleAreKeptAsSuchOrNotAtAllWhenUndone) {
    if (GetParam())
        REQUIERE_POSTGRES();
    const qint64 antes = ultimo();
    EXPECT_TRUE(RutinasConsulta::EjecutoComandos("@@UPDATE ALUMNOS SET P1 = 6 WHERE REGISTRO = "
                                                 "'000002';\r\n@@UPDATE ALUMNOS SET FINAL = 'A'"));
    EXPECT_EQ(historial(antes), QStringList({"Consola SQL|M|ALUMNOS|2024-C-1|000002|P1|0|6",
                                             "Consola SQL|M|ALUMNOS|2024-C-1|000001|FINAL||A",
                                             "Consola SQL|M|ALUMNOS|2024-C-1|000002|FINAL||A"}));
    // The second statement fails: the first one's change and its history go together.
    const qint64 despues = ultimo();
    EXPECT_FALSE(RutinasConsulta::EjecutoComandos(
        "@@UPDATE ALUMNOS SET P1 = 9;@@UPDATE NO_EXISTE SET X = 1"));
    ASSERT_FALSE(ui.mensajes.isEmpty());
    EXPECT_EQ(ui.mensajes[0].titulo, "Consultas SQL");
    EXPECT_EQ(historial(despues), QStringList());
    EXPECT_EQ(valor("SELECT P1 FROM ALUMNOS WHERE REGISTRO = '000002'").toDouble(), 6);

    // After the console's run, changes belong to no operation of its.
    EXPECT_TRUE(EjecutaSQL("UPDATE ALUMNOS SET P2 = 1 WHERE REGISTRO = '000001'", "x"));
    EXPECT_EQ(historial(despues), QStringList({"Otra|M|ALUMNOS|2024-C-1|000001|P2|0|1"}));
}

// The grids read on the grids' connection; a change sent on it is recorded like any other
// (PostgreSQL) or refused (SQLite, where it carries no triggers), never made unrecorded.
TEST_P(Registro, NoChangeOnTheGridsConnectionGoesUnrecorded) {
    if (GetParam())
        REQUIERE_POSTGRES();
    QSqlDatabase grillas = QSqlDatabase::database(ConexionGrillas);
    QSqlQuery lectura(grillas);
    ASSERT_TRUE(lectura.exec("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '000001'"));
    ASSERT_TRUE(lectura.next());
    EXPECT_EQ(lectura.value(0).toString(), "Pérez, Ana");
    lectura.finish();

    const qint64 antes = ultimo();
    const struct {
        QString sentencia, registro;
    } casos[] = {
        {"UPDATE ALUMNOS SET T3 = 9 WHERE REGISTRO = '000001'",
         "Otra|M|ALUMNOS|2024-C-1|000001|T3|0|9"},
        {"INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO) VALUES ('2024', 'C', '1', '000003')",
         "Otra|A|ALUMNOS|2024-C-1|000003|||"},
        {"UPDATE PERIODOS SET OBSERV = 'x'", "Otra|M|PERIODOS|2024-C-1||OBSERV||x"},
        {"DELETE FROM PERIODOS WHERE ANO = '1999'", ""},
    };
    QStringList esperado;
    for (const auto& c : casos) {
        QSqlQuery q(grillas);
        EXPECT_EQ(q.exec(c.sentencia), GetParam()) << c.sentencia.toStdString();
        if (GetParam() && !c.registro.isEmpty())
            esperado << c.registro;
    }
    EXPECT_EQ(historial(antes), esperado);
    EXPECT_EQ(valor("SELECT T3 FROM ALUMNOS WHERE REGISTRO = '000001'").toDouble(),
              GetParam() ? 9 : 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALUMNOS"), GetParam() ? "3" : "2");
}

// An import's changes and their history are committed together even when something commits
// its transaction behind the program's back: on SQLite, where an import's history is written
// just before its own commit, that commit is refused and nothing is kept; on PostgreSQL the
// history is written with each change and goes with it.
TEST_P(Registro, AnImportCommittedBehindTheProgramsBackKeepsItsHistoryOrNothing) {
    if (GetParam())
        REQUIERE_POSTGRES();
    const qint64 antes = ultimo();
    {
        GuardaTransaccion t(Operaciones::ImportaAlumnos, true);
        ASSERT_TRUE(EjecutaSQL("INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO, T1) VALUES "
                               "('2024', 'C', '1', '000003', 4)",
                               "x"));
        ASSERT_TRUE(EjecutaSQL("UPDATE ALUMNOS SET T1 = 9 WHERE REGISTRO = '000001'", "x"));
        QSqlQuery confirma(QSqlDatabase::database(ConexionPrincipal));
        EXPECT_EQ(confirma.exec("COMMIT"), GetParam());
        OlvidaTransaccion(ConexionPrincipal); // ended, one way or the other
    }
    const QStringList registro = {
        QString::fromUtf8("Importación de alumnos|A|ALUMNOS|2024-C-1|000003|||"),
        QString::fromUtf8("Importación de alumnos|M|ALUMNOS|2024-C-1|000001|T1|7.5|9")};
    EXPECT_EQ(historial(antes), GetParam() ? registro : QStringList());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALUMNOS"), GetParam() ? "3" : "2");
    EXPECT_EQ(valor("SELECT T1 FROM ALUMNOS WHERE REGISTRO = '000001'").toDouble(),
              GetParam() ? 9 : 7.5);

    // The next import, committed by the program, keeps everything.
    const qint64 despues = ultimo();
    opera(Operaciones::ImportaAlumnos,
          {"INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO) VALUES ('2024', 'C', '1', '000004')",
           "UPDATE ALUMNOS SET T2 = 5 WHERE REGISTRO = '000004'"});
    EXPECT_EQ(
        historial(despues),
        QStringList({QString::fromUtf8("Importación de alumnos|A|ALUMNOS|2024-C-1|000004|||"),
                     QString::fromUtf8("Importación de alumnos|M|ALUMNOS|2024-C-1|000004|T2||5")}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Registro, ::testing::Values(false, true), NombreMotor);

TEST_P(Registro, ADatabaseWithoutTheHistoryGetsItWithoutAQuestion) {
    if (GetParam())
        REQUIERE_POSTGRES();
    ASSERT_TRUE(EjecutaSQL("DROP TABLE HISTORIAL", "x"));
    CierraConexiones();
    AbreBaseDatos();
    EXPECT_TRUE(ui.mensajes.isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM HISTORIAL"), "0");
    opera(Operaciones::Pantalla, {"UPDATE ALUMNOS SET FICHA = 'S' WHERE REGISTRO = '000002'"});
    EXPECT_EQ(historial(), QStringList{"Edición en pantalla|M|ALUMNOS|2024-C-1|000002|FICHA||S"});
    // A second start finds everything in place and records once, not twice.
    CierraConexiones();
    AbreBaseDatos();
    opera(Operaciones::Pantalla, {"UPDATE ALUMNOS SET FICHA = 'N' WHERE REGISTRO = '000002'"});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM HISTORIAL"), "2");
    EXPECT_TRUE(ui.mensajes.isEmpty());
}
