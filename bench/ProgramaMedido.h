#pragma once
// What every benchmark sets up before it measures: the user's answers, a fresh program folder
// with the embedded database open in it, the fixture files and tables, and the run of the
// benchmarks themselves. One fixture for all, so that the numbers of two benchmarks compare.
#include "shell/Interaccion.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace medicion {

// Answers the open dialog with 'archivo', the save dialog with 'libro', every question with
// yes and every notice with its button; lets window events run only when asked to, as the
// program's own implementation does.
class InteraccionMedicion final : public Interaccion {
public:
    QString archivo;
    QString libro;
    bool atiendeEventos = false;

    Respuesta mensaje(const QString&, const QString&, Icono, Botones b,
                      std::optional<Respuesta>) override;
    QString archivoAbrir(const QString&, const QString&, const QString&) override;
    QString archivoGuardar(const QString&, const QString&, const QString&) override;
    void procesaEventos() override;
    void relojArena(bool) override {}
    void ventanaEnvio(bool) override {}
    std::optional<QString> pideContrasena(const QString&) override { return std::nullopt; }
    [[noreturn]] void terminaPrograma(int codigo) override;
};

// Screens are drawn offscreen unless a display platform is chosen. Call before the
// application object is built.
void SinPantalla();

// A fresh program folder: the settings, the registry file and the embedded database of every
// start of the program in this process or its children are kept there.
class CarpetaPrograma {
public:
    CarpetaPrograma();
    CarpetaPrograma(const CarpetaPrograma&) = delete;
    CarpetaPrograma& operator=(const CarpetaPrograma&) = delete;

    // The folder, with its closing slash.
    QString carpeta() const { return dir_.path() + '/'; }

private:
    QTemporaryDir dir_;
};

// The program in a fresh folder with 'ui' installed and its database open: the embedded SQLite
// file in WAL mode, or the server that the settings 'ini' name when they are given. Closed and
// uninstalled when it goes.
class ProgramaMedido : public CarpetaPrograma {
public:
    explicit ProgramaMedido(Interaccion* ui = nullptr, const QByteArray& ini = {});
    ~ProgramaMedido();
};

// The settings that point the program at a test server: "PostgreSQL" the one of TVR_PG_HOST and
// friends, "MySQL" the one of TVR_MY_HOST and friends.
QByteArray IniServidor(const QString& proveedor);

// Runs the benchmarks the command line selects.
void CorreMediciones(int argc, char** argv);

// Writes 'bytes' to the file 'archivo'.
void Escribe(const QString& archivo, const QByteArray& bytes);

// An institution list in csv (32 fields) of 'alumnos' students of 2024, registers from 100000.
QByteArray ListaInstitucion(int alumnos);

// A period file of 2024 C 1 (22 fields) of 'alumnos' students, registers from 200000.
QByteArray ArchivoP(int alumnos);

// The table GRANDE (ID, NOMBRE, IMPORTE, FECHA) with 'filas' rows, the amounts divided by
// 'divisor'; built with the server's own series when the database is PostgreSQL.
void CreaGrande(int filas, int divisor, bool postgres = false);

} // namespace medicion
