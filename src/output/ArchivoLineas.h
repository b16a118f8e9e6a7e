#pragma once
// A text file written line by line: the sheet files of the screen and the txt file of the
// "A" destination. UTF-8, lines ended by CR LF, trailing blanks dropped.

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace RutinasImpresion {

class ArchivoLineas {
public:
    // 'aparte': written aside and put in place by cierra(), so that a failed or cancelled run
    // leaves nothing (and an older file stays until then). Otherwise the file is written
    // where it is named and is complete on disk after every line (the viewer reads it
    // while the run waits).
    // 'nuevo' (written where named only): the file must not exist yet. A sheet after the first
    // goes into the shared temporary folder under a name others can foresee, so a file or link
    // found there was put by someone else and is never written through.
    ArchivoLineas(const QString& nombre, bool aparte, bool nuevo = false);
    bool abre();
    bool escribe(const QString& linea);
    // Keeps the file (conserva) or leaves nothing behind, an older file of that name included.
    bool cierra(bool conserva);
    // The error number and description of the last failure.
    int numeroError() const;
    QString descripcionError() const;

private:
    QFileDevice& archivo();
    QString nombre_;
    bool aparte_;
    bool nuevo_;
    QFile directo_;
    QSaveFile seguro_;
};

QString SinBlancosFinales(const QString& texto);

} // namespace RutinasImpresion
