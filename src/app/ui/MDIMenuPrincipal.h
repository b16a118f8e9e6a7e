#pragma once
// The main window: a multi-document frame whose menu opens every screen, with the status bar,
// the background and the two popup menus that the grid screens share.

#include "app/RutinasInicio.h"
#include "app/ui/FRMAyuda.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class CMdiBackground;

class InstanciaUnica;
class MenuFondo;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

class MDIMenuPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // The menu entries that open a screen.
    enum class Pantalla {
        Periodos,
        Alumnos,
        CargaNotas,
        ListadoAlumnos,
        PlanillaNotas,
        DatosGenerales,
        Impresoras,
        ConsultasSQL,
        HistorialCambios,
        EnviarEmail,
    };
    enum class Resultado { Continua, Termina };

    explicit MDIMenuPrincipal(QWidget* parent = nullptr);
    ~MDIMenuPrincipal() override;

    // The one main window of the run, or null.
    static MDIMenuPrincipal* Actual();

    // Runs the start-up: constants, single instance, screen and regional checks, window place,
    // user, background and the database. Termina: this instance must end now.
    Resultado Inicia(const EntradasInicio& entradas);
    // Shows the window maximised or at its stored place, as start-up decided.
    void Muestra();

    // An entry stays disabled until its screen registers the routine that opens it.
    void registraPantalla(Pantalla pantalla, std::function<void()> abrir);
    QAction* accion(Pantalla pantalla) const { return acciones_.value(pantalla); }
    // Puts a screen inside the frame as a child window.
    QMdiSubWindow* agregaHija(QWidget* formulario);
    QMdiArea* mdiArea() const { return mdi_; }

    // The shared popups: a screen empties estado().OpcionMenu, may add entries after the fixed
    // ones, shows the popup and then acts on the code found in OpcionMenu.
    QMenu* popUpABM() const { return popUpABM_; }
    QMenu* popUpGrilla() const { return popUpGrilla_; }
    static constexpr int EntradasFijasABM = 4;
    static constexpr int EntradasFijasGrilla = 13;
    // Removes the entries a screen added after the fixed ones.
    static void QuitaEntradasAgregadas(QMenu* popUp);

    // Whether any window other than this one is loaded (child windows, visible or not, and
    // other visible windows of the program).
    bool hayFormulariosAbiertos() const;
    // "&Salir": refuses while other windows are loaded, else closes the main window.
    void Salir();
    void MuestraAyuda();
    // F1: the help at the topic of the screen 'desde' belongs to, else of the active child
    // window (the index when it has none).
    void MuestraAyudaPantalla(QWidget* desde);
    void MuestraAcercaDe();

    QAction* accionSalir() const { return salir_; }
    CMdiBackground* fondo() const { return fondo_; }
    MenuFondo* menuFondo() const { return menuFondo_; }
    InstanciaUnica* instancia() const { return instancia_; }
    QLabel* panel(int indice) const { return paneles_[indice]; }
    FRMAyuda* ayuda() const { return ayuda_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void creaMenu();
    QMenu* creaPopUp(const char* nombre, const QStringList& entradas, const QStringList& codigos);
    void creaBarraEstado();
    bool verificaResolucion();
    bool verificaConfiguracionRegional();
    void restauraLugar();
    void grabaLugar();
    void traeAlFrente();
    void maximiza();

    EntradasInicio entradas_;
    QMdiArea* mdi_ = nullptr;
    QAction* salir_ = nullptr;
    QHash<Pantalla, QAction*> acciones_;
    QHash<Pantalla, std::function<void()>> abridores_;
    QMenu* popUpABM_ = nullptr;
    QMenu* popUpGrilla_ = nullptr;
    QLabel* paneles_[3] = {nullptr, nullptr, nullptr};
    CMdiBackground* fondo_ = nullptr;
    MenuFondo* menuFondo_ = nullptr;
    InstanciaUnica* instancia_ = nullptr;
    QPointer<FRMAyuda> ayuda_;
    bool maximizado_ = true;
    bool mostrada_ = false;         // start-up has ended and the window is shown
    bool pedidaMaximizada_ = false; // another instance asked for it during start-up
    bool conectado_ = false;
};
