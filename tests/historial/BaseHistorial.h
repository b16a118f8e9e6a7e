#pragma once
// A course database (SQLite or PostgreSQL) with helpers to read its history back.

#include "../course_files/BaseCursos.h"

#include "db/GuardaTransaccion.h"
#include "db/Historial.h"

class BaseHistorial : public BaseCursos, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        BaseCursos::SetUp();
        if (GetParam() && !ServidorPG::DelEntorno())
            return; // the test itself fails or skips (REQUIERE_POSTGRES)
        abre(GetParam());
    }
    // The history rows as "OPERACION|ACCION|TABLA|ANO-CRL-NRO|REGISTRO|CAMPO|ANTERIOR|NUEVO",
    // in the order they were written, from the row after 'desde' on.
    QStringList historial(qint64 desde = 0) {
        QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
        EXPECT_TRUE(q.exec("SELECT OPERACION, ACCION, TABLA, ANO, CRL, NRO, REGISTRO, CAMPO, "
                           "ANTERIOR, NUEVO FROM HISTORIAL WHERE ID > " +
                           QString::number(desde) + " ORDER BY ID"));
        QStringList out;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 10; ++i)
                c << q.value(i).toString();
            out << c.mid(0, 3).join('|') + "|" + c.mid(3, 3).join('-') + "|" + c.mid(6).join('|');
        }
        return out;
    }
    // Period 2024-C-1 with these students, when the test has its database (a PostgreSQL test
    // without its server has none: the test itself then fails or skips).
    bool curso(const QList<RutinasCursos::RegAlumno>& alumnos = {}) {
        if (!QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal, false).isOpen())
            return false;
        periodo("2024", "C", "1");
        for (const RutinasCursos::RegAlumno& a : alumnos)
            alumno(a);
        return true;
    }
    qint64 ultimo() { return valor("SELECT COALESCE(MAX(ID), 0) FROM HISTORIAL").toLongLong(); }
    QString grupoDe(const QString& operacion) {
        return valor("SELECT MAX(GRUPO) FROM HISTORIAL WHERE OPERACION = '" + operacion + "'");
    }
    // Runs statements in a transaction named after an operation, ending as 'confirma' says.
    void opera(const QString& operacion, const QStringList& sentencias, bool confirma = true) {
        RutinasBaseDatos::GuardaTransaccion t(operacion);
        for (const QString& s : sentencias)
            ASSERT_TRUE(RutinasBaseDatos::EjecutaSQL(s, "x")) << s.toStdString();
        t.termina(confirma);
    }
};

inline std::string NombreMotor(const ::testing::TestParamInfo<bool>& i) {
    return i.param ? "PostgreSQL" : "SQLite";
}
