#pragma once
// A database with the program's tables and some test rows, on SQLite, PostgreSQL or MariaDB, and a
// grid screen over it.

#include "Entorno.h"
#include "ServidorMariaDB.h"

#include "grid/ConsultaGrilla.h"
#include "grid/ui/Grilla.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class BaseGrilla : public Entorno, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override;
    void TearDown() override;
    bool esPG() const { return QString(GetParam()) == "POSTGRESQL"; }
    bool esMy() const { return QString(GetParam()) == "MYSQL"; }
    // 1000 rows numbered 0 to 999 in a new table NUMEROS (N).
    void numeros();
    void ejecuta(const QString& sql);

    // Opens the grid on the statement, as a screen does.
    void abre(const QString& sentencia, const QString& clausula = {}, const QString& orden = {});
    // The texts of a column in every row.
    QStringList columna(const QString& campo);
    int col(const QString& campo) const { return grilla->columnaDeCampo(campo); }

    std::unique_ptr<BasePG> pg;
    std::unique_ptr<BaseMy> my;
    std::unique_ptr<Grilla> grilla;
    ConsultaGrilla consulta;
};

// Runs 'accion' on the modal dialog of class T once it shows.
template <class T> void AlMostrarse(std::function<void(T*)> accion) {
    QTimer::singleShot(0, [accion] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr) << "the dialog did not show";
        accion(d);
    });
}

// Failures show the text itself.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline std::string NombreMotor(const ::testing::TestParamInfo<const char*>& i) {
    return i.param;
}
