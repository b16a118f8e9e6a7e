// The grade sheet of a period of 1,000 students (41 pages) written to PDF, and one page drawn
// for the preview.
#include "ProgramaMedido.h"
#include "gradesheet/DibujoPlanilla.h"
#include "gradesheet/ModPreview.h"
#include "gradesheet/Planilla.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Builds a sheet record with the given number of rows; registrations are row numbers zero-padded
// to six digits, so row 0 gets "000001".
RegPlanilla Periodo(int alumnos) {
    RegPlanilla reg;
    reg.fechaEmision = QDate(2024, 7, 5);
    reg.control = "4711";
    reg.primerFolio = 1;
    // Fixed at 41 and not derived from the row count.
    reg.totalFolios = 41;
    reg.ano = "2024";
    reg.crl = "C";
    reg.nro = "1";
    reg.curso = "1K2";
    reg.departamento = "Ciencias Básicas";
    reg.materia = "AM1";
    reg.asignatura = "Análisis Matemático I";
    reg.profesor = "Dra. Marta Ibarra";
    reg.institucion = Planilla::InstitucionPredeterminada;
    reg.facultad = Planilla::FacultadPredeterminada;
    // Row i takes mark i % 10, so the cycle includes an empty mark and "A"; the second mark is
    // "08" except on rows where i % 3 is 0, which get an empty one.
    const char* const notas[] = {"07", "04", "", "00", "10", "05", "A", "09", "06", "03"};
    for (int i = 0; i < alumnos; ++i)
        reg.renglones << Planilla::ArmaRenglon(QString("%1").arg(i + 1, 6, 10, QChar('0')),
                                               QString("APELLIDO NOMBRE %1").arg(i + 1),
                                               notas[i % 10], i % 3 ? "08" : "");
    return reg;
}

void BM_PlanillaPdf1000(benchmark::State& state) {
    const RegPlanilla reg = Periodo(1000);
    QTemporaryDir dir;
    const QString archivo = dir.filePath("planilla.pdf");
    // Each iteration rewrites the same file, and the temporary folder is removed when the function
    // returns.
    for (auto _ : state)
        benchmark::DoNotOptimize(Planilla::EscribePlanillaPdf(reg, archivo));
    state.counters["paginas"] = Planilla::PaginasPlanilla(1000);
}
BENCHMARK(BM_PlanillaPdf1000)->Unit(benchmark::kMillisecond);

// One page of students drawn for the preview at 100 percent, as every page change does.
void BM_PaginaPreview(benchmark::State& state) {
    const RegPlanilla reg = Periodo(1000);
    // At 3780 dots per metre (96 per inch), 794 by 1123 pixels is about 210 by 297 millimetres.
    QImage imagen(794, 1123, QImage::Format_RGB32);
    imagen.setDotsPerMeterX(3780);
    imagen.setDotsPerMeterY(3780);
    for (auto _ : state) {
        // Cleared to white each time, so every draw starts from a blank page.
        imagen.fill(Qt::white);
        // The painter is created and ended inside the loop, so its preparation is timed along with
        // the drawing.
        QPainter p(&imagen);
        ModPreview::PreparaDestino(p);
        Planilla::DispPgListado(p, reg, 2, 100, 1 / ModPreview::FactorMilimetro);
    }
}
BENCHMARK(BM_PaginaPreview)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    medicion::SinPantalla();
    QGuiApplication app(argc, argv); // fonts need it
    medicion::CorreMediciones(argc, argv);
    return 0;
}
