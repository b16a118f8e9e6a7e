// The students screen on a real database: enrolling, the fields a period uses, the checks,
// the period-mark calculation, deleting and mail to a student.
#include "PantallaCursos.h"

#include "course/ui/FRMAlumnos.h"
#include "course/ui/FRMFoto.h"
#include "grid/ui/Grilla.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

class Alumnos : public PantallaCursos {
protected:
    void TearDown() override {
        // The mail-program variable set by the mail tests is removed here so later tests do not
        // launch that script.
        qunsetenv("TVR1_PROGRAMA_CORREO");
        PantallaCursos::TearDown();
    }
    // The screen must be the active window because Teclea and QTest send their keys to the focused
    // widget.
    FRMAlumnos* abre() {
        auto* f = new FRMAlumnos;
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }
    // A new student typed up to Continuar.
    void nuevo(FRMAlumnos* f, const QString& ano, const QString& crl, const QString& nro,
               const QString& registro) {
        // "N" starts a new student. The key fields are typed, and Continuar checks them before the
        // data fields open.
        f->Procesar("N");
        Teclea(f->TXTAno, ano);
        f->COMCRL->ponCodigo(crl);
        Teclea(f->TXTNro, nro);
        Teclea(f->TXTRegistro, registro);
        f->CMDContinuar->click();
    }
};

TEST_F(Alumnos, UnAlumnoNuevoUsaSoloLosCamposDeSuPeriodoYSeGraba) {
    // Counts "120" mean one theory mark, two practical and no work marks, which is the pattern of
    // enabled fields checked below; the theory recovery field opens too.
    periodo("2024", "C", "1", "120", 50, 50, 0);
    FRMAlumnos* f = abre();
    EXPECT_EQ(f->windowTitle(), "Alumnos");
    nuevo(f, "2024", "C", "1", "001234");
    ASSERT_TRUE(f->TXTNombre->isEnabled());
    EXPECT_FALSE(f->TXTRegistro->isEnabled());
    EXPECT_TRUE(f->TXTT1->isEnabled());
    EXPECT_TRUE(f->TXTTR->isEnabled());
    EXPECT_FALSE(f->TXTT2->isEnabled());
    EXPECT_FALSE(f->TXTT3->isEnabled());
    EXPECT_TRUE(f->TXTP2->isEnabled());
    EXPECT_FALSE(f->TXTP3->isEnabled());
    for (CampoMoneda* m : {f->TXTM1, f->TXTM2, f->TXTM3})
        EXPECT_FALSE(m->isEnabled());
    Teclea(f->TXTNombre, "Muñoz, Inés");
    Teclea(f->TXTPanel, "3");
    f->TXTT1->ponValor(7.5);
    f->TXTP1->ponValor(6);
    Teclea(f->TXTNota, "7");
    f->CMDAceptar->click();
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("/").toStdString();
    // The panel and the mark are typed as 3 and 7 and stored as 03 and 07. The record card is
    // stored as N, and the final, never entered, stays null.
    EXPECT_EQ(filas("SELECT REGISTRO, NOMBRE, PANEL, FICHA, T1, P1, NOTA, FINAL FROM ALUMNOS"),
              QStringList{"001234|Muñoz, Inés|03|N|7.5|6|07|<null>"});
    // After a save the screen returns to the list tab, which now counts the one student.
    EXPECT_EQ(f->TabDatos->currentIndex(), 0);
    EXPECT_EQ(f->Tabla->cantidadAproximada(), 1);

    // The same key again is refused at Continuar.
    nuevo(f, "2024", "C", "1", "001234");
    // ui.textos holds only this message because the list was empty after the first save.
    EXPECT_EQ(ui.textos(), QStringList{"Alumno Existente."});
}

