/*
 * Builds the main MDI window: its menu bar, two context pop-ups and status bar, with each screen
 * wired to its menu entry through registraPantalla. Inicia runs start-up in order: the
 * single-instance check, the resolution and regional checks, the saved placement, the background
 * and the database. Muestra then shows the window and runs alPintar after the first paint. A
 * file-level pointer gives other code the live window. An application-wide event filter turns
 * plain F1 into help for the screen in use. Closing the window closes the child screens first,
 * then disconnects, saves the placement and calls alTerminar.
 */
#include "app/ui/MDIMenuPrincipal.h"

#include "app/InstanciaUnica.h"
#include "app/ui/CMdiBackground.h"
#include "app/ui/FRMAbout.h"
#include "app/ui/FRMAyuda.h"
#include "app/ui/FRMResolucion.h"
#include "app/ui/GestorVentanas.h"
#include "app/ui/IndicadoresTeclado.h"
#include "app/ui/MenuFondo.h"
#include "app/ui/Pantallas.h"
#include "shell/Constantes.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/Registry.h"
#include "shell/ui/RutinasFormulario.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <cmath>

using Registry::GrabaRegistro;
using Registry::LeeRegistro;

namespace {
const QString kVarios = "Varios";
// Set by each constructor and cleared only by the destructor of the window it points to, so the
// last window constructed wins.
MDIMenuPrincipal* actual = nullptr;

// A place value stored as decimal text (twips), in pixels; nullopt when the text is not a number
// or the window system cannot take it (X11 keeps places and sizes in 16 bits).
std::optional<int> Pixeles(const QString& texto, double twipsPorPixel) {
    // For example, with 15 twips per pixel, "1500" gives 100 and an empty text gives 0. "abc" or
    // "inf" give nullopt.
    double twips = 0; // a missing value reads as 0
    if (!texto.trimmed().isEmpty()) {
        bool ok = false;
        twips = texto.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(twips))
            return std::nullopt;
    }
    const double pixeles = std::round(twips / twipsPorPixel);
    if (pixeles < -32768 || pixeles > 32767)
        return std::nullopt;
    return int(pixeles);
}

// Runs a routine once, as soon as the widget has been painted for the first time: work the
// window can do without goes after it, not in the way of the window showing.
class PrimerPintado final : public QObject {
public:
    PrimerPintado(QWidget* widget, std::function<void()> rutina)
        : QObject(widget), rutina_(std::move(rutina)) {
        // The filter object is a child of the widget, so it goes with the widget even if the
        // widget is never painted.
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) {
            // Removing the filter before queueing means further paints that arrive before
            // deleteLater runs do not queue the routine again.
            objeto->removeEventFilter(this);
            // After the paint has been handed to the screen, from the event loop.
            QTimer::singleShot(0, parent(), rutina_);
            deleteLater();
        }
        // Returning false lets the paint go through.
        return false;
    }

private:
    std::function<void()> rutina_;
};

void AlPrimerPintado(QWidget* widget, std::function<void()> rutina) {
    new PrimerPintado(widget, std::move(rutina));
}
} // namespace

MDIMenuPrincipal::MDIMenuPrincipal(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MDIMenuPrincipal");
    actual = this;
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // The background is attached to the MDI area only in Inicia, after its colours are loaded.
    fondo_ = new CMdiBackground(this);
    resize(800, 600);
    creaMenu();
    // The codes run parallel to the entries, and separators get a code too, so the second list
    // needs at least as many items as the first.
    popUpABM_ =
        creaPopUp("PopUpABM", {"Nuevo", "Eliminar", "Modificar", "-"}, {"N", "E", "M", "4"});
    popUpGrilla_ = creaPopUp("PopUpGrilla",
                             {"Ordenar", "Buscar", "Filtrar", "Eliminar Filtros", "Refrescar", "-",
                              "Ocultar Columna", "Restablecer Columnas", "Configurar Grilla",
                              QString::fromUtf8("Guardar Configuración"), "-", "Exportar a Excel",
                              "Exportar a Archivo"},
                             {"O", "B", "F", "L", "R", "", "I", "V", "C", "G", "", "E", "T"});
    creaBarraEstado();
    RegistraPantallas(*this);
}

