#include "db/Esquema.h"

#include "db/Motor.h"

namespace RutinasBaseDatos {
namespace {
const QStringList kTablas = {"PERIODOS", "ALUMNOS", "TABLASC"};
}

QStringList SentenciasEsquema(const Motor& motor) {
    const QString real = motor.tipoReal();
    const QString texto = motor.tipoTexto();
    const auto t = [&](int n) { return texto + "(" + QString::number(n) + ")"; };
    QString notas;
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

QStringList TablasFaltantes(const QSqlDatabase& db) {
    const QStringList hay = db.tables(QSql::Tables);
    QStringList faltan;
    for (const QString& t : kTablas) {
        bool esta = false;
        for (const QString& h : hay)
            esta = esta || h.compare(t, Qt::CaseInsensitive) == 0;
        if (!esta)
            faltan << t;
    }
    return faltan;
}
} // namespace RutinasBaseDatos
