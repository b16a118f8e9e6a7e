#pragma once
// Throwaway MariaDB databases for the tests, beside the PostgreSQL ones of Entorno.h: the server
// started by scripts/mariadb.sh, whose address comes in TVR_MY_HOST, TVR_MY_PORT, TVR_MY_USER,
// TVR_MY_PASSWORD and TVR_MY_DB.

#include <QSqlDatabase>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

struct ServidorMy {
    QString host, usuario, clave, base;
    int puerto = 3306;
    static std::optional<ServidorMy> DelEntorno();
    // A new connection of its own to a database of this server (another terminal).
    QSqlDatabase conecta(const QString& nombreConexion, const QString& baseDatos) const;
};

// A database of its own on the test server, dropped at the end.
class BaseMy {
public:
    BaseMy();
    ~BaseMy();
    BaseMy(const BaseMy&) = delete;
    BaseMy& operator=(const BaseMy&) = delete;
    const QString& nombre() const { return nombre_; }
    const ServidorMy& servidor() const { return srv_; }
    // Writes the INI file that points the program at this database.
    void escribeIni(const QString& archivoIni, const QString& clave) const;
    // The same for the program's own INI file, with the server's password scrambled as the
    // program keeps it.
    void escribeIni() const;

private:
    ServidorMy srv_;
    QString nombre_;
};

// Fails under CI (or TVR_REQUIERE_MY=1) and skips elsewhere when there is no server.
#define REQUIERE_MARIADB()                                                                         \
    do {                                                                                           \
        if (!ServidorMy::DelEntorno()) {                                                           \
            if (qEnvironmentVariable("CI") == "true" ||                                            \
                qEnvironmentVariable("TVR_REQUIERE_MY") == "1")                                    \
                FAIL() << "No MariaDB server: set TVR_MY_HOST and friends (scripts/pruebas.sh)";   \
            GTEST_SKIP() << "no MariaDB server";                                                   \
        }                                                                                          \
    } while (0)
