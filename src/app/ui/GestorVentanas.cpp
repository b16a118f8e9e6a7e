/*
 * Finds a bare X server by asking whether its root window names a supporting window-manager
 * window. Every failure along the way counts as "a manager is present": another platform, a build
 * without XCB, no connection, no screen, or no atom reply. Only a missing or too-short property
 * answers true.
 */
#include "app/ui/GestorVentanas.h"

#include <QGuiApplication>

#if defined(TVR_CON_XCB)
#include <cstdlib>
#include <xcb/xcb.h>
#endif

bool SinGestorDeVentanas() {
#if defined(TVR_CON_XCB)
    if (QGuiApplication::platformName() != "xcb")
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* c = x11->connection();
    const xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!pantalla)
        return false;
    // A window manager that follows the desktop conventions names its own window in this
    // property of the root window.
    static const char kPropiedad[] = "_NET_SUPPORTING_WM_CHECK";
    // XCB replies are malloc'd, so each one is released with free.
    xcb_intern_atom_reply_t* atomo = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, sizeof(kPropiedad) - 1, kPropiedad), nullptr);
    if (!atomo)
        return false;
    const xcb_atom_t propiedad = atomo->atom;
    std::free(atomo);
    xcb_get_property_reply_t* valor = xcb_get_property_reply(
        c, xcb_get_property(c, 0, pantalla->root, propiedad, XCB_ATOM_WINDOW, 0, 1), nullptr);
    // A window id is 32 bits, so at least 4 bytes means a manager window is named.
    const bool hay = valor && xcb_get_property_value_length(valor) >= 4;
    std::free(valor);
    return !hay;
#else
    return false;
#endif
}
