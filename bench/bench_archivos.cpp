// Importing an institution list and a period file of 10,000 students into the embedded
// database, each in its one transaction.
#include "course/archivos/RutinasArchivos.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "shell/Interaccion.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace RutinasBaseDatos;
using namespace RutinasArchivos;

namespace {
// Answers the file dialog with the file under test and every message with its first button.
class InteraccionMedicion final : public Interaccion {
public:
    QString archivo;
    Respuesta mensaje(const QString&, const QString&, Icono, Botones,
                      std::optional<Respuesta>) override {
        return Respuesta::Aceptar;
    }
    QString archivoAbrir(const QString&, const QString&, const QString&) override {
        return archivo;
    }
    QString archivoGuardar(const QString&, const QString&, const QString&) override { return {}; }
    void procesaEventos() override {}
    void relojArena(bool) override {}
    void ventanaEnvio(bool) override {}
    std::optional<QString> pideContrasena(const QString&) override { return std::nullopt; }
    [[noreturn]] void terminaPrograma(int codigo) override { std::exit(codigo); }
};

InteraccionMedicion ui;
QString carpeta;
const ClavePeriodo kPeriodo{"2024", "C", "1"};
constexpr int Alumnos = 10000;

void Escribe(const QString& nombre, const QByteArray& bytes) {
    QFile f(carpeta + nombre);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray Lista() {
    QByteArray b;
    for (int i = 0; i < Alumnos; ++i) {
        QList<QByteArray> c(32, "\"Sede Central\"");
        c[8] = "1";
        c[10] = "2024";
        c[29] = QByteArray::number(100000 + i);
        c[30] = "\"Apellido" + QByteArray::number(i) + ", Nombre\"";
        b += c.join(',') + "\r\n";
    }
    return b;
}

QByteArray ArchivoP() {
    QByteArray b;
    for (int i = 0; i < Alumnos; ++i)
        b += "\"2024\",\"C\",\"1\",\"" + QByteArray::number(200000 + i) + "\",\"Apellido" +
             QByteArray::number(i) +
             ", Nombre\",\"Sin observaciones\",\"alumno@example.com\",\"S\",\"01\",\"\",\"07\","
             " 7.5, 6, 0, 0, 8.25, 9, 0, 0, 10, 0, 0\r\n";
    return b;
}

template <class Comando> void Importa(benchmark::State& state, const QString& archivo, Comando c) {
    ui.archivo = carpeta + archivo;
    for (auto _ : state) {
        state.PauseTiming();
        EjecutaSQL("DELETE FROM ALUMNOS", "Eliminar Alumno");
        state.ResumeTiming();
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
    QTemporaryDir dir;
    carpeta = dir.path() + "/";
    qputenv("TVR1_HOME", dir.path().toUtf8());
    qputenv("TVR1_REGISTRO", (carpeta + "registro.ini").toUtf8());
    InstalaInteraccion(&ui);
    AbreBaseDatos(); // the embedded SQLite file, in WAL mode
    Escribe("LISTA.CSV", Lista());
    Escribe("P2024C1.TXT", ArchivoP());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CierraConexiones();
    InstalaInteraccion(nullptr);
    return 0;
}
