#include "shell/Llavero.h"

#include <QFileInfo>

#ifdef TVR_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace Llavero {
namespace {

#ifdef TVR_LIBSECRET
const SecretSchema* Esquema() {
    static const SecretSchema esquema = [] {
        SecretSchema e{};
        e.name = "ar.com.veltrano.Tavrino.BaseDatos";
        e.flags = SECRET_SCHEMA_NONE;
        e.attributes[0] = {"cuenta", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return e;
    }();
    return &esquema;
}

// The Secret Service through libsecret; every failure (no bus, no service, locked and
// refused) reads as "no keyring".
class ServicioSecretos final : public Almacen {
public:
    std::optional<QString> lee(const QString& cuenta) override {
        GError* error = nullptr;
        const QByteArray c = cuenta.toUtf8();
        gchar* clave = secret_password_lookup_sync(Esquema(), nullptr, &error, "cuenta",
                                                   c.constData(), nullptr);
        if (error)
            g_error_free(error);
        if (!clave)
            return std::nullopt;
        const QString r = QString::fromUtf8(clave);
        secret_password_free(clave);
        return r;
    }
    bool guarda(const QString& cuenta, const QString& clave) override {
        GError* error = nullptr;
        const QByteArray c = cuenta.toUtf8();
        QByteArray s = clave.toUtf8();
        const QByteArray etiqueta = ("Tavrino: base de datos de " + cuenta).toUtf8();
        const gboolean ok = secret_password_store_sync(Esquema(), SECRET_COLLECTION_DEFAULT,
                                                       etiqueta.constData(), s.constData(), nullptr,
                                                       &error, "cuenta", c.constData(), nullptr);
        s.fill('\0');
        if (error)
            g_error_free(error);
        return ok;
    }
};
#else
// Built without libsecret: there is no keyring.
class ServicioSecretos final : public Almacen {
public:
    std::optional<QString> lee(const QString&) override { return std::nullopt; }
    bool guarda(const QString&, const QString&) override { return false; }
};
#endif

Almacen*& Instalado() {
    static Almacen* a = nullptr;
    return a;
}
} // namespace

Almacen& Actual() {
    static ServicioSecretos escritorio;
    return Instalado() ? *Instalado() : escritorio;
}

void Instala(Almacen* almacen) {
    Instalado() = almacen;
}

QString CuentaBaseDatos(const QString& archivoIni) {
    return QFileInfo(archivoIni).absoluteFilePath();
}

} // namespace Llavero
