/*
 * Builds the CREATE statements of the program's tables and of the change history, using the column
 * types that the given Motor supplies. It also reports which of the program's tables a database
 * lacks, and lists the columns of PERIODOS and ALUMNOS whose changes are kept. Table names are
 * compared without regard to case. The column lists follow the same order as the CREATE
 * statements, with the key first.
 */
#include "db/Esquema.h"

#include "db/Motor.h"

namespace RutinasBaseDatos {
namespace {
// The tables that TablasFaltantes checks, in this order; its result keeps the same order.
const QStringList kTablas = {"PERIODOS", "ALUMNOS", "TABLASC"};
}

QStringList SentenciasEsquema(const Motor& motor) {
    const QString real = motor.tipoReal();
    const QString texto = motor.tipoTexto();
    // Appends a length to the engine's text type: if tipoTexto gives "X", t(4) gives "X(4)".
    const auto t = [&](int n) { return texto + "(" + QString::number(n) + ")"; };
    QString notas;
    // Each of the eleven marks ends in ", ", so the list slots between PANEL and EMAIL with no
    // extra separator. It follows the same order as the marks in ColumnasCurso.
    for (const char* c : {"T1", "T2", "T3", "TR", "P1", "P2", "P3", "PR", "M1", "M2", "M3"})
        notas += QString(c) + " " + real + ", ";
    return {
        "CREATE TABLE PERIODOS (ANO " + t(4) + " NOT NULL, CRL " + t(1) + " NOT NULL, NRO " + t(1) +
            " NOT NULL, OBSERV " + t(50) + ", TEORICOS " + t(1) + ", PRACTICOS " + t(1) +
            ", TRABAJOS " + t(1) +
            ", PTEORICOS SMALLINT, PPRACTICOS SMALLINT, PTRABAJOS SMALLINT, "
            "PRIMARY KEY (ANO, CRL, NRO))",
        "CREATE TABLE ALUMNOS (ANO " + t(4) + " NOT NULL, CRL " + t(1) + " NOT NULL, NRO " + t(1) +
            " NOT NULL, REGISTRO " + t(6) + " NOT NULL, NOMBRE " + t(30) + ", OBSERV " + t(50) +
            ", FICHA " + t(1) + ", PANEL " + t(2) + ", " + notas + "EMAIL " + t(50) + ", NOTA " +
            t(2) + ", FINAL " + t(2) + ", PRIMARY KEY (ANO, CRL, NRO, REGISTRO))",
        "CREATE TABLE TABLASC (CLAVE " + t(30) + " NOT NULL, FUNCION " + t(100) +
            ", PRIMARY KEY (CLAVE))",
    };
}

// An empty result means every table is present.
QStringList TablasFaltantes(const QSqlDatabase& db) {
    QStringList faltan;
    for (const QString& t : kTablas)
        if (!TieneTabla(db, t))
            faltan << t;
    return faltan;
}

bool TieneTabla(const QSqlDatabase& db, const QString& tabla) {
    // Only user tables are listed, not views or system tables. Engines may report names in another
    // case, such as PostgreSQL's lowercase, so the match ignores case.
    const QStringList hay = db.tables(QSql::Tables);
    for (const QString& h : hay)
        if (h.compare(tabla, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList SentenciasHistorial(const Motor& motor) {
    const auto t = [&](int n) { return motor.tipoTexto() + "(" + QString::number(n) + ")"; };
    // One row per changed value; GRUPO ties the rows of one operation (one import, one undo).
    // The indices serve the history screen's filters and the undo of a group.
    return {
        "CREATE TABLE HISTORIAL (ID " + motor.tipoIdentidad() + ", FECHA " + motor.tipoFechaHora() +
            " NOT NULL, USUARIO " + t(64) + ", USUARIOPC " + t(64) + ", EQUIPO " + t(64) +
            ", OPERACION " + t(40) + " NOT NULL, GRUPO " + t(40) + " NOT NULL, TABLA " + t(10) +
            " NOT NULL, ACCION " + t(1) + " NOT NULL, ANO " + t(4) + ", CRL " + t(1) + ", NRO " +
            t(1) + ", REGISTRO " + t(6) + ", CAMPO " + t(10) + ", ANTERIOR " + t(100) + ", NUEVO " +
            t(100) + ")",
        "CREATE INDEX HISTORIAL_FECHA ON HISTORIAL (FECHA)",
        "CREATE INDEX HISTORIAL_CLAVE ON HISTORIAL (ANO, CRL, NRO, REGISTRO)",
        "CREATE INDEX HISTORIAL_GRUPO ON HISTORIAL (GRUPO)",
    };
}

// The lists are built once and returned by reference, so the reference stays valid for the whole
// run. Any table other than PERIODOS or ALUMNOS gets the empty list.
const QList<ColumnaCurso>& ColumnasCurso(const QString& tabla) {
    // The three key columns come first with clave set. The P columns are SMALLINT, so they are
    // marked as numbers.
    static const QList<ColumnaCurso> periodos = {
        {"ANO", false, true}, {"CRL", false, true}, {"NRO", false, true}, {"OBSERV"},
        {"TEORICOS"},         {"PRACTICOS"},        {"TRABAJOS"},         {"PTEORICOS", true},
        {"PPRACTICOS", true}, {"PTRABAJOS", true}};
    static const QList<ColumnaCurso> alumnos = [] {
        QList<ColumnaCurso> c = {{"ANO", false, true},
                                 {"CRL", false, true},
                                 {"NRO", false, true},
                                 {"REGISTRO", false, true},
                                 {"NOMBRE"},
                                 {"OBSERV"},
                                 {"FICHA"},
                                 {"PANEL"}};
        // The marks are the REAL columns, so they count as numbers and none of them is part of the
        // key.
        for (const char* n : {"T1", "T2", "T3", "TR", "P1", "P2", "P3", "PR", "M1", "M2", "M3"})
            c.append({n, true, false});
        for (const char* n : {"EMAIL", "NOTA", "FINAL"})
            c.append({n, false, false});
        return c;
    }();
    static const QList<ColumnaCurso> ninguna;
    // The name is trimmed and uppercased, so " alumnos " matches ALUMNOS.
    const QString t = tabla.trimmed().toUpper();
    return t == "PERIODOS" ? periodos : t == "ALUMNOS" ? alumnos : ninguna;
}
} // namespace RutinasBaseDatos
