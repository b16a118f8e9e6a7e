#include "app/ui/IndicadoresTeclado.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#if defined(TVR_CON_XCB)
#include <xcb/xcb.h>
#endif

namespace {
// X11 modifier bits: Lock is caps lock, Mod2 is num lock on every usual keymap.
constexpr quint32 kLock = 0x02;
constexpr quint32 kMod2 = 0x10;

bool EsX11() {
    return QGuiApplication::platformName() == "xcb";
}

// The lock state straight from the X server, which knows it also after a key press that
// toggled it.
std::optional<quint32> EstadoServidorX() {
#if defined(TVR_CON_XCB)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!pantalla)
        return std::nullopt;
    xcb_query_pointer_reply_t* r =
        xcb_query_pointer_reply(c, xcb_query_pointer(c, pantalla->root), nullptr);
    if (!r)
        return std::nullopt;
    const quint32 mascara = r->mask;
    free(r);
    return mascara;
#else
    return std::nullopt;
#endif
}
} // namespace

IndicadoresTeclado::IndicadoresTeclado(QLabel* mayusculas, QLabel* numeros, QObject* parent)
    : QObject(parent), mayusculas_(mayusculas), numeros_(numeros) {
    if (qApp)
        qApp->installEventFilter(this);
    muestra(false, false);
    consulta();
}

void IndicadoresTeclado::muestra(bool mayusculas, bool numeros) {
    if (mayusculas_)
        mayusculas_->setEnabled(mayusculas);
    if (numeros_)
        numeros_->setEnabled(numeros);
}

bool IndicadoresTeclado::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (EsX11()) {
            ultimoEstado_ = static_cast<QKeyEvent*>(evento)->nativeModifiers();
            QTimer::singleShot(0, this, &IndicadoresTeclado::consulta);
        }
        break;
    case QEvent::ApplicationActivate:
        QTimer::singleShot(0, this, &IndicadoresTeclado::consulta);
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

void IndicadoresTeclado::consulta() {
    if (!EsX11())
        return; // other platforms tell nothing; the panels stay as they are
    std::optional<quint32> estado = EstadoServidorX();
    if (!estado)
        estado = ultimoEstado_;
    if (estado)
        muestra(*estado & kLock, *estado & kMod2);
}
