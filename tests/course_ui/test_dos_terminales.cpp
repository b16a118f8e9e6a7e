// Two terminals on one database: the periods and students screens save only what their user
// changed, so what another terminal stored meanwhile in other fields stays.
#include "PantallaCursos.h"

#include "course/ui/FRMAlumnos.h"
#include "course/ui/FRMNotas.h"
#include "course/ui/FRMPeriodos.h"
#include "grid/ui/Grilla.h"
#include "shell/RutinasGenerales.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"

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

// Rows as another terminal reads them (what was committed), fields joined by '|'.
QStringList LeeOtraTerminal(const QString& sql) {
    QStringList out;
    {
        QSqlDatabase otra =
            QSqlDatabase::cloneDatabase(RutinasBaseDatos::ConexionPrincipal, "OtraTerminal");
        EXPECT_TRUE(otra.open());
        QSqlQuery q(otra);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next())
            out << q.value(0).toString() + "|" + q.value(1).toString();
    }
    QSqlDatabase::removeDatabase("OtraTerminal");
    return out;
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

// Grade entry writes each accepted mark at once; on both engines a row another terminal deleted
// meanwhile is told, and the write's transaction ends so the next mark is stored for everyone.
class CeldaDeFilaBorrada : public PantallaCursos,
                           public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Entorno::SetUp();
        if (QString(GetParam()) == "POSTGRESQL") {
            REQUIERE_POSTGRES();
            pg = std::make_unique<BasePG>();
            pg->escribeIni(ArchivoIni(),
                           RutinasGenerales::CodificaPassword(pg->servidor().clave, 1));
        }
        RutinasBaseDatos::AbreBaseDatos();
    }
    void TearDown() override {
        PantallaCursos::TearDown();
        pg.reset();
    }
    std::unique_ptr<BasePG> pg;
};

INSTANTIATE_TEST_SUITE_P(Motores, CeldaDeFilaBorrada, ::testing::Values("SQLITE", "POSTGRESQL"),
                         [](const auto& i) { return std::string(i.param); });

TEST_P(CeldaDeFilaBorrada, LaNotaDeUnAlumnoQueOtraTerminalEliminoNoSeDaPorGrabada) {
    periodo("2024", "C", "1", "200", 100, 0, 0);
    alumno("2024", "C", "1", "000001", "Zapata, Ana");
    alumno("2024", "C", "1", "000002", "Benítez, Eva");
    auto* f = Abre<FRMNotas>();
    f->TXTAno->setText("2024");
    f->COMCRL->ponCodigo("C");
    f->TXTNro->setText("1");
    f->CargaMarcas();
    ASSERT_TRUE(f->COMNota->ponCodigo("T1"));
    QTest::mouseClick(f->CMDContinuar, Qt::LeftButton);
    ASSERT_EQ(f->Tabla->textoCelda(0, 0), "000001");
    const auto teclea = [](const QString& teclas) {
        for (const QChar c : teclas) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, c == '\n' ? Qt::Key_Return : Qt::Key(c.toLatin1()));
            QApplication::processEvents();
        }
    };

    OtraTerminal("DELETE FROM ALUMNOS WHERE REGISTRO = '000001'");
    teclea("7\n");
    ASSERT_EQ(ui.textos(), QStringList{"La fila ya no existe: otra terminal la eliminó."});
    EXPECT_EQ(ui.mensajes[0].titulo, "Actualiza Grilla");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Exclamacion);
    // Nothing could ever be written there: the edit ends and the cell shows what it held.
    EXPECT_FALSE(f->Tabla->editando());
    EXPECT_EQ(f->Tabla->textoCelda(0, 3), " ");

    // The next student's mark is committed: another terminal reads it.
    f->Tabla->setCurrentIndex(f->Tabla->model()->index(1, 3));
    teclea("8\n");
    EXPECT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(LeeOtraTerminal("SELECT REGISTRO, T1 FROM ALUMNOS"), QStringList{"000002|8"});
}
