// The periods screen on a real database: creating, checking, modifying and deleting periods.
#include "PantallaCursos.h"

#include "course/ui/FRMPeriodos.h"
#include "grid/ui/Grilla.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"

#include <QDate>
#include <QPushButton>
#include <QTabWidget>

// Fixture with no periods; each test adds the records it needs before it opens the screen.
class Periodos : public PantallaCursos {
protected:
    FRMPeriodos* abre() {
        auto* f = new FRMPeriodos;
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }
    // A new period typed up to Continuar.
    void nuevo(FRMPeriodos* f, const QString& ano, const QString& crl, const QString& nro) {
        // New opens the data tab with the observations disabled until Continuar accepts the key.
        f->Procesar("N");
        EXPECT_EQ(f->TabDatos->currentIndex(), 1);
        EXPECT_FALSE(f->TXTObserv->isEnabled());
        Teclea(f->TXTAno, ano);
        f->COMCRL->ponCodigo(crl);
        Teclea(f->TXTNro, nro);
        f->CMDContinuar->click();
    }
    // These set the three percentages that Aceptar requires to add up to exactly 100.
    void pesos(FRMPeriodos* f, int t, int p, int m) {
        f->TXTPTeoricos->ponValor(t);
        f->TXTPPracticos->ponValor(p);
        f->TXTPTrabajos->ponValor(m);
    }
};

TEST_F(Periodos, UnPeriodoNuevoSeGrabaSoloSiLosPesosSuman100) {
    FRMPeriodos* f = abre();
    EXPECT_EQ(f->windowTitle(), "Periodos");
    nuevo(f, "2024", "C", "1");
    ASSERT_TRUE(f->TXTObserv->isEnabled());
    EXPECT_FALSE(f->TXTAno->isEnabled());
    Teclea(f->TXTObserv, "Primer cuatrimestre, año 'difícil'");
    f->TXTTrabajos->setText("1");
    // 40 + 40 + 19 = 99, so Aceptar refuses, sends the focus to the first percentage and stores
    // nothing.
    pesos(f, 40, 40, 19);
    f->CMDAceptar->click();
    EXPECT_EQ(ui.textos(), QStringList{"Los 3 Porcentajes deben sumar 100."});
    EXPECT_EQ(ui.mensajes[0].titulo, "Periodos");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    EXPECT_EQ(QApplication::focusWidget(), f->TXTPTeoricos);
    EXPECT_TRUE(filas("SELECT * FROM PERIODOS").isEmpty());

    pesos(f, 40, 40, 20);
    f->CMDAceptar->click();
    EXPECT_EQ(ui.mensajes.size(), 1);
    // The counts left untouched in the form are stored as 2 and 2; the quotes in the observations
    // are stored as typed.
    EXPECT_EQ(filas("SELECT * FROM PERIODOS"),
              QStringList{"2024|C|1|Primer cuatrimestre, año 'difícil'|2|2|1|40|40|20"});
    EXPECT_EQ(f->TabDatos->currentIndex(), 0);
    EXPECT_EQ(f->Tabla->cantidadAproximada(), 1);
    EXPECT_EQ(f->Tabla->titulo(f->Tabla->columnaDeCampo("PPRACTICOS")), "Porc.Práct.");

    // The same key again is refused at Continuar.
    nuevo(f, "2024", "C", "1");
    EXPECT_EQ(ui.mensajes.last().texto, "Período Existente");
    EXPECT_FALSE(f->TXTObserv->isEnabled());
}

