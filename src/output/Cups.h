#pragma once
// The printing system's library (libcups), loaded the first time a printer's queue is asked
// about rather than when the program starts: it brings its own TLS, Kerberos and service
// discovery libraries, which a start that prints nothing has no use for.

#include <cups/cups.h>

namespace RutinasImpresion {

struct FuncionesCups {
    cups_dest_t* (*getNamedDest)(http_t*, const char*, const char*);
    void (*freeDests)(int, cups_dest_t*);
    const char* (*getOption)(const char*, int, cups_option_t*);
    cups_dinfo_t* (*copyDestInfo)(http_t*, cups_dest_t*);
    void (*freeDestInfo)(cups_dinfo_t*);
    ipp_attribute_t* (*findDestSupported)(http_t*, cups_dest_t*, cups_dinfo_t*, const char*);
    ipp_attribute_t* (*findDestDefault)(http_t*, cups_dest_t*, cups_dinfo_t*, const char*);
    int (*getDestMediaDefault)(http_t*, cups_dest_t*, cups_dinfo_t*, unsigned, cups_size_t*);
    int (*ippGetCount)(ipp_attribute_t*);
    const char* (*ippGetString)(ipp_attribute_t*, int, const char**);
    pwg_media_t* (*pwgMediaForPWG)(const char*);
    ipp_status_t (*lastError)();
    const char* (*lastErrorString)();
};

// The library's functions, loaded once; nullptr when the library cannot be loaded.
const FuncionesCups* Cups();

} // namespace RutinasImpresion
