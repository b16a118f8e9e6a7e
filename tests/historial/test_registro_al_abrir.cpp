// The program opens its database with the recording of changes still to be made (it is made
// once the main window shows): whatever path makes the first change, the change is recorded,
// and a statement sent behind the program's routines is refused until the recording exists.
#include "BaseHistorial.h"

#include "db/Recordset.h"
#include "historial/Deshacer.h"
#include "sqlconsole/SentenciaSQL.h"

using namespace RutinasBaseDatos;
using RutinasArchivos::ClavePeriodo;

class RegistroAlAbrir : public BaseHistorial {
protected:
    void SetUp() override {
        BaseHistorial::SetUp();
        if (curso({Alumno("000001", "Pérez, Ana"), Alumno("000002", "Gómez, Luis")}))
            opera(Operaciones::Pantalla, {"UPDATE ALUMNOS SET T2 = 1 WHERE REGISTRO = '000002'"});
    }
    // Opens the database again as the program's start does.
    void reabre() {
        CierraConexiones();
        HistorialDiferido luego;
        AbreBaseDatos();
    }
    // A raw statement on the main connection, as no routine of the program sends it.
    bool directa(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(ConexionPrincipal));
        return q.exec(sql);
    }
    QString t2() { return valor("SELECT T2 FROM ALUMNOS WHERE REGISTRO = '000002'"); }
};

TEST_P(RegistroAlAbrir, TheFirstChangeThroughAnyRoutineIsRecorded) {
    if (GetParam())
        REQUIERE_POSTGRES();
    const QString grupoPantalla = grupoDe(Operaciones::Pantalla);
    const auto cambia = [](const QString& v) {
        return "UPDATE ALUMNOS SET T2 = " + v + " WHERE REGISTRO = '000002'";
    };
    const struct {
        const char* via;
        QString operacion, nuevo;
        std::function<void(const QString& nuevo)> hace;
    } casos[] = {
        {"undo", Operaciones::Deshacer, "0",
         [&](const QString&) { EXPECT_EQ(RutinasHistorial::Deshacer(grupoPantalla), 1); }},
        {"EjecutaSQL", Operaciones::Otra, "2",
         [&](const QString& v) { EXPECT_TRUE(EjecutaSQL(cambia(v), "x")); }},
        {"SentenciaRepetida", Operaciones::Otra, "3",
         [&](const QString& v) {
             SentenciaRepetida s("UPDATE ALUMNOS SET T2 = ? WHERE REGISTRO = ?", "x");
             EXPECT_TRUE(s.ejecuta({v.toInt(), "000002"}, [&] { return cambia(v); }));
         }},
        {"GuardaTransaccion", Operaciones::Pantalla, "4",
         [&](const QString& v) {
             GuardaTransaccion t(Operaciones::Pantalla);
             EXPECT_TRUE(directa(cambia(v)));
             t.confirma();
         }},
        {"AbreRecordset", Operaciones::Otra, "5",
         [&](const QString& v) {
             Recordset rs;
             QString sql = cambia(v) + " RETURNING REGISTRO";
             EXPECT_EQ(AbreRecordset(rs, sql), 1);
         }},
        {"console", Operaciones::Consola, "6",
         [&](const QString& v) {
             EXPECT_TRUE(RutinasConsulta::EjecutoComandos("@@" + cambia(v)));
         }},
        {"mark import", Operaciones::ImportaNotas, "7",
         [&](const QString& v) {
             escribe("N2024C1T2.TXT",
                     "\"2024\",\"C\",\"1\",\"000002\",\"Gómez\",\"T2\", " + v.toUtf8() + "\r\n");
             ui.archivos = {ruta("N2024C1T2.TXT")};
             EXPECT_EQ(RutinasArchivos::ImportarNota(ClavePeriodo{"2024", "C", "1"}, "Periodos"),
                       1);
         }},
    };
    QString anterior = "1";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.via);
        reabre();
        const qint64 desde = ultimo();
        c.hace(c.nuevo);
        EXPECT_EQ(t2(), c.nuevo);
        EXPECT_EQ(historial(desde), QStringList{c.operacion + "|M|ALUMNOS|2024-C-1|000002|T2|" +
                                                anterior + "|" + c.nuevo});
        anterior = c.nuevo;
    }
}

TEST_P(RegistroAlAbrir, ARawChangeBeforeTheRecordingExistsIsRefusedNeverUnrecorded) {
    if (GetParam())
        REQUIERE_POSTGRES();
    reabre();
    const qint64 desde = ultimo();
    // PostgreSQL's triggers belong to the database: they record it at once.
    const QStringList servidor = {"Otra|M|ALUMNOS|2024-C-1|000002|T2|1|8"};
    EXPECT_EQ(directa("UPDATE ALUMNOS SET T2 = 8 WHERE REGISTRO = '000002'"), GetParam());
    EXPECT_EQ(directa("INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO) VALUES ('2024', 'C', '1', "
                      "'000003')"),
              GetParam());
    EXPECT_EQ(directa("DELETE FROM PERIODOS WHERE ANO = '1999'"), GetParam());
    EXPECT_EQ(t2(), GetParam() ? "8" : "1");
    EXPECT_EQ(historial(desde), GetParam()
                                    ? servidor + QStringList{"Otra|A|ALUMNOS|2024-C-1|000003|||"}
                                    : QStringList());
    // Reading is allowed meanwhile.
    EXPECT_EQ(valor("SELECT NOMBRE FROM ALUMNOS WHERE REGISTRO = '000001'"), "Pérez, Ana");

    // Inside a transaction begun behind the program's back the recording is not made (its
    // rollback would take it away): the failure is told and changes stay refused.
    ASSERT_TRUE(directa(GetParam() ? "BEGIN" : "BEGIN IMMEDIATE"));
    EXPECT_EQ(AseguraHistorial(), GetParam());
    EXPECT_EQ(ui.textos(), GetParam()
                               ? QStringList()
                               : QStringList({"Error Nº: -2147217900\r\n   No se pudo registrar "
                                              "el historial de cambios\r\n   (Origen: SQLite)\r\n",
                                              "Desea enviar el error por mail a Veltrano "
                                              "Software?"}));
    // Tried again before every later statement, the failure is told only once.
    ui.mensajes.clear();
    EXPECT_EQ(AseguraHistorial(), GetParam());
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join(" / ").toStdString();
    EXPECT_EQ(directa("UPDATE ALUMNOS SET T2 = 8 WHERE REGISTRO = '000002'"), GetParam());
    ASSERT_TRUE(directa("ROLLBACK"));
    ui.mensajes.clear();

    const qint64 luego = ultimo();
    EXPECT_TRUE(AseguraHistorial());
    EXPECT_TRUE(directa("UPDATE ALUMNOS SET T2 = 9 WHERE REGISTRO = '000002'"));
    EXPECT_EQ(historial(luego), QStringList{QString("Otra|M|ALUMNOS|2024-C-1|000002|T2|") +
                                            (GetParam() ? "8" : "1") + "|9"});
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, RegistroAlAbrir, ::testing::Values(false, true), NombreMotor);
