#pragma once
// A shared library loaded at the first use of what it serves rather than when the program
// starts, and the functions a caller takes from it. Once loaded the library stays for the rest
// of the run (QLibrary does not unload it when the object goes), so the functions stay valid.
//
//     BibliotecaAlUsar lib("cups", 2);
//     const bool todas = lib.toma("cupsGetNamedDest", f.getNamedDest) && ...;

#include <QLibrary>

class BibliotecaAlUsar {
public:
    BibliotecaAlUsar(const char* nombre, int version)
        : lib_(QString::fromLatin1(nombre), version), cargada_(lib_.load()) {}

    // Points 'funcion' at the library's function 'nombre'; false (and nullptr) when the
    // library could not be loaded or has no such function.
    template <class F> bool toma(const char* nombre, F& funcion) {
        funcion = cargada_ ? reinterpret_cast<F>(lib_.resolve(nombre)) : nullptr;
        return funcion != nullptr;
    }

private:
    QLibrary lib_;
    bool cargada_;
};
