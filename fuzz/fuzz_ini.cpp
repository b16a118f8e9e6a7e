// The INI reader and writer on arbitrary bytes: reading must neither crash nor see more than
// 254 characters of a value, and a value written reads back as written while every other line
// keeps its bytes.
#include "shell/RutinasGenerales.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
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
    // The write changes one line and adds at most four (a blank line, a section, the key and
    // the file's last line end); a last line without any end gets one. Every other line of
    // the file is still there, in order, byte for byte: the lines written align with the
    // original ones, added lines skipped, with at most that many lines changed.
    const QList<QByteArray> originales = antes.split('\n');
    const QList<QByteArray> escritas = Lee().split('\n');
    const qsizetype n = originales.size(), agregadas = escritas.size() - n;
    constexpr qsizetype kMaxAgregadas = 4;
    if (agregadas < 0 || agregadas > kMaxAgregadas)
        std::abort();
    // cambios[d] = fewest lines changed aligning the first i original lines with the first
    // i + d lines written.
    constexpr qsizetype kMucho = 1 << 30;
    qsizetype cambios[kMaxAgregadas + 1];
    for (qsizetype d = 0; d <= kMaxAgregadas; ++d)
        cambios[d] = d == 0 ? 0 : kMucho;
    for (qsizetype i = 0;; ++i) {
        for (qsizetype d = 1; d <= agregadas; ++d) // a line added before original line i
            cambios[d] = std::min(cambios[d], cambios[d - 1]);
        if (i == n)
            break;
        for (qsizetype d = 0; d <= agregadas; ++d)
            if (cambios[d] < kMucho)
                cambios[d] += originales[i] == escritas[i + d] ? 0 : 1;
    }
    const qsizetype permitidos = 1 + (!antes.isEmpty() && !antes.endsWith('\n') ? 1 : 0);
    if (cambios[agregadas] > permitidos)
        std::abort();
    return 0;
}