TEST_F(Alumnos, CopiarLlevaElAlumnoConSusDatosTalComoSeVenAOtroPeriodo) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    periodo("2024", "C", "2", "220", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Pérez, Ana");
    // filas is used here only to run the UPDATE; it returns no rows.
    filas("UPDATE ALUMNOS SET PANEL = '3', NOTA = '7', T1 = 6.5, FICHA = 'S', EMAIL = 'a@b.c'");
    FRMAlumnos* f = abre();
    f->Tabla->ponFilaActual(0);
    // "5" is the copy: the data tab opens with the key fields editable and the data locked, so
    // only the period changes before Continuar.
    f->Procesar("5");
    EXPECT_EQ(f->TabDatos->currentIndex(), 1);
    EXPECT_TRUE(f->TXTRegistro->isEnabled());
    EXPECT_FALSE(f->TXTNombre->isEnabled());
    f->TXTNro->setText("2");
    f->CMDContinuar->click();
    ASSERT_TRUE(f->TXTNombre->isEnabled()) << ui.textos().join("/").toStdString();
    f->CMDAceptar->click();
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join("/").toStdString();
    // Panel and period mark go in as shown, not brought to two digits.
    EXPECT_EQ(filas("SELECT NRO, REGISTRO, NOMBRE, PANEL, NOTA, T1, FICHA, EMAIL FROM ALUMNOS "
                    "ORDER BY NRO"),
              (QStringList{"1|000001|Pérez, Ana|3|7|6.5|S|a@b.c",
                           "2|000001|Pérez, Ana|3|7|6.5|S|a@b.c"}));
    // After the copy the screen is back on the list tab.
    EXPECT_EQ(f->TabDatos->currentIndex(), 0);

    // A copy onto a student that exists is refused at Continuar.
    f->Tabla->ponFilaActual(0);
    // Copying the same student to period 2 again meets the row just made.
    f->Procesar("5");
    f->TXTNro->setText("2");
    f->CMDContinuar->click();
    EXPECT_EQ(ui.textos(), QStringList{"Alumno Existente."});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM ALUMNOS"), QStringList{"2"});
}

TEST_F(Alumnos, UnPeriodoInexistenteOUnRegistroCortoSeRechazanEnContinuar) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    FRMAlumnos* f = abre();
    // Period 2 was never stored, so Continuar stops at the period check.
    nuevo(f, "2024", "C", "2", "001234");
    EXPECT_EQ(ui.textos(), QStringList{"Período Inexistente."});
    EXPECT_EQ(ui.mensajes[0].titulo, "Alumnos");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    // Focus goes back to the year, the first field of the period key.
    EXPECT_EQ(f->focusWidget(), f->TXTAno);
    EXPECT_FALSE(f->TXTNombre->isEnabled());

    ui.mensajes.clear();
    // Five digits are one short of a registration. No message is shown; focus stays on the
    // registration and nothing is stored.
    nuevo(f, "2024", "C", "1", "12345");
    EXPECT_TRUE(ui.mensajes.isEmpty());
    EXPECT_EQ(f->focusWidget(), f->TXTRegistro);
    EXPECT_FALSE(f->TXTNombre->isEnabled());
    EXPECT_TRUE(filas("SELECT * FROM ALUMNOS").isEmpty());
}

TEST_F(Alumnos, ElDobleClicEnNotaCalculaLaNotaDelPeriodoYMuestraLaPonderada) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Pérez, Ana");
    RutinasTablas::FichaDatosGenerales g;
    // The rounding step of the general data applies to the period mark worked out by the double
    // click.
    g.redondeo = 0.5;
    generales(g);
    FRMAlumnos* f = abre();
    f->Tabla->ponFilaActual(0);
    f->Procesar("M");
    f->TXTT1->ponValor(7);
    f->TXTT2->ponValor(8);
    f->TXTP1->ponValor(6);
    f->TXTP2->ponValor(9);
    QTest::mouseDClick(f->TXTNota, Qt::LeftButton);
    // Theory (7+8)/2 = 7.5 and practical (6+9)/2 = 7.5, weighted 50 and 50, give 7.50; the label
    // shows it with a decimal comma in bold and the mark field gets 8.
    EXPECT_EQ(f->TXTNota->text(), "8");
    EXPECT_TRUE(f->LBLNota->isVisible());
    EXPECT_EQ(f->LBLNota->text(), " 7,50");
    EXPECT_TRUE(f->LBLNota->font().bold());

    // A missing theory test without failures is absent: no weighted mark.
    f->TXTT2->ponValor(0);
    // The label is set to a known text so the check below shows the second calculation left it
    // untouched.
    f->LBLNota->setText("0.00");
    QTest::mouseDClick(f->TXTNota, Qt::LeftButton);
    // With a theory mark at zero the period mark becomes A and no weighted mark is written.
    EXPECT_EQ(f->TXTNota->text(), "A");
    EXPECT_EQ(f->LBLNota->text(), "0.00");

    f->TXTT2->ponValor(8);
    QTest::mouseDClick(f->TXTNota, Qt::LeftButton);
    f->CMDAceptar->click();
    // The recalculated 8 is stored as 08.
    EXPECT_EQ(filas("SELECT NOTA, T2 FROM ALUMNOS"), QStringList{"08|8"});
    // The weighted-mark label is hidden again once the student is saved.
    EXPECT_FALSE(f->LBLNota->isVisible());
}

