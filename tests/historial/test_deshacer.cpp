// Undoing a change or a whole operation puts the old values back, is itself kept in the history,
// and leaves alone what changed again since unless the user says otherwise.
#include "BaseHistorial.h"

#include "historial/Deshacer.h"

using namespace RutinasBaseDatos;
using RutinasArchivos::ClavePeriodo;
using RutinasCursos::RegAlumno;

namespace {
// The period that SetUp creates and that the imports target.
const ClavePeriodo k2024C1{"2024", "C", "1"};
}

class Deshacer : public BaseHistorial {
protected:
    // Ana has T2 6.5 and several other fields filled, Luis has T2 4, and Luz keeps the defaults of
    // Alumno.
    void SetUp() override {
        BaseHistorial::SetUp();
        RegAlumno a = Alumno("000001", "Pérez, Ana");
        a.t2 = 6.5;
        a.observ = "Dijo 'no'";
        a.ficha = "S";
        a.panel = "03";
        a.nota = "07";
        RegAlumno b = Alumno("000002", "Gómez, Luis");
        b.t2 = 4;
        // With no open database, as on PostgreSQL without its server, curso returns false and adds
        // nothing; the test then stops at REQUIERE_POSTGRES.
        curso({a, b, Alumno("000003", "Zapata, Luz")});
    }
    // Imports a mark file of the second theory test over the period.
    void importaNotas(const QByteArray& lineas) {
        // The open-file dialog is answered from ui.archivos with this path.
        escribe("N2024C1T2.TXT", lineas);
        ui.archivos = {ruta("N2024C1T2.TXT")};
        ASSERT_GE(RutinasArchivos::ImportarNota(k2024C1, "Periodos"), 0);
    }
};

TEST_P(Deshacer, AMarkImportIntoTheWrongTestIsUndoneAsAGroupAndTheUndoIsKept) {
    // The PostgreSQL instance fails or is skipped without its server.
    if (GetParam())
        REQUIERE_POSTGRES();
    const QStringList antes = filas("ALUMNOS");
    importaNotas("\"2024\",\"C\",\"1\",\"000001\",\"Pérez\",\"T2\", 9\r\n"
                 "\"2024\",\"C\",\"1\",\"000002\",\"Gómez\",\"T2\", 8.5\r\n"
                 "\"2024\",\"C\",\"1\",\"000003\",\"Zapata\",\"T2\", 0\r\n");
    ASSERT_NE(filas("ALUMNOS"), antes);
    // Id of the last history row, so that only the undo's own rows are read back below.
    const qint64 despues = ultimo();
    ui.mensajes.clear();

    // Two changes are undone, for 000001 and 000002, as the undo's history rows show.
    EXPECT_EQ(RutinasHistorial::Deshacer(grupoDe("Importación de notas")), 2);
    EXPECT_EQ(ui.textos(), QStringList{"Se deshicieron 2 cambios."});
    EXPECT_EQ(ui.mensajes[0].titulo, "Deshacer");
    EXPECT_EQ(filas("ALUMNOS"), antes);
    // Each undo is written to the history under the operation "Deshacer". The value it replaces
    // goes under ANTERIOR and the value it restores under NUEVO.
    EXPECT_EQ(historial(despues), QStringList({"Deshacer|M|ALUMNOS|2024-C-1|000001|T2|9|6.5",
                                               "Deshacer|M|ALUMNOS|2024-C-1|000002|T2|8.5|4"}));
}

TEST_P(Deshacer, AListImportAndADeletedPeriodComeBackExactly) {
    if (GetParam())
        REQUIERE_POSTGRES();
    const QStringList alumnos = filas("ALUMNOS");
    const QStringList periodos = filas("PERIODOS");
    escribe("lista.txt", "123\tNuevo, Uno\r\n124\tNuevo, Dos\r\n");
    ui.archivos = {ruta("lista.txt")};
    // The list import adds students 000123 and 000124 to the period.
    ASSERT_EQ(RutinasArchivos::ImportarCSV(k2024C1, "Periodos"), 2);
    ui.mensajes.clear();
    EXPECT_EQ(RutinasHistorial::Deshacer(grupoDe("Importación de lista")), 2);
    EXPECT_EQ(filas("ALUMNOS"), alumnos);

    // The period and its students, deleted as the periods screen does.
    opera(Operaciones::Eliminacion,
          {"DELETE FROM ALUMNOS WHERE ANO = '2024'", "DELETE FROM PERIODOS WHERE ANO = '2024'"});
    ASSERT_TRUE(filas("ALUMNOS").isEmpty());
    ui.mensajes.clear();
    // Four rows come back: the three students from SetUp, since the list import was already
    // undone, and the period.
    EXPECT_EQ(RutinasHistorial::Deshacer(grupoDe("Eliminación")), 4);
    EXPECT_EQ(ui.textos(), QStringList{"Se deshicieron 4 cambios."});
    EXPECT_EQ(filas("ALUMNOS"), alumnos);
    EXPECT_EQ(filas("PERIODOS"), periodos);
}

