/*
 * Checks the About box and the help window through the widgets they expose. It covers texts read
 * from TVR1Base.ini, the system-information button, and the web and mail links, with launchers
 * replaced or scripts written into a temporary PATH. It also checks that the help index covers
 * each enabled menu screen and links only to existing pages, that search works, and that F1 opens
 * the page of the screen in use. The fixture puts back the launchers, PATH and the mail-program
 * variable after each test.
 */
#include "Entorno.h"

#include "app/ui/FRMAbout.h"
#include "app/ui/FRMAyuda.h"
#include "app/ui/Inicio.h"
#include "app/ui/MDIMenuPrincipal.h"
#include "shell/RutinasExternas.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUuid>

class AcercaYAyuda : public Entorno {
protected:
    void TearDown() override {
        RutinasExternas::LanzadoresPorDefecto();
        qputenv("PATH", path_);
        qunsetenv("TVR1_PROGRAMA_CORREO");
        Entorno::TearDown();
    }
    // Captured when the fixture is built, before any test changes PATH, so TearDown can restore
    // it.
    const QByteArray path_ = qgetenv("PATH");
};

TEST_F(AcercaYAyuda, AboutBoxTexts) {
    // An ini file in the test folder supplies the manufacturer, support address and web shown in
    // the labels.
    escribe("TVR1Base.ini", "[DATOS]\r\nFABRICANTE=Otra Casa\r\nSOPORTE=ayuda@otra.com\r\n"
                            "WEB=www.otra.com\r\n");
    FRMAbout a;
    EXPECT_EQ(a.windowTitle(), "Acerca de Tavrino V. 1.0");
    EXPECT_EQ(a.LBLTitulo->text(), "Tavrino V. 1.0");
    EXPECT_EQ(a.LBLVersion->text(), QString::fromUtf8("Versión 1.0.12"));
    EXPECT_EQ(a.findChild<QLabel*>("LBLFabricante")->text(), "Otra Casa");
    EXPECT_EQ(a.LBLEmail->text(), "ayuda@otra.com");
    EXPECT_EQ(a.LBLWeb->text(), "www.otra.com");
    EXPECT_EQ(a.findChild<QPushButton*>("CMDInformacion")->text(),
              QString::fromUtf8("&Información ..."));
    EXPECT_EQ(a.findChild<QPushButton*>("CMDAceptar")->text(), "&Aceptar");
}

TEST_F(AcercaYAyuda, SystemInformationProgramAndWebLink) {
    QStringList iniciados, urls;
    // Both launchers are replaced with recorders that report success, so no real program or
    // browser starts.
    RutinasExternas::Lanzadores().inicia = [&](const QString& p, const QStringList&) {
        iniciados << p;
        return true;
    };
    RutinasExternas::Lanzadores().abreUrl = [&](const QString& u) {
        urls << u;
        return true;
    };
    QTemporaryDir carpeta;
    // With an empty folder as the whole PATH, no system-information program can be found, so the
    // click must only show the message.
    qputenv("PATH", carpeta.path().toUtf8());
    FRMAbout a;
    QPushButton* informacion = a.findChild<QPushButton*>("CMDInformacion");

    informacion->click(); // no program of the list on the path
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "System Information No esta disponible en este momento");
    EXPECT_EQ(ui.mensajes[0].titulo, "Acerca de Tavrino V. 1.0");
    EXPECT_TRUE(iniciados.isEmpty());

    // An owner-executable file of the searched name on the PATH is enough: the click now launches
    // it by full path and adds no message.
    QFile programa(carpeta.path() + "/gnome-system-monitor");
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.write("#!/bin/sh\n");
    programa.close();
    programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    informacion->click();
    EXPECT_EQ(iniciados, QStringList({carpeta.path() + "/gnome-system-monitor"}));
    EXPECT_EQ(ui.mensajes.size(), 1);

    // A left-button release on the label is what makes it act on its link.
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(a.LBLWeb, &clic);
    EXPECT_EQ(urls, QStringList({"http://www.veltrano.com.ar"}));
}