MDIMenuPrincipal::~MDIMenuPrincipal() {
    // Detaches the background from the MDI area before the child widgets are destroyed.
    fondo_->setClient(nullptr);
    if (actual == this)
        actual = nullptr;
}

MDIMenuPrincipal* MDIMenuPrincipal::Actual() {
    return actual;
}

void MDIMenuPrincipal::creaMenu() {
    QMenuBar* barra = menuBar();
    // Every screen entry starts disabled and becomes usable only once registraPantalla gives it an
    // opener.
    auto entrada = [this](QMenu* menu, const QString& texto, Pantalla p) {
        QAction* a = menu->addAction(texto);
        a->setEnabled(false);
        acciones_.insert(p, a);
    };

    QMenu* archivo = barra->addMenu("&Archivo");
    salir_ = archivo->addAction("&Salir");
    salir_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(salir_, &QAction::triggered, this, &MDIMenuPrincipal::Salir);

    // Períodos is an action placed directly on the menu bar, with no submenu.
    QAction* periodos = barra->addAction(QString::fromUtf8("&Períodos"));
    periodos->setEnabled(false);
    acciones_.insert(Pantalla::Periodos, periodos);

    QMenu* alumnos = barra->addMenu("Al&umnos");
    entrada(alumnos, "Al&umnos", Pantalla::Alumnos);
    entrada(alumnos, "&Carga de Notas", Pantalla::CargaNotas);

    QMenu* listados = barra->addMenu("&Listados");
    entrada(listados, "&Listados de Alumnos", Pantalla::ListadoAlumnos);
    entrada(listados, "Planilla de &Notas", Pantalla::PlanillaNotas);

    QMenu* fondo = barra->addMenu("&Fondo");
    fondo->setObjectName("mnuFondo");
    menuFondo_ = new MenuFondo(fondo, fondo_, this);

    QMenu* opciones = barra->addMenu("&Opciones");
    entrada(opciones, "&Datos Generales", Pantalla::DatosGenerales);
    entrada(opciones, "&Impresoras", Pantalla::Impresoras);
    opciones->addSeparator();
    entrada(opciones, "Co&nsultas SQL", Pantalla::ConsultasSQL);
    entrada(opciones, "&Historial de Cambios", Pantalla::HistorialCambios);
    opciones->addSeparator();
    entrada(opciones, "En&viar e-mail", Pantalla::EnviarEmail);

    QMenu* ayuda = barra->addMenu("A&yuda");
    connect(ayuda->addAction("&Buscar ayuda sobre ..."), &QAction::triggered, this,
            &MDIMenuPrincipal::MuestraAyuda);
    // F1 from any window of the program, modal dialogs too.
    qApp->installEventFilter(this);
    ayuda->addSeparator();
    connect(ayuda->addAction("&Acerca de ..."), &QAction::triggered, this,
            &MDIMenuPrincipal::MuestraAcercaDe);
}

QMenu* MDIMenuPrincipal::creaPopUp(const char* nombre, const QStringList& entradas,
                                   const QStringList& codigos) {
    auto* menu = new QMenu(QString::fromLatin1(nombre), this);
    menu->setObjectName(QString::fromLatin1(nombre));
    for (int i = 0; i < entradas.size(); ++i) {
        QAction* a = entradas[i] == "-" ? menu->addSeparator() : menu->addAction(entradas[i]);
        a->setData(codigos[i]);
    }
    // The hidden fourth entry of PopUpABM separates the screens' own entries when shown.
    if (QString::fromLatin1(nombre) == "PopUpABM")
        menu->actions().last()->setVisible(false);
    const int fijas = int(entradas.size());
    connect(menu, &QMenu::triggered, this, [menu, fijas](QAction* a) {
        // indexOf is zero-based, hence the +1. A fixed entry reports its code, so Eliminar gives
        // "E". An entry added later reports its position, so a sixth action gives "6". Separators
        // count toward the position.
        const int indice = int(menu->actions().indexOf(a)) + 1;
        estado().OpcionMenu =
            indice >= 1 && indice <= fijas ? a->data().toString() : QString::number(indice);
    });
    return menu;
}

