#include "course/ReglasNotas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace RutinasCursos {

namespace {
// Added before cutting a scaled value, so that a value written in decimal rounds as written:
// 7.995 is 7.99499999... in binary, and 799.4999999 + 0.5000001 still reaches 800.
constexpr double Holgura = 0.0000001;

// Marks of one kind of test: the three tests, and the make-up when there is one.
struct Serie {
    std::array<double, 3> notas;
    double recuperatorio;
    int cuenta; // how many of the three count
};

int Desaprobados(const Serie& s) {
    int f = 0;
    for (int i = 0; i < s.cuenta && i < 3; ++i)
        if (s.notas[i] < 4)
            ++f;
    if (f == 1 && s.recuperatorio >= 4)
        f = 0;
    return f;
}

int Ausentes(const Serie& s) {
    int m = 0;
    for (int i = 0; i < s.cuenta && i < 3; ++i)
        if (s.notas[i] == 0)
            ++m;
    return m;
}

int Bajas(const Serie& s) {
    int l = 0;
    for (int i = 0; i < s.cuenta && i < 3; ++i)
        if (s.notas[i] > 0 && s.notas[i] < 4)
            ++l;
    return l;
}

// Sum and number of the marks that make the average; the make-up stands in, at most once,
// for the first counted test below 4.
void Promedio(const Serie& s, double& suma, int& cantidad) {
    suma = 0;
    cantidad = 0;
    bool usado = false;
    for (int i = 0; i < s.cuenta && i < 3; ++i) {
        const double n = s.notas[i];
        if (n >= 4) {
            suma += n;
            ++cantidad;
        } else if (s.recuperatorio > 0 && !usado) {
            suma += s.recuperatorio;
            ++cantidad;
            usado = true;
        } else if (n > 0) {
            suma += n;
            ++cantidad;
        }
    }
}

bool TieneNota(const Serie& s) {
    return s.notas[0] != 0 || s.notas[1] != 0 || s.notas[2] != 0 || s.recuperatorio != 0;
}

// One category's share of the weighted mark.
double Parte(double suma, int cantidad, double peso, double divisor) {
    if (cantidad <= 0 || divisor == 0)
        return 0;
    return Redondea(suma / cantidad * peso / divisor, 2);
}
} // namespace

QString CalculaNota(const ReglasPeriodo& periodo, const NotasParciales& n, double redondeo,
                    double& ponderada) {
    const Serie teoria{{n.t1, n.t2, n.t3}, n.tr, periodo.teoricos};
    const Serie practica{{n.p1, n.p2, n.p3}, n.pr, periodo.practicos};
    const Serie trabajos{{n.m1, n.m2, n.m3}, 0, periodo.trabajos};

    const int f = Desaprobados(teoria);
    const int g = Desaprobados(practica);

    // A missing test with no make-up taken makes the student absent, unless some counted test
    // was taken and failed (the student did sit the period).
    int mt = Ausentes(teoria);
    int mp = Ausentes(practica);
    int l = Bajas(teoria) + Bajas(practica);
    if (mt == 1) {
        if (teoria.recuperatorio >= 4)
            mt = 0;
        else if (teoria.recuperatorio > 0)
            ++l;
    }
    if (mp == 1) {
        if (practica.recuperatorio >= 4)
            mp = 0;
        else if (practica.recuperatorio > 0)
            ++l;
    }
    if (mt + mp > 0 && l == 0)
        return QStringLiteral("A");

    double sumaM = 0;
    int cantM = 0;
    for (int i = 0; i < trabajos.cuenta && i < 3; ++i)
        if (trabajos.notas[i] > 0) {
            sumaM += trabajos.notas[i];
            ++cantM;
        }
    double sumaT = 0, sumaP = 0;
    int cantT = 0, cantP = 0;
    Promedio(teoria, sumaT, cantT);
    Promedio(practica, sumaP, cantP);

    // A counted category without any mark drops out, and the weights of the others make 100%.
    double divisor = 100;
    const bool conT = TieneNota(teoria), conP = TieneNota(practica), conM = TieneNota(trabajos);
    if ((periodo.trabajos > 0 && !conM) || (periodo.teoricos > 0 && !conT) ||
        (periodo.practicos > 0 && !conP)) {
        divisor = 0;
        if (periodo.trabajos > 0 && conM)
            divisor += periodo.pTrabajos;
        if (periodo.teoricos > 0 && conT)
            divisor += periodo.pTeoricos;
        if (periodo.practicos > 0 && conP)
            divisor += periodo.pPracticos;
    }
    // A divisor of 0 means every category with marks weighs 0: they add nothing (Parte gives
    // 0), so the weighted mark is 0 rather than a division by zero.
    const double parteM = Parte(sumaM, cantM, periodo.pTrabajos, divisor);
    const double parteT = Parte(sumaT, cantT, periodo.pTeoricos, divisor);
    const double parteP = Parte(sumaP, cantP, periodo.pPracticos, divisor);

    const double w = Redondea(parteT + parteP + parteM, 2);
    int nota = static_cast<int>(std::floor(w + redondeo));
    if ((f > 0 || g > 0) && nota >= 4)
        nota = 3;
    ponderada = w;
    return QString::number(nota);
}

double Redondea(double valor, int decimales) {
    if (!std::isfinite(valor))
        return valor;
    const double escala = std::pow(10.0, decimales);
    return std::floor(valor * escala + 0.5 + Holgura) / escala;
}

