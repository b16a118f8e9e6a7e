// Listing 6: each student's period mark and, for a regularised student of a four-month
// period, the final mark, in figures and words; every 25 students a summary of the marks of
// the block, and with the whole class selected a last sheet with the totals in words.
#include "output/FilasListado.h"
#include "output/ListadoAlumnos.h"
#include "output/NumerosEnLetras.h"
#include "shell/Estado.h"

#include <array>

namespace RutinasListados {

namespace {
using RutinasTablas::PalabraNota;
constexpr int kCalificados = 11;
constexpr int kAusentes = 12;
constexpr int kInscriptos = 13;
constexpr int kPorBloque = 25;

// Counts by grade word: the marks 0 to 10, then "Calificados", "Ausentes", "Inscriptos".
using Cuentas = std::array<int, 14>;

// A mark's value as a word index; a stored value out of 0 to 10 has no word and no count.
bool IndiceValido(int v) {
    return v >= 0 && v <= 10;
}

QString LineaBloque(const QString& concepto, const Cuentas& c) {
    QString t = concepto;
    for (int v = 0; v <= 10; ++v)
        t += "  " + QString::number(c[v]).rightJustified(3);
    return t + "      " + QString::number(c[kCalificados]).rightJustified(3) + "      " +
           QString::number(c[kAusentes]).rightJustified(3);
}

// A total in figures and its words, as the summary's columns show them.
QString Total(int n) {
    return RutinasCursos::FormatoNumero(0, n, 3, 0, true) + " " +
           Ajusta(RutinasTablas::NumeroEnLetras(n, {}, 30), 26);
}

class NotasFinalesAlumno final : public FilasListado {
public:
    bool alumno(CorridaListado& c, const AlumnoListado& a, const Fallas&) override {
        ++notas_[kInscriptos];
        QString parteNota = " - Ausente  A";
        QString parteFinal;
        bool regular = false;
        if (TieneValor(a.nota)) {
            const int v = ValorNota(a.nota);
            const QChar letra = v < 4 ? 'I' : v < 7 ? 'R' : 'P';
            parteNota = NotaMostrada(a.nota) + " " + Palabra(v) + " " + letra;
            cuenta(notas_, bloqueNotas_, v);
            cuenta(notas_, bloqueNotas_, kCalificados);
            regular = letra == 'R';
            if (regular)
                ++finales_[kInscriptos];
        } else {
            cuenta(notas_, bloqueNotas_, kAusentes);
        }
        if (regular && a.crl.trimmed() == "C") {
            if (TieneValor(a.notaFinal)) {
                const int f = ValorNota(a.notaFinal);
                parteFinal = NotaMostrada(a.notaFinal) + " " + Palabra(f);
                cuenta(finales_, bloqueFinales_, f);
                cuenta(finales_, bloqueFinales_, kCalificados);
            } else {
                parteFinal = " - Ausente";
                cuenta(finales_, bloqueFinales_, kAusentes);
            }
        }
        if (!c.controlaHoja())
            return false;
        if (c.conCeldas())
            CeldasAlumno(a, a.nota);
        if (!c.escribe(" " + a.registro + "  " + a.nombre + " " + " | " + parteNota + "   | " +
                       parteFinal))
            return false;
        ++enBloque_;
        if (enBloque_ == kPorBloque) {
            if (!c.separador() || !resumenBloque(c))
                return false;
            c.pideHojaNueva();
        }
        return c.separador();
    }

    bool termina(CorridaListado& c) override {
        if (enBloque_ > 0 && (!resumenBloque(c) || !c.separador()))
            return false;
        return c.pedido().seleccion != "TO" || resumenEnPalabras(c);
    }

private:
    static QString Palabra(int v) { return IndiceValido(v) ? PalabraNota(v) : QString(8, ' '); }
    static void cuenta(Cuentas& total, Cuentas& bloque, int i) {
        if (i < 0 || i > kAusentes)
            return;
        ++total[i];
        ++bloque[i];
    }

    bool resumenBloque(CorridaListado& c) {
        QString valores = "     ";
        for (int v = 0; v <= 10; ++v)
            valores += "   " + QString::number(v).rightJustified(2);
        valores += "      Cal.     Aus.";
        const bool ok = c.escribe(valores) && c.escribe(LineaBloque("Nota ", bloqueNotas_)) &&
                        c.escribe(LineaBloque("Final", bloqueFinales_));
        bloqueNotas_.fill(0);
        bloqueFinales_.fill(0);
        enBloque_ = 0;
        return ok;
    }

    bool resumenEnPalabras(CorridaListado& c) {
        c.cambiaCabecera(CabeceraResumen());
        c.pideHojaNueva();
        for (int i = 0; i <= kInscriptos; ++i) {
            if (!c.controlaHoja())
                return false;
            auto& celdas = estado().Celdas;
            celdas[1] = "$" + PalabraNota(i);
            celdas[2] = "#" + QString::number(notas_[i]);
            celdas[3] = "$" + RutinasTablas::NumeroEnLetras(notas_[i], {}, 30).trimmed();
            celdas[4] = "#" + QString::number(finales_[i]);
            celdas[5] = "$" + RutinasTablas::NumeroEnLetras(finales_[i], {}, 30).trimmed();
            if (!c.escribe(Ajusta(PalabraNota(i), 12) + "| " + Total(notas_[i]) + " | " +
                           Total(finales_[i]) + " |") ||
                !c.separador())
                return false;
        }
        return true;
    }

    Cuentas notas_{}, finales_{};             // the whole run
    Cuentas bloqueNotas_{}, bloqueFinales_{}; // the current block of 25
    int enBloque_ = 0;
};
} // namespace

std::unique_ptr<FilasListado> FilasNotasFinales() {
    return std::make_unique<NotasFinalesAlumno>();
}

} // namespace RutinasListados
