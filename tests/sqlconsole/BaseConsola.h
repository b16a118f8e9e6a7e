#pragma once
// The program's database on SQLite or on PostgreSQL with a few students, for the console's
// tests.

#include "Entorno.h"
#include "ServidorMariaDB.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

class BaseConsola : public Entorno, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override;
    void TearDown() override;
    bool esPG() const { return QString(GetParam()) == "POSTGRESQL"; }
    bool esMy() const { return QString(GetParam()) == "MYSQL"; }
    void ejecuta(const QString& sql);
    // The first column of every row of a query on the main connection.
    QStringList valores(const QString& sql);
    // A table's name as the engine keeps it (PostgreSQL folds to lower case).
    QString nombre(const QString& tabla) const { return esPG() ? tabla.toLower() : tabla; }
    QStringList textos() const { return ui.textos(); }

    std::unique_ptr<BasePG> pg;
    std::unique_ptr<BaseMy> my;
};

inline std::string NombreMotor(const ::testing::TestParamInfo<const char*>& i) {
    return i.param;
}

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
