// Listing 7: for each test, the period mark and the final, how many of the selected students
// have a mark in each grade band, with percentages, and how many students were read.
#include "course/ReglasNotas.h"
#include "output/FilasListado.h"
#include "output/ListadoAlumnos.h"
#include "output/RutinasImpresion.h"
#include "shell/Estado.h"

#include <array>

namespace RutinasListados {

namespace {
using RutinasCursos::FormatoNumero;
using RutinasCursos::Redondea;
using RutinasCursos::TextoNumero;

// Concepts 1 to 13: the eleven partial marks, then the period mark and the final.
const QStringList kConceptos = {"Teorico 1",  "Teorico 2",  "Teorico 3",  "Teorico Rec.",
                                "Practico 1", "Practico 2", "Practico 3", "Practico Rec.",
                                "Trabajo 1",  "Trabajo 2",  "Trabajo 3",  "Nota",
                                "Final"};

struct Cuenta {
    std::array<int, 3> bandas{}; // insufficient, regularised, promoted
    int total = 0;
};

QString C3(int n) {
    return FormatoNumero(0, n, 3, 0, true);
}

class Estadistica final : public FilasListado {
public:
    bool alumno(CorridaListado&, const AlumnoListado& a, const Fallas&) override {
        for (int k = 0; k < 11; ++k)
            if (a.notas[k] > 0)
                suma(k, a.notas[k]);
        // NOTA and FINAL count whenever they hold a value, a 0 included.
        if (TieneValor(a.nota))
            suma(11, ValorNota(a.nota));
        if (TieneValor(a.notaFinal))
            suma(12, ValorNota(a.notaFinal));
        return true;
    }

    bool termina(CorridaListado& c) override {
        for (int k = 0; k < kConceptos.size(); ++k) {
            const Cuenta& n = cuentas_[k];
            if (n.total == 0) // nothing to divide by: the concept is left out
                continue;
            if (!c.controlaHoja())
                return false;
            QString fila = Ajusta(kConceptos[k], 20);
            auto& celdas = estado().Celdas;
            celdas[1] = "$" + kConceptos[k];
            for (int b = 0; b < 3; ++b) {
                const double q = Redondea(n.bandas[b] * 100.0 / n.total, 2);
                fila += (b == 0 ? "|  " : "   |  ") + C3(n.bandas[b]) + " " +
                        FormatoNumero(2, q, 6, 0, true);
                celdas[2 + 2 * b] = "#" + QString::number(n.bandas[b]);
                celdas[3 + 2 * b] = "#" + TextoNumero(q).trimmed();
            }
            celdas[8] = "#" + QString::number(n.total);
            if (!c.escribe(fila + "   |   " + C3(n.total)) || !c.separador())
                return false;
        }
        // Without a statistics row no sheet was started: the run writes nothing at all.
        if (c.leidos() == 0 || !RutinasImpresion::HojaIniciada(c.salida()))
            return true;
        return c.escribe("Total de Inscriptos: " + C3(c.leidos()));
    }

private:
    void suma(int k, double nota) {
        const RutinasCursos::Banda b = RutinasCursos::BandaDeNota(nota);
        ++cuentas_[k].bandas[static_cast<int>(b)];
        ++cuentas_[k].total;
    }

    std::array<Cuenta, 13> cuentas_{};
};
} // namespace

std::unique_ptr<FilasListado> FilasEstadisticas() {
    return std::make_unique<Estadistica>();
}

} // namespace RutinasListados