TEST_F(Alumnos, CadaNotaSeMuestraEnElColorDeSuFranja) {
    periodo("2024", "C", "1", "330", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Pérez, Ana");
    // The stored marks sit at band edges: 3.99 is red, 4 and 6.99 green, 7 and 10 blue. The theory
    // recovery, never set, keeps the text colour of the palette.
    filas("UPDATE ALUMNOS SET T1 = 3.99, T2 = 4, T3 = 7, P1 = 6.99, P2 = 10");
    FRMAlumnos* f = abre();
    f->Tabla->ponFilaActual(0);
    const QColor normal = f->palette().color(QPalette::Text);
    const QColor rojo(192, 0, 0), verde(0, 128, 0), azul(0, 0, 192);
    const struct {
        CampoMoneda* campo;
        QColor color;
    } casos[] = {{f->TXTT1, rojo},  {f->TXTT2, verde}, {f->TXTT3, azul},
                 {f->TXTP1, verde}, {f->TXTP2, azul},  {f->TXTTR, normal}};
    for (const auto& c : casos)
        EXPECT_EQ(c.campo->palette().color(QPalette::Text), c.color)
            << c.campo->objectName().toStdString();

    // A mark typed afterwards takes its own colour; a negative one shows in blue.
    f->TXTTR->ponValor(1);
    // The colour is worked out again by PoneColor after each value is set.
    f->PoneColor(f->TXTTR);
    EXPECT_EQ(f->TXTTR->palette().color(QPalette::Text), rojo);
    f->TXTTR->ponValor(-1);
    f->PoneColor(f->TXTTR);
    EXPECT_EQ(f->TXTTR->palette().color(QPalette::Text), azul);
}

TEST_F(Alumnos, FinalSoloSeHabilitaConNotaDeCuatroASeisEnUnCuatrimestre) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    periodo("2024", "L", "1", "220", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Cuatrimestre");
    alumno("2024", "L", "1", "000002", "Libre");
    FRMAlumnos* f = abre();
    f->Tabla->ponFilaActual(0);
    f->Procesar("M");
    // Only period marks 4, 5 and 6 open the final; 3, 7, A and an empty mark keep it closed.
    const QList<std::pair<const char*, bool>> casos = {{"4", true},  {"5", true},  {"6", true},
                                                       {"3", false}, {"7", false}, {"A", false},
                                                       {"", false}};
    for (const auto& [nota, habilitado] : casos) {
        f->TXTNota->setText(nota);
        EXPECT_EQ(f->TXTFinal->isEnabled(), habilitado) << nota;
    }
    f->CMDCancelar->click();
    f->Tabla->ponFilaActual(1);
    f->Procesar("M");
    EXPECT_EQ(f->TXTNombre->text(), "Libre");
    EXPECT_FALSE(f->TXTFinal->isEnabled()); // after the period step of a period "L"
    // In a period "L" no period mark opens the final, not even one from the double-click
    // calculation.
    for (const char* nota : {"5", "4", "6"}) {
        f->TXTNota->setText(nota);
        EXPECT_FALSE(f->TXTFinal->isEnabled()) << nota;
    }
    QTest::mouseDClick(f->TXTNota, Qt::LeftButton);
    EXPECT_FALSE(f->TXTFinal->isEnabled());

    // Back in a four-month period the rule of the period mark holds again.
    f->CMDCancelar->click();
    f->Tabla->ponFilaActual(0);
    f->Procesar("M");
    f->TXTNota->setText("5");
    EXPECT_TRUE(f->TXTFinal->isEnabled());
}

TEST_F(Alumnos, LasComprobacionesDeAceptarConSusMensajes) {
    // Counts "333" with weights 40, 40 and 20 enable all eleven marks, so every range check can be
    // reached.
    periodo("2024", "C", "1", "333", 40, 40, 20);
    alumno("2024", "C", "1", "000001", "Pérez, Ana");
    FRMAlumnos* f = abre();
    f->Tabla->ponFilaActual(0);
    f->Procesar("M");
    const QList<CampoMoneda*> notas = {f->TXTT1, f->TXTT2, f->TXTT3, f->TXTTR, f->TXTP1, f->TXTP2,
                                       f->TXTP3, f->TXTPR, f->TXTM1, f->TXTM2, f->TXTM3};
    const QStringList mensajes = {
        "Nota Teórica 1 debe ser de 0 a 10.",  "Nota Teórica 2 debe ser de 0 a 10.",
        "Nota Teórica 3 debe ser de 0 a 10.",  "Nota Teórica Recup. debe ser de 0 a 10.",
        "Nota Práctica 1 debe ser de 0 a 10.", "Nota Práctica 2 debe ser de 0 a 10.",
        "Nota Práctica 3 debe ser de 0 a 10.", "Nota Práctica Recup. debe ser de 0 a 10.",
        "Nota Trabajos 1 debe ser de 0 a 10.", "Nota Trabajos 2 debe ser de 0 a 10.",
        "Nota Trabajos 3 debe ser de 0 a 10."};
    for (int i = 0; i < notas.size(); ++i) {
        ui.mensajes.clear();
        // 10.5 is just over the limit. Each field is set back to 10 afterwards so the next click
        // reaches the next field's check.
        notas[i]->ponValor(10.5);
        f->CMDAceptar->click();
        EXPECT_EQ(ui.textos(), QStringList{mensajes[i]});
        EXPECT_EQ(f->focusWidget(), notas[i]) << i;
        notas[i]->ponValor(10);
    }
    ui.mensajes.clear();
    // Mark 12 is refused before the final is looked at, which is why only two messages are
    // expected in all.
    f->TXTNota->setText("12");
    f->CMDAceptar->click();
    f->TXTNota->setText("5");
    f->TXTFinal->setText("11");
    f->CMDAceptar->click();
    EXPECT_EQ(ui.textos(),
              (QStringList{"Nota debe ser A o de 0 a 10.", "Final debe ser A o de 0 a 10."}));
    f->TXTFinal->setText("A");
    f->CMDAceptar->click();
    // Still two messages: the save with final A went through.
    EXPECT_EQ(ui.mensajes.size(), 2);
    // M3 holds the 10 the loop left in it, and the mark is stored as two digits.
    EXPECT_EQ(filas("SELECT NOTA, FINAL, M3 FROM ALUMNOS"), QStringList{"05|A|10"});
}

TEST_F(Alumnos, EliminarPreguntaUnaVezYBorraSoloEseAlumno) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Uno");
    alumno("2024", "C", "1", "000002", "Dos");
    FRMAlumnos* f = abre();
    f->Tabla->ponFilaActual(1);
    // The answers are used in order: the first No keeps both rows, the second Si deletes.
    ui.respuestas = {Respuesta::No, Respuesta::Si};
    f->Procesar("E");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM ALUMNOS"), QStringList{"2"});
    f->Procesar("E");
    EXPECT_EQ(ui.textos(), (QStringList{"Desea eliminar el Alumno\n000002",
                                        "Desea eliminar el Alumno\n000002"}));
    EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
    EXPECT_EQ(filas("SELECT REGISTRO FROM ALUMNOS"), QStringList{"000001"});
}

