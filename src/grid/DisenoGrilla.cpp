/*
 * Stores a grid's column layout and look in the registry, under a section of its own for each
 * user. Columns are kept as fixed-width digit strings: three digits each for position and hidden
 * index, four for width and one for each alignment. ValoresDiseno encodes them, GrabaDiseno clears
 * the section and writes them, and LeeDiseno decodes them into optionals, allowing short or
 * missing values. The file also formats cells: FormatoColumna picks a numeric mask from a column
 * title, AplicaFormato applies such masks to numbers, and AplicaFormatoFecha applies d/m/y/h/n/s
 * masks to dates.
 */
#include "grid/DisenoGrilla.h"

#include "shell/Estado.h"
#include "shell/Registry.h"
#include "shell/RutinasGenerales.h"

#include <QRegularExpression>
#include <cmath>

namespace RutinasGrilla {
namespace {
// Clamps into what the width can hold: Digitos(12,3) gives "012", Digitos(-5,3) gives "000" and
// Digitos(12000,4) gives "9999".
QString Digitos(int v, int ancho) {
    return QString::number(std::clamp(v, 0, int(std::pow(10, ancho)) - 1))
        .rightJustified(ancho, '0');
}
// Both values are two characters wide.
QString Logico(bool v) {
    return v ? "-1" : " 0";
}
// nullopt for text that is not an integer, a blank included.
std::optional<long> Numero(const QString& s) {
    bool ok = false;
    const long v = s.trimmed().toLong(&ok);
    return ok ? std::optional<long>(v) : std::nullopt;
}
// A group of digits of a fixed-width value, when all of it is there.
std::optional<int> Grupo(const QString& s, int i, int ancho) {
    // Group i covers characters i*ancho up to (i+1)*ancho: in "005012", group 1 of width 3 is 12
    // and group 2 is nullopt.
    if ((i + 1) * ancho > s.size())
        return std::nullopt;
    bool ok = false;
    const int v = s.mid(i * ancho, ancho).trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
} // namespace

QString SeccionGrilla(const QString& nombreGrilla) {
    return RutinasGenerales::SeccionUsuario(RutinasGenerales::ProperName(nombreGrilla.trimmed()));
}

// Each column adds its group to every string, in column order. For two columns at positions 1 and
// 0 with widths 1500 and 800, the second hidden, this writes Orden "001000", Ancho "15000800" and
// Invisible "001".
QList<std::pair<QString, QString>> ValoresDiseno(const DisenoGrilla& d) {
    QString orden, ancho, alineaTitulo, alineaItem, invisible;
    for (int i = 0; i < d.columnas.size(); ++i) {
        const ColumnaDiseno& c = d.columnas[i];
        orden += Digitos(c.posicion, 3);
        // Four digits hold up to 9999 twips; wider columns are kept at that width.
        ancho += Digitos(c.ancho, 4);
        alineaTitulo += QString::number(std::clamp(c.alineaTitulo, 0, 2));
        alineaItem += QString::number(std::clamp(c.alineaItem, 0, 2));
        if (!c.visible)
            invisible += Digitos(i, 3);
    }
    QList<std::pair<QString, QString>> v = {
        {"Orden", orden},
        {"Ancho", ancho},
        {"AlineaTitulo", alineaTitulo},
        {"AlineaItem", alineaItem},
        {"Color", QString::number(d.color)},
        {"HeadFont", d.headFont},
        {"HeadBold", Logico(d.headBold)},
        {"HeadLines", QString::number(d.headLines)},
        {"RowsFont", d.rowsFont},
        {"RowsBold", Logico(d.rowsBold)},
        {"DividerStyle", QString::number(d.dividerStyle)},
        {"SelectedBackColor", QString::number(d.selectedBackColor)},
    };
    // Invisible is written only when a column is hidden. Because GrabaDiseno clears the section
    // first, a missing key means every column is visible.
    if (!invisible.isEmpty())
        v.append({"Invisible", invisible});
    v.append({"AlternarEstilos", Logico(d.alternarEstilos)});
    return v;
}

void GrabaDiseno(const QString& nombreGrilla, const DisenoGrilla& d) {
    const QString seccion = SeccionGrilla(nombreGrilla);
    // The section goes first, so that values of an older layout do not survive.
    Registry::BorraClaveRegistro(seccion);
    for (const auto& [clave, valor] : ValoresDiseno(d))
        Registry::GrabaRegistro(seccion, clave, valor);
}

// With no Orden saved, guardado stays false and the vectors stay empty. Otherwise they are sized
// to the grid's current columns, and columns beyond the saved ones keep nullopt.
DisenoLeido LeeDiseno(const QString& nombreGrilla, int columnas) {
    DisenoLeido d;
    const QString seccion = SeccionGrilla(nombreGrilla);
    const auto lee = [&](const char* clave) { return Registry::LeeRegistro(seccion, clave); };
    const QString orden = lee("Orden");
    if (orden.isEmpty())
        return d;
    d.guardado = true;
    const QString ancho = lee("Ancho"), titulo = lee("AlineaTitulo"), item = lee("AlineaItem");
    d.posiciones.resize(columnas);
    d.anchos.resize(columnas);
    d.alineaTitulo.resize(columnas);
    d.alineaItem.resize(columnas);
    for (int i = 0; i < columnas; ++i) {
        const auto p = Grupo(orden, i, 3);
        if (!p)
            break; // groups beyond the saved columns
        // A saved position at or beyond the current column count is dropped, so a layout saved for
        // more columns cannot place a column out of range.
        if (*p < columnas)
            d.posiciones[i] = p;
        d.anchos[i] = Grupo(ancho, i, 4);
        d.alineaTitulo[i] = Grupo(titulo, i, 1);
        d.alineaItem[i] = Grupo(item, i, 1);
    }
    const QString invisible = lee("Invisible");
    // A short trailing group stops being read inside Grupo; hidden indexes beyond the current
    // columns are skipped.
    for (int i = 0; i * 3 < invisible.size(); ++i)
        if (const auto c = Grupo(invisible, i, 3); c && *c < columnas)
            d.invisibles.append(*c);
    const auto texto = [&](const char* clave) -> std::optional<QString> {
        const QString v = lee(clave);
        return v.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(v);
    };
    // Any non-blank value other than "0" reads as true, so the saved "-1" is true.
    const auto logico = [&](const char* clave) -> std::optional<bool> {
        const auto v = texto(clave);
        return v ? std::optional<bool>(v->trimmed() != "0") : std::nullopt;
    };
    d.headFont = texto("HeadFont");
    d.headBold = logico("HeadBold");
    d.rowsFont = texto("RowsFont");
    d.rowsBold = logico("RowsBold");
    d.alternarEstilos = logico("AlternarEstilos");
    d.color = Numero(lee("Color"));
    d.selectedBackColor = Numero(lee("SelectedBackColor"));
    // A blank reads as 0, which is not applied.
    const long lineas = Numero(lee("HeadLines")).value_or(0);
    // Only 1 or 2 header lines are applied; other values leave headLines unset.
    if (lineas > 0 && lineas < 3)
        d.headLines = int(lineas);
    const long divisor = Numero(lee("DividerStyle")).value_or(0);
    // Only divider styles 1 to 5 are applied.
    if (divisor >= 1 && divisor <= 5)
        d.dividerStyle = int(divisor);
    return d;
}

QString MensajeGuardado(const QString& nombreGrilla) {
    QString m =
        "La configuración de la grilla " + nombreGrilla.trimmed().toUpper() + "\nha sido guardada";
    // Only the first eight characters of the user name are shown, upper-cased.
    const QString usuario = estado().UsuarioActual.left(8).trimmed().toUpper();
    if (!usuario.isEmpty())
        m += " para el usuario " + usuario;
    return m;
}

QString FormatoColumna(const QString& campo, const QString& titulo, const QString& actual,
                       const QString& formatoImporte) {
    static const QStringList propios = {"IMPUTACML",  "IMPUTACME", "CCOSTOSML", "CCOSTOSME",
                                        "IMPCOMPRA",  "IMPVENTA",  "CCCOMPRA",  "CCVENTAS",
                                        "IMPCOSTVTA", "COSCOSTVTA"};
    // These fields keep their current format, whatever their title.
    if (propios.contains(campo.trimmed().toUpper()))
        return actual;
    const QString t = titulo.trimmed();
    QString f = actual;
    // Later tests win: a title with both an ML and an ME mark gets the ME mask, and a title
    // starting with "COTIZACI" gets four decimals over either.
    if (t.contains(" ML") || t.contains(" M.L.") || t.contains("M.Local"))
        f = formatoImporte;
    if (t.contains(" ME") || t.contains(" M.E.") || t.contains("M.Ext."))
        f = "###########0.00";
    if (t.left(8).toUpper() == "COTIZACI")
        f = "#########0.0000";
    return f;
}

QString AplicaFormato(double valor, const QString& formato, const QString& decimal,
                      const QString& miles) {
    // Sections "positive;negative;zero": a value that rounds to zero takes the third, a
    // negative one the second (without its sign) when it is not empty. "\x" is the letter x.
    const QStringList secciones = formato.split(';');
    // The zero test uses the decimals of the first section. With "0.00;0.00;\-", 0.004 rounds to 0
    // at two decimals and prints "-".
    if (secciones.size() > 1) {
        const QString& primera = secciones.first();
        const qsizetype p = primera.indexOf('.');
        const int d = p < 0 ? 0 : int(primera.size() - p - 1);
        if (secciones.size() > 2 && std::round(std::fabs(valor) * std::pow(10, d)) == 0) {
            QString literal = secciones[2];
            // Each backslash that comes before a character is removed, and the character after it
            // is kept.
            return literal.remove(QRegularExpression(QStringLiteral("\\\\(?=.)")));
        }
        // A negative value with an empty second section uses the first, and the minus sign is
        // added further down.
        if (valor < 0 && !secciones[1].isEmpty())
            return AplicaFormato(-valor, secciones[1], decimal, miles);
        return AplicaFormato(valor, primera, decimal, miles);
    }
    const qsizetype punto = formato.indexOf('.');
    const QString entera = punto < 0 ? formato : formato.left(punto);
    const QString fraccion = punto < 0 ? QString() : formato.mid(punto + 1);
    // Each '0' or '#' after the point adds a decimal; the '0's before the point set the least
    // number of integer digits.
    const int decimales = int(fraccion.count('0') + fraccion.count('#'));
    const int ceros = int(entera.count('0'));
    const bool agrupa = entera.contains(',');
    // For 1234.567 with "#,##0.00", ',' as decimal and '.' as thousands: redondo is 123457, ent
    // "1234" becomes "1.234", and dec is "57", giving "1.234,57".
    const double redondo = std::round(std::fabs(valor) * std::pow(10, decimales));
    QString digitos = QString::number(redondo, 'f', 0);
    // Padding keeps an integer digit for values under 1: 0.05 at two decimals gives redondo 5,
    // then "005", so ent "0" and dec "05".
    if (decimales > 0)
        digitos = digitos.rightJustified(decimales + 1, '0');
    QString ent = digitos.left(digitos.size() - decimales);
    const QString dec = digitos.right(decimales);
    // An integer part of zero is shown as "0" only when the mask has a '0' before the point; with
    // "#.##", 0.05 prints the decimal mark then "05".
    if (ent == "0" || ent.isEmpty())
        ent = QString(ceros > 0 ? "0" : "");
    ent = ent.rightJustified(ceros, '0');
    if (agrupa)
        for (qsizetype i = ent.size() - 3; i > 0; i -= 3)
            ent.insert(i, miles);
    QString r = ent;
    if (decimales > 0)
        r += decimal + dec;
    // The sign goes only on values that do not round to zero, so -0.001 with two decimals prints
    // "0.00".
    if (valor < 0 && redondo != 0)
        r.prepend('-');
    return r;
}
// Any of the letters d, m, y, h, n or s, in either case, makes a date mask; n stands for minutes.
bool EsFormatoFecha(const QString& formato) {
    for (const QChar c : formato)
        if (QStringLiteral("dmyhns").contains(c.toLower()))
            return true;
    return false;
}

QString AplicaFormatoFecha(const QDateTime& fecha, const QString& formato) {
    if (!fecha.isValid())
        return {};
    QString t;
    for (qsizetype i = 0; i < formato.size();) {
        const QChar c = formato[i].toLower();
        qsizetype n = 1;
        // Each run of one letter, case ignored, is read as a unit. "dd/mm/yyyy" for 1 March 2024
        // gives "01/03/2024", and "d/m/yy" gives "1/3/24".
        while (i + n < formato.size() && formato[i + n].toLower() == c)
            ++n;
        const auto dos = [n](int v) {
            return n >= 2 ? QString::number(v).rightJustified(2, '0') : QString::number(v);
        };
        const QDate d = fecha.date();
        const QTime h = fecha.time();
        if (c == 'd')
            t += dos(d.day());
        else if (c == 'm')
            t += dos(d.month());
        else if (c == 'y')
            t += n >= 3 ? QString::number(d.year()) : dos(d.year() % 100);
        else if (c == 'h')
            t += dos(h.hour());
        else if (c == 'n')
            t += dos(h.minute());
        else if (c == 's')
            t += dos(h.second());
        else
            t += formato.mid(i, n);
        i += n;
    }
    return t;
}
} // namespace RutinasGrilla
