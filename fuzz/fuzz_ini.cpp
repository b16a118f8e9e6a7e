// The INI reader and writer on arbitrary bytes: reading must neither crash nor see more than
// 254 characters of a value, and a value written reads back as written while every other line
// keeps its bytes.
#include "shell/RutinasGenerales.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
QString Archivo() {
    static QTemporaryDir dir;
    return dir.path() + "/TVR1Base.ini";
}

QByteArray Lee() {
    QFile f(Archivo());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    using RutinasGenerales::GrabaIni;
    using RutinasGenerales::LeeIni;
    const QByteArray antes(reinterpret_cast<const char*>(datos), qsizetype(tam));
    {
        QFile f(Archivo());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(antes);
    }
    for (const char* clave : {"PWD", "ARCHIVO", "CONEXION", "SERVER", "BASE", "E-MAIL"})
        if (LeeIni("DATOS", clave, Archivo()).size() > 254)
            std::abort();

    GrabaIni("DATOS", "PWD", "01234567", Archivo());
    if (LeeIni("DATOS", "PWD", Archivo()) != "01234567")
        std::abort();
    // The write touches one line (and the last line's end): every other line of the file is
    // still there, in order, byte for byte.
    const QList<QByteArray> originales = antes.split('\n');
    const QList<QByteArray> escritas = Lee().split('\n');
    qsizetype j = 0, faltan = 0;
    for (const QByteArray& l : originales) {
        qsizetype k = j;
        while (k < escritas.size() && escritas[k] != l)
            ++k;
        if (k == escritas.size())
            ++faltan;
        else
            j = k + 1;
    }
    if (faltan > 2)
        std::abort();
    return 0;
}
