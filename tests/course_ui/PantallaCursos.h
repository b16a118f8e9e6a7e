/*
 * Gives the course screen tests a fixture that opens the database before each test and, after it,
 * deletes every top-level window before closing the connections. Records are stored through the
 * program's own OperaAlumno and OperaPeriodo inside a transaction, and filas reads any query back
 * as text rows for comparison. The period and student helpers fill only the key fields, plus the
 * name for a student or the mark counts and weights for a period, and leave everything else at its
 * default. Teclea feeds one key event per character so a field reacts as it does to typing.
 */
#pragma once
// Screens of the course records on a fresh embedded database.

#include "Entorno.h"

#include "course/RutinasCursos.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "shell/Estado.h"
#include "tablas/RutinasTablas.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// Lets googletest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class PantallaCursos : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        RutinasBaseDatos::AbreBaseDatos();
    }
    void TearDown() override {
        // Windows are deleted before the connections close, so no screen is left bound to a closed
        // database.
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        RutinasBaseDatos::CierraConexiones();
        Entorno::TearDown();
    }
    template <class Reg> void graba(Reg r) {
        using namespace RutinasBaseDatos;
        Recordset rs;
        r.operacion = "I";
        // The transaction opens with "B" and ends with "C" when the operation succeeded or "R"
        // when it did not, so a refused record leaves nothing stored.
        Transaccion(ConexionPrincipal, "B", false);
        bool ok = false;
        // Any record type other than RegAlumno is taken as a period.
        if constexpr (std::is_same_v<Reg, RutinasCursos::RegAlumno>)
            ok = RutinasCursos::OperaAlumno(rs, r);
        else
            ok = RutinasCursos::OperaPeriodo(rs, r);
        Transaccion(ConexionPrincipal, ok ? "C" : "R", false);
        // The assertion comes after the transaction has ended, so a failed record never leaves it
        // open.
        ASSERT_TRUE(ok);
    }
    void periodo(const QString& ano, const QString& crl, const QString& nro, const char* cuentas,
                 int pt, int pp, int pm) {
        RutinasCursos::RegPeriodo p;
        p.ano = ano;
        p.crl = crl;
        p.nro = nro;
        // cuentas gives one character each for theory, practical and work marks; "220" gives "2",
        // "2" and "0". It needs at least three characters.
        p.teoricos = QString(QChar(cuentas[0]));
        p.practicos = QString(QChar(cuentas[1]));
        p.trabajos = QString(QChar(cuentas[2]));
        p.pTeoricos = qint16(pt);
        p.pPracticos = qint16(pp);
        p.pTrabajos = qint16(pm);
        graba(p);
    }
    void alumno(const QString& ano, const QString& crl, const QString& nro, const QString& reg,
                const QString& nombre) {
        RutinasCursos::RegAlumno a;
        a.ano = ano;
        a.crl = crl;
        a.nro = nro;
        a.registro = reg;
        a.nombre = nombre;
        graba(a);
    }
    // The general data the screens load when they open, kept where the program keeps them.
    void generales(const RutinasTablas::FichaDatosGenerales& f) {
        RutinasTablas::GrabaFichaDatosGenerales(f);
    }
    // Rows of a query, fields joined by '|'.
    QStringList filas(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            out << c.join('|');
        }
        return out;
    }
};

// Types a text into a field as the user would (accents included).
inline void Teclea(QWidget* w, const QString& texto) {
    for (const QChar ch : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