TEST_F(Periodos, LasComprobacionesDeAceptarEnSuOrden) {
    // Each case is a new period with the same key; because only the last case is stored, the key
    // is still free for every earlier case.
    struct Caso {
        const char* teoricos;
        const char* practicos;
        const char* trabajos;
        int pt, pp, pm;
        const char* mensaje; // empty: stored
    };
    // The cases are listed in the order Aceptar checks: the three counts first, then the three
    // percentages; each case breaks only one rule.
    const Caso casos[] = {
        {"4", "2", "0", 50, 50, 0, "Cantidad Teóricos Erróneo."},
        {"2", "5", "0", 50, 50, 0, "Cantidad Prácticos Erróneo."},
        {"2", "2", "9", 50, 50, 0, "Cantidad Trabajos Erróneo."},
        {"2", "2", "0", 101, 50, 0, "Porcentaje Teóricos Erróneo."},
        {"2", "2", "0", 50, -5, 0, "Porcentaje Prácticos Erróneo."},
        {"2", "2", "0", 50, 50, 200, "Porcentaje Trabajos Erróneo."},
        {"", "2", "", 0, 100, 0, ""}, // an empty count reads as 0
    };
    FRMPeriodos* f = abre();
    for (const Caso& c : casos) {
        ui.mensajes.clear();
        // The message list is cleared first, so joining the texts gives exactly one message, or an
        // empty string when the period is stored.
        nuevo(f, "2025", "L", "3");
        f->TXTTeoricos->setText(c.teoricos);
        f->TXTPracticos->setText(c.practicos);
        f->TXTTrabajos->setText(c.trabajos);
        pesos(f, c.pt, c.pp, c.pm);
        f->CMDAceptar->click();
        EXPECT_EQ(ui.textos().join(""), QString::fromUtf8(c.mensaje)) << c.mensaje;
        // After an error the data tab stays open, so Cancelar goes back to the list before the
        // next case's New.
        if (f->TabDatos->currentIndex() == 1)
            f->CMDCancelar->click(); // back to the list
    }
    // The empty theory count passes the check, but it is stored as NULL.
    EXPECT_EQ(filas("SELECT TEORICOS, PRACTICOS, PTEORICOS FROM PERIODOS"),
              QStringList{"<null>|2|0"});

    // Year and number are checked first, without a message.
    ui.mensajes.clear();
    // With an empty year Aceptar only moves the focus; with the year filled in it moves to the
    // number, and still shows no message.
    f->Procesar("N");
    f->CMDAceptar->click();
    EXPECT_EQ(QApplication::focusWidget(), f->TXTAno);
    f->TXTAno->setText("2026");
    f->CMDAceptar->click();
    EXPECT_EQ(QApplication::focusWidget(), f->TXTNro);
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(Periodos, ModificarNoTocaLaClave) {
    // Modify keeps the key fields disabled; the fields that are not set keep their stored values,
    // as the practice and work counts in the row show.
    periodo("2024", "C", "1", "220", 50, 50, 0);
    FRMPeriodos* f = abre();
    f->Tabla->ponFilaActual(0);
    f->Procesar("M");
    EXPECT_FALSE(f->TXTAno->isEnabled());
    EXPECT_FALSE(f->TXTNro->isEnabled());
    EXPECT_TRUE(f->TXTObserv->isEnabled());
    EXPECT_EQ(f->TXTPTeoricos->valorEntero(), 50);
    f->TXTObserv->setText("Cambiado");
    f->TXTTeoricos->setText("3");
    pesos(f, 60, 40, 0);
    f->CMDAceptar->click();
    EXPECT_EQ(filas("SELECT * FROM PERIODOS"), QStringList{"2024|C|1|Cambiado|3|2|0|60|40|0"});
}

TEST_F(Periodos, EliminarPreguntaPorLosAlumnosYBorraTodoEnUnaTransaccion) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    periodo("2024", "C", "2", "220", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Uno");
    alumno("2024", "C", "2", "000002", "Otro período");
    FRMPeriodos* f = abre();
    f->Tabla->ponFilaActual(0);
    const QString conAlumnos = "Período con Alumnos.\nDesea eliminarlos también?";
    const QString eliminar = "Desea eliminar el Período\n2024-C-1";

    // If the first question is answered No, nothing more is asked.
    ui.respuestas = {Respuesta::No};
    f->Procesar("E");
    EXPECT_EQ(ui.textos(), QStringList{conAlumnos});
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Pregunta);
    // Yes and then No removes nothing: both tables still hold two rows.
    ui.respuestas = {Respuesta::Si, Respuesta::No};
    f->Procesar("E");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM ALUMNOS"), QStringList{"2"});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM PERIODOS"), QStringList{"2"});

    ui.mensajes.clear();
    // Two Yes answers remove period 1 and its student; period 2 and its student remain.
    ui.respuestas = {Respuesta::Si, Respuesta::Si};
    f->Procesar("E");
    EXPECT_EQ(ui.textos(), (QStringList{conAlumnos, eliminar}));
    EXPECT_EQ(filas("SELECT NRO, REGISTRO FROM ALUMNOS"), QStringList{"2|000002"});
    EXPECT_EQ(filas("SELECT NRO FROM PERIODOS"), QStringList{"2"});

    // Without students only the second question is asked.
    ui.mensajes.clear();
    RutinasBaseDatos::EjecutaSQL("DELETE FROM ALUMNOS", "x");
    // Once period 1 is deleted, row 0 is period 2, and with no students left only the delete
    // question is asked.
    f->Tabla->ponFilaActual(0);
    ui.respuestas = {Respuesta::Si};
    f->Procesar("E");
    EXPECT_EQ(ui.textos(), QStringList{"Desea eliminar el Período\n2024-C-2"});
    EXPECT_TRUE(filas("SELECT * FROM PERIODOS").isEmpty());
}

