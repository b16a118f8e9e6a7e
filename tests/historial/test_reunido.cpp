// An import or a copy gathers its history and writes it just before its commit: what it keeps
// must be what the same changes keep when each is written as it happens.
#include "BaseHistorial.h"

#include "db/Esquema.h"
#include "db/Motor.h"
#include "shell/Estado.h"

using namespace RutinasBaseDatos;
using RutinasCursos::RegAlumno;

namespace {
const RutinasArchivos::ClavePeriodo k2024C1{"2024", "C", "1"};

QByteArray LineaP(const char* registro, const char* notas) {
    return QByteArray("\"2024\",\"C\",\"1\",\"") + registro +
           "\",\"Apellido, Nombre\",\"\",\"a@example.com\",\"S\",\"01\",\"\",\"07\"," + notas +
           "\r\n";
}

QByteArray LineaNota(const char* registro, const char* codigo, const char* valor) {
    return QByteArray("\"2024\",\"C\",\"1\",\"") + registro + "\",\"Apellido\",\"" + codigo +
           "\", " + valor + "\r\n";
}
} // namespace

class Reunido : public BaseHistorial {
protected:
    void SetUp() override {
        BaseHistorial::SetUp();
        curso();
    }
    // A list of students with their marks, then three mark files over them; the history they
    // left behind.
    QStringList importa() {
        const qint64 antes = ultimo();
        escribe("P2024C1.TXT", LineaP("000101", "7.5, 6, 0, 0, 8.25, 9, 0, 0, 10, 0, 0") +
                                   LineaP("000102", "1.1, 0.3, 2.675, 0, 0, 0, 0, 0, 0, 0, 0") +
                                   LineaP("000103", "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9.99"));
        ui.archivos = {ruta("P2024C1.TXT")};
        EXPECT_EQ(RutinasArchivos::Importar(k2024C1, "Periodos"), 3);
        // New marks, the same mark again (no change) and a mark taken away.
        escribe("N2024C1T2.TXT", LineaNota("000101", "T2", "6") +
                                     LineaNota("000102", "T2", "4.35") +
                                     LineaNota("000103", "T2", "9.875"));
        escribe("N2024C1M3.TXT", LineaNota("000103", "M3", "0") + LineaNota("000101", "M3", "0.1"));
        for (const char* archivo : {"N2024C1T2.TXT", "N2024C1M3.TXT"}) {
            ui.archivos = {ruta(archivo)};
            EXPECT_GE(RutinasArchivos::ImportarNota(k2024C1, "Periodos"), 0);
        }
        return historial(antes);
    }
};

TEST_P(Reunido, AnImportKeepsTheSameHistoryGatheredAsWrittenChangeByChange) {
    if (GetParam())
        REQUIERE_POSTGRES();
    const QStringList reunido = importa();
    EXPECT_EQ(reunido.size(), 3 + 2 + 2);
    EXPECT_TRUE(reunido.contains(
        QString::fromUtf8("Importación de notas|M|ALUMNOS|2024-C-1|000103|T2|0|9.875")));
    // Each import is one group.
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT GRUPO) FROM HISTORIAL WHERE OPERACION <> 'Otra'"), "3");

    // The same imports without transactions: every change is written as it happens.
    EjecutaSQL("DELETE FROM ALUMNOS", "x");
    estado().DialectoSQL.transacciones = false;
    const QStringList directo = importa();
    estado().DialectoSQL.transacciones = true;
    EXPECT_EQ(reunido, directo);
    const QStringList avisos = {"Se Importaron 3 Alumnos.", "Se Importaron 3 Alumnos (Notas).",
                                "Se Importaron 2 Alumnos (Notas)."};
    EXPECT_EQ(ui.textos(), avisos + avisos);

    // Numbers that print in unusual ways, set and taken away inside an import and on screen.
    const auto cambia = [&](const QString& operacion) {
        opera(operacion, {"UPDATE ALUMNOS SET T1 = 5, T3 = 5, TR = 5, P1 = 5, P2 = 5, P3 = 5 "
                          "WHERE REGISTRO = '000101'"});
        const qint64 desde = ultimo();
        opera(operacion, {"UPDATE ALUMNOS SET T1 = 0.1 + 0.2, T3 = 1e-7, TR = 1234567.891, P1 = "
                          "-0.0, P2 = 1e20, P3 = 2.5e-300 WHERE REGISTRO = '000101'",
                          "UPDATE ALUMNOS SET T1 = NULL, T3 = NULL, TR = NULL, P1 = NULL, P2 = "
                          "NULL, P3 = NULL WHERE REGISTRO = '000101'"});
        QStringList h = historial(desde);
        for (QString& linea : h)
            linea = linea.section('|', 1); // without the operation
        return h;
    };
    const QStringList enImportacion = cambia(Operaciones::ImportaNotas);
    EXPECT_EQ(enImportacion.size(), 12);
    EXPECT_EQ(enImportacion, cambia(Operaciones::Pantalla));
}

