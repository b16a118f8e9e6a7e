#pragma once
// Test fixture: a program folder and a registry of their own, fresh state, a scripted
// Interaccion, and throwaway PostgreSQL databases.

#include "InteraccionGuion.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class Entorno : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString carpeta() const; // the program folder, ending in '/'
    QString ruta(const QString& nombre) const { return carpeta() + nombre; }
    void escribe(const QString& nombre, const QByteArray& bytes) const;
    QByteArray lee(const QString& nombre) const;

    QTemporaryDir dir;
    InteraccionGuion ui;
};

// Connection data of the test PostgreSQL server, from TVR_PG_HOST, TVR_PG_PORT, TVR_PG_USER,
// TVR_PG_PASSWORD and TVR_PG_DB.
struct ServidorPG {
    QString host, usuario, clave, base;
    int puerto = 5432;
    static std::optional<ServidorPG> DelEntorno();
};

// A database of its own on the test server, dropped at the end.
class BasePG {
public:
    BasePG();
    ~BasePG();
    BasePG(const BasePG&) = delete;
    BasePG& operator=(const BasePG&) = delete;
    const QString& nombre() const { return nombre_; }
    const ServidorPG& servidor() const { return srv_; }
    // Writes the INI file that points the program at this database.
    void escribeIni(const QString& archivoIni, const QString& clave) const;
    // The same for the program's own INI file, with the server's password scrambled as the
    // program keeps it.
    void escribeIni() const;

private:
    ServidorPG srv_;
    QString nombre_;
};

// Fails under CI (or TVR_REQUIERE_PG=1) and skips elsewhere when there is no server.
#define REQUIERE_POSTGRES()                                                                        \
    do {                                                                                           \
        if (!ServidorPG::DelEntorno()) {                                                           \
            if (qEnvironmentVariable("CI") == "true" ||                                            \
                qEnvironmentVariable("TVR_REQUIERE_PG") == "1")                                    \
                FAIL()                                                                             \
                    << "No PostgreSQL server: set TVR_PG_HOST and friends (scripts/pruebas.sh)";   \
            GTEST_SKIP() << "no PostgreSQL server";                                                \
        }                                                                                          \
    } while (0)
