#pragma once
// Writing one edited cell of a bound grid back to its row: the statement that changes that one
// field of the row, found by the primary key of the field's base table.

#include "db/Historial.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace RutinasBaseDatos {
class SentenciaRepetida;
}

namespace RutinasGrilla {
using ClaveFila = QList<QPair<QString, QVariant>>;

// "UPDATE table SET field = value WHERE key1 = v1 AND ..."; values are quoted (texts) or
// written with a point (numbers); a null or blank text is NULL. Empty when there is no key.
QString SentenciaCelda(const QString& tabla, const QString& campo, const QVariant& valor,
                       const ClaveFila& clave);
// The primary key fields of a table on a connection (empty when the engine tells none).
QStringList ClavePrimaria(const QString& tabla, const QString& conexion);

enum class ResultadoCelda { Grabada, Fallo, FilaInexistente };

// The cell writes of one grid. A column of marks typed one after another writes the same
// statement with other values: the table's key is looked up once and each statement compiled
// once, while the grid shows the same rows (olvida() when it reads others).
class GrabadorCeldas {
public:
    GrabadorCeldas();
    ~GrabadorCeldas();
    GrabadorCeldas(const GrabadorCeldas&) = delete;
    GrabadorCeldas& operator=(const GrabadorCeldas&) = delete;

    const QStringList& clavePrimaria(const QString& tabla, const QString& conexion);
    // Runs SentenciaCelda's statement in a transaction of its own on the main connection, kept
    // in the history under 'operacion' in 'grupo' (empty: a group of its own). Fallo after the
    // database's message; FilaInexistente (after its message) when the row was deleted
    // meanwhile. The statement must not be empty.
    ResultadoCelda graba(const QString& tabla, const QString& campo, const QVariant& valor,
                         const ClaveFila& clave,
                         const QString& operacion = RutinasBaseDatos::Operaciones::CargaNotas,
                         const QString& grupo = {});
    void olvida();

private:
    RutinasBaseDatos::SentenciaRepetida& sentenciaDe(const QString& tabla, const QString& campo,
                                                     const ClaveFila& clave, const QString& titulo);

    QHash<std::pair<QString, QString>, QStringList> claves_; // by connection and table
    QHash<QString, std::shared_ptr<RutinasBaseDatos::SentenciaRepetida>> sentencias_; // by Forma
    // The last table's key and the last column's statement: a column of marks asks for the same
    // ones cell after cell, found again without building a key to look them up.
    std::pair<QString, QString> ultimaLlave_;
    QStringList ultimaClave_;
    bool hayUltimaClave_ = false;
    struct UltimaSentencia {
        QString tabla, campo;
        QStringList campos; // the key's fields
        QList<bool> nulos;  // which of its values are null
        RutinasBaseDatos::SentenciaRepetida* sentencia = nullptr;
    } ultima_;
    QList<bool> nulos_; // those of the key being written (set by graba for sentenciaDe)
};
} // namespace RutinasGrilla
