/*
 * Writes a text file line by line through one of two devices, chosen by aparte_: a QFile written
 * in place, or a QSaveFile written aside. The calls go in order: construct, abre, escribe for each
 * line, then cierra. Error number and text come from whichever device is in use.
 */
#include "output/ArchivoLineas.h"

#include "grid/export/ErrorArchivo.h"

namespace RutinasImpresion {

// Only spaces are stripped, not tabs: "ab  " gives "ab".
QString SinBlancosFinales(const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == ' ')
        --n;
    return texto.left(n);
}

ArchivoLineas::ArchivoLineas(const QString& nombre, bool aparte, bool nuevo)
    : nombre_(nombre), aparte_(aparte), nuevo_(nuevo && !aparte), directo_(nombre),
      seguro_(nombre) {}

QFileDevice& ArchivoLineas::archivo() {
    if (aparte_)
        return seguro_;
    return directo_;
}

bool ArchivoLineas::abre() {
    if (nuevo_)
        return directo_.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    return archivo().open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool ArchivoLineas::escribe(const QString& linea) {
    const QByteArray b = (SinBlancosFinales(linea) + "\r\n").toUtf8();
    if (archivo().write(b) != b.size())
        return false;
    // The in-place file is flushed after every line so that a reader sees whole lines; the save
    // file is left unflushed until commit.
    return aparte_ || directo_.flush();
}

bool ArchivoLineas::cierra(bool conserva) {
    if (aparte_) {
        if (!conserva) {
            // The user agreed to replace an older file before the run: nothing is left.
            seguro_.cancelWriting();
            seguro_.commit();
            QFile::remove(nombre_);
            return true;
        }
        return seguro_.commit();
    }
    directo_.close();
    if (!conserva)
        QFile::remove(nombre_);
    return true;
}

int ArchivoLineas::numeroError() const {
    return RutinasExportacion::NumeroErrorArchivo(aparte_ ? static_cast<const QFileDevice&>(seguro_)
                                                          : directo_)
        .numero;
}

QString ArchivoLineas::descripcionError() const {
    return RutinasExportacion::NumeroErrorArchivo(aparte_ ? static_cast<const QFileDevice&>(seguro_)
                                                          : directo_)
        .descripcion;
}

} // namespace RutinasImpresion
