#pragma once
// libcurl, loaded the first time a message goes out by SMTP rather than when the program
// starts: its TLS chain is a good part of the shared libraries the program would otherwise
// load on every start.

#include <curl/curl.h>

namespace RutinasEmail {

struct FuncionesCurl {
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    void (*easy_cleanup)(CURL*);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
};

// The library's functions, initialised once; nullptr when the library cannot be loaded.
const FuncionesCurl* Curl();

} // namespace RutinasEmail
