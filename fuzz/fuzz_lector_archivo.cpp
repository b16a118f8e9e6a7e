// The reader of mark files and institution lists on arbitrary bytes: whatever a file holds,
// reading it must neither crash nor read out of bounds, and every record it accepts has the
// fields asked for.
#include "course/archivos/LectorArchivo.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
QString Archivo() {
    static QTemporaryDir dir;
    return dir.path() + "/archivo.txt";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    {
        QFile f(Archivo());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(datos), qint64(tam));
    }
    // The three layouts: file P (22 fields), file N (7), the institution's CSV (32).
    for (const int cantidad : {22, 7, 32}) {
        QVector<LectorArchivo::Registro> registros;
        int linea = -1;
        if (!LectorArchivo::LeeRegistros(Archivo(), cantidad, registros, &linea))
            continue;
        for (const LectorArchivo::Registro& r : registros) {
            if (r.campos.size() != cantidad || r.linea < 1)
                std::abort();
            double v = 0;
            QString registro;
            for (const QString& c : r.campos) {
                if (LectorArchivo::LeeNota(c, v) && (v < 0 || v > 10))
                    std::abort();
                if (LectorArchivo::LeeRegistroNumerico(c, registro) && registro.size() != 6)
                    std::abort();
            }
        }
    }
    QStringList lineas;
    if (LectorArchivo::LeeLineas(Archivo(), lineas)) {
        QStringList campos;
        for (const QString& l : lineas)
            LectorArchivo::SeparaCampos(l, campos);
    }
    return 0;
}
