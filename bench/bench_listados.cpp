// The partial-marks listing of a 10,000-student period with the period marks computed and
// stored (one transaction per student) to a txt file, beside its bare anchor: the same 10,000
// single-row UPDATE transactions through the SQLite C interface on the same file and settings
// (WAL, synchronous NORMAL, BEGIN IMMEDIATE). Goal: the listing within twice the anchor.
#include "ProgramaMedido.h"
#include "db/Conexion.h"
#include "output/ListadoAlumnos.h"
#include "shell/Estado.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
constexpr int kAlumnos = 10000;
QString carpeta;

QString Registro(int i) {
    return QString::number(100000 + i);
}

// The period and its students, in one transaction (the setup is not measured).
void CargaCurso() {
    QSqlDatabase db = QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal);
    QSqlQuery q(db);
    q.exec("INSERT INTO PERIODOS (ANO, CRL, NRO, TEORICOS, PRACTICOS, TRABAJOS, PTEORICOS, "
           "PPRACTICOS, PTRABAJOS) VALUES ('2024', 'C', '1', '3', '2', '2', 40, 40, 20)");
    db.transaction();
    q.prepare("INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO, NOMBRE, FICHA, PANEL, EMAIL, T1, T2, "
              "T3, TR, P1, P2, P3, PR, M1, M2, M3, NOTA) VALUES ('2024', 'C', '1', ?, ?, 'S', "
              "'01', ?, ?, ?, ?, 0, ?, ?, 0, 0, ?, ?, 0, NULL)");
    for (int i = 0; i < kAlumnos; ++i) {
        q.addBindValue(Registro(i));
        q.addBindValue("Alumno " + QString::number(i));
        q.addBindValue("alumno" + QString::number(i) + "@example.com");
        for (int k = 0; k < 7; ++k)
            q.addBindValue(((i * 7 + k * 13) % 41) / 4.0);
        q.exec();
    }
    db.commit();
}

void ListadoNotasParcialesGrabaDiezMil(benchmark::State& state) {
    RutinasListados::PedidoListado p;
    p.ano = "2024";
    p.crl = "C";
    p.nro = "1";
    p.listado = RutinasListados::NotasParciales;
    p.calculaNotas = true;
    p.grabaNotas = true;
    RegSalida o;
    o.destino = Destino::ArchivoTexto;
    o.archivo = carpeta + "notas.txt";
    o.fechaListado = "01/12/2024";
    for (auto _ : state) {
        estado().OpcionesSalida = o;
        RegSalida s;
        if (!RutinasListados::CorreListado(p, s))
            state.SkipWithError("the listing did not finish");
    }
    state.SetItemsProcessed(state.iterations() * kAlumnos);
}
BENCHMARK(ListadoNotasParcialesGrabaDiezMil)->Unit(benchmark::kMillisecond)->Iterations(3);

// The anchor: what storing 10,000 marks one transaction at a time costs at the least.
void DiezMilUpdatesSQLite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((carpeta + "TVR1.db").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, 500);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE ALUMNOS SET NOTA = ? WHERE ANO = '2024' AND CRL = 'C' AND NRO = "
                       "'1' AND REGISTRO = ?",
                       -1, &st, nullptr);
    for (auto _ : state) {
        for (int i = 0; i < kAlumnos; ++i) {
            const QByteArray registro = Registro(i).toUtf8();
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_text(st, 1, i % 2 ? "07" : "05", 2, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, registro.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("update failed");
            sqlite3_reset(st);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kAlumnos);
}
BENCHMARK(DiezMilUpdatesSQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    medicion::ProgramaMedido programa; // the embedded SQLite file, in WAL mode
    carpeta = programa.carpeta();
    qputenv("TMPDIR", carpeta.toUtf8());
    estado().DatosGenerales.redondeo = 0.5;
    CargaCurso();
    medicion::CorreMediciones(argc, argv);
    return 0;
}
