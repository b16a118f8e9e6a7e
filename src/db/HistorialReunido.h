#pragma once
// SQLite: the history of a bulk operation's transaction (an import, a copy), gathered in the
// program's memory as the changes happen and written to HISTORIAL by one statement before the
// commit. A trigger hands over what it would have written (a changed number) through the
// function tvr_reune in its WHEN clause, and writes it itself when nothing is gathered. New rows
// cost less still: while the transaction gathers, the insert triggers are dropped (the temporary
// schema goes with the transaction) and SQLite's update hook tells each new row's rowid; its key
// is read back before anything could change it.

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
    // The statements that make the connection's insert triggers (named TVR_HIST_<table>_I):
    // they are dropped while a transaction gathers, and made again before it writes.
    void altas(const QByteArray& crea) { creaAltas_ = crea; }

    // Right after the transaction begins: false (nothing is gathered, the triggers write as
    // usual) when some change could escape what a statement reports (triggers of the
    // database's own).
    bool comienza();
    // At the commit or rollback: stops gathering and forgets what was gathered.
    void termina();
    bool activo() const { return activo_; }
    // Changes gathered and not written yet, or the insert triggers not made again.
    bool pendiente() const { return !cambios_.empty() || dudoso_ || sinAltas_; }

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
        // A new row told by its rowid, whose key is still to be read.
        bool porFila = false;
        std::int64_t fila = 0;
    };
    const std::vector<Cambio>& cambios() const { return cambios_; }

private:
    static void Reune(sqlite3_context* ctx, int n, sqlite3_value** args);
    static int Traza(unsigned tipo, void* p, void* sentencia, void* x);
    static void Alta(void* p, int accion, const char* base, const char* tabla, long long fila);
    void finSentencia(sqlite3_stmt* sentencia);
    int puedeReunir() const;
    void quitaAltas();
    bool reponeAltas();
    bool leeClaves();
    bool insercionSimple(const char* sql);

    // Marks turned into text, the few values a column holds kept once formatted: SQLite's
    // formatter cost more than the rest of a handed-over change.
    class TextosNumero {
    public:
        const char* texto(double valor);

    private:
        static constexpr std::size_t kCache = 64;
        struct Numero {
            std::uint64_t bits = 0;
            bool lleno = false;
            char texto[48] = {};
        };
        Numero cache_[kCache];
    };
    TextosNumero textos_;

    sqlite3* base_ = nullptr;
    bool activo_ = false;
    std::vector<Cambio> cambios_;
    // The statement running and how many changes there were when it began: a statement that
    // fails is undone by SQLite, and so must its changes here.
    sqlite3_stmt* sentencia_ = nullptr;
    std::size_t marca_ = 0;
    // Something gathered may not match what the database kept: the transaction cannot commit.
    bool dudoso_ = false;
    QByteArray creaAltas_;
    // The insert triggers are dropped in this transaction: new rows come by the update hook.
    bool sinAltas_ = false;
    // New rows of this transaction came by their rowid (even once the triggers are back).
    bool porFilas_ = false;
    // The changes before this one have their keys; reading them runs statements of its own.
    std::size_t conClave_ = 0;
    bool leyendo_ = false;
    std::string ultimaInsercion_; // the last text found a plain INSERT
};
} // namespace RutinasBaseDatos::Motores
