// The cost of the change history: importing 10,000 students with the history kept, beside the
// same import without it (the pair's ratio is the counter "razon"), on the embedded database or,
// with TVR_BENCH_PG=1 / TVR_BENCH_MY=1, on the PostgreSQL / MariaDB test server; and on the
// embedded database the history screen's grid over a million changes, opened and filtered by
// each of its filters.
#include "Medicion.h"
#include "ProgramaMedido.h"

#include "course/archivos/RutinasArchivos.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/Historial.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "historial/ConsultaHistorial.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace RutinasBaseDatos;
using namespace RutinasArchivos;
using namespace RutinasHistorial;

namespace {
medicion::InteraccionMedicion ui;
QString carpeta;
const ClavePeriodo kPeriodo{"2024", "C", "1"};
constexpr int Alumnos = 10000;
constexpr int Cambios = 1000000;

QSqlDatabase Principal() {
    return QSqlDatabase::database(ConexionPrincipal);
}

void Ejecuta(const QString& sql) {
    QSqlQuery q(Principal());
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

enum class Servidor { Ninguno, PostgreSQL, MySQL };
Servidor servidor = Servidor::Ninguno;

// The connection without its recording (on SQLite the connection's TEMP triggers dropped, on
// a server the database's triggers disabled or dropped), or with it again.
void Historial(bool activo) {
    if (servidor == Servidor::PostgreSQL) {
        for (const char* t : {"ALUMNOS", "PERIODOS"})
            Ejecuta(QString("ALTER TABLE %1 %2 TRIGGER TVR_HISTORIAL_%1")
                        .arg(t, activo ? "ENABLE" : "DISABLE"));
        return;
    }
    if (!activo && servidor == Servidor::MySQL) {
        for (const char* t : {"ALUMNOS", "PERIODOS"})
            for (const char* e : {"I", "U", "D"})
                Ejecuta(QString("DROP TRIGGER IF EXISTS TVR_HIST_%1_%2").arg(t, e));
        return;
    }
    if (!activo) {
        QSqlQuery q(Principal());
        QStringList disparadores;
        if (q.exec("SELECT name FROM sqlite_temp_master WHERE type = 'trigger'"))
            while (q.next())
                disparadores << q.value(0).toString();
        q.finish();
        for (const QString& d : disparadores)
            Ejecuta("DROP TRIGGER temp." + d);
        return;
    }
    QSqlDatabase db = Principal();
    QSqlError error;
    if (!PreparaHistorial(db, error))
        qFatal("%s", qPrintable(error.text()));
}

QByteArray ArchivoNotas() {
    QByteArray b;
    for (int i = 0; i < Alumnos; ++i)
        b += "\"2024\",\"C\",\"1\",\"" + QByteArray::number(200000 + i) +
             "\",\"Apellido\",\"T2\", " + QByteArray::number(1 + i % 9) + "\r\n";
    return b;
}

// The import without the history per student, beside "us_por_alumno" (with it): the ratio alone
// hides whether the history got dearer or the import cheaper.
void PorAlumnoSinHistorial(benchmark::State& state) {
    state.counters["us_por_alumno_sin"] = state.counters["ms_ancla"].value * 1e3 / Alumnos;
}

// One import of 10,000 students into an empty period, with or without the history.
medicion::Corrida Importa(bool conHistorial) {
    Historial(false);
    Ejecuta("DELETE FROM ALUMNOS");
    Ejecuta("DELETE FROM HISTORIAL");
    Historial(conHistorial);
    ui.archivo = carpeta + "P2024C1.TXT";
    medicion::Corrida c = medicion::Mide([] { Importar(kPeriodo, QStringLiteral("Periodos")); });
    QSqlQuery q(Principal());
    c.ok = q.exec("SELECT COUNT(*) FROM ALUMNOS") && q.next() && q.value(0).toInt() == Alumnos;
    Historial(true);
    return c;
}

void ImportaArchivoPConHistorial(benchmark::State& state) {
    medicion::CorrePares(
        state, Alumnos, [] { return Importa(false); }, [] { return Importa(true); });
    PorAlumnoSinHistorial(state);
}
BENCHMARK(ImportaArchivoPConHistorial)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// The marks of one test of the 10,000 imported over the period: one changed value each.
medicion::Corrida ImportaNotasUna(bool conHistorial) {
    Historial(false);
    Ejecuta("UPDATE ALUMNOS SET T2 = 0");
    Ejecuta("DELETE FROM HISTORIAL");
    Historial(conHistorial);
    ui.archivo = carpeta + "N2024C1T2.TXT";
    medicion::Corrida c =
        medicion::Mide([] { ImportarNota(kPeriodo, QStringLiteral("Periodos")); });
    Historial(true);
    return c;
}

void ImportaNotasConHistorial(benchmark::State& state) {
    Historial(false);
    Ejecuta("DELETE FROM ALUMNOS");
    Historial(true);
    ui.archivo = carpeta + "P2024C1.TXT";
    Importar(kPeriodo, QStringLiteral("Periodos"));
    medicion::CorrePares(
        state, Alumnos, [] { return ImportaNotasUna(false); },
        [] { return ImportaNotasUna(true); });
    PorAlumnoSinHistorial(state);
}
BENCHMARK(ImportaNotasConHistorial)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

// A year of a large department: a million changes over 50 periods of 400 students, by ten
// users and every operation, spread over a year.
void UnMillonDeCambios() {
    Historial(false);
    Ejecuta("DELETE FROM HISTORIAL");
    const QStringList ops = OperacionesHistorial();
    QString casos;
    for (int i = 0; i < ops.size(); ++i)
        casos += QString(" WHEN %1 THEN '%2'").arg(i).arg(ops[i]);
    Ejecuta("BEGIN");
    Ejecuta("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
            QString::number(Cambios) +
            ") INSERT INTO HISTORIAL (FECHA, USUARIO, USUARIOPC, EQUIPO, OPERACION, GRUPO, TABLA, "
            "ACCION, ANO, CRL, NRO, REGISTRO, CAMPO, ANTERIOR, NUEVO) SELECT "
            "strftime('%Y-%m-%d %H:%M:%f', '2025-01-01', '+' || (i * 31) || ' seconds'), "
            "'docente' || (i % 10), 'docente' || (i % 10), 'PC' || (i % 10), CASE (i / 7) % " +
            QString::number(ops.size()) + casos +
            " END, 'G' || (i / 40), 'ALUMNOS', 'M', '2025', 'C', CAST(i / 20000 AS TEXT), "
            "substr('000000' || ((i / 50) % 400), -6), 'T' || (1 + i % 3), '4', '7' FROM n");
    Ejecuta("COMMIT");
    Ejecuta("ANALYZE");
    Historial(true);
}

Grilla& UnaGrilla() {
    static Grilla* g = [] {
        auto* nueva = new Grilla;
        nueva->resize(1000, 700);
        nueva->muestraBarraFiltro(true);
        nueva->show();
        return nueva;
    }();
    return *g;
}

// Opens the history screen's grid with a filter and paints its first rows.
void AbreFiltrado(benchmark::State& state, const FiltroHistorial& f) {
    if (servidor != Servidor::Ninguno) {
        state.SkipWithError("the history screen is measured on the embedded database");
        return;
    }
    static const bool lleno = (UnMillonDeCambios(), true);
    (void)lleno;
    Grilla& g = UnaGrilla();
    for (auto _ : state) {
        ConsultaGrilla c{SentenciaHistorial(), ClausulaHistorial(f), {}, OrdenHistorial()};
        RutinasGrilla::AbroGrilla(g, c);
        g.viewport()->repaint();
        if (g.cantidadAproximada() == 0)
            state.SkipWithError("the filter found nothing");
    }
}

FiltroHistorial Con(const std::function<void(FiltroHistorial&)>& pon) {
    FiltroHistorial f;
    pon(f);
    return f;
}

BENCHMARK_CAPTURE(AbreFiltrado, SinFiltro, FiltroHistorial{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AbreFiltrado, Periodo,
                  Con([](FiltroHistorial& f) { f.ano = "2025", f.crl = "C", f.nro = "7"; }))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AbreFiltrado, Alumno, Con([](FiltroHistorial& f) {
                      f.ano = "2025", f.crl = "C", f.nro = "7", f.registro = "000123";
                  }))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AbreFiltrado, Operacion,
                  Con([](FiltroHistorial& f) { f.operacion = "Consola SQL"; }))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AbreFiltrado, Usuario, Con([](FiltroHistorial& f) { f.usuario = "docente3"; }))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AbreFiltrado, Fechas, Con([](FiltroHistorial& f) {
                      f.desde = QDate(2025, 3, 1), f.hasta = QDate(2025, 3, 31);
                  }))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AbreFiltrado, PeriodoYOperacion, Con([](FiltroHistorial& f) {
                      f.ano = "2025", f.crl = "C", f.nro = "7", f.operacion = "Deshacer";
                  }))
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    medicion::SinPantalla();
    QApplication app(argc, argv);
    if (qEnvironmentVariable("TVR_BENCH_PG") == "1")
        servidor = Servidor::PostgreSQL;
    else if (qEnvironmentVariable("TVR_BENCH_MY") == "1")
        servidor = Servidor::MySQL;
    medicion::ProgramaMedido programa(
        &ui, servidor == Servidor::PostgreSQL ? medicion::IniServidor("PostgreSQL")
             : servidor == Servidor::MySQL    ? medicion::IniServidor("MySQL")
                                              : QByteArray());
    // A server keeps what an earlier run left: the runs start from an empty period.
    Historial(false);
    Ejecuta("DELETE FROM ALUMNOS");
    Ejecuta("DELETE FROM HISTORIAL");
    Historial(true);
    carpeta = programa.carpeta();
    medicion::Escribe(carpeta + "P2024C1.TXT", medicion::ArchivoP(Alumnos));
    medicion::Escribe(carpeta + "N2024C1T2.TXT", ArchivoNotas());
    medicion::CorreMediciones(argc, argv);
    return 0;
}
