/*
 * Gives a record screen its grid behaviour, and conectaRegistros must come before the other calls.
 * That call stores the screen, grid and query and wires the grid's signals to sorting, filtering,
 * row changes, double clicks and the right-click menu. Keys and menu choices become codes such as
 * "N", "E" or "M" handed to Procesar. A Vigia event filter on the screen widget calls primeraVez
 * when the screen is shown. On closing it asks permiteCerrar, which can refuse the close while a
 * record is being edited.
 */
#include "grid/ui/PantallaRegistros.h"

#include "grid/ui/Grilla.h"
#include "grid/ui/GrillaRegistros.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Estado.h"
#include "shell/ui/RutinasFormulario.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QWidget>

// Watches the screen for its first showing and its closing.
class PantallaRegistros::Vigia : public QObject {
public:
    // Parented to the screen widget, so it also goes away with that widget.
    Vigia(QWidget* pantalla, PantallaRegistros* base) : QObject(pantalla), base_(base) {
        pantalla->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        // Only the screen's own events are handled; everything else passes on untouched.
        if (objeto != parent())
            return false;
        if (e->type() == QEvent::Show) {
            base_->primeraVez();
        } else if (e->type() == QEvent::Close) {
            if (!base_->permiteCerrar()) {
                // Ignoring the event and returning true keeps the window open, and alCerrar does
                // not run.
                e->ignore();
                return true;
            }
            base_->alCerrar();
        }
        // Returning false lets the screen still handle Show and Close itself.
        return false;
    }

private:
    PantallaRegistros* base_;
};

PantallaRegistros::PantallaRegistros() = default;

PantallaRegistros::~PantallaRegistros() {
    // The screen's widget outlives this part of it: no event may reach it any more.
    delete vigia_;
}

QString PantallaRegistros::ComandoTecla(const QKeyEvent* e, bool hayFila) {
    switch (e->key()) {
    case Qt::Key_Control:
        // Control alone gives no command but leaves "DESC" in OpcionMenu.
        estado().OpcionMenu = QStringLiteral("DESC");
        return {};
    case Qt::Key_Insert:
        return QStringLiteral("N");
    case Qt::Key_Delete:
        return QStringLiteral("E");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift+Enter gives no code, so teclaRegistros returns false and the key goes on to the
        // screen.
        if (e->modifiers() & Qt::ShiftModifier)
            return {};
        // Enter modifies the current row, or starts a new record when the grid has no row.
        return hayFila ? QStringLiteral("M") : QStringLiteral("N");
    default:
        return {};
    }
}

PantallaRegistros::Modo PantallaRegistros::ModoDe(const QString& codigo) {
    if (codigo == "N")
        return Modo::Nuevo;
    if (codigo == "M")
        return Modo::Modifica;
    // "5" is the position code of the first entry a screen adds after the three fixed entries and
    // the separator.
    if (codigo == "5")
        return Modo::Copia;
    return Modo::Ninguno;
}

void PantallaRegistros::conectaRegistros(QWidget* pantalla, Grilla* grilla,
                                         ConsultaGrilla* consulta) {
    pantalla_ = pantalla;
    grilla_ = grilla;
    // Without a query the member sinConsulta_ is used, so consulta_ is never null, and the sorting
    // and filtering wiring below is skipped.
    consulta_ = consulta ? consulta : &sinConsulta_;
    vigia_ = new Vigia(pantalla, this);
    if (consulta) {
        // The grid commands "Ordenar", "Filtrar" and "Eliminar Filtros" work on these two.
        grilla->muestraAreaAgrupar(true);
        grilla->muestraBarraFiltro(true);
        // Each connection uses pantalla as its context, so it ends when the screen widget is
        // destroyed.
        QObject::connect(grilla, &Grilla::tituloClic, pantalla, [grilla, consulta](int col) {
            GrillaRegistros::OrdenaPorTitulo(*grilla, *consulta, col);
        });
        QObject::connect(grilla, &Grilla::agrupadasMovidas, pantalla, [grilla, consulta] {
            RutinasGrilla::OrdenoAgrupadas(*grilla, *consulta);
        });
        QObject::connect(grilla, &Grilla::botonFiltro, pantalla, [grilla, consulta](int col) {
            RutinasGrilla::FiltroColumna(*grilla, *consulta, col);
        });
    }
    // These three are wired with or without a query.
    QObject::connect(grilla, &Grilla::filaCambiada, pantalla, [this] { filaCambiada(); });
    QObject::connect(grilla, &Grilla::dobleClic, pantalla,
                     [this] { Procesar(hayFila() ? QStringLiteral("M") : QStringLiteral("N")); });
    QObject::connect(grilla, &Grilla::botonDerecho, pantalla,
                     [this](Qt::KeyboardModifiers teclas) { menuRegistros(teclas); });
}

void PantallaRegistros::ponEdicion(QAbstractButton* aceptar, const QString& registro,
                                   const QString& titulo) {
    aceptar_ = aceptar;
    registro_ = registro;
    titulo_ = titulo;
}

void PantallaRegistros::abreRegistros(bool refresco,
                                      const QList<QPair<QString, QString>>& titulos) {
    GrillaRegistros::Abre(*grilla_, *consulta_, refresco, titulos);
    // Runs once after opening so the screen updates for the row the opened grid is on.
    filaCambiada();
}

bool PantallaRegistros::teclaRegistros(QKeyEvent* e) {
    const QString codigo = ComandoTecla(e, hayFila());
    if (codigo.isEmpty())
        return false;
    Procesar(codigo);
    return true;
}

void PantallaRegistros::menuRegistros(Qt::KeyboardModifiers teclas) {
    const QPoint donde = QCursor::pos();
    // Shift with the right click shows the grid's own menu instead of the record menu.
    if (teclas & Qt::ShiftModifier) {
        RutinasGrilla::MenuGrilla(*grilla_, *consulta_, donde);
        return;
    }
    const QString codigo = MenuRegistro::Muestra(entradasMenu(), donde);
    // An empty code means nothing was chosen, and nothing is done.
    if (!codigo.isEmpty())
        eligeEntrada(codigo);
}

void PantallaRegistros::cierraPantalla() {
    RutinasFormulario::CierraFormulario(pantalla_);
}

// Closing goes ahead without asking when there is no accept button, it is disabled, or no record
// name was set; only otherwise does edicion_ decide.
bool PantallaRegistros::permiteCerrar() {
    // A record being entered or changed is never dropped without a word, also when the main
    // window closes by its close box.
    return !aceptar_ || !aceptar_->isEnabled() || registro_.isEmpty() ||
           edicion_.permiteCerrar(pantalla_, registro_, titulo_);
}

void PantallaRegistros::primeraVez() {
    // primeraVez_ limits focusing the grid to the first Show, not every later one.
    if (!primeraVez_)
        return;
    primeraVez_ = false;
    RutinasFormulario::PoneFoco(grilla_);
}