TEST_F(Alumnos, ElFiltroDePeriodoYLaFichaEntregada) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    periodo("2024", "C", "2", "220", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Uno");
    alumno("2024", "C", "2", "000002", "Dos");
    // The default period of the general data is the filter at opening.
    RutinasTablas::FichaDatosGenerales g;
    // With a default period in the general data the screen opens filtered to 2024-C-1.
    g.ano = "2024";
    g.crl = "C";
    g.nro = "1";
    generales(g);
    FRMAlumnos* f = abre();
    EXPECT_EQ(f->TXTNroF->text(), "1");
    EXPECT_EQ(f->Tabla->cantidadAproximada(), 1);
    // Clearing the year and applying drops the filter, so both students are listed.
    f->TXTAnoF->clear();
    f->CMDAplicar->click();
    EXPECT_EQ(f->Tabla->cantidadAproximada(), 2);
    f->TXTAnoF->setText("2024");
    f->TXTNroF->setText("2");
    f->CMDAplicar->click();
    EXPECT_EQ(f->Tabla->cantidadAproximada(), 1);
    EXPECT_EQ(f->Tabla->titulo(f->Tabla->columnaDeCampo("NOMBRE")), "Apellido y Nombres");

    // A new student takes the filter's period.
    f->Procesar("N");
    EXPECT_EQ(f->TXTAno->text(), "2024");
    EXPECT_EQ(f->TXTNro->text(), "2");
    f->CMDCancelar->click();

    f->Tabla->ponFilaActual(0);
    // Row 0 under filter 2024-C-2 is 000002; "8" marks its card as delivered and leaves the other
    // student's null.
    f->Procesar("8");
    EXPECT_EQ(filas("SELECT REGISTRO, FICHA FROM ALUMNOS ORDER BY REGISTRO"),
              (QStringList{"000001|<null>", "000002|S"}));
}

