// Two terminals on one database: the periods and students screens save only what their user
// changed, so what another terminal stored meanwhile in other fields stays.
#include "PantallaCursos.h"

#include "course/ui/FRMAlumnos.h"
#include "course/ui/FRMPeriodos.h"
#include "grid/ui/Grilla.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"

#include <QPushButton>

namespace {
// One statement from another terminal: a connection of its own to the same database.
void OtraTerminal(const QString& sql) {
    {
        QSqlDatabase otra =
            QSqlDatabase::cloneDatabase(RutinasBaseDatos::ConexionPrincipal, "OtraTerminal");
        ASSERT_TRUE(otra.open());
        QSqlQuery q(otra);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    QSqlDatabase::removeDatabase("OtraTerminal");
}

template <class Pantalla> Pantalla* Abre() {
    auto* f = new Pantalla;
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return f;
}
} // namespace

class DosTerminales : public PantallaCursos {};

TEST_F(DosTerminales, ElAlumnoGuardaSoloLoQueCambioSuUsuario) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Pérez, Ana");
    auto* f = Abre<FRMAlumnos>();
    f->Tabla->ponFilaActual(0);
    f->Procesar("M");
    ASSERT_TRUE(f->TXTT1->isEnabled());

    // While this terminal has the student on screen, the other one stores marks and a remark.
    OtraTerminal("UPDATE ALUMNOS SET T2 = 8, P1 = 6, OBSERV = 'De la otra'");
    f->TXTT1->ponValor(7);
    f->TXTObserv->selectAll();
    Teclea(f->TXTObserv, "Mía");
    OtraTerminal("UPDATE ALUMNOS SET NOMBRE = 'Pérez, Ana María'");
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join('/').toStdString();
    // Both remarks were changed: the last save wins there; every other field keeps its writer.
    EXPECT_EQ(filas("SELECT NOMBRE, OBSERV, T1, T2, P1 FROM ALUMNOS"),
              QStringList{"Pérez, Ana María|Mía|7|8|6"});

    // Deleted by the other terminal meanwhile: the save fails and says so.
    f->Tabla->ponFilaActual(0);
    f->Procesar("M");
    OtraTerminal("DELETE FROM ALUMNOS");
    f->TXTT3->ponValor(5);
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_EQ(ui.textos(), QStringList{"El Alumno 000001 ya no existe en el Período 2024-C-1."});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM ALUMNOS"), QStringList{"0"});
}

TEST_F(DosTerminales, ElPeriodoGuardaSoloLoQueCambioSuUsuario) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    auto* f = Abre<FRMPeriodos>();
    f->Tabla->ponFilaActual(0);
    f->Procesar("M");
    OtraTerminal("UPDATE PERIODOS SET TEORICOS = '3', OBSERV = 'De la otra'");
    f->TXTPTeoricos->ponValor(60);
    f->TXTPPracticos->ponValor(40);
    QTest::mouseClick(f->CMDAceptar, Qt::LeftButton);
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join('/').toStdString();
    EXPECT_EQ(filas("SELECT * FROM PERIODOS"), QStringList{"2024|C|1|De la otra|3|2|0|60|40|0"});
}
