// The grid's export to csv and to xlsx, through the "Exportación de datos a Microsoft Excel"
// dialog, each beside its bare anchor on the same SQLite file: the sqlite3 shell's -csv output,
// and a bare libxlsxwriter loop over the rows read with the SQLite library.
#include "Medicion.h"
#include "ProgramaMedido.h"
#include "db/Ejecucion.h"
#include "grid/export/ProcesoExcel.h"
#include "grid/export/ui/ExportaGrilla.h"
#include "grid/export/ui/FRMExcel.h"
#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Estado.h"
#include "shell/ui/ListaCombo.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>
#include <xlsxwriter.h>

using namespace medicion;

namespace {
constexpr int kFilas = 100000;
QString carpeta;

InteraccionMedicion ui;

QString Sentencia(long filas) {
    return QString("SELECT ID, NOMBRE, IMPORTE, FECHA FROM GRANDE WHERE ID < %1").arg(filas);
}

Grilla& UnaGrilla() {
    static Grilla* g = [] {
        auto* nueva = new Grilla;
        nueva->resize(1000, 700);
        nueva->show();
        return nueva;
    }();
    return *g;
}

// The grid opened afresh on the rows, as the user has it before choosing the export.
void AbreGrilla(long filas) {
    ConsultaGrilla c{Sentencia(filas), "", "", ""};
    RutinasGrilla::AbroGrilla(UnaGrilla(), c);
}

// Through the dialog, as the user does it: output chosen, file named, "Aceptar".
void PorElDialogo(const QString& salida, const QString& nombre) {
    FRMExcel f(RutinasExportacion::TablaDeGrilla(UnaGrilla()));
    f.show();
    f.COMImpresoras->ponCodigo(salida);
    if (salida != "E")
        f.TXTArchivo->setText(carpeta + nombre);
    f.CMDAceptar->click();
}

// The same run without any dialog: no progress shown, no event pass asked for.
void SinDialogo(const QString& salida, const QString& nombre) {
    RutinasExportacion::PedidoExcel p;
    p.marcados = {"ID", "NOMBRE", "IMPORTE", "FECHA"};
    p.salida = salida;
    p.nombre = carpeta + nombre;
    p.titulo = "bench";
    RutinasExportacion::ProcesoExcel(RutinasExportacion::TablaDeGrilla(UnaGrilla()), p, {});
}

// sqlite3 -csv as another process.
Corrida ShellCsv(long filas) {
    Corrida c =
        Proceso({"sqlite3", "-csv", (carpeta + "TVR1.db").toLocal8Bit(), Sentencia(filas).toUtf8()},
                (carpeta + "shell.csv").toLocal8Bit());
    c.picoKB = 0; // not comparable: a started program's peak includes this process's memory
    return c;
}

// The bare workbook: the rows read with the SQLite library, each value written as its type.
void LibroDesnudo(long filas) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((carpeta + "TVR1.db").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, Sentencia(filas).toUtf8().constData(), -1, &st, nullptr);
    const QByteArray nombre = (carpeta + "desnudo.xlsx").toLocal8Bit();
    lxw_workbook* libro = workbook_new(nombre.constData());
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* f = workbook_add_format(libro);
    format_set_font_name(f, "Arial");
    format_set_font_size(f, 8);
    const char* titulos[] = {"ID", "NOMBRE", "IMPORTE", "FECHA"};
    for (int c = 0; c < 4; ++c)
        worksheet_write_string(hoja, 0, lxw_col_t(c), titulos[c], f);
    lxw_row_t r = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++r;
        for (int c = 0; c < 4; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                worksheet_write_number(hoja, r, lxw_col_t(c), sqlite3_column_double(st, c), f);
                break;
            case SQLITE_NULL:
                worksheet_write_blank(hoja, r, lxw_col_t(c), f);
                break;
            default:
                worksheet_write_string(hoja, r, lxw_col_t(c),
                                       reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                       f);
            }
        }
    }
    workbook_close(libro);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The export of 'filas' rows to 'salida' (csv "C" or xlsx "E") beside its anchor, the grid
// opened afresh each time, through the dialog or straight to the export.
void Exporta(benchmark::State& state, const QString& salida, bool porDialogo) {
    const long filas = state.range(0);
    const QString nombre = salida == "E" ? QString() : porDialogo ? "dialogo" : "directo";
    auto ancla = [&] {
        return salida == "E" ? Mide([&] { LibroDesnudo(filas); }) : ShellCsv(filas);
    };
    CorrePares(state, filas, ancla, [&] {
        return Mide([&] {
            AbreGrilla(filas);
            if (porDialogo)
                PorElDialogo(salida, nombre);
            else
                SinDialogo(salida, nombre);
        });
    });
}

void Csv(benchmark::State& state) {
    Exporta(state, "C", true);
}
void CsvSinDialogo(benchmark::State& state) {
    Exporta(state, "C", false);
}
void Xlsx(benchmark::State& state) {
    Exporta(state, "E", true);
}
void XlsxSinDialogo(benchmark::State& state) {
    Exporta(state, "E", false);
}
// 1,000, 10,000 and 100,000 rows, five pairs each.
void PorFilas(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(kFilas)->Iterations(5)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}
BENCHMARK(Csv)->Apply(PorFilas);
BENCHMARK(CsvSinDialogo)->Apply(PorFilas);
BENCHMARK(Xlsx)->Apply(PorFilas);
BENCHMARK(XlsxSinDialogo)->Apply(PorFilas);
} // namespace

int main(int argc, char** argv) {
    SinPantalla();
    QApplication app(argc, argv);
    ui.atiendeEventos = true;
    ProgramaMedido programa(&ui);
    carpeta = programa.carpeta();
    ui.libro = carpeta + "libro.xlsx";
    RutinasExportacion::AbreDocumento() = [](const QString&) { return true; };
    CreaGrande(kFilas, 4);
    RutinasBaseDatos::EjecutaSQL("PRAGMA wal_checkpoint(TRUNCATE)", "bench");
    CorreMediciones(argc, argv);
    return 0;
}