TEST_F(Alumnos, ElCorreoAlAlumnoYSuDireccionPredeterminada) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Gómez Paz, Ana");
    // The script writes each of its arguments on its own line into args, next to itself, so the
    // test can read what the screen passed.
    escribe("correo.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n");
    QFile::setPermissions(ruta("correo.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("TVR1_PROGRAMA_CORREO", ruta("correo.sh").toUtf8());
    FRMAlumnos* f = abre();
    f->Tabla->ponFilaActual(0);
    f->Procesar("M");

    // Only a right click with Shift, Control or Alt on an empty field writes the address.
    QTest::mouseClick(f->TXTEmail, Qt::RightButton);
    EXPECT_EQ(f->TXTEmail->text(), "");
    QTest::mouseClick(f->TXTEmail, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(f->TXTEmail->text(), "agómez p@alumnos.edu.ar");
    f->TXTEmail->setText(" ana@example.com ");
    QTest::mouseClick(f->TXTEmail, Qt::RightButton, Qt::ControlModifier);
    // The field is not empty, so the address typed there stays, with its spaces.
    EXPECT_EQ(f->TXTEmail->text(), " ana@example.com ");

    // "7" sends the mail; the launcher receives the address typed in the field.
    f->Procesar("7");
    EXPECT_TRUE(lee("args").contains("ana@example.com")) << lee("args").toStdString();
}

TEST_F(Alumnos, UnaImagenEncontradaMarcaLaFichaYSeMuestraEnSuVentana) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Con foto");
    alumno("2024", "C", "1", "000002", "Sin foto");
    QImage foto(40, 20, QImage::Format_RGB32);
    foto.fill(Qt::red);
    // With image location "D" the screen finds R000001.BMP as soon as that row becomes current
    // and, since marcarFicha is on, marks its card S.
    ASSERT_TRUE(foto.save(ruta("R000001.BMP"), "BMP"));
    RutinasTablas::FichaDatosGenerales g;
    g.imagen = "D";
    g.marcarFicha = true;
    generales(g);
    FRMAlumnos* f = abre(); // the first row is current at once
    EXPECT_EQ(f->archivoImagen(), "R000001.BMP");
    EXPECT_EQ(filas("SELECT REGISTRO, FICHA FROM ALUMNOS ORDER BY REGISTRO"),
              (QStringList{"000001|S", "000002|<null>"}));
    f->Tabla->ponFilaActual(1);
    EXPECT_EQ(f->archivoImagen(), "");

    // Image location "P": a subfolder per period, named in front of the file.
    QDir(carpeta()).mkpath("2024C1");
    escribe("2024C1/r000002.txt", "apuntes");
    // The shared state is changed directly; moving to another row and back makes the screen look
    // for the file again.
    estado().DatosGenerales.imagen = "P";
    estado().DatosGenerales.marcarFicha = "N";
    f->Tabla->ponFilaActual(0);
    f->Tabla->ponFilaActual(1);
    // The subfolder is named from the period, 2024C1, joined with a backslash, and the lowercase
    // r000002.txt is found.
    EXPECT_EQ(f->archivoImagen(), "2024C1\\r000002.txt");
    // marcarFicha is "N" here, so finding the file leaves the card unmarked.
    EXPECT_EQ(filas("SELECT FICHA FROM ALUMNOS WHERE REGISTRO = '000002'"), QStringList{"<null>"});

    FRMFoto foto1(ruta("R000001.BMP"));
    foto1.show();
    foto1.resize(200, 100);
    QApplication::processEvents();
    ASSERT_TRUE(foto1.tieneImagen());
    const int alto = foto1.Imagen->pixmap().height();
    EXPECT_EQ(alto, foto1.height()); // the picture takes the window's inner height
    // A right click zooms in to scale 1; two left clicks from there bring it to -1, smaller than
    // the fitted size.
    QTest::mouseClick(&foto1, Qt::RightButton);
    EXPECT_EQ(foto1.escala(), 1);
    EXPECT_GT(foto1.Imagen->pixmap().height(), alto);
    QTest::mouseClick(&foto1, Qt::LeftButton);
    QTest::mouseClick(&foto1, Qt::LeftButton);
    EXPECT_EQ(foto1.escala(), -1);
    EXPECT_LT(foto1.Imagen->pixmap().height(), alto);

    // The window the screen opens for a picture keeps its caption.
    QString titulo;
    // Muestra opens a modal window and waits, so a zero timer reads its title and closes it once
    // that window's event loop runs.
    QTimer::singleShot(0, [&titulo] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titulo = w->windowTitle();
            w->close();
        }
    });
    FRMFoto::Muestra(ruta("R000001.BMP"));
    EXPECT_EQ(titulo, "Imagen");
}

