/*
 * Checks MDIMenuPrincipal from start-up to exit. Inicia, given EntradasInicio, runs the regional
 * and screen checks and either returns Termina or continues. On continuing it calls the database
 * hooks and restores the place and background from the registry under "Varios". Muestra then shows
 * the window, maximised or at its stored place. A second start reaches the first through
 * InstanciaUnica and ends unless several instances are allowed. Salir and closing refuse while
 * other screens are open; otherwise they close inner screens, then the database, and save the
 * place in twips.
 */
#include "AvisosModales.h"
#include "Entorno.h"
#include "Espera.h"

#include "app/InstanciaUnica.h"
#include "app/ui/CMdiBackground.h"
#include "app/ui/Inicio.h"
#include "app/ui/MDIMenuPrincipal.h"
#include "app/ui/MenuFondo.h"
#include "db/Conexion.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "output/RutinasImpresion.h"
#include "output/ui/FRMSalida.h"
#include "shell/Estado.h"
#include "shell/Registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>

using Registry::GrabaRegistro;
using Registry::LeeRegistro;
using Pantalla = MDIMenuPrincipal::Pantalla;
using Resultado = MDIMenuPrincipal::Resultado;

namespace {
// Expected both as the window title and as the title of the exit guard's message.
const QString kCaption = QString::fromUtf8("Tavrino  Versión 1.0.12");

// Menus are found by their exact text, ampersand included; a title that is not present gives null.
QMenu* MenuDe(const MDIMenuPrincipal& w, const QString& titulo) {
    for (QAction* a : w.menuBar()->actions())
        if (a->text() == titulo)
            return a->menu();
    return nullptr;
}

// Separators are written as "-" so a menu's layout can be compared as one list.
QStringList Textos(const QWidget* menu) {
    QStringList t;
    for (const QAction* a : menu->actions())
        t << (a->isSeparator() ? QString("-") : a->text());
    return t;
}

// Checked entries are joined with "|", so a menu where several are checked shows all of them
// instead of passing.
QString Marcada(const QList<QAction*>& entradas) {
    QString t;
    for (const QAction* a : entradas)
        if (a->isChecked())
            t += (t.isEmpty() ? "" : "|") + a->text();
    return t;
}
} // namespace

class Principal : public Entorno {
protected:
    // Inputs for a 1280x1024 screen at 96 dpi with C locale separators. The database hooks only
    // record "abre" and "desconecta" in pasos. Each fixture's own instance server name keeps one
    // test's windows from reaching another's.
    EntradasInicio entradas() {
        EntradasInicio e;
        e.regional = RutinasInicio::SeparadoresDe(QLocale::c());
        e.pantalla = {1280, 1024};
        e.dpi = 96;
        e.servidorInstancia = servidor;
        e.abreBaseDatos = [this] { pasos << "abre"; };
        e.desconecta = [this] { pasos << "desconecta"; };
        return e;
    }
    const QString servidor = "tvr-prueba-" + QUuid::createUuid().toString(QUuid::Id128);
    QStringList pasos; // database calls, in order
};

TEST_F(Principal, FirstStartWithAnEmptyRegistry) {
    MDIMenuPrincipal w;
    ASSERT_EQ(w.Inicia(entradas()), Resultado::Continua);
    w.Muestra();
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(w.windowTitle(), kCaption);
    // The database is disconnected before it is opened.
    EXPECT_EQ(pasos, QStringList({"desconecta", "abre"}));
    // The user name is padded to eight characters.
    EXPECT_EQ(estado().UsuarioActual, "PROFE   ");
    EXPECT_EQ(estado().regional.decimal, ",");
    EXPECT_EQ(estado().regional.lista, ";");
    EXPECT_TRUE(w.instancia()->escuchando());

    // With an empty registry the background is all black, solid, with no picture, and the bottom
    // colour menu is hidden.
    const MenuFondo& f = *w.menuFondo();
    EXPECT_EQ(Marcada(f.colores(0)), "Negro");
    EXPECT_EQ(Marcada(f.colores(1)), "Negro");
    EXPECT_EQ(Marcada(f.rellenos()), QString::fromUtf8("&Relleno Sólido"));
    EXPECT_EQ(Marcada(f.posiciones()), "&Sin Fondo Grafico");
    EXPECT_EQ(f.menuColor(0)->title(), "&Color");
    EXPECT_FALSE(f.menuColor(1)->menuAction()->isVisible());
    EXPECT_EQ(w.fondo()->Color(0), QColor(Qt::black));
    EXPECT_EQ(w.fondo()->BackStyle(), 0);
    EXPECT_TRUE(w.fondo()->AutoRefresh());

    // The first status panel has some text, and the others carry the caps and num captions.
    EXPECT_FALSE(w.panel(0)->text().isEmpty());
    EXPECT_EQ(w.panel(1)->text(), QString::fromUtf8("MAYÚS"));
    EXPECT_EQ(w.panel(2)->text(), QString::fromUtf8("NÚM"));
}