TEST_P(Reunido, AStatementThatFailsInsideAnImportLeavesNoHistoryOfWhatItUndid) {
    if (GetParam())
        REQUIERE_POSTGRES();
    alumno(Alumno("000001", "Pérez, Ana"));
    alumno(Alumno("000002", "Gómez, Luis"));
    const qint64 antes = ultimo();
    {
        GuardaTransaccion t(Operaciones::ImportaNotas);
        // The first student takes the mark and the new registration, the second collides with
        // it: the whole statement is undone.
        EXPECT_FALSE(EjecutaSQL("UPDATE ALUMNOS SET T1 = 9, REGISTRO = '000009' WHERE REGISTRO "
                                "IN ('000001', '000002')",
                                "Importar Nota"));
        ASSERT_TRUE(EjecutaSQL("UPDATE ALUMNOS SET T2 = 4 WHERE REGISTRO = '000002'", "x"));
        t.confirma();
    }
    EXPECT_EQ(historial(antes), QStringList{QString::fromUtf8(
                                    "Importación de notas|M|ALUMNOS|2024-C-1|000002|T2|0|4")});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALUMNOS WHERE T1 = 9 OR REGISTRO = '000009'"), "0");
    // The failure is told, with the offer to send it.
    ASSERT_EQ(ui.mensajes.size(), 2) << ui.textos().join(" / ").toStdString();
    EXPECT_EQ(ui.mensajes[0].titulo, "Importar Nota");
    EXPECT_EQ(ui.textos()[1], "Desea enviar el error por mail a Veltrano Software?");
}

