#pragma once
// SQLite: the history of a bulk operation's transaction (an import, a copy), gathered in the
// program's memory as the changes happen and written to HISTORIAL by one statement before the
// commit. A trigger hands over what it would have written (a new row, a changed number) through
// the function tvr_reune in its WHEN clause, and writes it itself when nothing is gathered.

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace RutinasBaseDatos::Motores {
class HistorialReunido {
public:
    // Registers tvr_reune and the table the gathered changes are read from on the connection.
    bool registra(sqlite3* base);

    // Right after the transaction begins: false (nothing is gathered, the triggers write as
    // usual) when some change could escape what a statement reports (triggers of the
    // database's own).
    bool comienza();
    // At the commit or rollback: stops gathering and forgets what was gathered.
    void termina();
    bool activo() const { return activo_; }
    // Changes gathered and not written yet.
    bool pendiente() const { return !cambios_.empty() || dudoso_; }

    // The transaction's shared values, in the order of HISTORIAL's FECHA, USUARIO (and
    // USUARIOPC), EQUIPO, OPERACION, GRUPO.
    struct Comun {
        QByteArray fecha, usuario, equipo, operacion, grupo;
    };
    // Writes what was gathered, in its order, and stops gathering; false with the reason.
    bool escribe(const Comun& comun, QByteArray& mensaje);

    // A value as the trigger handed it over: its type and contents.
    struct Valor {
        int tipo = 5; // SQLITE_NULL
        std::int64_t entero = 0;
        double real = 0;
        std::string bytes;
    };
    // What a trigger would have written: tvr_reune(table, column, ANO, CRL, NRO, REGISTRO
    // [, before, after]), table 0 ALUMNOS or 1 PERIODOS, column -1 for a new row, else the
    // position among the table's number columns (before and after as the trigger writes them).
    struct Cambio {
        int tabla = 0;
        int columna = -1;
        Valor valores[6]; // ANO, CRL, NRO, REGISTRO, ANTERIOR, NUEVO
    };
    const std::vector<Cambio>& cambios() const { return cambios_; }

private:
    static void Reune(sqlite3_context* ctx, int n, sqlite3_value** args);
    static int Traza(unsigned tipo, void* p, void* sentencia, void* x);
    void finSentencia(sqlite3_stmt* sentencia);
    bool puedeReunir() const;

    sqlite3* base_ = nullptr;
    bool activo_ = false;
    std::vector<Cambio> cambios_;
    // The statement running and how many changes there were when it began: a statement that
    // fails is undone by SQLite, and so must its changes here.
    sqlite3_stmt* sentencia_ = nullptr;
    std::size_t marca_ = 0;
    // Something gathered may not match what the database kept: the transaction cannot commit.
    bool dudoso_ = false;
};
} // namespace RutinasBaseDatos::Motores
