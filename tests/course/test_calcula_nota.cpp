// The period mark: the worked cases of the grade rules and the edge cases around them.
#include "course/ReglasNotas.h"

#include <gtest/gtest.h>

// Failures show the text itself.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace RutinasCursos;

namespace {
struct Caso {
    const char* nombre;
    ReglasPeriodo periodo;
    NotasParciales notas;
    double redondeo;
    const char* nota; // expected result
    double ponderada; // expected weighted mark (ignored for "A")
};

// Counts (theory, practical, assignments) and weights.
constexpr ReglasPeriodo DosYDos{2, 2, 0, 50, 50, 0};
constexpr ReglasPeriodo TeoriaYTrabajo{2, 0, 1, 70, 0, 30};
constexpr ReglasPeriodo UnaTeoria{1, 0, 0, 100, 0, 0};
constexpr ReglasPeriodo TresTeorias{3, 0, 0, 100, 0, 0};
constexpr ReglasPeriodo TeoriaYDosTrabajos{1, 0, 2, 60, 0, 40};
// Theory counted with weight 0 and the whole weight on an assignment.
constexpr ReglasPeriodo TeoriaSinPeso{2, 0, 1, 0, 0, 100};
// Only assignments count.
constexpr ReglasPeriodo SoloTrabajos{0, 0, 2, 0, 0, 100};

NotasParciales N(double t1, double t2, double t3, double tr, double p1, double p2, double p3,
                 double pr, double m1 = 0, double m2 = 0, double m3 = 0) {
    return {t1, t2, t3, tr, p1, p2, p3, pr, m1, m2, m3};
}

const Caso casos[] = {
    // The worked examples of the grade rules.
    {"todas aprobadas", DosYDos, N(7, 8, 0, 0, 6, 9, 0, 0), 0.5, "8", 7.50},
    {"teorico faltante sin recuperatorio", DosYDos, N(7, 0, 0, 0, 6, 9, 0, 0), 0.5, "A", 0},
    {"recuperatorio completa el faltante", DosYDos, N(7, 0, 0, 6, 6, 9, 0, 0), 0.5, "7", 7.00},
    {"recuperatorio reemplaza el desaprobado", DosYDos, N(2, 8, 0, 9, 6, 9, 0, 0), 0.5, "8", 8.00},
    {"dos desaprobados: tope 3", DosYDos, N(2, 3, 0, 9, 6, 9, 0, 0), 0.5, "3", 6.75},
    {"practicos faltantes", DosYDos, N(7, 8, 0, 0, 0, 0, 0, 0), 0.5, "A", 0},
    {"trabajo sin nota: divisor 70", TeoriaYTrabajo, N(8, 9, 0, 0, 0, 0, 0, 0, 0), 0.5, "9", 8.50},
    {"7,99 sin redondeo", UnaTeoria, N(7.99, 0, 0, 0, 0, 0, 0, 0), 0, "7", 7.99},
    {"7,99 con redondeo 0,50", UnaTeoria, N(7.99, 0, 0, 0, 0, 0, 0, 0), 0.5, "8", 7.99},
    // Hand-computed edge cases.
    {"7,50 sin redondeo trunca", DosYDos, N(7, 8, 0, 0, 6, 9, 0, 0), 0, "7", 7.50},
    {"7,995 redondea a 8,00", UnaTeoria, N(7.995, 0, 0, 0, 0, 0, 0, 0), 0, "8", 8.00},
    // The make-up stands in for the failed 3 even when it is lower: (2 + 8) / 2.
    {"recuperatorio menor que el desaprobado", DosYDos, N(3, 8, 0, 2, 6, 9, 0, 0), 0.5, "3", 6.25},
    // A low make-up for a missing test: not absent, averaged, still failed.
    {"recuperatorio bajo en el faltante", DosYDos, N(7, 0, 0, 2, 6, 9, 0, 0), 0.5, "3", 6.00},
    {"recuperatorio practico completa", DosYDos, N(7, 8, 0, 0, 0, 9, 0, 5), 0.5, "7", 7.25},
    {"practico desaprobado: tope 3", DosYDos, N(9, 9, 0, 0, 3, 9, 0, 0), 0.5, "3", 7.50},
    // No theory at all but a failed practical: present; theory drops out of the divisor.
    {"sin teoria con practico bajo", DosYDos, N(0, 0, 0, 0, 2, 9, 0, 0), 0.5, "3", 5.50},
    // The make-up serves once: it replaces the 3, and the missing third test stays out.
    {"recuperatorio una sola vez", TresTeorias, N(3, 8, 0, 6, 0, 0, 0, 0), 0.5, "3", 7.00},
    {"trabajos promediados", TeoriaYDosTrabajos, N(8, 0, 0, 0, 0, 0, 0, 0, 6, 0), 0.5, "7", 7.20},
    // A negative mark is a failure, but neither missing nor averaged.
    {"nota negativa", DosYDos, N(-1, 8, 0, 0, 6, 9, 0, 0), 0.5, "3", 7.75},
    // Every category with marks weighs 0: no division by zero, the mark is 0.
    {"divisor cero", TeoriaSinPeso, N(7, 8, 0, 0, 0, 0, 0, 0, 0), 0.5, "0", 0.00},
    {"solo trabajos, ninguno entregado", SoloTrabajos, N(0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0.5, "0",
     0.00},
    {"nota diez", DosYDos, N(10, 10, 0, 0, 10, 10, 0, 0), 0.5, "10", 10.00},
};
} // namespace

TEST(CalculaNota, CasosDeLaPlanilla) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        double ponderada = -99;
        EXPECT_EQ(CalculaNota(c.periodo, c.notas, c.redondeo, ponderada), c.nota);
        if (QString(c.nota) == "A")
            EXPECT_EQ(ponderada, -99) << "an absent student leaves the weighted mark alone";
        else
            EXPECT_DOUBLE_EQ(ponderada, c.ponderada);
        EXPECT_FALSE(std::isnan(ponderada));
    }
}

TEST(Redondea, MitadHaciaArribaExactoEnDecimales) {
    const struct {
        double valor;
        int decimales;
        double esperado;
    } casos[] = {
        {7.995, 2, 8.00},   {2.675, 2, 2.68},
        {1.005, 2, 1.01},   {0.285, 2, 0.29},
        {7.994, 2, 7.99},   {7.9949, 2, 7.99},
        {7.5, 0, 8},        {7.49, 0, 7},
        {-7.995, 2, -7.99}, {-2.5, 0, -2},
        {-2.51, 0, -3},     {3.14159, 3, 3.142},
        {0, 2, 0},          {1234567.895, 2, 1234567.9},
        {66.666, 2, 66.67}, {33.333, 2, 33.33},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(Redondea(c.valor, c.decimales), c.esperado)
            << c.valor << " a " << c.decimales << " decimales";
}