void MDIMenuPrincipal::QuitaEntradasAgregadas(QMenu* popUp) {
    if (!popUp)
        return;
    const int fijas = popUp->objectName() == "PopUpABM" ? EntradasFijasABM : EntradasFijasGrilla;
    // The list is copied first because removing actions changes what actions() returns.
    const QList<QAction*> acciones = popUp->actions();
    for (int i = fijas; i < acciones.size(); ++i) {
        // Every action from the fixed count onward is taken off. Only those owned by the pop-up
        // are deleted; actions owned by another object are just detached.
        popUp->removeAction(acciones[i]);
        if (acciones[i]->parent() == popUp)
            delete acciones[i];
    }
}

void MDIMenuPrincipal::creaBarraEstado() {
    const QStringList textos = {QString(), QString::fromUtf8("MAYÚS"), QString::fromUtf8("NÚM")};
    for (int i = 0; i < 3; ++i) {
        paneles_[i] = new QLabel(textos[i], this);
        paneles_[i]->setObjectName(QString("Panel%1").arg(i + 1));
        paneles_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        paneles_[i]->setContentsMargins(4, 0, 4, 0);
        if (i == 0)
            statusBar()->addWidget(paneles_[i], 1);
        else
            statusBar()->addPermanentWidget(paneles_[i]);
    }
    // The indicator object is owned by this window and greys or enables panels 2 and 3 with the
    // lock keys.
    new IndicadoresTeclado(paneles_[1], paneles_[2], this);
}

void MDIMenuPrincipal::registraPantalla(Pantalla pantalla, std::function<void()> abrir) {
    QAction* a = acciones_.value(pantalla);
    if (!a)
        return;
    // Dropping the action's earlier connections to this window makes a second registration replace
    // the opener rather than run both.
    a->disconnect(this);
    abridores_.insert(pantalla, std::move(abrir));
    connect(a, &QAction::triggered, this, [this, pantalla] {
        if (const auto f = abridores_.value(pantalla))
            f();
    });
    a->setEnabled(true);
}

QMdiSubWindow* MDIMenuPrincipal::agregaHija(QWidget* formulario) {
    // The form is deleted when its subwindow closes.
    formulario->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = mdi_->addSubWindow(formulario);
    RutinasFormulario::CentraFormulario(formulario);
    return sub;
}

MDIMenuPrincipal::Resultado MDIMenuPrincipal::Inicia(const EntradasInicio& entradas) {
    entradas_ = entradas;
    setWindowTitle(Constantes::TituloProducto + " ");

    instancia_ =
        new InstanciaUnica(entradas.servidorInstancia.isEmpty() ? InstanciaUnica::NombrePorDefecto()
                                                                : entradas.servidorInstancia,
                           this);
    // Unless Varios/MultiplesInstancias is "S", an instance already running is asked to come
    // forward and this start ends. Pending events are processed before Termina is returned.
    if (LeeRegistro(kVarios, "MultiplesInstancias") != "S" && instancia_->activaOtra()) {
        setWindowTitle("Instancia duplicada.");
        interaccion().procesaEventos();
        return Resultado::Termina;
    }
    // Listens only after it is known to be the first instance; a later start then reaches
    // traeAlFrente.
    instancia_->escucha();
    connect(instancia_, &InstanciaUnica::activacionPedida, this, &MDIMenuPrincipal::traeAlFrente);
    setWindowTitle(windowTitle() + QString::fromUtf8(" Versión ") + Constantes::Version);

    // The notice is shown when needed, but start-up carries on past it.
    verificaResolucion();
    if (!verificaConfiguracionRegional())
        return Resultado::Termina;
    restauraLugar();
    CarpetaPrograma();
    paneles_[0]->setText(QString::fromUtf8("Registro de cursos, alumnos y notas"));
    estado().UsuarioActual = RutinasInicio::UsuarioSupervisor();

    // Saved colours are loaded before the background is attached to the MDI area, and the stored
    // settings are applied after that.
    menuFondo_->CargaColores();
    fondo_->setClient(mdi_);
    menuFondo_->AplicaRegistro();

    // The database opens only when CarpetaPrograma gives a folder. Any earlier connection is
    // closed first, and conectado_ records that closeEvent has one to close.
    if (!CarpetaPrograma().isEmpty()) {
        if (entradas_.desconecta)
            entradas_.desconecta();
        if (entradas_.abreBaseDatos)
            entradas_.abreBaseDatos();
        conectado_ = true;
    }
    return Resultado::Continua;
}