TEST_P(Deshacer, AValueChangedSinceIsShownAndKeptUnlessTheUserOverwritesIt) {
    if (GetParam())
        REQUIERE_POSTGRES();
    importaNotas("\"2024\",\"C\",\"1\",\"000001\",\"Pérez\",\"T2\", 9\r\n"
                 "\"2024\",\"C\",\"1\",\"000002\",\"Gómez\",\"T2\", 8.5\r\n");
    const QString grupo = grupoDe("Importación de notas");
    // After the import, 000002 is changed again, to 10.
    opera(Operaciones::CargaNotas, {"UPDATE ALUMNOS SET T2 = 10 WHERE REGISTRO = '000002'"});
    // The question shows the current value next to the value the change left.
    const QString pregunta =
        "Estos valores cambiaron después del cambio a deshacer:\n"
        "Alumno 2024-C-1 000002 T2: ahora vale 10 (el cambio lo dejó en 8.5)\n\n"
        "¿Desea reemplazarlos también?\n"
        "Sí: se reemplazan. No: quedan como están y se deshace el resto.";

    // Cancelar: nothing changes.
    ui.mensajes.clear();
    ui.respuestas = {Respuesta::Cancelar};
    // Cancelar returns -1 and undoes nothing; 000001 still has its imported 9.
    EXPECT_EQ(RutinasHistorial::Deshacer(grupo), -1);
    EXPECT_EQ(ui.textos(), QStringList{pregunta});
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNoCancelar);
    EXPECT_EQ(valor("SELECT T2 FROM ALUMNOS WHERE REGISTRO = '000001'").toDouble(), 9);

    // No: the rest is undone, the value typed since stays.
    ui.mensajes.clear();
    ui.respuestas = {Respuesta::No};
    // No skips the value that changed since and undoes the rest, which is one change.
    EXPECT_EQ(RutinasHistorial::Deshacer(grupo), 1);
    EXPECT_EQ(ui.textos(), QStringList({pregunta, "Se deshicieron 1 cambios."}));
    EXPECT_EQ(valor("SELECT T2 FROM ALUMNOS WHERE REGISTRO = '000001'").toDouble(), 6.5);
    EXPECT_EQ(valor("SELECT T2 FROM ALUMNOS WHERE REGISTRO = '000002'").toDouble(), 10);

    // One change on its own, overwritten on purpose.
    const QString id =
        valor("SELECT ID FROM HISTORIAL WHERE GRUPO = '" + grupo + "' AND REGISTRO = '000002'");
    ui.mensajes.clear();
    ui.respuestas = {Respuesta::Si};
    // Answering Sí overwrites the 10 typed since with the value from before the import.
    EXPECT_EQ(RutinasHistorial::Deshacer(grupo, id.toLongLong()), 1);
    EXPECT_EQ(valor("SELECT T2 FROM ALUMNOS WHERE REGISTRO = '000002'").toDouble(), 4);

    // Undone again, the change or its group finds every value as it was before: nothing to
    // ask about, nothing done.
    for (const std::optional<qint64> uno :
         {std::optional<qint64>(id.toLongLong()), std::optional<qint64>()}) {
        ui.mensajes.clear();
        EXPECT_EQ(RutinasHistorial::Deshacer(grupo, uno), 0);
        EXPECT_EQ(ui.textos(), QStringList{"No hay cambios para deshacer."});
    }

    // A student imported and then changed by someone else: deleting it is asked about too.
    escribe("lista.txt", "125\tNuevo, Tres\r\n");
    ui.archivos = {ruta("lista.txt")};
    ASSERT_EQ(RutinasArchivos::ImportarCSV(k2024C1, "Periodos"), 1);
    // The imported student is changed after the import, so undoing the import would delete a row
    // that was edited.
    opera(Operaciones::Pantalla, {"UPDATE ALUMNOS SET T1 = 5 WHERE REGISTRO = '000125'"});
    ui.mensajes.clear();
    ui.respuestas = {Respuesta::No};
    // With No the only change in the group is kept. The result is 0, and the message differs from
    // the one shown when there is nothing to undo.
    EXPECT_EQ(RutinasHistorial::Deshacer(grupoDe("Importación de lista")), 0);
    EXPECT_EQ(ui.textos(), QStringList({"Estos valores cambiaron después del cambio a deshacer:\n"
                                        "Alumno 2024-C-1 000125: fue modificado después; deshacer "
                                        "lo elimina\n\n¿Desea reemplazarlos también?\n"
                                        "Sí: se reemplazan. No: quedan como están y se deshace "
                                        "el resto.",
                                        "Se deshicieron 0 cambios."}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ALUMNOS WHERE REGISTRO = '000125'"), "1");
}

// Each test runs on SQLite (false) and on PostgreSQL (true), named after the engine.
INSTANTIATE_TEST_SUITE_P(Motores, Deshacer, ::testing::Values(false, true), NombreMotor);
