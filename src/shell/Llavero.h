#pragma once
// The desktop's keyring (Secret Service), where new database passwords are kept instead of in
// the INI file. Without a keyring (no session bus, no service: a server, CI) nothing is kept
// there and the callers fall back to the INI file.

#include <QString>
#include <optional>

namespace Llavero {

class Almacen {
public:
    virtual ~Almacen() = default;
    // The password kept for 'cuenta'; nullopt when there is none or no keyring.
    virtual std::optional<QString> lee(const QString& cuenta) = 0;
    // Keeps the password; false when there is no keyring to keep it.
    virtual bool guarda(const QString& cuenta, const QString& clave) = 0;
};

// The keyring in use: the desktop's, unless a test installed its own.
Almacen& Actual();
// Installs a keyring of the caller's (nullptr: the desktop's again).
void Instala(Almacen* almacen);

// The account under which the database password of an INI file is kept.
QString CuentaBaseDatos(const QString& archivoIni);

} // namespace Llavero
