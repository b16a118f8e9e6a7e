#pragma once
// The printers' tests: the program's database open on SQLite, or on a PostgreSQL database of its
// own when the test's parameter is true, and the printer records as the table holds them.
//
//     class MiPrueba : public BaseImpresoras { void SetUp() override {
//         BaseImpresoras::SetUp(); if (IsSkipped() || HasFatalFailure()) return; ... } };
//     INSTANTIATE_TEST_SUITE_P(Motores, MiPrueba, ::testing::Values(false, true), NombreMotor);

#include "Entorno.h"

#include "db/Conexion.h"
#include "shell/Estado.h"
#include "shell/RutinasGenerales.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <memory>

class BaseImpresoras : public Entorno, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        Entorno::SetUp();
        if (GetParam()) {
            REQUIERE_POSTGRES();
            pg = std::make_unique<BasePG>();
            pg->escribeIni(ArchivoIni(),
                           RutinasGenerales::CodificaPassword(pg->servidor().clave, 1));
        }
        RutinasBaseDatos::AbreBaseDatos();
    }
    void TearDown() override {
        RutinasBaseDatos::CierraConexiones();
        pg.reset();
        Entorno::TearDown();
    }

    // The printer records of this terminal as "CLAVE=FUNCION", in key order.
    QStringList filas() {
        QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
        EXPECT_TRUE(q.exec("SELECT CLAVE, FUNCION FROM TABLASC WHERE CLAVE LIKE 'LPTS1%' "
                           "ORDER BY CLAVE"));
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + "=" + q.value(1).toString();
        return r;
    }
    // The record under 'clave' filled to its 100 characters, or "<ninguno>".
    QString registro(const QString& clave) {
        for (const QString& f : filas())
            if (f.startsWith(clave + "="))
                return f.mid(clave.size() + 1).leftJustified(100, ' ');
        return "<ninguno>";
    }

    std::unique_ptr<BasePG> pg;
};

// Names the instances of a BaseImpresoras test after the engine.
inline std::string NombreMotor(const ::testing::TestParamInfo<bool>& i) {
    return i.param ? "PostgreSQL" : "SQLite";
}
