// A program that runs one import and stops in its middle: tvr_importa_detenida alumnos|notas
// <file> <year> <kind> <number>. It opens the database of the program folder (TVR1_HOME) as the
// program does and starts the periods screen's import of the file into the period; at the first
// question the import asks, it prints "PREGUNTA <text>" and a line "ESPERA", and waits there, with
// the import's transaction open, until it is killed. Any other message is printed as "AVISO <text>"
// and ends the run with code 3, so that the caller sees an import that failed instead of one that
// waits.
#include "course/archivos/RutinasArchivos.h"
#include "db/Conexion.h"
#include "shell/Interaccion.h"
#include "shell/Llavero.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>

namespace {
class InteraccionDetenida final : public Interaccion {
public:
    QString archivo;
    Respuesta mensaje(const QString& texto, const QString&, Icono, Botones botones,
                      std::optional<Respuesta>) override {
        if (botones == Botones::Aceptar) {
            std::printf("AVISO %s\n", qPrintable(texto));
            std::fflush(stdout);
            std::exit(3);
        }
        std::printf("PREGUNTA %s\nESPERA\n", qPrintable(texto));
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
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

// No desktop keyring here: the password is the INI file's, as on a server.
class SinLlavero final : public Llavero::Almacen {
public:
    std::optional<QString> lee(const QString&) override { return std::nullopt; }
    bool guarda(const QString&, const QString&) override { return false; }
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "uso: tvr_importa_detenida alumnos|notas archivo ano crl nro\n");
        return 2;
    }
    InteraccionDetenida ui;
    ui.archivo = args[2];
    InstalaInteraccion(&ui);
    SinLlavero llavero;
    Llavero::Instala(&llavero);
    RutinasBaseDatos::AbreBaseDatos();
    QSqlDatabase db = QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal, false);
    if (!db.isOpen())
        return 4;
    // A small page cache on SQLite, so that the import's pages are written to the file before
    // it stops: the kill then leaves them on disk, not only in this process's memory.
    if (db.driverName() == "QSQLITE")
        QSqlQuery(db).exec("PRAGMA cache_size = 8");
    const RutinasArchivos::ClavePeriodo periodo{args[3], args[4], args[5]};
    const int n = args[1] == "notas" ? RutinasArchivos::ImportarNota(periodo, "Periodos")
                                     : RutinasArchivos::Importar(periodo, "Periodos");
    std::printf("TERMINADA %d\n", n);
    return 5;
}