QString FormatoNumero(int decimales, double valor, int ancho, int grupos, bool muestraCero) {
    if (ancho <= 0)
        ancho = 16;
    if (decimales < 0)
        decimales = 0;
    if (!std::isfinite(valor))
        valor = 0;
    // Half away from zero, with the same allowance for binary fractions as Redondea.
    const double escalado =
        std::floor(std::fabs(valor * std::pow(10.0, decimales)) + 0.5 + Holgura);
    if (escalado == 0 && !muestraCero)
        return QString(ancho, ' ');

    QString digitos = QString::number(escalado, 'f', 0);
    if (digitos.size() <= decimales)
        digitos = QString(decimales + 1 - digitos.size(), '0') + digitos;
    QString entera = digitos.left(digitos.size() - decimales);
    const QString fraccion = digitos.right(decimales);

    if (grupos >= 0) {
        const int maximo = grupos == 0 ? 3 : grupos;
        int puestos = 0;
        for (qsizetype pos = entera.size() - 3; pos > 0 && puestos < maximo; pos -= 3, ++puestos)
            entera.insert(pos, '.');
    }
    const QChar signo = (valor < 0 && escalado != 0) ? QChar('-') : QChar(' ');
    QString texto = QString(ancho, ' ') + signo + entera;
    if (decimales > 0)
        texto += ',' + fraccion;
    return texto.right(ancho);
}

QString TextoNumero(double valor) {
    if (valor == 0)
        return QStringLiteral(" 0");
    // Fifteen significant digits, never an exponent.
    QString s = QString::number(valor, 'g', 15);
    if (s.contains('e')) {
        const int magnitud = static_cast<int>(std::floor(std::log10(std::fabs(valor))));
        s = QString::number(valor, 'f', std::max(0, 14 - magnitud));
        if (s.contains('.')) {
            while (s.endsWith('0'))
                s.chop(1);
            if (s.endsWith('.'))
                s.chop(1);
        }
    }
    return valor < 0 ? s : ' ' + s;
}

double ParteNumerica(const QString& texto) {
    const QString t = texto.trimmed();
    QString numero;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        numero += t[i++];
    bool digitos = false;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        numero += t[i++];
        digitos = true;
    }
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        ++i;
        QString fraccion;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            fraccion += t[i++];
        if (!fraccion.isEmpty()) {
            numero += '.' + fraccion;
            digitos = true;
        }
    }
    return digitos ? numero.toDouble() : 0;
}

bool NotaParcialValida(double nota) {
    return nota >= 0 && nota <= 10;
}

bool EsNumeroEscrito(const QString& texto) {
    // Digits with an optional decimal point or comma and digits after it, or a point or comma
    // followed by digits; ASCII digits only. Read by hand: it runs on every mark typed.
    const QString t = texto.trimmed();
    const auto digito = [&](qsizetype i) { return t[i] >= QChar('0') && t[i] <= QChar('9'); };
    qsizetype i = 0;
    while (i < t.size() && digito(i))
        ++i;
    const bool entera = i > 0;
    if (i < t.size() && (t[i] == QChar('.') || t[i] == QChar(','))) {
        const qsizetype desde = ++i;
        while (i < t.size() && digito(i))
            ++i;
        if (!entera && i == desde)
            return false;
    } else if (!entera) {
        return false;
    }
    return i == t.size();
}

bool NotaPeriodoValida(const QString& nota) {
    const QString t = nota.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
        return true;
    if (!EsNumeroEscrito(t))
        return false;
    const double valor = ParteNumerica(t);
    return valor >= 0 && valor <= 10;
}

QString MensajeNotaParcial(int indice) {
    static const char* const nombres[] = {
        "Teórica 1",  "Teórica 2",       "Teórica 3",  "Teórica Recup.", "Práctica 1", "Práctica 2",
        "Práctica 3", "Práctica Recup.", "Trabajos 1", "Trabajos 2",     "Trabajos 3"};
    if (indice < 0 || indice > 10)
        return {};
    return QStringLiteral("Nota %1 debe ser de 0 a 10.").arg(QString::fromUtf8(nombres[indice]));
}

bool NotaDeGrilla(const QString& texto, QString& guardada) {
    const QString t = texto.trimmed();
    if (t.startsWith('A')) {
        guardada = QStringLiteral("A");
        return true;
    }
    if (t.isEmpty()) {
        guardada.clear();
        return true;
    }
    if (!EsNumeroEscrito(t))
        return false;
    // A whole number, as marks are usually typed, is read digit by digit (this runs on every
    // mark typed); anything with a fraction as a written number.
    int numero = 0;
    bool soloDigitos = true;
    for (const QChar c : t) {
        if (c < QChar('0') || c > QChar('9')) {
            soloDigitos = false;
            break;
        }
        // Past 10 is refused anyway.
        numero = std::min(numero * 10 + (c.unicode() - u'0'), 11);
    }
    const double valor = soloDigitos ? numero : ParteNumerica(t);
    if (valor < 0 || valor > 10)
        return false;
    // Two digits, "00" to "10".
    const int entero = static_cast<int>(valor);
    const QChar digitos[2] = {QChar(u'0' + entero / 10), QChar(u'0' + entero % 10)};
    guardada = QString(digitos, 2);
    return true;
}

Banda BandaDeNota(double nota) {
    if (nota < 4)
        return Banda::Insuficiente;
    if (nota < 7)
        return Banda::Regularizado;
    return Banda::Promocionado;
}

QColor ColorNota(double nota, const QColor& normal) {
    if (nota == 0)
        return normal;
    if (nota > 0 && nota < 4)
        return QColor(192, 0, 0);
    if (nota >= 4 && nota < 7)
        return QColor(0, 128, 0);
    return QColor(0, 0, 192);
}

} // namespace RutinasCursos
