#pragma once
// Start-up rules that need no window: the regional and screen checks with their notice texts,
// the window place in twips, the supervisor code and the background colour entries.

#include "shell/Estado.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace RutinasInicio {
// The regional separators of a locale; the C/POSIX locale defines none, so it gets the
// Argentine Spanish conventions. The list separator is ';' with a decimal comma, else ','.
Separadores SeparadoresDe(const QLocale& locale);

// The reason the regional settings are unsuitable ("Internacional", "Currency", "iLZero"),
// or empty text when they suit the program.
QString VerificaConfiguracionRegional(const Separadores& s);

// Whether the screen is at least 800 x 600 pixels.
bool ResolucionSuficiente(const QSize& pantalla);

// Caption and text of the notice window for a reason; nullopt for an unknown reason.
struct TextoAviso {
    QString titulo;
    QString texto;
};
std::optional<TextoAviso> TextoResolucion(const QString& razon, int ancho = 0, int alto = 0);

// Twips per pixel at a logical resolution (15 at 96 dots per inch).
double TwipsPorPixel(double dpi);
// A whole number stored as text; nullopt when the text is not one.
std::optional<int> NumeroExacto(const QString& texto);
// The numeric value of a text's leading digits, as the registry values are read: "12abc" is
// 12, "abc" and empty text are 0.
int Val(const QString& texto);

// The supervisor code: five capital letters, from key "SUPERVISOR" of section "DATOS" of the
// INI file, else "PROFE"; padded with blanks to eight characters as UsuarioActual keeps it.
QString UsuarioSupervisor();

// The colour entries of the background menu, in menu order (index 0 to 7), with their Windows
// colour values (red in the low byte, blue in the high one).
struct EntradaColor {
    QString nombre;
    qint64 valor;
};
const QList<EntradaColor>& EntradasColor();
// A Windows colour value as a colour; negative values (system colours) give an invalid colour.
QColor ColorWindows(qint64 valor);
} // namespace RutinasInicio

// What start-up takes from the desktop, so that tests can give their own.
struct EntradasInicio {
    Separadores regional;                // the system's regional settings
    QSize pantalla{1280, 1024};          // screen size in pixels
    QRect escritorio;                    // all screens together; empty: the screen alone
    double dpi = 96;                     // logical dots per inch of the screen
    QString servidorInstancia;           // name of the single-instance server
    std::function<void()> abreBaseDatos; // opens both connections or ends the program
    std::function<void()> desconecta;    // closes both connections
    std::function<void()> alTerminar;    // ends the event loop once the main window closed
    std::function<void()> alPintar;      // once, right after the window was first painted
};
