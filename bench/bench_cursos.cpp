// The period mark over a large course, and student records written and read one by one on the
// embedded database, each write in its own transaction as the screens and imports do.
#include "ProgramaMedido.h"
#include "course/RutinasCursos.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/Recordset.h"
#include "shell/Estado.h"

#include <QCoreApplication>
#include <QSqlField>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <random>

using namespace RutinasBaseDatos;
using namespace RutinasCursos;

namespace {
// Marks 0 to 10 in quarters, one in eight missing.
std::vector<NotasParciales> Notas(int cantidad) {
    // A fixed seed gives every run the same marks, so results compare. A missing mark uses one
    // draw and a present one uses two; a quarter draw of 30, for example, yields 7.5.
    std::mt19937 azar(42);
    std::uniform_int_distribution<int> cuartos(0, 40), falta(0, 7);
    auto nota = [&] { return falta(azar) == 0 ? 0.0 : cuartos(azar) / 4.0; };
    std::vector<NotasParciales> v(cantidad);
    for (NotasParciales& n : v)
        n = {nota(), nota(), nota(), nota(), nota(), nota(),
             nota(), nota(), nota(), nota(), nota()};
    return v;
}

// An open PERIODOS row, as the listings hold it while they compute.
Recordset FilaPeriodo() {
    QSqlRecord campos;
    for (const char* c :
         {"TEORICOS", "PRACTICOS", "TRABAJOS", "PTEORICOS", "PPRACTICOS", "PTRABAJOS"})
        campos.append(QSqlField(c));
    Recordset rs;
    // One row whose six values fill the six fields just appended, in the same order.
    rs.carga(campos, {{"3", "2", "1", 40, 40, 20}});
    return rs;
}

void CalculaNotaCienMil(benchmark::State& state) {
    const std::vector<NotasParciales> notas = Notas(100000);
    const Recordset periodo = FilaPeriodo();
    // Sets the global rounding for this overload; the other benchmark passes the same 0.5
    // explicitly, so both round alike.
    estado().DatosGenerales.redondeo = 0.5;
    for (auto _ : state) {
        int aprobados = 0;
        for (const NotasParciales& n : notas) {
            double w = 0;
            const QString nota = CalculaNota(periodo, n.t1, n.t2, n.t3, n.tr, n.p1, n.p2, n.p3,
                                             n.pr, n.m1, n.m2, n.m3, w);
            // A student counts as passing when the result is not "A" and its integer value is at
            // least 4; DoNotOptimize keeps the loop's work from being dropped.
            aprobados += nota != "A" && nota.toInt() >= 4;
        }
        benchmark::DoNotOptimize(aprobados);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(notas.size()));
}
BENCHMARK(CalculaNotaCienMil)->Unit(benchmark::kMillisecond);

// The rules alone, as the students screen applies them to its fields.
void CalculaNotaCienMilSinFila(benchmark::State& state) {
    const std::vector<NotasParciales> notas = Notas(100000);
    // The rules are extracted from the row once, outside the timed loop, so only their application
    // is measured.
    const ReglasPeriodo periodo = ReglasDe(FilaPeriodo());
    for (auto _ : state) {
        int aprobados = 0;
        for (const NotasParciales& n : notas) {
            double w = 0;
            const QString nota = CalculaNota(periodo, n, 0.5, w);
            aprobados += nota != "A" && nota.toInt() >= 4;
        }
        benchmark::DoNotOptimize(aprobados);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(notas.size()));
}
BENCHMARK(CalculaNotaCienMilSinFila)->Unit(benchmark::kMillisecond);

RegAlumno Alumno(int i) {
    RegAlumno a;
    a.ano = "2024";
    a.crl = "C";
    a.nro = "1";
    // Registers are zero-padded to six digits: i=42 gives "000042".
    a.registro = QString::number(i).rightJustified(6, '0');
    a.nombre = "Alumno " + QString::number(i);
    a.observ = "Sin observaciones";
    a.ficha = "S";
    a.panel = "01";
    a.t1 = 7.5;
    a.t2 = 6;
    a.p1 = 8.25;
    a.nota = "07";
    a.email = "alumno@example.com";
    return a;
}

constexpr int Alumnos = 10000;

// Inserts the course, one transaction per student; false when an insert failed.
bool GrabaCurso() {
    Recordset rs;
    bool todos = true;
    for (int i = 0; i < Alumnos; ++i) {
        RegAlumno a = Alumno(i);
        a.operacion = "I";
        // A transaction is opened and closed around each insert, committed with "C" on success and
        // rolled back with "R" on failure; the loop goes on after a failure.
        Transaccion(ConexionPrincipal, "B", true);
        const bool ok = OperaAlumno(rs, a);
        Transaccion(ConexionPrincipal, ok ? "C" : "R", true);
        todos = todos && ok;
    }
    return todos;
}

void GrabaDiezMilAlumnos(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // The table is emptied untimed, so every iteration times 10,000 fresh inserts.
        EjecutaSQL("DELETE FROM ALUMNOS", "Eliminar Alumno");
        state.ResumeTiming();
        if (!GrabaCurso())
            state.SkipWithError("insert failed");
    }
    state.SetItemsProcessed(state.iterations() * Alumnos);
}
BENCHMARK(GrabaDiezMilAlumnos)->Unit(benchmark::kMillisecond)->Iterations(3);

void LeeDiezMilAlumnos(benchmark::State& state) {
    Recordset rs;
    LeeAlumnos(rs, "2024", "C", "1", "");
    // The course is rebuilt, untimed, only when the stored count is not exactly 10,000, such as on
    // a first run.
    if (rs.cantidad() != Alumnos) {
        EjecutaSQL("DELETE FROM ALUMNOS", "Eliminar Alumno");
        GrabaCurso();
    }
    for (auto _ : state) {
        int encontrados = 0;
        for (int i = 0; i < Alumnos; ++i) {
            RegAlumno a = Alumno(i);
            a.operacion = "R";
            // Each record is looked up by its key with operation "R"; a true result adds one to
            // the count.
            encontrados += OperaAlumno(rs, a);
        }
        if (encontrados != Alumnos)
            state.SkipWithError("a student was not read back");
    }
    state.SetItemsProcessed(state.iterations() * Alumnos);
}
BENCHMARK(LeeDiezMilAlumnos)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // No interaction is installed here.
    medicion::ProgramaMedido programa; // the embedded SQLite file, in WAL mode
    medicion::CorreMediciones(argc, argv);
    return 0;
}
