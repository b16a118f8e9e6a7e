// The imports and the stored period mark on the embedded database, each beside a bare program
// doing the same work on the same SQLite file with the same settings (WAL, synchronous=NORMAL):
//  - institution list (csv, 32 fields): prepared existence check and insert, one transaction;
//  - period file P (22 fields): the same, with every field stored;
//  - period mark: typed into the grade-entry grid, one single-row UPDATE transaction per student.
// The program keeps the change history of what it stores, the bare program does not: each job
// runs with the history (second argument 1) and with the connection's history triggers dropped
// (0), to tell what the history costs from the rest.
// Each side runs in a copy of this process, so that its peak memory is its own.
#include "Medicion.h"
#include "ProgramaMedido.h"
#include "course/RutinasCursos.h"
#include "course/archivos/RutinasArchivos.h"
#include "course/ui/FRMNotas.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/Historial.h"
#include "db/Recordset.h"
#include "grid/ui/Grilla.h"
#include "shell/Interaccion.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/ListaCombo.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

using namespace medicion;
using namespace RutinasBaseDatos;
using namespace RutinasArchivos;

namespace {
medicion::InteraccionMedicion ui; // the file under test; every question answered yes
QString carpeta;
const ClavePeriodo kPeriodo{"2024", "C", "1"};

QString ArchivoLista(long n) {
    return carpeta + QString("LISTA%1.CSV").arg(n);
}
QString ArchivoP(long n) {
    return carpeta + QString("P%1.TXT").arg(n);
}

void Escribe(const QString& archivo, long n, QByteArray (*linea)(long)) {
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly))
        return;
    for (long i = 0; i < n; ++i)
        f.write(linea(i));
}

QByteArray LineaLista(long i) {
    QList<QByteArray> c(32, "\"Sede Central\"");
    c[8] = "1";
    c[10] = "2024";
    c[29] = QByteArray::number(100000 + i);
    c[30] = "\"Apellido" + QByteArray::number(i) + ", Nombre\"";
    return c.join(',') + "\r\n";
}

QByteArray LineaP(long i) {
    return "\"2024\",\"C\",\"1\",\"" + QByteArray::number(200000 + i) + "\",\"Apellido" +
           QByteArray::number(i) +
           ", Nombre\",\"Sin observaciones\",\"alumno@example.com\",\"S\",\"01\",\"\",\"07\","
           " 7.5, 6, 0, 0, 8.25, 9, 0, 0, 10, 0, 0\r\n";
}

// ---- The bare program -------------------------------------------------------------------------

