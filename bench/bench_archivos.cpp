// Importing an institution list and a period file of 10,000 students into the embedded
// database, each in its one transaction.
#include "ProgramaMedido.h"
#include "course/archivos/RutinasArchivos.h"
#include "db/Ejecucion.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace RutinasBaseDatos;
using namespace RutinasArchivos;

namespace {
// A single interaction is shared by both benchmarks; each sets the file the open dialog returns
// before it runs.
medicion::InteraccionMedicion ui;
QString carpeta;
const ClavePeriodo kPeriodo{"2024", "C", "1"};
constexpr int Alumnos = 10000;

template <class Comando> void Importa(benchmark::State& state, const QString& archivo, Comando c) {
    ui.archivo = carpeta + archivo;
    for (auto _ : state) {
        state.PauseTiming();
        // The delete is paused out of the timing, so each timed import starts from an empty
        // ALUMNOS table.
        EjecutaSQL("DELETE FROM ALUMNOS", "Eliminar Alumno");
        state.ResumeTiming();
        // The command returns how many students it imported; any count short of 10,000 marks the
        // run failed.
        if (c(kPeriodo, QStringLiteral("Periodos")) != Alumnos)
            state.SkipWithError("not every student was imported");
    }
    state.SetItemsProcessed(state.iterations() * Alumnos);
}

void ImportaListaCSVDiezMil(benchmark::State& state) {
    Importa(state, "LISTA.CSV", ImportarCSV);
}
BENCHMARK(ImportaListaCSVDiezMil)->Unit(benchmark::kMillisecond)->Iterations(3);

void ImportaArchivoPDiezMil(benchmark::State& state) {
    Importa(state, "P2024C1.TXT", Importar);
}
BENCHMARK(ImportaArchivoPDiezMil)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    medicion::ProgramaMedido programa(&ui);
    // Taken once the folder exists; the fixture files are written into it before any benchmark
    // runs.
    carpeta = programa.carpeta();
    medicion::Escribe(carpeta + "LISTA.CSV", medicion::ListaInstitucion(Alumnos));
    medicion::Escribe(carpeta + "P2024C1.TXT", medicion::ArchivoP(Alumnos));
    medicion::CorreMediciones(argc, argv);
    return 0;
}
