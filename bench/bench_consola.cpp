// The SQL console over a query of 100,000 rows: "&Ejecutar" shows the first rows at once,
// because the grid reads the rest only as the user scrolls; reading to the last row is
// measured apart, as the cost the console does not pay up front.
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "grid/ui/Grilla.h"
#include "shell/Estado.h"
#include "sqlconsole/ui/FRMConsultaSQL.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    qputenv("TVR1_HOME", carpeta.path().toUtf8());
    qputenv("TVR1_REGISTRO", (carpeta.path() + "/registro.ini").toUtf8());
    RutinasBaseDatos::AbreBaseDatos(); // without INI: the embedded SQLite file
    RutinasBaseDatos::EjecutaSQL("CREATE TABLE GRANDE (ID INTEGER, NOMBRE VARCHAR(30), "
                                 "IMPORTE DOUBLE PRECISION, FECHA DATE)",
                                 "bench");
    RutinasBaseDatos::EjecutaSQL(
        QString("WITH RECURSIVE S(N) AS (SELECT 0 UNION ALL SELECT N + 1 FROM S WHERE N < %1) "
                "INSERT INTO GRANDE SELECT N, 'ALUMNO ' || N, (N * 7919) % 100000 / 1.0, "
                "DATE('2000-01-01', '+' || (N % 9000) || ' days') FROM S")
            .arg(kFilas - 1),
        "bench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete &Consola();
    RutinasBaseDatos::CierraConexiones();
    return 0;
}
