/*
 * Fills one static table of libcurl function pointers on first use and runs the library's global
 * initialisation; a missing symbol or failed init leaves callers with nullptr.
 */
#include "mail/Curl.h"

#include "shell/BibliotecaAlUsar.h"

namespace RutinasEmail {
namespace {
FuncionesCurl* Carga() {
    static FuncionesCurl f{};
    BibliotecaAlUsar lib("curl", 4);
    if (!lib.toma("curl_global_init", f.global_init) || !lib.toma("curl_easy_init", f.easy_init) ||
        !lib.toma("curl_easy_setopt", f.easy_setopt) ||
        !lib.toma("curl_easy_perform", f.easy_perform) ||
        !lib.toma("curl_easy_cleanup", f.easy_cleanup) ||
        !lib.toma("curl_slist_append", f.slist_append) ||
        !lib.toma("curl_slist_free_all", f.slist_free_all))
        return nullptr;
    if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return &f;
}
} // namespace

const FuncionesCurl* Curl() {
    // Carga runs only on the first call, so a failed load is not retried later in the process.
    static const FuncionesCurl* f = Carga(); // thread-safe, once
    return f;
}

} // namespace RutinasEmail