bool MDIMenuPrincipal::verificaResolucion() {
    // A stored "1" under Varios/Resolucion skips the size check.
    if (LeeRegistro(kVarios, "Resolucion") == "1" ||
        RutinasInicio::ResolucionSuficiente(entradas_.pantalla))
        return true;
    FRMResolucion aviso("Resolucion", entradas_.pantalla.width(), entradas_.pantalla.height());
    aviso.exec();
    return false;
}

bool MDIMenuPrincipal::verificaConfiguracionRegional() {
    estado().regional = entradas_.regional;
    // Only the first character of the stored MaxLength is kept.
    estado().verificaLongitud = LeeRegistro(kVarios, "MaxLength").left(1);
    const QString razon = RutinasInicio::VerificaConfiguracionRegional(entradas_.regional);
    if (razon.isEmpty())
        return true;
    FRMResolucion aviso(razon, 0, 0);
    aviso.exec();
    return false;
}

void MDIMenuPrincipal::restauraLugar() {
    // Any stored value other than "N", including none, means maximised, and then no stored place
    // or size is read.
    maximizado_ = LeeRegistro(kVarios, "Maximizado") != "N";
    if (maximizado_)
        return;
    const double tpp = RutinasInicio::TwipsPorPixel(entradas_.dpi);
    QRect lugar = geometry();
    if (const auto v = Pixeles(LeeRegistro(kVarios, "Left"), tpp))
        lugar.moveLeft(*v);
    if (const auto v = Pixeles(LeeRegistro(kVarios, "Top"), tpp))
        lugar.moveTop(*v);
    // A stored width or height under 1 pixel keeps the current value.
    if (const auto v = Pixeles(LeeRegistro(kVarios, "Width"), tpp); v && *v >= 1)
        lugar.setWidth(*v);
    if (const auto v = Pixeles(LeeRegistro(kVarios, "Height"), tpp); v && *v >= 1)
        lugar.setHeight(*v);
    // A place entirely off the screens (a monitor that is gone) keeps the default position.
    const QRect escritorio = entradas_.escritorio.isValid()
                                 ? entradas_.escritorio
                                 : QRect(QPoint(0, 0), entradas_.pantalla);
    // For example, a window saved at x=2000 on a desktop 1920 wide, with an 800-wide window, does
    // not intersect. It takes the default top-left but keeps the saved size.
    if (!lugar.intersects(escritorio))
        lugar.moveTopLeft(geometry().topLeft());
    setGeometry(lugar);
}

void MDIMenuPrincipal::Muestra() {
    mostrada_ = true;
    if (entradas_.alPintar)
        AlPrimerPintado(mdi_->viewport(), entradas_.alPintar);
    // pedidaMaximizada_ is set when another instance asked for this window before it was shown.
    if (maximizado_ || pedidaMaximizada_)
        maximiza();
    else
        showNormal();
}

void MDIMenuPrincipal::maximiza() {
    // Without a window manager nothing maximises the window: it takes the screen's area itself.
    if (SinGestorDeVentanas() && screen())
        setGeometry(screen()->availableGeometry());
    showMaximized();
}

void MDIMenuPrincipal::grabaLugar() {
    // A maximised or minimised window keeps the place it will have when restored.
    const QRect lugar = (isMaximized() || isMinimized()) && normalGeometry().isValid()
                            ? normalGeometry()
                            : geometry();
    const double tpp = RutinasInicio::TwipsPorPixel(entradas_.dpi);
    // For example, at 15 twips per pixel, x=100 is stored as "1500". The maximised flag is not
    // written here.
    const auto twips = [tpp](int pixeles) { return QString::number(std::lround(pixeles * tpp)); };
    // One write of the store for the four values.
    GrabaRegistro(kVarios, {{"Left", twips(lugar.x())},
                            {"Top", twips(lugar.y())},
                            {"Height", twips(lugar.height())},
                            {"Width", twips(lugar.width())}});
}