TEST_F(Principal, MenuCaptionsAndEntriesWithoutTheirScreen) {
    // Menus exist as soon as the window is built, before Inicia.
    MDIMenuPrincipal w;
    EXPECT_EQ(Textos(w.menuBar()),
              QStringList({"&Archivo", QString::fromUtf8("&Períodos"), "Al&umnos", "&Listados",
                           "&Fondo", "&Opciones", "A&yuda"}));
    EXPECT_EQ(Textos(MenuDe(w, "&Archivo")), QStringList({"&Salir"}));
    EXPECT_EQ(w.accionSalir()->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_EQ(Textos(MenuDe(w, "Al&umnos")), QStringList({"Al&umnos", "&Carga de Notas"}));
    EXPECT_EQ(Textos(MenuDe(w, "&Listados")),
              QStringList({"&Listados de Alumnos", "Planilla de &Notas"}));
    EXPECT_EQ(Textos(MenuDe(w, "&Opciones")),
              QStringList({"&Datos Generales", "&Impresoras", "-", "Co&nsultas SQL",
                           "&Historial de Cambios", "-", "En&viar e-mail"}));
    EXPECT_EQ(Textos(MenuDe(w, "A&yuda")),
              QStringList({"&Buscar ayuda sobre ...", "-", "&Acerca de ..."}));
    EXPECT_EQ(Textos(MenuDe(w, "&Fondo")),
              QStringList({QString::fromUtf8("Seleccionar &Gráfico"), "-", "&Sin Fondo Grafico",
                           QString::fromUtf8("Gráfico &Centrado"), "Grafico en &Mosaico",
                           QString::fromUtf8("&Estirar Gráfico"), "-",
                           QString::fromUtf8("&Relleno Sólido"), "Relleno &Degradado", "-",
                           "&Top Color", "&Bottom Color"}));

    // Every entry has its screen: all are enabled.
    for (Pantalla p :
         {Pantalla::Periodos, Pantalla::Alumnos, Pantalla::CargaNotas, Pantalla::ListadoAlumnos,
          Pantalla::PlanillaNotas, Pantalla::DatosGenerales, Pantalla::Impresoras,
          Pantalla::ConsultasSQL, Pantalla::HistorialCambios, Pantalla::EnviarEmail})
        EXPECT_TRUE(w.accion(p)->isEnabled()) << w.accion(p)->text().toStdString();
    // registraPantalla attaches the opener for an entry, and triggering the entry calls it exactly
    // once.
    int abiertas = 0;
    w.registraPantalla(Pantalla::ListadoAlumnos, [&] { ++abiertas; });
    EXPECT_TRUE(w.accion(Pantalla::ListadoAlumnos)->isEnabled());
    w.accion(Pantalla::ListadoAlumnos)->trigger();
    EXPECT_EQ(abiertas, 1);
}

TEST_F(Principal, NotMaximisedOpensAtTheStoredPlaceSkippingBadValues) {
    struct Caso {
        const char* nombre;
        QString left, top, width, height;
        QRect lugar;
    };
    // The window's default place is 800 x 600; 15 twips make a pixel at 96 dpi.
    const Caso casos[] = {
        {"valid", "1500", "750", "9000", "6000", QRect(100, 50, 600, 400)},
        {"width not a number", "1500", "750", "abc", "6000", QRect(100, 50, 800, 400)},
        {"missing values", "", "", "", "", QRect(0, 0, 800, 600)},
        {"negative size", "1500", "750", "-9000", "0", QRect(100, 50, 800, 600)},
        {"beyond what the window system takes", "1500", "-9999999", "1500000", "6000",
         QRect(100, 0, 800, 400)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The section is cleared so values from the previous case do not leak into this one.
        Registry::BorraClaveRegistro("Varios");
        GrabaRegistro("Varios", "Maximizado", "N");
        const QString claves[] = {"Left", "Top", "Width", "Height"};
        const QString valores[] = {c.left, c.top, c.width, c.height};
        for (int i = 0; i < 4; ++i)
            if (!valores[i].isEmpty())
                GrabaRegistro("Varios", claves[i], valores[i]);
        MDIMenuPrincipal w;
        ASSERT_EQ(w.Inicia(entradas()), Resultado::Continua);
        EXPECT_EQ(w.geometry(), c.lugar);
        w.Muestra();
        EXPECT_FALSE(w.isMaximized());
        if (c.lugar.topLeft() != QPoint(0, 0)) { // the platform keeps the frame on the screen
            EXPECT_EQ(w.geometry(), c.lugar);
        }
    }
}

TEST_F(Principal, APlaceOnAnotherScreenIsKeptWhileThatScreenIsThere) {
    GrabaRegistro("Varios", "Maximizado", "N");
    // 21000 / 15 = 1400, past the 1280 screen width but inside the 2560-wide desktop given below.
    GrabaRegistro("Varios", "Left", "21000"); // 1400 pixels: on the second of two screens
    GrabaRegistro("Varios", "Top", "750");
    GrabaRegistro("Varios", "Width", "9000");
    GrabaRegistro("Varios", "Height", "6000");
    EntradasInicio e = entradas();
    e.escritorio = QRect(0, 0, 2560, 1024);
    {
        MDIMenuPrincipal w;
        ASSERT_EQ(w.Inicia(e), Resultado::Continua);
        EXPECT_EQ(w.geometry(), QRect(1400, 50, 600, 400));
    }
    // With an empty desktop rectangle the stored position is dropped while the 600x400 size is
    // kept.
    e.escritorio = QRect(); // the second screen is gone: the default position
    MDIMenuPrincipal w;
    ASSERT_EQ(w.Inicia(e), Resultado::Continua);
    EXPECT_EQ(w.geometry(), QRect(0, 0, 600, 400));
}

TEST_F(Principal, StoredBackgroundIsRestoredAndBadValuesAreSkipped) {
    QImage imagen(8, 8, QImage::Format_RGB32);
    imagen.fill(Qt::green);
    ASSERT_TRUE(imagen.save(ruta("fondo.png")));
    // Stored indexes: top 5 is Rojo, bottom 6 is Blanco, and position 2 is Mosaico; "Relleno" 1 is
    // the gradient.
    GrabaRegistro("Varios", "Relleno", "1");
    GrabaRegistro("Varios", "Top Color", "5");
    GrabaRegistro("Varios", "Bottom Color", "6");
    GrabaRegistro("Varios", "Tipo Grafico", "2");
    GrabaRegistro("Varios", "Fondo", ruta("fondo.png"));
    {
        MDIMenuPrincipal w;
        ASSERT_EQ(w.Inicia(entradas()), Resultado::Continua);
        const MenuFondo& f = *w.menuFondo();
        EXPECT_EQ(Marcada(f.colores(0)), "Rojo");
        EXPECT_EQ(Marcada(f.colores(1)), "Blanco");
        EXPECT_EQ(Marcada(f.rellenos()), "Relleno &Degradado");
        EXPECT_EQ(Marcada(f.posiciones()), "Grafico en &Mosaico");
        EXPECT_EQ(f.menuColor(0)->title(), "&Top Color");
        EXPECT_TRUE(f.menuColor(1)->menuAction()->isVisible());
        EXPECT_EQ(w.fondo()->Color(0), QColor(Qt::red));
        EXPECT_EQ(w.fondo()->Color(1), QColor(Qt::white));
        EXPECT_EQ(w.fondo()->GraphicPosition(), CMdiBackground::Mosaico);
        EXPECT_EQ(w.fondo()->Graphic().size(), QSize(8, 8));
    }
    // A colour index no entry has, a position out of range and a picture that is gone.
    GrabaRegistro("Varios", "Top Color", "42");
    GrabaRegistro("Varios", "Tipo Grafico", "9");
    GrabaRegistro("Varios", "Fondo", ruta("no-existe.bmp"));
    MDIMenuPrincipal w;
    ASSERT_EQ(w.Inicia(entradas()), Resultado::Continua);
    // pasos is shared by the fixture, so both windows' opens are counted.
    EXPECT_EQ(pasos.count("abre"), 2);
    const MenuFondo& f = *w.menuFondo();
    EXPECT_EQ(Marcada(f.colores(0)), "Azul");
    EXPECT_EQ(w.fondo()->Color(0), QColor(Qt::blue));
    EXPECT_EQ(Marcada(f.colores(1)), "Blanco");
    EXPECT_EQ(Marcada(f.posiciones()), "&Sin Fondo Grafico");
    EXPECT_TRUE(w.fondo()->Graphic().isNull());
}

TEST_F(Principal, ScreenCheck) {
    struct Caso {
        QSize pantalla;
        QString resolucion;
        int avisos;
    };
    const Caso casos[] = {
        {{1024, 768}, "", 0}, {{800, 600}, "", 0}, {{640, 480}, "", 1}, {{640, 480}, "1", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pantalla.width());
        GrabaRegistro("Varios", "Resolucion", c.resolucion);
        pasos.clear();
        EntradasInicio e = entradas();
        e.pantalla = c.pantalla;
        AvisosModales avisos;
        MDIMenuPrincipal w;
        EXPECT_EQ(w.Inicia(e), Resultado::Continua);
        ASSERT_EQ(avisos.vistos.size(), c.avisos);
        EXPECT_EQ(pasos, QStringList({"desconecta", "abre"})); // start-up goes on
        if (c.avisos) {
            EXPECT_EQ(avisos.vistos[0].titulo, QString::fromUtf8("Resolución de pantalla"));
            // Each dimension of the current resolution is written right-aligned in four
            // characters, hence the doubled spaces.
            EXPECT_EQ(avisos.vistos[0].texto,
                      QString::fromUtf8("Ud. se encuentra utilizando la resolución de  640 x  "
                                        "480.\n\nSe recomienda utilizar la resolución de\n"
                                        " 800 x 600."));
        }
    }
}

TEST_F(Principal, TheProgramRunsOnAfterTheScreenNoticeIsClosed) {
    EntradasInicio e = entradas();
    e.pantalla = {640, 480};
    // alTerminar is what ends the event loop, so exec returns only after Salir.
    e.alTerminar = [] { QCoreApplication::quit(); };
    AvisosModales avisos;
    MDIMenuPrincipal w;
    ASSERT_EQ(w.Inicia(e), Resultado::Continua);
    ASSERT_EQ(avisos.vistos.size(), 1);
    w.Muestra();
    bool corriendo = false;
    // This runs inside exec, after the notice from Inicia has been closed. The window must still
    // be visible there, which means closing the notice did not quit the application.
    QTimer::singleShot(50, &w, [&] {
        corriendo = w.isVisible();
        w.accionSalir()->trigger();
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(corriendo); // the closed notice did not end the event loop
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Principal, RegionalSettings) {
    struct Caso {
        const char* nombre;
        Separadores regional;
        QString texto; // of the notice; empty when start-up goes on
    };
    const QString internacional =
        "Ud. se encuentra utilizando dos caracteres similares para identificar el punto "
        "decimal, separador de miles o separador de listas.\n\nSe recomienda modificar dichos "
        "datos en el panel de control.";
    Separadores choque;
    choque.decimal = ",";
    choque.lista = ",";
    Separadores moneda;
    moneda.moneda = QString::fromUtf8("€");
    Separadores sinCero;
    sinCero.ceroIzquierda = false;
    // C and es_AR pass. A clash between decimal and list separators, a currency other than $, or
    // no leading zero each end start-up with one "Internacional" notice.
    const Caso casos[] = {
        {"C", RutinasInicio::SeparadoresDe(QLocale::c()), ""},
        {"es_AR", RutinasInicio::SeparadoresDe(QLocale("es_AR")), ""},
        {"decimal and list clash", choque, internacional},
        {"euro", moneda,
         QString::fromUtf8("El símbolo de la moneda que Ud. está utilizando no es el $.\n\n"
                           "Debe modificar dicho símbolo en el panel de control para acceder al "
                           "sistema.")},
        {"no leading zero", sinCero,
         "Debe modificar el seteo Internacional del Panel de Control para que utilice ceros a "
         "la izquierda."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pasos.clear();
        EntradasInicio e = entradas();
        e.regional = c.regional;
        AvisosModales avisos;
        MDIMenuPrincipal w;
        const Resultado r = w.Inicia(e);
        if (c.texto.isEmpty()) {
            EXPECT_EQ(r, Resultado::Continua);
            EXPECT_TRUE(avisos.vistos.isEmpty());
            EXPECT_EQ(pasos, QStringList({"desconecta", "abre"}));
            EXPECT_EQ(estado().regional.decimal, c.regional.decimal);
        } else {
            EXPECT_EQ(r, Resultado::Termina);
            ASSERT_EQ(avisos.vistos.size(), 1);
            EXPECT_EQ(avisos.vistos[0].titulo, "Internacional");
            EXPECT_EQ(avisos.vistos[0].texto, c.texto);
            // The regional check runs before any database hook.
            EXPECT_TRUE(pasos.isEmpty()); // the database is never opened
        }
    }
}

TEST_F(Principal, ASecondInstanceBringsTheFirstForwardAndEnds) {
    GrabaRegistro("Varios", "Maximizado", "N");
    MDIMenuPrincipal primera;
    ASSERT_EQ(primera.Inicia(entradas()), Resultado::Continua);
    primera.Muestra();
    ASSERT_FALSE(primera.isMaximized());
    // Cleared so that only the second window's database calls would be counted.
    pasos.clear();
    {
        MDIMenuPrincipal segunda;
        EXPECT_EQ(segunda.Inicia(entradas()), Resultado::Termina);
        // The second window is titled "Instancia duplicada.", is never shown, and makes no
        // database call. Its request maximises the first window even though the registry says "N".
        EXPECT_EQ(segunda.windowTitle(), "Instancia duplicada.");
        EXPECT_FALSE(segunda.isVisible());
    }
    EXPECT_TRUE(pasos.isEmpty());
    EXPECT_TRUE(Espera([&] { return primera.isMaximized(); }));
    EXPECT_TRUE(primera.isVisible());
}

TEST_F(Principal, AnInstanceStillStartingUpOpensMaximisedWhenItsStartUpEnds) {
    GrabaRegistro("Varios", "Maximizado", "N");
    // The request arrives before Muestra: the window stays hidden until it is shown, and then
    // opens maximised though the registry says "N".
    MDIMenuPrincipal primera; // its start-up has not shown it yet
    ASSERT_EQ(primera.Inicia(entradas()), Resultado::Continua);
    int pedidos = 0;
    QObject::connect(primera.instancia(), &InstanciaUnica::activacionPedida, [&] { ++pedidos; });
    {
        MDIMenuPrincipal segunda;
        EXPECT_EQ(segunda.Inicia(entradas()), Resultado::Termina);
    }
    ASSERT_TRUE(Espera([&] { return pedidos == 1; }));
    EXPECT_FALSE(primera.isVisible());
    primera.Muestra();
    EXPECT_TRUE(primera.isVisible());
    EXPECT_TRUE(primera.isMaximized());
}

TEST_F(Principal, SeveralInstancesRunWhenAllowed) {
    // With "S" the second start continues and opens its own database, while the first keeps its
    // instance server.
    GrabaRegistro("Varios", "MultiplesInstancias", "S");
    MDIMenuPrincipal primera;
    ASSERT_EQ(primera.Inicia(entradas()), Resultado::Continua);
    MDIMenuPrincipal segunda;
    EXPECT_EQ(segunda.Inicia(entradas()), Resultado::Continua);
    EXPECT_EQ(segunda.windowTitle(), kCaption);
    EXPECT_EQ(pasos.count("abre"), 2);
    EXPECT_TRUE(primera.instancia()->escuchando());
}

TEST_F(Principal, SalirRefusesWhileAnotherWindowIsLoaded) {
    MDIMenuPrincipal w;
    ASSERT_EQ(w.Inicia(entradas()), Resultado::Continua);
    w.Muestra();
    pasos.clear();
    const QString guarda =
        QString::fromUtf8("Hay Formularios o Procesos ejecutándose. Cierre los Formularios o "
                          "termine los Procesos antes de seleccionar esta opción.");

    // A subwindow counts as loaded even when hidden, so Salir shows the informational message and
    // the frame stays.
    QMdiSubWindow* hija = w.agregaHija(new QWidget);
    hija->hide(); // loaded though not visible
    w.accionSalir()->trigger();
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, guarda);
    EXPECT_EQ(ui.mensajes[0].titulo, kCaption);
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    EXPECT_TRUE(w.isVisible());
    delete hija;

    {
        // A visible top-level dialog outside the MDI area blocks Salir too, with the same message.
        QDialog separada; // a screen of its own, outside the frame
        separada.show();
        w.accionSalir()->trigger();
        ASSERT_EQ(ui.mensajes.size(), 2);
        EXPECT_EQ(ui.mensajes[1].texto, guarda);
        EXPECT_TRUE(w.isVisible());
    }
    EXPECT_TRUE(pasos.isEmpty());
    // While blocked, nothing is saved and the database is not disconnected.
    EXPECT_EQ(LeeRegistro("Varios", "Width"), "");

    // Once the dialog is gone, Salir closes the window, shows no message, and disconnects exactly
    // once.
    w.accionSalir()->trigger();
    EXPECT_EQ(ui.mensajes.size(), 2);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(pasos, QStringList({"desconecta"}));
}

TEST_F(Principal, ClosingClosesTheScreensInsideBeforeTheDatabase) {
    // A screen that notes its closing, and may refuse it.
    class Pantalla : public QWidget {
    public:
        // The screen keeps a reference to the fixture's pasos, which outlives it.
        Pantalla(QStringList& pasos, bool cierra) : pasos_(pasos), cierra_(cierra) {}
        void closeEvent(QCloseEvent* e) override {
            pasos_ << "cierra " + objectName();
            e->setAccepted(cierra_);
        }

    private:
        QStringList& pasos_;
        bool cierra_;
    };
    MDIMenuPrincipal w;
    ASSERT_EQ(w.Inicia(entradas()), Resultado::Continua);
    w.Muestra();
    pasos.clear();

    auto* terca = new Pantalla(pasos, false);
    terca->setObjectName("terca");
    QMdiSubWindow* hija = w.agregaHija(terca);
    hija->show();
    // One refusing subwindow keeps the frame open, and desconecta is not called.
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(pasos, QStringList({"cierra terca"}));
    // The refusing screen is removed so the next close is not blocked again.
    delete hija;

    pasos.clear();
    auto* visible = new Pantalla(pasos, true);
    visible->setObjectName("visible");
    w.agregaHija(visible)->show();
    auto* oculta = new Pantalla(pasos, true);
    oculta->setObjectName("oculta");
    w.agregaHija(oculta)->hide();
    // Hidden and visible subwindows both get their close event, in either order, and the database
    // is disconnected after both.
    w.close();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(pasos.size(), 3);
    EXPECT_TRUE(pasos.contains("cierra visible"));
    EXPECT_TRUE(pasos.contains("cierra oculta"));
    EXPECT_EQ(pasos.last(), "desconecta");
}

TEST_F(Principal, ClosingSavesThePlaceInTwips) {
    GrabaRegistro("Varios", "Maximizado", "N");
    GrabaRegistro("Varios", "Left", "1500");
    GrabaRegistro("Varios", "Top", "750");
    GrabaRegistro("Varios", "Width", "9000");
    GrabaRegistro("Varios", "Height", "6000");
    {
        MDIMenuPrincipal w;
        ASSERT_EQ(w.Inicia(entradas()), Resultado::Continua);
        w.Muestra();
        w.setGeometry(120, 60, 640, 480);
        w.close(); // the close box does not pass through the guard
        // pasos still holds the start-up's two calls, then the disconnect from closing.
        EXPECT_EQ(pasos, QStringList({"desconecta", "abre", "desconecta"}));
    }
    // At 15 twips per pixel, (120, 60, 640, 480) is stored as 1800, 900, 9600, 7200.
    EXPECT_EQ(LeeRegistro("Varios", "Left"), "1800");
    EXPECT_EQ(LeeRegistro("Varios", "Top"), "900");
    EXPECT_EQ(LeeRegistro("Varios", "Width"), "9600");
    EXPECT_EQ(LeeRegistro("Varios", "Height"), "7200");

    // Closed while maximised: the place it has when restored is kept.
    GrabaRegistro("Varios", "Maximizado", "");
    {
        MDIMenuPrincipal w;
        ASSERT_EQ(w.Inicia(entradas()), Resultado::Continua);
        w.setGeometry(30, 45, 700, 500);
        w.Muestra();
        ASSERT_TRUE(w.isMaximized());
        w.close();
    }
    EXPECT_EQ(LeeRegistro("Varios", "Left"), "450");
    EXPECT_EQ(LeeRegistro("Varios", "Top"), "675");
    EXPECT_EQ(LeeRegistro("Varios", "Width"), "10500");
    EXPECT_EQ(LeeRegistro("Varios", "Height"), "7500");
}

TEST_F(Principal, PopupsStoreTheCodeOfTheChosenEntry) {
    MDIMenuPrincipal w;
    QMenu* abm = w.popUpABM();
    QMenu* grilla = w.popUpGrilla();
    EXPECT_EQ(abm->objectName(), "PopUpABM");
    EXPECT_EQ(grilla->objectName(), "PopUpGrilla");
    EXPECT_EQ(Textos(abm), QStringList({"Nuevo", "Eliminar", "Modificar", "-"}));
    // The fourth ABM entry is a separator kept hidden.
    EXPECT_FALSE(abm->actions()[3]->isVisible());
    EXPECT_EQ(Textos(grilla),
              QStringList({"Ordenar", "Buscar", "Filtrar", "Eliminar Filtros", "Refrescar", "-",
                           "Ocultar Columna", "Restablecer Columnas", "Configurar Grilla",
                           QString::fromUtf8("Guardar Configuración"), "-", "Exportar a Excel",
                           "Exportar a Archivo"}));

    // OpcionMenu is set to "?" first, so an entry that writes nothing shows up as "?". The index
    // counts from 1.
    auto codigo = [](QMenu* m, int indice) {
        estado().OpcionMenu = "?";
        m->actions()[indice - 1]->trigger();
        return estado().OpcionMenu;
    };
    const QStringList abmCodigos = {"N", "E", "M"};
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(codigo(abm, i), abmCodigos[i - 1]);
    // Separators store an empty code.
    const QStringList grillaCodigos = {"O", "B", "F", "L", "R", "", "I",
                                       "V", "C", "G", "",  "E", "T"};
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(codigo(grilla, i), grillaCodigos[i - 1]) << i;

    // A screen's own entries give their index.
    abm->addAction("Enviar Mail");
    abm->addAction("Copiar");
    grilla->addAction("Propia");
    // Entries a screen adds give their 1-based position as text, here 5, 6 and 14.
    EXPECT_EQ(codigo(abm, 5), "5");
    EXPECT_EQ(codigo(abm, 6), "6");
    EXPECT_EQ(codigo(grilla, 14), "14");
    // Only the added entries are removed, and the fixed ones are left.
    MDIMenuPrincipal::QuitaEntradasAgregadas(abm);
    MDIMenuPrincipal::QuitaEntradasAgregadas(grilla);
    EXPECT_EQ(abm->actions().size(), MDIMenuPrincipal::EntradasFijasABM);
    EXPECT_EQ(grilla->actions().size(), MDIMenuPrincipal::EntradasFijasGrilla);
}

TEST_F(Principal, StartsOnTheEmbeddedDatabaseAndClosesItOnExit) {
    // Uses the desktop's own inputs, with the locale forced to C so the regional check passes on
    // any machine.
    EntradasInicio e = EntradasDelEscritorio();
    e.servidorInstancia = servidor;
    e.alTerminar = nullptr;                                  // no event loop runs here
    e.regional = RutinasInicio::SeparadoresDe(QLocale::c()); // whatever the machine's locale
    EXPECT_GT(e.pantalla.width(), 0);
    {
        MDIMenuPrincipal w;
        ASSERT_EQ(w.Inicia(e), Resultado::Continua);
        EXPECT_TRUE(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal, false).isOpen());
        EXPECT_TRUE(QSqlDatabase::database(RutinasBaseDatos::ConexionGrillas, false).isOpen());
        // The embedded database file is created under the test's folder.
        EXPECT_TRUE(QFile::exists(ruta("TVR1.db")));
        w.Muestra();
        w.accionSalir()->trigger();
        EXPECT_FALSE(w.isVisible());
        // Salir closes the main connection and saves the place, and shows no message.
        EXPECT_FALSE(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal, false).isOpen());
    }
    EXPECT_TRUE(ui.mensajes.isEmpty());
    EXPECT_FALSE(LeeRegistro("Varios", "Width").isEmpty());
}

// The start shows the window before it makes what records the changes to periods and students:
// until the window has been painted such a change is refused, never made unrecorded.
TEST_F(Principal, ChangesAreRecordedFromTheWindowsFirstPaint) {
    EntradasInicio e = EntradasDelEscritorio();
    e.servidorInstancia = servidor;
    e.alTerminar = nullptr;
    e.regional = RutinasInicio::SeparadoresDe(QLocale::c());
    const auto alta = [](const QString& nro) {
        QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
        return q.exec("INSERT INTO PERIODOS (ANO, CRL, NRO) VALUES ('2024', 'C', '" + nro + "')");
    };
    const auto historial = [] {
        QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
        QStringList filas;
        if (q.exec("SELECT OPERACION, ACCION, TABLA, NRO FROM HISTORIAL ORDER BY ID"))
            while (q.next())
                filas << q.value(0).toString() + "|" + q.value(1).toString() + "|" +
                             q.value(2).toString() + "|" + q.value(3).toString();
        return filas;
    };
    {
        MDIMenuPrincipal w;
        ASSERT_EQ(w.Inicia(e), Resultado::Continua);
        // Before the window is shown, inserting a period fails.
        EXPECT_FALSE(alta("1"));
        w.Muestra();
        bool hecha = false;
        // Once an insert succeeds, hecha stays true and alta is not called again, so NRO 2 is
        // inserted only once.
        EXPECT_TRUE(Espera([&] { return hecha = hecha || alta("2"); }));
        // After the first paint the insert succeeds and produces one history row.
        EXPECT_EQ(historial(), QStringList{"Otra|A|PERIODOS|2"});
        w.accionSalir()->trigger();
    }
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_F(Principal, GridsShowTheSharedGridPopup) {
    MDIMenuPrincipal w;
    QMenu* mostrado = nullptr;
    QStringList entradas;
    // The menu display is replaced by a stub that records the menu and its entries and chooses
    // nothing, so MenuGrilla returns an empty code.
    RutinasGrilla::PonMuestraMenu([&](QMenu* menu, const QPoint&) -> QAction* {
        mostrado = menu;
        entradas = Textos(menu);
        return nullptr; // nothing chosen
    });
    Grilla grilla;
    ConsultaGrilla consulta;
    EXPECT_EQ(RutinasGrilla::MenuGrilla(grilla, consulta, QPoint(0, 0)), "");
    // The normal menu display is put back before the checks so later code does not hit the stub.
    RutinasGrilla::PonMuestraMenu(nullptr);
    EXPECT_EQ(mostrado, w.popUpGrilla());
    // The shared grid popup is shown with the grid's two own entries added. Afterwards they are
    // gone again.
    EXPECT_EQ(entradas.size(), MDIMenuPrincipal::EntradasFijasGrilla + 2); // with the grid's own
    EXPECT_EQ(w.popUpGrilla()->actions().size(), MDIMenuPrincipal::EntradasFijasGrilla);
}

TEST_F(Principal, ReportsGetTheOutputOptionsWhosePrintersButtonFollowsTheMenu) {
    // The database is opened directly because this window is never started with Inicia.
    RutinasBaseDatos::AbreBaseDatos();
    {
        MDIMenuPrincipal w;
        QAction* impresoras = w.accion(Pantalla::Impresoras);
        for (const bool habilitada : {false, true}) {
            impresoras->setEnabled(habilitada);
            QString visto = "sin pantalla";
            // Runs once the output dialog's modal loop is running. It records the dialog's title
            // and whether its printers button is enabled, then cancels.
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (auto* f = qobject_cast<FRMSalida*>(modal)) {
                    visto = f->windowTitle() + (f->CMDImpresoras->isEnabled() ? " con" : " sin") +
                            " Impresoras";
                    f->CMDCancelar->click();
                } else if (modal) {
                    modal->close();
                }
            });
            estado().EstadoSalida = "P";
            RutinasImpresion::MuestraOpcionesSalida();
            EXPECT_EQ(visto, QString("Opciones de Salida ") + (habilitada ? "con" : "sin") +
                                 " Impresoras");
            // Cancelling leaves EstadoSalida empty.
            EXPECT_EQ(estado().EstadoSalida, "");
        }
    }
    EXPECT_TRUE(ui.mensajes.isEmpty());
    RutinasBaseDatos::CierraConexiones();
}
