/*
 * Turns what the desktop reports into start-up verdicts. SeparadoresDe reads a locale's
 * separators, and VerificaConfiguracionRegional reduces them to the first failing reason key.
 * TextoResolucion then maps that key, or "Resolucion" when ResolucionSuficiente fails, to the
 * notice's caption and text. The other functions convert stored values: twips, registry-style
 * numbers, the supervisor code from the INI file and Windows colour values.
 */
#include "app/RutinasInicio.h"

#include "shell/RutinasGenerales.h"

#include <QRegularExpression>

namespace RutinasInicio {
Separadores SeparadoresDe(const QLocale& locale) {
    Separadores s; // Argentine Spanish conventions
    if (locale.language() == QLocale::C)
        return s;
    s.decimal = locale.decimalPoint();
    s.miles = locale.groupSeparator();
    s.moneda = locale.currencySymbol(QLocale::CurrencySymbol);
    // Qt always writes the zero before the decimal point.
    s.ceroIzquierda = locale.toString(0.5).startsWith(locale.zeroDigit());
    s.lista = s.decimal == "," ? ";" : ",";
    return s;
}

QString VerificaConfiguracionRegional(const Separadores& s) {
    // The checks run in a fixed order and only the first failure is reported: with decimal "." and
    // thousands "." the answer is "Internacional" even if the currency symbol is also wrong.
    if (s.decimal == s.miles || s.decimal == s.lista || s.miles == s.lista)
        return "Internacional";
    // An exact match is required, so "US$" or "$ " fails.
    if (s.moneda != "$")
        return "Currency";
    if (!s.ceroIzquierda)
        return "iLZero";
    return {};
}

bool ResolucionSuficiente(const QSize& pantalla) {
    return pantalla.width() >= 800 && pantalla.height() >= 600;
}

std::optional<TextoAviso> TextoResolucion(const QString& razon, int ancho, int alto) {
    // The reason strings must match VerificaConfiguracionRegional's results exactly; ancho and
    // alto only fill the "Resolucion" text.
    if (razon == "Resolucion")
        return TextoAviso{QString::fromUtf8("Resolución de pantalla"),
                          QString::fromUtf8("Ud. se encuentra utilizando la resolución de  %1 x  "
                                            "%2.\n\nSe recomienda utilizar la resolución de\n"
                                            " 800 x 600.")
                              .arg(ancho)
                              .arg(alto)};
    if (razon == "Internacional")
        return TextoAviso{"Internacional",
                          "Ud. se encuentra utilizando dos caracteres similares para identificar "
                          "el punto decimal, separador de miles o separador de listas.\n\n"
                          "Se recomienda modificar dichos datos en el panel de control."};
    if (razon == "Currency")
        return TextoAviso{"Internacional",
                          QString::fromUtf8("El símbolo de la moneda que Ud. está utilizando no "
                                            "es el $.\n\nDebe modificar dicho símbolo en el "
                                            "panel de control para acceder al sistema.")};
    if (razon == "iLZero")
        return TextoAviso{"Internacional",
                          "Debe modificar el seteo Internacional del Panel de Control para que "
                          "utilice ceros a la izquierda."};
    return std::nullopt;
}

double TwipsPorPixel(double dpi) {
    // 1440 twips make an inch: 96 dpi gives 15, 120 dpi gives 12, and zero or negative dpi falls
    // back to the 96-dpi value.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

std::optional<int> NumeroExacto(const QString& texto) {
    bool ok = false;
    // Only the whole trimmed text counts: " 12 " gives 12, while "12abc" or a value beyond int
    // range gives nullopt.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

int Val(const QString& texto) {
    // At most nine digits are taken, so the result always fits in int: "1234567890" gives
    // 123456789. A sign must be followed directly by a digit.
    static const QRegularExpression inicio(R"(^\s*([+-]?\d{1,9}))");
    const QRegularExpressionMatch m = inicio.match(texto);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString UsuarioSupervisor() {
    static const QRegularExpression cinco("^[A-Z]{5}$");
    QString codigo = RutinasGenerales::LeeIni("DATOS", "SUPERVISOR", ArchivoIni()).trimmed();
    // Anything but exactly five capital letters after trimming falls back to "PROFE", including a
    // missing key or "profe"; the padding then makes "PROFE   ".
    if (!cinco.match(codigo).hasMatch())
        codigo = "PROFE";
    return codigo.leftJustified(8, ' ');
}

const QList<EntradaColor>& EntradasColor() {
    static const QList<EntradaColor> entradas = {
        {"Negro", 0x000000},   {"Azul", 0xFF0000}, {"Cyan", 0xFFFF00},   {"Verde", 0x00FF00},
        {"Magenta", 0xFF00FF}, {"Rojo", 0x0000FF}, {"Blanco", 0xFFFFFF}, {"Amarillo", 0x00FFFF},
    };
    return entradas;
}

QColor ColorWindows(qint64 valor) {
    if (valor < 0)
        return {};
    // The low byte is red, so 0x0000FF gives pure red; bits above the third byte are dropped.
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}
} // namespace RutinasInicio
