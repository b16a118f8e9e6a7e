/*
 * Writes amounts in capital Spanish words and formats marks for the listings. NumeroEnLetras
 * splits the whole part into four groups of three digits and turns each one into words with Grupo.
 * A Renglones object lays each chunk of words on the caller's lines, moving on when a chunk no
 * longer fits. Cents follow as a fraction of 100. PalabraNota and NotaString give the fixed grade
 * words and the output writer's mark cells.
 */
#include "output/NumerosEnLetras.h"

#include "course/ReglasNotas.h"

#include <cmath>

namespace RutinasTablas {

namespace {
const char* const Unidades[] = {"",       "UN ",   "DOS ",   "TRES ", "CUATRO ",
                                "CINCO ", "SEIS ", "SIETE ", "OCHO ", "NUEVE "};
const char* const Decenas[] = {"",           "DIEZ ",    "VEINTE ",  "TREINTA ", "CUARENTA ",
                               "CINCUENTA ", "SESENTA ", "SETENTA ", "OCHENTA ", "NOVENTA "};
const char* const Centenas[] = {"",
                                "CIENTO ",
                                "DOSCIENTOS ",
                                "TRESCIENTOS ",
                                "CUATROCIENTOS ",
                                "QUINIENTOS ",
                                "SEISCIENTOS ",
                                "SETECIENTOS ",
                                "OCHOCIENTOS ",
                                "NOVECIENTOS "};
const char* const DiezYUnidad[] = {"",           "ONCE ",      "DOCE ",      "TRECE ",
                                   "CATORCE ",   "QUINCE ",    "DIECISEIS ", "DIECISIETE ",
                                   "DIECIOCHO ", "DIECINUEVE "};
// Thousands of millions, millions, thousands, units.
const char* const NombresGrupo[] = {"MIL ", "MILLONES ", "MIL ", ""};

// Lays the chunks of words on the lines.
class Renglones {
public:
    // Keeps references to the caller's widths and lines, so it must not outlive them. actual_ only
    // ever moves forward.
    Renglones(const QList<int>& anchos, QStringList& lineas) : anchos_(anchos), lineas_(lineas) {}
    void agrega(const QString& trozo) {
        if (trozo.isEmpty() || actual_ >= lineas_.size())
            return;
        // A chunk that overflows moves one line on and is appended there even if it overflows
        // again. A missing width counts as 30.
        if (lineas_[actual_].size() + trozo.size() > anchos_.value(actual_, 30))
            ++actual_; // one line further at most
        if (actual_ < lineas_.size())
            lineas_[actual_] += trozo;
    }

private:
    const QList<int>& anchos_;
    QStringList& lineas_;
    qsizetype actual_ = 0;
};

// The words of one group of three digits, without its name.
void Grupo(Renglones& r, int h, int t, int u) {
    if (h != 0)
        r.agrega(Centenas[h]);
    if ((t == 1 || t == 2) && u != 0) {
        // 11 to 19 and 21 to 29 are single words: t 1 and u 5 gives "QUINCE ", t 2 and u 3 gives
        // "VEINTITRES ". Ten and twenty alone come from Decenas.
        r.agrega(t == 1 ? QString(DiezYUnidad[u]) : "VEINTI" + QString(Unidades[u]));
        return;
    }
    if (t != 0)
        r.agrega(QString(Decenas[t]) + (u != 0 ? "Y " : ""));
    if (u != 0)
        r.agrega(Unidades[u]);
}
} // namespace

void NumeroEnLetras(double valor, const QString& sufijo, QList<int>& anchos, QStringList& lineas) {
    // Only the first four lines are cleared; any further lines keep their text.
    for (qsizetype i = 0; i < 4 && i < lineas.size(); ++i)
        lineas[i].clear();
    while (anchos.size() < lineas.size())
        anchos.append(30);
    for (qsizetype i = 0; i < 4 && i < anchos.size(); ++i)
        if (anchos[i] < 1)
            anchos[i] = 30;
    if (!std::isfinite(valor))
        return;

    valor = std::fabs(valor);
    const double entero = std::floor(valor);
    // Same allowance for binary fractions as the rounding of marks: 0.345 has 35 cents.
    const int centavos = static_cast<int>(std::floor((valor - entero) * 100 + 0.5 + 0.0000001));
    // Only twelve digits have words; a larger number would be written as a different one.
    if (entero > 999999999999.0)
        return;

    Renglones r(anchos, lineas);
    // 0 and 1 are handled apart because the group path would write nothing for 0 and "UN " for 1.
    if (entero == 0 || entero == 1) {
        r.agrega(entero == 0 ? "CERO " : "UNO ");
    } else {
        // Padding to twelve digits lets each group be cut at g * 3: 1234567 gives "000001234567",
        // that is groups 0, 1, 234 and 567.
        const QString cifras = QString::number(entero, 'f', 0).rightJustified(12, '0');
        int grupos[4];
        for (int g = 0; g < 4; ++g)
            grupos[g] = cifras.mid(g * 3, 3).toInt();
        for (int g = 0; g < 4; ++g) {
            const int n = grupos[g];
            if (n == 0) {
                // Thousands of millions with no millions of their own still are millions:
                // 2.000.000.000 is DOS MIL MILLONES.
                if (g == 1 && grupos[0] != 0)
                    r.agrega("MILLONES ");
                continue;
            }
            // Exactly one million, with no thousands of millions before it, is the singular "UN
            // MILLON", with no group name after it.
            if (g == 1 && n == 1 && grupos[0] == 0) {
                r.agrega("UN MILLON ");
                continue;
            }
            // Exactly 100 is "CIEN", while 101 to 199 start with "CIENTO".
            if (n == 100)
                r.agrega("CIEN ");
            else
                Grupo(r, n / 100, n / 10 % 10, n % 10);
            r.agrega(NombresGrupo[g]);
        }
    }
    r.agrega(sufijo);
    if (centavos != 0) {
        r.agrega(" CON");
        r.agrega(RutinasCursos::TextoNumero(centavos) + "/100");
    }
}

// With a single line, the first chunk that overflows the width moves to a line that does not
// exist. That chunk and every later one are dropped.
QString NumeroEnLetras(double valor, const QString& sufijo, int ancho) {
    QList<int> anchos{ancho};
    QStringList lineas{QString()};
    NumeroEnLetras(valor, sufijo, anchos, lineas);
    return lineas[0];
}

QString PalabraNota(int indice) {
    static const char* const palabras[] = {
        "Cero    ", "Uno     ", "Dos     ", "Tres    ", "Cuatro  ",    "Cinco   ", "Seis    ",
        "Siete   ", "Ocho    ", "Nueve   ", "Diez    ", "Calificados", "Ausentes", "Inscriptos"};
    // Indexes outside 0 to 13 give an empty string.
    if (indice < 0 || indice > 13)
        return {};
    return QString::fromLatin1(palabras[indice]);
}

QString NotaString(double nota) {
    if (nota == 0)
        return QStringLiteral("$ ");
    return '#' + RutinasCursos::TextoNumero(nota);
}

} // namespace RutinasTablas
