#include "mail/Curl.h"

#include <QLibrary>

namespace RutinasEmail {
namespace {
template <class F> bool Resuelve(QLibrary& lib, const char* nombre, F& funcion) {
    funcion = reinterpret_cast<F>(lib.resolve(nombre));
    return funcion != nullptr;
}

FuncionesCurl* Carga() {
    static QLibrary lib("curl", 4);
    static FuncionesCurl f{};
    if (!lib.load())
        return nullptr;
    if (!Resuelve(lib, "curl_global_init", f.global_init) ||
        !Resuelve(lib, "curl_easy_init", f.easy_init) ||
        !Resuelve(lib, "curl_easy_setopt", f.easy_setopt) ||
        !Resuelve(lib, "curl_easy_perform", f.easy_perform) ||
        !Resuelve(lib, "curl_easy_cleanup", f.easy_cleanup) ||
        !Resuelve(lib, "curl_slist_append", f.slist_append) ||
        !Resuelve(lib, "curl_slist_free_all", f.slist_free_all))
        return nullptr;
    if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return &f;
}
} // namespace

const FuncionesCurl* Curl() {
    static const FuncionesCurl* f = Carga(); // thread-safe, once
    return f;
}

} // namespace RutinasEmail
