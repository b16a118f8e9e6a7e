#pragma once
// Every statement the program sends goes through these routines: they wait out records locked
// by other terminals and report every other failure.

#include "db/Conexion.h"
#include "db/Recordset.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QSqlQuery;

namespace RutinasBaseDatos {
class Motor;

enum TipoCursor { CursorKeyset = 1, CursorDinamico = 2, CursorEstatico = 3 };
enum UbicacionCursor { UbicacionNoDada = 0, UbicacionServidor = 2, UbicacionCliente = 3 };

// Opens a result set: 1 when it holds rows (on the first), 0 when empty. 'sql' comes back
// rewritten for the engine. A failure ends the program (inside the SQL console: result 0).
int AbreRecordset(Recordset& rs, QString& sql, int tipoCursor, int ubicacion,
                  const QString& conexion);
// The usual call: main connection, static cursor, main cursor location.
int AbreRecordset(Recordset& rs, QString& sql);
// A statement that carries SQL the user typed on purpose (a listing's extra condition), on the
// main connection: a failure is written to the error log and gives -1 without a message, so
// that the caller tells the user what was wrong and the program goes on.
int AbreRecordsetUsuario(Recordset& rs, QString& sql);

// Runs a command; false when it failed (reported when 'informa' is true). Empty title: "Execute".
bool EjecutaSQL(QString sql, int ubicacion, const QString& conexion, bool informa,
                const QString& titulo);
// The usual call: main connection, failures reported.
bool EjecutaSQL(const QString& sql, const QString& titulo);
// The rows the last command that ran changed (matched, for an UPDATE); -1 when the engine
// cannot tell. Lets a caller see that the row it meant is no longer there.
int FilasAfectadas();

// What is bound to a compiled statement now: the values, and on SQLite the UTF-8 of its texts,
// which SQLite reads in place until each is bound anew.
struct Ligados {
    QVariantList valores;
    QList<QByteArray> textos;
};

// A command that one job runs many times with other values (an import's inserts, the marks
// typed in a grid): compiled once on its connection, each run binds its values to the '?'
// marks of 'sql'. Lock waits, failures, FilasAfectadas and what the user and the error log see
// are those of EjecutaSQL; the statement reported is texto(): the command with its values
// written in.
class SentenciaRepetida {
public:
    SentenciaRepetida(QString sql, QString titulo, const QString& conexion = ConexionPrincipal);
    ~SentenciaRepetida();
    bool ejecuta(const QVariantList& valores, const std::function<QString()>& texto);
    SentenciaRepetida(const SentenciaRepetida&) = delete;
    SentenciaRepetida& operator=(const SentenciaRepetida&) = delete;

private:
    QString sql_, titulo_, conexion_;
    QSqlDatabase db_;
    const Motor* motor_;
    // Declared before the statement, so that it outlives it: SQLite reads its texts in place.
    Ligados ligados_;
    std::unique_ptr<QSqlQuery> consulta_;
    bool preparada_ = false;
    QSqlError error_; // that of the last run (made once: a QSqlError allocates when made)
};

// "B" begins, "C" commits, "R" rolls back (any case); another code does nothing. A block
// that begins a transaction uses GuardaTransaccion.
void Transaccion(const QString& conexion, const QString& codigo, bool forzar);
enum class CodigoTransaccion { Comienza, Confirma, Anula };
void Transaccion(const QString& conexion, CodigoTransaccion codigo, bool forzar);
// The same on the connection and engine the caller has already looked up.
void Transaccion(const QString& conexion, QSqlDatabase& db, const Motor& motor,
                 CodigoTransaccion codigo, bool forzar);

// A closed connection has no transaction in progress any more.
void OlvidaTransaccion(const QString& conexion);

// Closes the result set; gives whether it was open.
bool CierraRecordset(Recordset& rs);

// How a lock wait passes: tests replace these to wait without sleeping.
struct RelojBloqueos {
    std::function<qint64()> ahoraMs;    // monotonic clock
    std::function<void(int ms)> espera; // the pause between retries
};
RelojBloqueos& Reloj();
void RelojPorDefecto();
} // namespace RutinasBaseDatos
