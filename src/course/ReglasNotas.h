#pragma once
// The rules for marks: the period-mark calculation, rounding, number formatting, which values a
// mark may take and the colour it is shown in. Pure functions: no database, no widgets.

#include <QColor>
#include <QString>

namespace RutinasCursos {

// The rules of a period that the period mark depends on.
struct ReglasPeriodo {
    int teoricos = 0; // tests that count: 0 to 3
    int practicos = 0;
    int trabajos = 0;
    double pTeoricos = 0; // percentage weights, adding up to 100
    double pPracticos = 0;
    double pTrabajos = 0;
};

// The eleven partial marks of a student; 0 means not taken or not handed in.
struct NotasParciales {
    double t1 = 0, t2 = 0, t3 = 0, tr = 0;
    double p1 = 0, p2 = 0, p3 = 0, pr = 0;
    double m1 = 0, m2 = 0, m3 = 0;
};

// The period mark: "A" (absent) or a whole number without leading zero. Unless the result is
// "A", 'ponderada' receives the weighted mark rounded to two decimals. 'redondeo' (0 to 0.50)
// is added before the mark is cut to a whole number.
QString CalculaNota(const ReglasPeriodo& periodo, const NotasParciales& notas, double redondeo,
                    double& ponderada);

// Rounds half up to 'decimales' decimals, exact for values written in decimal (7.995 -> 8).
double Redondea(double valor, int decimales);

// Exactly 'ancho' characters (16 when 0): the number right-aligned with a decimal comma and,
// unless 'grupos' is negative, a point between thousands (at most 'grupos' points, 3 when 0).
// A zero is shown as blanks unless 'muestraCero'.
QString FormatoNumero(int decimales, double valor, int ancho, int grupos, bool muestraCero);

// A number as the program writes it into SQL text, mark files and cells: a point as decimal
// separator, a leading blank when not negative (" 7.5", " 0", "-2"), whatever the locale.
QString TextoNumero(double valor);

// The leading numeric part of a text (0 when there is none); a point or a comma is the
// decimal mark. "7,5" and "7.5" are 7.5; "8abc" is 8.
double ParteNumerica(const QString& texto);

// Whether a typed text is a plain number: digits with at most one decimal point or comma
// ("7", "7,5", ".5"); blanks around it are allowed, a sign or any other character is not.
bool EsNumeroEscrito(const QString& texto);

// Mark validation, as the screens apply it before storing.
bool NotaParcialValida(double nota); // 0 to 10 inclusive
// NOTA or FINAL: empty, "A", or a number from 0 to 10. A text that is no number ("x7") is
// refused, never read as the zero it would be stored as.
bool NotaPeriodoValida(const QString& nota);
inline const QString MensajeNotaInvalida = QStringLiteral("Nota debe ser A o de 0 a 10.");
inline const QString MensajeFinalInvalido = QStringLiteral("Final debe ser A o de 0 a 10.");
inline const QString MensajeNotaGrilla = QStringLiteral("La Nota debe ser de 0 a 10.");
// The students screen's message for partial mark 'indice' (0 T1 ... 3 TR, 4 P1 ... 7 PR,
// 8 M1 ... 10 M3), e.g. "Nota Teórica 1 debe ser de 0 a 10.".
QString MensajeNotaParcial(int indice);

// A period or final mark typed in the grade-entry grid, as it is stored: "A" when it begins
// with "A", empty when empty, otherwise the whole part of its value in two digits. Gives
// false (and leaves 'guardada' alone) for a value outside 0 to 10 or a text that is no number.
bool NotaDeGrilla(const QString& texto, QString& guardada);

// Grade bands: below 4 insufficient, 4 to below 7 regularised, 7 and above promoted.
enum class Banda { Insuficiente, Regularizado, Promocionado };
Banda BandaDeNota(double nota);

// The text colour of a mark field: 'normal' for 0, red below 4, green below 7, blue from 7 on
// (and for a negative value).
QColor ColorNota(double nota, const QColor& normal);

} // namespace RutinasCursos