struct Sqlite {
    sqlite3* db = nullptr;
    Sqlite() {
        sqlite3_open_v2((carpeta + "TVR1.db").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr,
                     nullptr);
    }
    ~Sqlite() { sqlite3_close(db); }
    sqlite3_stmt* prepara(const char* sql) const {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    }
    void exec(const char* sql) const { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// The fields of a comma-separated line: quoted ones without their quotes (a doubled quote is
// one), others trimmed.
void Campos(std::string_view l, std::vector<std::string>& campos) {
    campos.clear();
    size_t i = 0;
    for (;;) {
        while (i < l.size() && l[i] == ' ')
            ++i;
        std::string c;
        if (i < l.size() && l[i] == '"') {
            for (++i; i < l.size(); ++i) {
                if (l[i] == '"') {
                    if (i + 1 < l.size() && l[i + 1] == '"') {
                        c += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                c += l[i];
            }
            while (i < l.size() && l[i] != ',')
                ++i;
        } else {
            const size_t fin = std::min(l.find(',', i), l.size());
            c = l.substr(i, fin - i);
            while (!c.empty() && c.back() == ' ')
                c.pop_back();
            i = fin;
        }
        campos.push_back(std::move(c));
        if (i >= l.size())
            return;
        ++i;
    }
}

// Reads a file line by line and calls 'fila' with the fields of each.
template <class Fila> void PorLinea(const QString& archivo, Fila fila) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    std::vector<std::string> campos;
    char buffer[8192];
    for (;;) {
        const qint64 n = f.readLine(buffer, sizeof buffer);
        if (n <= 0)
            break;
        std::string_view l(buffer, size_t(n));
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r'))
            l.remove_suffix(1);
        Campos(l, campos);
        fila(campos);
    }
}

void Texto(sqlite3_stmt* s, int i, const std::string& t) {
    if (t.empty())
        sqlite3_bind_null(s, i);
    else
        sqlite3_bind_text(s, i, t.data(), int(t.size()), SQLITE_TRANSIENT);
}

// One line: the registration looked up in the period and inserted when new.
void ImportaBare(const QString& archivo, bool archivoP) {
    Sqlite b;
    sqlite3_stmt* existe = b.prepara("SELECT 1 FROM ALUMNOS WHERE ANO = ? AND CRL = ? AND NRO = ? "
                                     "AND REGISTRO = ?");
    sqlite3_stmt* inserta =
        b.prepara("INSERT INTO ALUMNOS (ANO,CRL,NRO,REGISTRO,NOMBRE,OBSERV,FICHA,PANEL,T1,T2,T3,"
                  "TR,P1,P2,P3,PR,M1,M2,M3,EMAIL,NOTA,FINAL) VALUES "
                  "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    b.exec("BEGIN IMMEDIATE");
    PorLinea(archivo, [&](const std::vector<std::string>& c) {
        const std::string registro =
            ("000000" + c[archivoP ? 3 : 29]).substr(("000000" + c[archivoP ? 3 : 29]).size() - 6);
        for (int k = 1; k <= 3; ++k)
            sqlite3_bind_text(existe, k, k == 1 ? "2024" : k == 2 ? "C" : "1", -1, SQLITE_STATIC);
        Texto(existe, 4, registro);
        const bool hay = sqlite3_step(existe) == SQLITE_ROW;
        sqlite3_reset(existe);
        if (hay)
            return;
        sqlite3_bind_text(inserta, 1, "2024", -1, SQLITE_STATIC);
        sqlite3_bind_text(inserta, 2, "C", -1, SQLITE_STATIC);
        sqlite3_bind_text(inserta, 3, "1", -1, SQLITE_STATIC);
        Texto(inserta, 4, registro);
        if (archivoP) {
            for (int k = 4; k <= 8; ++k)
                Texto(inserta, k + 1, c[size_t(k)]); // NOMBRE, OBSERV, EMAIL, FICHA, PANEL
            for (int k = 0; k < 11; ++k)
                sqlite3_bind_double(inserta, 9 + k, std::stod(c[size_t(11 + k)]));
            Texto(inserta, 20, c[6]);
            Texto(inserta, 21, c[10]);
            Texto(inserta, 22, c[9]);
        } else {
            Texto(inserta, 5, c[30]);
            sqlite3_bind_null(inserta, 6);
            sqlite3_bind_text(inserta, 7, "N", -1, SQLITE_STATIC);
            sqlite3_bind_null(inserta, 8);
            for (int k = 9; k <= 19; ++k)
                sqlite3_bind_double(inserta, k, 0);
            for (int k = 20; k <= 22; ++k)
                sqlite3_bind_null(inserta, k);
        }
        sqlite3_step(inserta);
        sqlite3_reset(inserta);
    });
    b.exec("COMMIT");
    sqlite3_finalize(existe);
    sqlite3_finalize(inserta);
}

// One UPDATE transaction per student.
void NotaBare(long n) {
    Sqlite b;
    sqlite3_stmt* u = b.prepara(
        "UPDATE ALUMNOS SET NOTA = ? WHERE ANO = ? AND CRL = ? AND NRO = ? AND REGISTRO = ?");
    for (long i = 0; i < n; ++i) {
        b.exec("BEGIN IMMEDIATE");
        const std::string registro = std::to_string(200000 + i);
        sqlite3_bind_text(u, 1, i % 2 ? "07" : "08", -1, SQLITE_STATIC);
        sqlite3_bind_text(u, 2, "2024", -1, SQLITE_STATIC);
        sqlite3_bind_text(u, 3, "C", -1, SQLITE_STATIC);
        sqlite3_bind_text(u, 4, "1", -1, SQLITE_STATIC);
        sqlite3_bind_text(u, 5, registro.data(), int(registro.size()), SQLITE_TRANSIENT);
        sqlite3_step(u);
        sqlite3_reset(u);
        b.exec("COMMIT");
    }
    sqlite3_finalize(u);
}

// ---- The program ------------------------------------------------------------------------------

long Alumnos() {
    Recordset rs;
    QString sql = "SELECT COUNT(*) AS N FROM ALUMNOS";
    AbreRecordset(rs, sql);
    return long(rs.numero("N"));
}

// While it lives, the main connection records no history (its TEMP triggers dropped); they
// are set up again at its end.
class SinHistorial {
public:
    explicit SinHistorial(bool activo) : activo_(activo) {
        if (!activo_)
            return;
        QSqlDatabase db = QSqlDatabase::database(ConexionPrincipal);
        QSqlQuery q(db);
        QStringList disparadores;
        if (q.exec("SELECT name FROM sqlite_temp_master WHERE type = 'trigger'"))
            while (q.next())
                disparadores << q.value(0).toString();
        q.finish();
        for (const QString& d : disparadores)
            if (!QSqlQuery(db).exec("DROP TRIGGER temp." + d))
                qFatal("DROP TRIGGER %s failed", qPrintable(d));
    }
    ~SinHistorial() {
        if (!activo_)
            return;
        QSqlDatabase db = QSqlDatabase::database(ConexionPrincipal);
        QSqlError error;
        if (!PreparaHistorial(db, error))
            qFatal("%s", qPrintable(error.text()));
    }
    SinHistorial(const SinHistorial&) = delete;
    SinHistorial& operator=(const SinHistorial&) = delete;

private:
    bool activo_;
};

// An empty table and history, so that every run starts from the same file (the history's
// own rows of the emptying are not kept).
void Vacia() {
    SinHistorial sin(true);
    EjecutaSQL("DELETE FROM ALUMNOS", "bench");
    EjecutaSQL("DELETE FROM HISTORIAL", "bench");
}

// Runs one side in a copy of this process and checks what it left in the table.
Corrida Lado(long esperados, const std::function<void()>& trabajo, bool historial = true) {
    Vacia();
    Corrida c;
    {
        SinHistorial sin(!historial);
        c = MideAparte(trabajo);
    }
    if (Alumnos() != esperados)
        c.ok = false;
    return c;
}

void ListaCSV(benchmark::State& state) {
    const long n = state.range(0);
    CorrePares(
        state, n, [&] { return Lado(n, [&] { ImportaBare(ArchivoLista(n), false); }); },
        [&] {
            return Lado(
                n,
                [&] {
                    ui.archivo = ArchivoLista(n);
                    ImportarCSV(kPeriodo, QStringLiteral("Periodos"));
                },
                state.range(1) != 0);
        });
}
BENCHMARK(ListaCSV)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void ArchivoPeriodo(benchmark::State& state) {
    const long n = state.range(0);
    CorrePares(
        state, n, [&] { return Lado(n, [&] { ImportaBare(ArchivoP(n), true); }); },
        [&] {
            return Lado(
                n,
                [&] {
                    ui.archivo = ArchivoP(n);
                    Importar(kPeriodo, QStringLiteral("Periodos"));
                },
                state.range(1) != 0);
        });
}
BENCHMARK(ArchivoPeriodo)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The grade-entry form on the period's mark column, as the teacher opens it.
void AbreNotas(FRMNotas& f) {
    f.TXTAno->setText(kPeriodo.ano);
    f.COMCRL->ponCodigo(kPeriodo.crl);
    f.TXTNro->setText(kPeriodo.nro);
    f.CargaMarcas();
    f.COMNota->ponCodigo("NO");
    f.CMDContinuar->click();
}

// The grade-entry grid on the period mark: every student's cell accepted in turn.
void NotaPeriodo(benchmark::State& state) {
    const long n = state.range(0);
    const auto conAlumnos = [&](const std::function<void()>& trabajo) {
        Vacia();
        ui.archivo = ArchivoP(n);
        Importar(kPeriodo, QStringLiteral("Periodos"));
        SinHistorial sin(state.range(1) == 0);
        return MideAparte(trabajo);
    };
    CorrePares(
        state, n, [&] { return conAlumnos([&] { NotaBare(n); }); },
        [&] {
            return conAlumnos([&] {
                FRMNotas f;
                AbreNotas(f);
                f.Tabla->traeTodas();
                constexpr int kNota = 3; // registration, name, panel, the mark
                for (int i = 0; i < f.Tabla->cantidadAproximada(); ++i)
                    if (!f.Tabla->aceptaCelda(i, kNota, i % 2 ? "7" : "8", false))
                        _exit(1);
            });
        });
}
BENCHMARK(NotaPeriodo)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    medicion::SinPantalla();
    QApplication app(argc, argv);
    const medicion::CarpetaPrograma dir;
    carpeta = dir.carpeta();
    InstalaInteraccion(&ui);
    AbreBaseDatos(); // the embedded SQLite file, in WAL mode
    EjecutaSQL("INSERT INTO PERIODOS (ANO,CRL,NRO,TEORICOS,PRACTICOS,TRABAJOS) "
               "VALUES ('2024','C','1','2','2','1')",
               "bench");
    {
        // The running program has loaded its fonts and the style's pictures long before the
        // grade entry opens: loaded here once (on the still empty period), not in every run.
        FRMNotas f;
        AbreNotas(f);
    }
    for (const long n : {1000L, 10000L, 100000L}) {
        Escribe(ArchivoLista(n), n, LineaLista);
        Escribe(ArchivoP(n), n, LineaP);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CierraConexiones();
    InstalaInteraccion(nullptr);
    return 0;
}
