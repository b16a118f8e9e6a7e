// Start-up to the painted main window, beside a bare Qt multi-document window: each pair starts
// both programs as new processes (shared libraries loaded, settings and database opened,
// window painted), in the same temporary program folder.
#include "Medicion.h"
#include "ProgramaMedido.h"

#include <QCoreApplication>

using namespace medicion;

namespace {
void Inicio(benchmark::State& state) {
    CorrePares(
        state, 0, [] { return Proceso({TVR_INICIO_MDI}); },
        [] { return Proceso({TVR_INICIO_PROGRAMA}); });
}
BENCHMARK(Inicio)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SinPantalla();
    CarpetaPrograma programa;
    // The first start creates the database and the settings: not what is measured.
    Proceso({TVR_INICIO_PROGRAMA});
    CorreMediciones(argc, argv);
    return 0;
}