TEST_F(Periodos, EnUnaGrillaVaciaSoloNuevoHaceAlgo) {
    FRMPeriodos* f = abre();
    // Every action other than New needs a current row, so on an empty grid each one leaves the
    // list tab open and shows no message.
    for (const char* c : {"E", "M", "5", "6", "8", "9", "11", "12"}) {
        f->Procesar(c);
        EXPECT_EQ(f->TabDatos->currentIndex(), 0) << c;
    }
    EXPECT_TRUE(ui.mensajes.isEmpty());
    QTest::keyClick(f->Tabla, Qt::Key_Insert);
    EXPECT_EQ(f->TabDatos->currentIndex(), 1);
    EXPECT_EQ(f->modo(), PantallaRegistros::Modo::Nuevo);
}

TEST_F(Periodos, CopiarDesdeLaPantallaCopiaElPeriodoConSusAlumnos) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Uno");
    FRMPeriodos* f = abre();
    f->Tabla->ponFilaActual(0);
    // Copy opens the key fields for the new key and keeps the observations disabled until
    // Continuar.
    f->Procesar("5");
    EXPECT_TRUE(f->TXTAno->isEnabled());
    EXPECT_FALSE(f->TXTObserv->isEnabled());
    f->TXTNro->setText("2");
    f->CMDContinuar->click();
    f->CMDAceptar->click();
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("/").toStdString();
    // The copy adds period 2 with the same percentages and a copy of each student of period 1.
    EXPECT_EQ(filas("SELECT NRO, REGISTRO, NOMBRE FROM ALUMNOS ORDER BY NRO"),
              (QStringList{"1|000001|Uno", "2|000001|Uno"}));
    EXPECT_EQ(filas("SELECT NRO, PTEORICOS FROM PERIODOS ORDER BY NRO"),
              (QStringList{"1|50", "2|50"}));
}

TEST_F(Periodos, ElDobleClicEnUnaCantidadLaHaceAvanzarYEnElAnoPoneElActual) {
    FRMPeriodos* f = abre();
    f->Procesar("N");
    QTest::mouseDClick(f->TXTAno, Qt::LeftButton);
    EXPECT_EQ(f->TXTAno->text(), QString::number(QDate::currentDate().year()));
    // The field is enabled directly, without going through Continuar, so that the double clicks
    // can be checked on it.
    f->TXTTeoricos->setEnabled(true);
    const QList<std::pair<const char*, const char*>> ciclo = {
        {"", "1"}, {"0", "1"}, {"1", "2"}, {"2", "3"}, {"3", "0"}};
    for (const auto& [antes, despues] : ciclo) {
        f->TXTTeoricos->setText(antes);
        QTest::mouseDClick(f->TXTTeoricos, Qt::LeftButton);
        EXPECT_EQ(f->TXTTeoricos->text(), despues) << antes;
    }
}