// Rows an import adds and then renames, changes or takes away in the same transaction keep the
// history they keep when each change is written as it happens: the key each had when added.
TEST_P(Reunido, RowsAddedByAnImportKeepTheirKeyWhateverFollowsThem) {
    if (GetParam())
        REQUIERE_POSTGRES();
    const QString alta = "INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO) VALUES ('2024', 'C', '1', "
                         "'%1')";
    // Each statement and whether it succeeds.
    const QList<QPair<QString, bool>> sentencias = {
        {alta.arg("000005"), true},
        {alta.arg("000006"), true},
        {alta.arg("000007"), true},
        {"UPDATE ALUMNOS SET REGISTRO = '000015', T1 = 4 WHERE REGISTRO = '000005'", true},
        {"DELETE FROM ALUMNOS WHERE REGISTRO = '000006'", true},
        {alta.arg("000006"), true},
        {"INSERT INTO PERIODOS (ANO, CRL, NRO) VALUES ('2025', 'C', '1')", true},
        {"UPDATE PERIODOS SET ANO = '2026' WHERE ANO = '2025'", true},
        // Fails at its second row: its first is undone with it.
        {"INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO) SELECT '2024', 'C', '1', '000008' UNION "
         "ALL SELECT '2024', 'C', '1', '000007'",
         false},
    };
    const auto corre = [&] {
        const qint64 antes = ultimo();
        {
            GuardaTransaccion t(Operaciones::ImportaAlumnos);
            for (const auto& [sql, ok] : sentencias)
                EXPECT_EQ(EjecutaSQL(sql, "x"), ok) << sql.toStdString();
            t.confirma();
        }
        // Written one way the changes of a row's key come first, the other way last.
        QStringList h = historial(antes);
        h.sort();
        return h;
    };
    const QStringList reunido = corre();
    const QString a = QString::fromUtf8("Importación de alumnos|");
    EXPECT_EQ(reunido,
              QStringList({a + "A|ALUMNOS|2024-C-1|000005|||", a + "A|ALUMNOS|2024-C-1|000006|||",
                           a + "A|ALUMNOS|2024-C-1|000006|||", a + "A|ALUMNOS|2024-C-1|000007|||",
                           a + "A|PERIODOS|2025-C-1||||", a + "B|ALUMNOS|2024-C-1|000006|||",
                           a + "M|ALUMNOS|2024-C-1|000015|REGISTRO|000005|000015",
                           a + "M|ALUMNOS|2024-C-1|000015|T1||4",
                           a + "M|PERIODOS|2026-C-1||ANO|2025|2026"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALUMNOS WHERE REGISTRO = '000008'"), "0");

    // The same without transactions: every change written by its trigger at once.
    EjecutaSQL("DELETE FROM ALUMNOS", "x");
    EjecutaSQL("DELETE FROM PERIODOS WHERE ANO = '2026'", "x");
    estado().DialectoSQL.transacciones = false;
    const QStringList directo = corre();
    estado().DialectoSQL.transacciones = true;
    EXPECT_EQ(reunido, directo);
}

INSTANTIATE_TEST_SUITE_P(Motores, Reunido, ::testing::Values(false, true), NombreMotor);

// SQLite: a trigger of the database's own may change a period inside a statement that reports
// no change (a new row it turns away); such changes are written at once, never gathered.
class ReunidoSQLite : public Reunido {};

TEST_P(ReunidoSQLite, ChangesMadeByTheDatabasesOwnTriggersAreKept) {
    EjecutaSQL("CREATE TRIGGER PROPIO BEFORE INSERT ON ALUMNOS WHEN NEW.REGISTRO = '999999' "
               "BEGIN UPDATE PERIODOS SET PTEORICOS = 5; SELECT RAISE(IGNORE); END",
               "x");
    const qint64 antes = ultimo();
    {
        GuardaTransaccion t(Operaciones::ImportaAlumnos);
        ASSERT_TRUE(EjecutaSQL("INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO) VALUES ('2024', "
                               "'C', '1', '999999')",
                               "x"));
        t.confirma();
    }
    EXPECT_EQ(valor("SELECT PTEORICOS FROM PERIODOS"), "5");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALUMNOS"), "0");
    EXPECT_EQ(historial(antes), QStringList{QString::fromUtf8(
                                    "Importación de alumnos|M|PERIODOS|2024-C-1||PTEORICOS|50|5")});
}

INSTANTIATE_TEST_SUITE_P(Motores, ReunidoSQLite, ::testing::Values(false), NombreMotor);

TEST_P(ReunidoSQLite, PartOfAnImportUndoneBehindTheProgramsBackStopsItsCommit) {
    const qint64 antes = ultimo();
    const QString inserta =
        "INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO) VALUES ('2024', 'C', '1', '%1')";
    {
        GuardaTransaccion t(Operaciones::ImportaAlumnos);
        const auto crudo = [](const char* sql) {
            return QSqlQuery(QSqlDatabase::database(ConexionPrincipal)).exec(sql);
        };
        ASSERT_TRUE(crudo("SAVEPOINT parte"));
        ASSERT_TRUE(EjecutaSQL(inserta.arg("000005"), "x"));
        ASSERT_TRUE(crudo("ROLLBACK TO parte"));
        ASSERT_TRUE(EjecutaSQL(inserta.arg("000006"), "x"));
        // What was gathered no longer says what the transaction holds: nothing is kept.
        EXPECT_THROW(t.confirma(), ProgramaTerminado);
    }
    ASSERT_FALSE(ui.textos().isEmpty());
    EXPECT_TRUE(ui.textos()[0].contains("No se pudo registrar el historial de cambios"))
        << ui.textos().join(" / ").toStdString();
    abre(false);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALUMNOS"), "0");
    EXPECT_EQ(ultimo(), antes);
}

// While an import gathers, the new rows come without their triggers; a commit sent behind the
// program's back, even with nothing gathered, must not leave the connection without them.
TEST_P(ReunidoSQLite, AnImportCommittedBehindTheProgramsBackLeavesNewRowsRecorded) {
    {
        GuardaTransaccion t(Operaciones::ImportaAlumnos);
        QSqlQuery confirma(QSqlDatabase::database(ConexionPrincipal));
        EXPECT_FALSE(confirma.exec("COMMIT"));
        OlvidaTransaccion(ConexionPrincipal);
    }
    const qint64 antes = ultimo();
    opera(Operaciones::Pantalla,
          {"INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO) VALUES ('2024', 'C', '1', '000005')"});
    EXPECT_EQ(historial(antes),
              QStringList{QString::fromUtf8("Edición en pantalla|A|ALUMNOS|2024-C-1|000005|||")});
}

// Tables made otherwise than the program makes them: one that replaces a row on a conflict
// (it takes the row away inside a plain INSERT), one without rowids (SQLite tells no rowid of
// its new rows). Each row an import adds keeps its history all the same.
TEST_P(ReunidoSQLite, RowsOfTablesMadeOtherwiseKeepTheirHistory) {
    const QString alta = "INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO, T1) VALUES ('2024', 'C', "
                         "'1', '000005', %1)";
    const QString a = QString::fromUtf8("Importación de alumnos|A|ALUMNOS|2024-C-1|000005|||");
    struct Caso {
        const char* tabla; // how the end of its CREATE TABLE is made
        QStringList sentencias;
        QStringList historial;
        const char* t1;
    };
    const QList<Caso> casos = {
        {") ON CONFLICT REPLACE)", {alta.arg(4), alta.arg(6)}, {a, a}, "6"},
        {")) WITHOUT ROWID", {alta.arg(4)}, {a}, "4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabla);
        ASSERT_TRUE(EjecutaSQL("DROP TABLE ALUMNOS", "x"));
        const QString crea =
            SentenciasEsquema(MotorDe(QSqlDatabase::database(ConexionPrincipal)))[1];
        ASSERT_TRUE(crea.endsWith("REGISTRO))"));
        ASSERT_TRUE(EjecutaSQL(crea.chopped(2) + c.tabla, "x"));
        CierraConexiones();
        AbreBaseDatos();
        const qint64 antes = ultimo();
        opera(Operaciones::ImportaAlumnos, c.sentencias);
        EXPECT_EQ(historial(antes), c.historial);
        EXPECT_EQ(valor("SELECT T1 FROM ALUMNOS"), c.t1);
    }
}
