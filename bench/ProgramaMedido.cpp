/*
 * Builds the shared fixture: scripted answers to the program's dialogs, the offscreen switch, a
 * temporary program folder published through environment variables, and a program object that
 * writes optional settings, installs an interaction and opens the database. It also generates the
 * fixture files and the GRANDE table. CarpetaPrograma is the base of ProgramaMedido, so the folder
 * exists and its variables are set before ProgramaMedido's constructor body writes the settings
 * and opens the database. The destructor undoes the constructor in reverse order.
 */
#include "ProgramaMedido.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "shell/Estado.h"
#include "shell/RutinasGenerales.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace medicion {

Respuesta InteraccionMedicion::mensaje(const QString&, const QString&, Icono, Botones b,
                                       std::optional<Respuesta>) {
    // Yes/no questions get Si and every other button set gets Aceptar; the suggested default
    // answer is ignored.
    return b == Botones::SiNo ? Respuesta::Si : Respuesta::Aceptar;
}
QString InteraccionMedicion::archivoAbrir(const QString&, const QString&, const QString&) {
    // Whatever path the benchmark stored last, empty if it set none.
    return archivo;
}
QString InteraccionMedicion::archivoGuardar(const QString&, const QString&, const QString&) {
    return libro;
}
void InteraccionMedicion::procesaEventos() {
    // Off by default, so window events run only in benchmarks that switch this on, such as the
    // export one.
    if (atiendeEventos)
        QCoreApplication::processEvents();
}
void InteraccionMedicion::terminaPrograma(int codigo) {
    // std::exit, unlike _exit, still runs static destructors and atexit handlers before the
    // process ends.
    std::exit(codigo);
}

void SinPantalla() {
    // A platform already chosen in the environment is kept, so a run can still be watched on a
    // real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

CarpetaPrograma::CarpetaPrograma() {
    // The temporary directory member is built before this body runs, so its path exists here; the
    // variables are inherited by any process this one forks or spawns.
    qputenv("TVR1_HOME", dir_.path().toUtf8());
    qputenv("TVR1_REGISTRO", (carpeta() + "registro.ini").toUtf8());
}

ProgramaMedido::ProgramaMedido(Interaccion* ui, const QByteArray& ini) {
    // Written before the database is opened, so the settings file is in place when it opens.
    if (!ini.isEmpty())
        Escribe(ArchivoIni(), ini);
    InstalaInteraccion(ui);
    RutinasBaseDatos::AbreBaseDatos();
}

ProgramaMedido::~ProgramaMedido() {
    // Connections are closed while the interaction is still installed; only then is it removed.
    RutinasBaseDatos::CierraConexiones();
    InstalaInteraccion(nullptr);
}

QByteArray IniServidor(const QString& proveedor) {
    // Any provider name other than exactly "MySQL" gets the TVR_PG_ variables and PostgreSQL's
    // defaults.
    const bool mysql = proveedor == "MySQL";
    const QString v = mysql ? "TVR_MY_" : "TVR_PG_";
    const QString clave = RutinasGenerales::CodificaPassword(
        qEnvironmentVariable(qPrintable(v + "PASSWORD"), "tavrino"), 1);
    // Lines end in CRLF. HOST has no default, so with TVR_PG_HOST=db and no port set the line
    // reads SERVER=db:5432, and with no host at all SERVER=:5432.
    return QString("[DATOS]\r\nPROVEEDOR=%1\r\nBASE=%2\r\nSERVER=%3:%4\r\n"
                   "ARCHIVO=%5\r\nUSUARIO=%6\r\nPWD=%7\r\n")
        .arg(proveedor, mysql ? "MYSQL" : "POSTGRESQL",
             qEnvironmentVariable(qPrintable(v + "HOST")),
             qEnvironmentVariable(qPrintable(v + "PORT"), mysql ? "3306" : "5432"),
             qEnvironmentVariable(qPrintable(v + "DB"), "tavrino"),
             qEnvironmentVariable(qPrintable(v + "USER"), "tavrino"), clave)
        .toUtf8();
}

void CorreMediciones(int argc, char** argv) {
    // Initialize consumes the flags it recognises from argc and argv before the selected
    // benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

void Escribe(const QString& archivo, const QByteArray& bytes) {
    QFile f(archivo);
    // A short write is treated like a failed open; qFatal ends the process.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("could not write %s", qPrintable(archivo));
}

QByteArray ListaInstitucion(int alumnos) {
    QByteArray b;
    for (int i = 0; i < alumnos; ++i) {
        // Every field starts as the quoted sede name; four are then overwritten. For i=5, field 29
        // is 100005 and field 30 is "Apellido5, Nombre".
        QList<QByteArray> c(32, "\"Sede Central\"");
        c[8] = "1";
        c[10] = "2024";
        c[29] = QByteArray::number(100000 + i);
        c[30] = "\"Apellido" + QByteArray::number(i) + ", Nombre\"";
        b += c.join(',') + "\r\n";
    }
    return b;
}

QByteArray ArchivoP(int alumnos) {
    QByteArray b;
    for (int i = 0; i < alumnos; ++i)
        b += "\"2024\",\"C\",\"1\",\"" + QByteArray::number(200000 + i) + "\",\"Apellido" +
             QByteArray::number(i) +
             ", Nombre\",\"Sin observaciones\",\"alumno@example.com\",\"S\",\"01\",\"\",\"07\","
             " 7.5, 6, 0, 0, 8.25, 9, 0, 0, 10, 0, 0\r\n";
    return b;
}

void CreaGrande(int filas, int divisor, bool postgres) {
    // The ".0" forces floating division: for N=1 and divisor 4, 7919 % 100000 / 4.0 gives 1979.75.
    const QString importe = QString("(N * 7919) % 100000 / %1.0").arg(divisor);
    // The embedded file lives in the fresh folder, so only a server can still hold GRANDE from an
    // earlier run.
    if (postgres)
        RutinasBaseDatos::EjecutaSQL("DROP TABLE IF EXISTS GRANDE", "bench");
    RutinasBaseDatos::EjecutaSQL("CREATE TABLE GRANDE (ID INTEGER, NOMBRE VARCHAR(30), "
                                 "IMPORTE DOUBLE PRECISION, FECHA DATE)",
                                 "bench");
    // Both forms yield N from 0 to filas-1. For filas=100000 the series runs 0..99999, and the
    // recursion stops once N reaches 99999. Dates are 2000-01-01 plus N % 9000 days.
    RutinasBaseDatos::EjecutaSQL(
        postgres ? QString("INSERT INTO GRANDE SELECT N, 'ALUMNO ' || N, %1, DATE '2000-01-01' "
                           "+ (N % 9000) FROM generate_series(0, %2) AS S(N)")
                       .arg(importe)
                       .arg(filas - 1)
                 : QString("WITH RECURSIVE S(N) AS (SELECT 0 UNION ALL SELECT N + 1 FROM S WHERE "
                           "N < %1) INSERT INTO GRANDE SELECT N, 'ALUMNO ' || N, %2, "
                           "DATE('2000-01-01', '+' || (N % 9000) || ' days') FROM S")
                       .arg(filas - 1)
                       .arg(importe),
        "bench");
}

} // namespace medicion
