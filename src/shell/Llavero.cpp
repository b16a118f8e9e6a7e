#include "shell/Llavero.h"

#include "shell/BibliotecaAlUsar.h"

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

// libsecret and its D-Bus chain are loaded at the first use of the keyring, not on every start
// of the program: most starts never touch it (the embedded database has no password).
struct FuncionesSecret {
    gchar* (*lookup_sync)(const SecretSchema*, GCancellable*, GError**, ...);
    gboolean (*store_sync)(const SecretSchema*, const gchar*, const gchar*, const gchar*,
                           GCancellable*, GError**, ...);
    void (*password_free)(gchar*);
    void (*error_free)(GError*);
};

// The library's functions; nullptr when it cannot be loaded, which reads as "no keyring".
const FuncionesSecret* Secret() {
    static const FuncionesSecret* f = []() -> const FuncionesSecret* {
        static FuncionesSecret s{};
        BibliotecaAlUsar lib("secret-1", 0);
        if (!lib.toma("secret_password_lookup_sync", s.lookup_sync) ||
            !lib.toma("secret_password_store_sync", s.store_sync) ||
            !lib.toma("secret_password_free", s.password_free) ||
            !lib.toma("g_error_free", s.error_free))
            return nullptr;
        return &s;
    }();
    return f;
}

// The Secret Service through libsecret; every failure (no library, no bus, no service, locked
// and refused) reads as "no keyring".
class ServicioSecretos final : public Almacen {
public:
    std::optional<QString> lee(const QString& cuenta) override {
        const FuncionesSecret* f = Secret();
        if (!f)
            return std::nullopt;
        GError* error = nullptr;
        const QByteArray c = cuenta.toUtf8();
        gchar* clave = f->lookup_sync(Esquema(), nullptr, &error, "cuenta", c.constData(),
                                      static_cast<char*>(nullptr));
        if (error)
            f->error_free(error);
        if (!clave)
            return std::nullopt;
        const QString r = QString::fromUtf8(clave);
        f->password_free(clave);
        return r;
    }
    bool guarda(const QString& cuenta, const QString& clave) override {
        const FuncionesSecret* f = Secret();
        if (!f)
            return false;
        GError* error = nullptr;
        const QByteArray c = cuenta.toUtf8();
        QByteArray s = clave.toUtf8();
        const QByteArray etiqueta = ("Tavrino: base de datos de " + cuenta).toUtf8();
        const gboolean ok =
            f->store_sync(Esquema(), SECRET_COLLECTION_DEFAULT, etiqueta.constData(), s.constData(),
                          nullptr, &error, "cuenta", c.constData(), static_cast<char*>(nullptr));
        s.fill('\0');
        if (error)
            f->error_free(error);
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
