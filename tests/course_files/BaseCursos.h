#pragma once
// A fresh database of the program (SQLite in the program folder, or PostgreSQL) with helpers
// to create periods and students and to read the tables back.

#include "Entorno.h"

#include "course/RutinasCursos.h"
#include "course/archivos/RutinasArchivos.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "shell/Estado.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class BaseCursos : public Entorno {
protected:
    void TearDown() override {
        RutinasBaseDatos::CierraConexiones();
        pg.reset();
        Entorno::TearDown();
    }
    // Opens the database of the program folder; on PostgreSQL a throwaway one.
    void abre(bool postgres = false) {
        if (postgres) {
            pg = std::make_unique<BasePG>();
            pg->escribeIni();
        }
        RutinasBaseDatos::AbreBaseDatos();
    }
    void periodo(const QString& ano, const QString& crl, const QString& nro, int teoricos = 2,
                 int practicos = 2, int trabajos = 0, int pt = 50, int pp = 50, int pm = 0) {
        RutinasCursos::RegPeriodo p;
        p.operacion = "I";
        p.ano = ano;
        p.crl = crl;
        p.nro = nro;
        p.teoricos = QString::number(teoricos);
        p.practicos = QString::number(practicos);
        p.trabajos = QString::number(trabajos);
        p.pTeoricos = qint16(pt);
        p.pPracticos = qint16(pp);
        p.pTrabajos = qint16(pm);
        graba(p);
    }
    void alumno(RutinasCursos::RegAlumno a) {
        a.operacion = "I";
        graba(a);
    }
    template <class Reg> void graba(Reg& r) {
        using namespace RutinasBaseDatos;
        Recordset rs;
        Transaccion(ConexionPrincipal, "B", false);
        bool ok = false;
        if constexpr (std::is_same_v<Reg, RutinasCursos::RegAlumno>)
            ok = RutinasCursos::OperaAlumno(rs, r);
        else
            ok = RutinasCursos::OperaPeriodo(rs, r);
        Transaccion(ConexionPrincipal, ok ? "C" : "R", false);
        ASSERT_TRUE(ok);
    }
    // Every row of a table, one text per row, ordered by key; null fields show as <null>.
    QStringList filas(const QString& tabla) {
        QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
        const QString orden = tabla == "PERIODOS" ? "ANO, CRL, NRO" : "ANO, CRL, NRO, REGISTRO";
        EXPECT_TRUE(q.exec("SELECT * FROM " + tabla + " ORDER BY " + orden));
        QStringList out;
        while (q.next()) {
            QStringList campos;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                campos << r.fieldName(i) + "=" +
                              (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString());
            out << campos.join('|');
        }
        return out;
    }
    // One value of the database.
    QString valor(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0).toString() : QStringLiteral("<ninguna>");
    }

    std::unique_ptr<BasePG> pg;
};

// A student of period 2024 C 1.
inline RutinasCursos::RegAlumno Alumno(const QString& registro, const QString& nombre) {
    RutinasCursos::RegAlumno a;
    a.ano = "2024";
    a.crl = "C";
    a.nro = "1";
    a.registro = registro;
    a.nombre = nombre;
    return a;
}