TEST_F(Alumnos, UnCorreoQueNoSalioSeAvisaSinLaSalidaDelLanzador) {
    periodo("2024", "C", "1", "220", 50, 50, 0);
    alumno("2024", "C", "1", "000001", "Gómez Paz, Ana");
    filas("UPDATE ALUMNOS SET EMAIL = 'ana@example.com'");
    // The desktop's launcher with no mail program behind it: exit code 3 and a stray line.
    escribe("correo.sh", "#!/bin/sh\necho 'grep: /etc/x: Is a directory' >&2\nexit 3\n");
    QFile::setPermissions(ruta("correo.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("TVR1_PROGRAMA_CORREO", ruta("correo.sh").toUtf8());
    FRMAlumnos* f = abre();
    f->Tabla->ponFilaActual(0);
    f->Procesar("7");
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].titulo, "Alumnos");
    // The message gives the exit code and the script's path but not what it printed.
    EXPECT_EQ(ui.mensajes[0].texto,
              QString::fromUtf8(
                  "El envio del Mail a la bandeja de salida falló.\n\nError Nº: 3\n"
                  "El programa de correo «%1» terminó con el código 3: no se encontró un "
                  "programa de correo instalado.\nInstale un programa de correo del escritorio "
                  "(por ejemplo Thunderbird o Evolution, con el paquete xdg-utils) o configure "
                  "el envío por SMTP en la sección [CORREO] de TVR1Base.ini.")
                  .arg(ruta("correo.sh")));
    EXPECT_FALSE(ui.mensajes[0].texto.contains("grep"));
}
