#pragma once
// Every change to a period or student is kept in HISTORIAL by the database, in the transaction
// of the change. The program only says which operation the changes belong to: each operation
// is one group, which can be undone as a whole.

#include "db/Conexion.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace RutinasBaseDatos {
class Motor;

// The operations as the history shows them.
namespace Operaciones {
inline const QString Pantalla = QString::fromUtf8("Edición en pantalla");
inline const QString CargaNotas = QStringLiteral("Carga de notas");
inline const QString ImportaNotas = QString::fromUtf8("Importación de notas");
inline const QString ImportaAlumnos = QString::fromUtf8("Importación de alumnos");
inline const QString ImportaLista = QString::fromUtf8("Importación de lista");
inline const QString CopiaPeriodo = QString::fromUtf8("Copia de período");
inline const QString CopiaAlumno = QStringLiteral("Copia de alumno");
inline const QString GrabaNotas = QString::fromUtf8("Grabación de notas");
inline const QString Eliminacion = QString::fromUtf8("Eliminación");
inline const QString Consola = QStringLiteral("Consola SQL");
inline const QString Deshacer = QStringLiteral("Deshacer");
// Changes no operation named (another program, on the engines whose triggers are the
// database's own).
inline const QString Otra = QStringLiteral("Otra");
} // namespace Operaciones

// Names the operation of the changes made on a connection while it lives, as a new group or as
// part of 'grupo' (one begun earlier: a session of typing marks). An operation begun inside
// another is part of it.
class OperacionHistorial {
public:
    explicit OperacionHistorial(const QString& operacion,
                                const QString& conexion = ConexionPrincipal,
                                const QString& grupo = {});
    // The same on a connection the caller has already looked up with its engine (a transaction
    // per cell of a column of marks would otherwise look it up twice more).
    OperacionHistorial(const QString& operacion, const QString& conexion, QSqlDatabase& db,
                       const Motor& motor, const QString& grupo);
    ~OperacionHistorial();
    // Ends the operation now, on the connection as the caller looked it up.
    void termina(QSqlDatabase& db, const Motor& motor);
    OperacionHistorial(const OperacionHistorial&) = delete;
    OperacionHistorial& operator=(const OperacionHistorial&) = delete;
    // The group of the changes (the enclosing operation's when nested).
    const QString& grupo() const { return grupo_; }

private:
    void comienza(const QString& operacion, QSqlDatabase* db, const Motor* motor,
                  const QString& grupo);

    QString conexion_;
    QString grupo_;
    bool propia_ = false;
};

// A new group: changes made in several transactions that are undone together.
QString NuevoGrupoHistorial();

// On a connection just opened: adds HISTORIAL to a database that has the program's tables but
// not it (it holds no data of the user's yet, so nobody is asked) and sets up the recording.
bool PreparaHistorial(QSqlDatabase& db, QSqlError& error);

// While one lives, the main connection opened gets what records its changes (SQLite's
// triggers, which every start would otherwise compile before the window shows) only at the
// first AseguraHistorial after it is gone; until then it refuses every change to periods and
// students.
class HistorialDiferido {
public:
    HistorialDiferido();
    ~HistorialDiferido();
    HistorialDiferido(const HistorialDiferido&) = delete;
    HistorialDiferido& operator=(const HistorialDiferido&) = delete;
};

namespace detalle {
inline bool hayHistorialPendiente = false;
bool CreaHistorialPendiente();
} // namespace detalle

// Makes what records the changes on a connection whose recording waits (HistorialDiferido).
// Every routine that sends a statement calls it first; once done it is a flag test. A failure
// is reported, and the connection goes on refusing changes to periods and students.
inline bool AseguraHistorial() {
    return !detalle::hayHistorialPendiente || detalle::CreaHistorialPendiente();
}
} // namespace RutinasBaseDatos