void MDIMenuPrincipal::traeAlFrente() {
    // A window still starting up (a notice or the password dialog open) is not shown before
    // its background and database are ready; it opens maximised when start-up ends.
    if (!mostrada_) {
        pedidaMaximizada_ = true;
        return;
    }
    maximiza();
    raise();
    activateWindow();
}

bool MDIMenuPrincipal::hayFormulariosAbiertos() const {
    if (!mdi_->subWindowList().isEmpty())
        return true;
    // Any child MDI window counts. So does any visible top-level window or dialog other than this
    // window and its help window, which may be left open.
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    for (const QWidget* w : ventanas) {
        if (w == this || w == ayuda_ || !w->isVisible())
            continue;
        const Qt::WindowType tipo = w->windowType();
        if (tipo == Qt::Window || tipo == Qt::Dialog)
            return true;
    }
    return false;
}

void MDIMenuPrincipal::Salir() {
    if (hayFormulariosAbiertos()) {
        Aviso(QString::fromUtf8("Hay Formularios o Procesos ejecutándose. Cierre los Formularios "
                                "o termine los Procesos antes de seleccionar esta opción."),
              windowTitle(), Icono::Informacion);
        activateWindow();
        return;
    }
    // close() goes through closeEvent, which can still refuse.
    close();
}

void MDIMenuPrincipal::MuestraAyuda() {
    // A single help window, child of the main window, is made the first time it is needed and
    // reused after that.
    if (!ayuda_)
        ayuda_ = new FRMAyuda(this);
    ayuda_->show();
    ayuda_->raise();
    ayuda_->activateWindow();
}

void MDIMenuPrincipal::MuestraAyudaPantalla(QWidget* desde) {
    // The screen in use: the one the key came from, else the active child window.
    QString tema = FRMAyuda::TemaDe(desde);
    if (tema.isEmpty() && mdi_->activeSubWindow())
        tema = FRMAyuda::TemaDe(mdi_->activeSubWindow()->widget());
    // A modal dialog holds every other window: the help opens as a window of its own.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != ayuda_) {
        // This help window belongs to the modal dialog and is not kept in ayuda_. Being non-modal,
        // it does not block the dialog it opens over.
        auto* ayuda = new FRMAyuda(modal);
        ayuda->setWindowModality(Qt::NonModal);
        ayuda->show();
        ayuda->AbreTema(tema);
        return;
    }
    MuestraAyuda();
    ayuda_->AbreTema(tema);
}

bool MDIMenuPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        auto* w = static_cast<QWidget*>(objeto);
        // Only unmodified F1 counts, and not inside a help window. Returning true consumes the key
        // so the focused widget does not handle it too.
        if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier &&
            !qobject_cast<FRMAyuda*>(w->window())) {
            MuestraAyudaPantalla(w);
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void MDIMenuPrincipal::MuestraAcercaDe() {
    FRMAbout acerca(this);
    acerca.exec();
}

void MDIMenuPrincipal::closeEvent(QCloseEvent* evento) {
    // The screens inside close first, each closing its own result sets and ending an edit in
    // progress, while the connections are still open; one that refuses keeps the program open.
    const QList<QMdiSubWindow*> hijas = mdi_->subWindowList();
    for (QMdiSubWindow* hija : hijas) {
        // A child that refuses to close stops the whole close, though children closed before it
        // stay closed.
        if (!hija->close()) {
            evento->ignore();
            return;
        }
    }
    // conectado_ keeps a start that never opened the database from disconnecting it.
    if (conectado_ && entradas_.desconecta)
        entradas_.desconecta();
    conectado_ = false;
    grabaLugar();
    if (ayuda_)
        ayuda_->close();
    evento->accept();
    // With the real desktop entries, this quits the application's event loop.
    if (entradas_.alTerminar)
        entradas_.alTerminar();
}
