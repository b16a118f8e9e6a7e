// The grid over 100,000 rows of the embedded database: opening (first rows shown), reading to
// the last row, sorting and filtering through the grid commands, and a search that runs to the
// end.
#include "ProgramaMedido.h"
#include "db/Ejecucion.h"
#include "grid/ui/FRMBuscar.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Estado.h"
#include "shell/ui/ListaCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <benchmark/benchmark.h>

using namespace RutinasGrilla;

namespace {
constexpr int kFilas = 100000;

Grilla& UnaGrilla() {
    static Grilla* g = [] {
        auto* nueva = new Grilla;
        nueva->resize(1000, 700);
        nueva->muestraAreaAgrupar(true);
        nueva->muestraBarraFiltro(true);
        nueva->show();
        return nueva;
    }();
    return *g;
}

ConsultaGrilla Consulta() {
    return {"SELECT ID, NOMBRE, IMPORTE, FECHA FROM GRANDE", "", "", ""};
}

// Opens the grid and paints its first rows, as the user sees them.
void Abre(benchmark::State& state) {
    Grilla& g = UnaGrilla();
    for (auto _ : state) {
        ConsultaGrilla c = Consulta();
        AbroGrilla(g, c);
        g.viewport()->repaint();
        benchmark::DoNotOptimize(g.cantidadAproximada());
    }
}
BENCHMARK(Abre)->Unit(benchmark::kMillisecond);

// Control+End: every row read into the grid.
void HastaElFinal(benchmark::State& state) {
    Grilla& g = UnaGrilla();
    for (auto _ : state) {
        ConsultaGrilla c = Consulta();
        AbroGrilla(g, c);
        g.traeTodas();
        g.ponFilaActual(g.cantidadAproximada() - 1);
        g.viewport()->repaint();
        if (g.cantidadAproximada() != kFilas)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(HastaElFinal)->Unit(benchmark::kMillisecond);

// A column dropped on the grouping area: descending by a text column without an index.
void OrdenaPorElArea(benchmark::State& state) {
    Grilla& g = UnaGrilla();
    for (auto _ : state) {
        ConsultaGrilla c = Consulta();
        AbroGrilla(g, c);
        g.quitaAgrupadas();
        g.agregaAgrupada(1, -1, false);
        estado().OpcionMenu = "DESC";
        OrdenoAgrupadas(g, c);
        g.viewport()->repaint();
    }
}
BENCHMARK(OrdenaPorElArea)->Unit(benchmark::kMillisecond);

// A numeric range and a text prefix in the filter bar, then "Filtrar".
void Filtra(benchmark::State& state) {
    Grilla& g = UnaGrilla();
    for (auto _ : state) {
        ConsultaGrilla c = Consulta();
        AbroGrilla(g, c);
        g.ponTextoFiltro(2, "1000 | 60000");
        g.ponTextoFiltro(1, "ALUMNO 1 | ALUMNO 1zzzzzzzzzzzzzzzzzzzzzz");
        FiltroGrilla(g, c, "F");
        g.traeTodas();
        benchmark::DoNotOptimize(g.cantidadAproximada());
        g.ponTextoFiltro(1, "");
        g.ponTextoFiltro(2, "");
    }
}
BENCHMARK(Filtra)->Unit(benchmark::kMillisecond);

// "Buscar" for a value found only in the last row, from the first.
void BuscaHastaElFinal(benchmark::State& state) {
    Grilla& g = UnaGrilla();
    for (auto _ : state) {
        ConsultaGrilla c = Consulta();
        AbroGrilla(g, c);
        FRMBuscar d(g);
        d.COMCampo->ponCodigo("NOMBRE");
        d.COMCompara->ponCodigo("2");
        d.COMBuscar->setEditText(QString("ALUMNO %1").arg(kFilas - 1));
        d.CHKDesde->setChecked(true);
        d.BuscarPrimero();
        if (g.filaActual() != kFilas - 1)
            state.SkipWithError("not found");
    }
}
BENCHMARK(BuscaHastaElFinal)->Unit(benchmark::kMillisecond);

} // namespace

// TVR_BENCH_PG=1 runs the same on the PostgreSQL server of TVR_PG_HOST and friends (database
// TVR_PG_DB), instead of the embedded database.
int main(int argc, char** argv) {
    medicion::SinPantalla();
    QApplication app(argc, argv);
    const bool pg = qEnvironmentVariable("TVR_BENCH_PG") == "1";
    // without INI: the embedded SQLite file, in WAL mode
    medicion::ProgramaMedido programa(nullptr,
                                      pg ? medicion::IniServidor("PostgreSQL") : QByteArray());
    medicion::CreaGrande(kFilas, 1, pg);
    medicion::CorreMediciones(argc, argv);
    if (pg)
        RutinasBaseDatos::EjecutaSQL("DROP TABLE GRANDE", "bench");
    return 0;
}