TEST_F(AcercaYAyuda, TheMailLinkStartsAMessageToTheSupportAddress) {
    // A stand-in mail program that keeps its arguments, one per line.
    escribe(
        "correo.sh",
        ("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + ruta("args") + "'\n").toUtf8());
    // The script must be executable to run; its 'args' file then holds each argument the program
    // received.
    QFile::setPermissions(ruta("correo.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // This variable points the mail link at the script; TearDown clears it.
    qputenv("TVR1_PROGRAMA_CORREO", ruta("correo.sh").toUtf8());
    FRMAbout a;
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(a.LBLEmail, &clic);
    const QStringList args = QString::fromUtf8(lee("args")).split('\n', Qt::SkipEmptyParts);
    // Only membership is checked, so the order of arguments and any others passed may vary.
    EXPECT_TRUE(args.contains("soporte@veltrano.com.ar")) << args.join(' ').toStdString();
    EXPECT_TRUE(ui.mensajes.isEmpty()); // the mail program's own window tells the rest
}

TEST_F(AcercaYAyuda, TheWebLinkTellsWhenNoBrowserOpensIt) {
    // The desktop's opener finds no browser: it says so only by its exit code.
    QTemporaryDir carpeta;
    QFile abridor(carpeta.path() + "/xdg-open");
    ASSERT_TRUE(abridor.open(QIODevice::WriteOnly));
    abridor.write("#!/bin/sh\nexit 3\n");
    abridor.close();
    abridor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", carpeta.path().toUtf8());
    FRMAbout a;
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(a.LBLWeb, &clic);
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto,
              QString::fromUtf8("Error Nº: 1\nNo se pudo abrir el explorador."));
    EXPECT_EQ(ui.mensajes[0].titulo, "Explorador");

    // With a browser behind it the link opens without a word.
    ASSERT_TRUE(abridor.open(QIODevice::WriteOnly));
    // Rewriting the same file keeps the permissions set before. The message count staying at one
    // shows that a zero exit is not reported.
    abridor.write("#!/bin/sh\nexit 0\n");
    abridor.close();
    QApplication::sendEvent(a.LBLWeb, &clic);
    EXPECT_EQ(ui.mensajes.size(), 1);
}

TEST_F(AcercaYAyuda, TheHelpHasATopicForEveryScreenTheMenuOpens) {
    MDIMenuPrincipal w;
    w.MuestraAyuda();
    const QString indice = w.ayuda()->navegador()->toPlainText();
    using P = MDIMenuPrincipal::Pantalla;
    // Screens whose menu entry is disabled are skipped; each enabled entry's text, without its '&'
    // mnemonic, must appear in the index.
    for (P p : {P::Periodos, P::Alumnos, P::CargaNotas, P::ListadoAlumnos, P::PlanillaNotas,
                P::DatosGenerales, P::Impresoras, P::ConsultasSQL, P::EnviarEmail}) {
        const QAction* entrada = w.accion(p);
        if (entrada->isEnabled()) {
            const QString tema = QString(entrada->text()).remove('&');
            EXPECT_TRUE(indice.contains(tema)) << tema.toStdString();
        }
    }
}

TEST_F(AcercaYAyuda, HelpOpensAtItsIndexAndFindsTopics) {
    MDIMenuPrincipal w;
    w.MuestraAyuda();
    FRMAyuda* ayuda = w.ayuda();
    ASSERT_NE(ayuda, nullptr);
    EXPECT_TRUE(ayuda->isVisible());
    QTextBrowser* b = ayuda->navegador();
    EXPECT_EQ(b->source(), QUrl("qrc:/ayuda/indice.html"));
    EXPECT_EQ(b->documentTitle(), "Ayuda de Tavrino");
    const QString indice = b->toPlainText();
    for (const char* tema :
         {"La ventana principal", "Los menús", "El fondo de la ventana", "Acerca de Tavrino",
          "La contraseña de la base de datos", "El archivo de configuración TVR1Base.ini"})
        EXPECT_TRUE(indice.contains(QString::fromUtf8(tema))) << tema;

    // Every link of the index leads to a page that exists.
    const QStringList paginas = {"ventana_principal", "menus",         "fondo",       "acerca_de",
                                 "contrasena",        "configuracion", "preferencias"};
    for (const QString& p : paginas) {
        b->setSource(QUrl("qrc:/ayuda/" + p + ".html"));
        EXPECT_FALSE(b->documentTitle().isEmpty()) << p.toStdString();
    }
    b->setSource(FRMAyuda::Indice());
    // Captures each href up to a '#' or the closing quote, so anchors are dropped and only the
    // page file is looked up among the resources.
    const QRegularExpression enlace(R"(href="([^"#]+)[^"]*")");
    for (auto m = enlace.globalMatch(b->toHtml()); m.hasNext();) {
        const QString pagina = m.next().captured(1);
        EXPECT_TRUE(QFile::exists(":/ayuda/" + QUrl(pagina).fileName())) << pagina.toStdString();
    }

    // Search results appear as a page in the same browser, linking to the pages that contain the
    // words.
    ayuda->Busca("mosaico");
    EXPECT_TRUE(b->toHtml().contains("qrc:/ayuda/fondo.html"));
    EXPECT_TRUE(b->toPlainText().contains("El fondo de la ventana"));
    // Words are found with or without their accents.
    for (const char* palabras : {"periodos porcentajes", "PERÍODOS porcentajes"}) {
        ayuda->Busca(QString::fromUtf8(palabras));
        EXPECT_TRUE(b->toHtml().contains("qrc:/ayuda/periodos.html")) << palabras;
    }
    ayuda->Busca("palabrainexistente");
    EXPECT_TRUE(
        b->toPlainText().contains(QString::fromUtf8("Ningún tema contiene esas palabras.")));

    // The help window is not one of the program's forms: Salir is not refused for it.
    EXPECT_FALSE(w.hayFormulariosAbiertos());
    w.MuestraAyuda(); // the same window comes forward
    EXPECT_EQ(w.ayuda(), ayuda);
}

TEST_F(AcercaYAyuda, F1OpensTheHelpAtTheTopicOfTheScreenInUse) {
    EntradasInicio e = EntradasDelEscritorio();
    // A fresh identifier gives this instance a server name of its own, and the C locale gives
    // fixed separators.
    e.servidorInstancia = "tvr-prueba-" + QUuid::createUuid().toString(QUuid::Id128);
    e.alTerminar = nullptr;
    e.regional = RutinasInicio::SeparadoresDe(QLocale::c());
    MDIMenuPrincipal w;
    ASSERT_EQ(w.Inicia(e), MDIMenuPrincipal::Resultado::Continua);
    w.Muestra();
    // Activates the main window, presses F1 on whatever has focus, or on the window itself, and
    // returns the file name of the help page shown. It returns empty text when there is no help
    // window.
    const auto f1 = [&w] {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : &w, Qt::Key_F1);
        return w.ayuda() ? w.ayuda()->navegador()->source().fileName() : QString();
    };
    // No screen open: the index.
    EXPECT_EQ(f1(), "indice.html");
    EXPECT_TRUE(w.ayuda()->isVisible());

    using P = MDIMenuPrincipal::Pantalla;
    const struct {
        P pantalla;
        const char* pagina;
        const char* titulo;
    } casos[] = {
        {P::Periodos, "periodos.html", "Períodos"},
        {P::Alumnos, "alumnos.html", "Alumnos"},
        {P::CargaNotas, "carga_notas.html", "Carga de Notas"},
    };
    // Each trigger opens the screen, so F1 must follow the screen opened last.
    for (const auto& c : casos) {
        w.accion(c.pantalla)->trigger();
        EXPECT_EQ(f1(), c.pagina);
        EXPECT_EQ(w.ayuda()->navegador()->documentTitle(), QString::fromUtf8(c.titulo));
        EXPECT_TRUE(w.ayuda()->isVisible());
    }

    // A modal screen holds the other windows: its help opens as a window of its own.
    QString pagina;
    bool visible = false;
    // Triggering DatosGenerales runs a modal dialog whose event loop blocks the trigger call. This
    // zero-time timer runs inside that loop, presses F1, records the help window found among the
    // modal's children, and closes the modal so the trigger returns.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failed ASSERT here leaves only the lambda; the checks after the trigger then fail on
        // the unset 'pagina' and 'visible'.
        ASSERT_NE(modal, nullptr);
        QWidget* foco = modal->focusWidget();
        QTest::keyClick(foco ? foco : modal, Qt::Key_F1);
        if (auto* ayuda = modal->findChild<FRMAyuda*>()) {
            pagina = ayuda->navegador()->source().fileName();
            visible = ayuda->isVisible() && !ayuda->isModal();
        }
        modal->close();
    });
    w.accion(P::DatosGenerales)->trigger();
    EXPECT_EQ(pagina, "datos_generales.html");
    EXPECT_TRUE(visible);
    // The screens opened above are closed before the main window itself.
    w.findChild<QMdiArea*>()->closeAllSubWindows();
    w.close();
}
