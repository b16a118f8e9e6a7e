// The SQL console over a query of 100,000 rows: "&Ejecutar" shows the first rows at once,
// because the grid reads the rest only as the user scrolls; reading to the last row is
// measured apart, as the cost the console does not pay up front.
#include "ProgramaMedido.h"
#include "grid/ui/Grilla.h"
#include "shell/Estado.h"
#include "sqlconsole/ui/FRMConsultaSQL.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace {
constexpr int kFilas = 100000;

FRMConsultaSQL& Consola() {
    static FRMConsultaSQL* f = [] {
        auto* nueva = new FRMConsultaSQL;
        nueva->resize(1000, 700);
        nueva->show();
        nueva->TXTSQL->setPlainText("select id, nombre, importe, fecha from grande");
        return nueva;
    }();
    return *f;
}

// Runs the statement and paints the grid's first rows, as the user sees them.
void Ejecuta(benchmark::State& state) {
    FRMConsultaSQL& f = Consola();
    for (auto _ : state) {
        f.Ejecutar();
        f.Tabla->viewport()->repaint();
        benchmark::DoNotOptimize(f.Tabla->cantidadAproximada());
    }
    state.counters["filas_leidas"] = f.Tabla->cantidadAproximada();
}
BENCHMARK(Ejecuta)->Unit(benchmark::kMillisecond);

// The same, then Control+End: every row read into the grid.
void EjecutaHastaElFinal(benchmark::State& state) {
    FRMConsultaSQL& f = Consola();
    for (auto _ : state) {
        f.Ejecutar();
        f.Tabla->traeTodas();
        f.Tabla->ponFilaActual(f.Tabla->cantidadAproximada() - 1);
        f.Tabla->viewport()->repaint();
    }
    state.counters["filas_leidas"] = f.Tabla->cantidadAproximada();
}
BENCHMARK(EjecutaHastaElFinal)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    medicion::SinPantalla();
    QApplication app(argc, argv);
    medicion::ProgramaMedido programa; // without INI: the embedded SQLite file
    medicion::CreaGrande(kFilas, 1);
    medicion::CorreMediciones(argc, argv);
    delete &Consola();
    return 0;
}
