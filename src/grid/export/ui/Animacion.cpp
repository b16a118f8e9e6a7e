/*
 * Puts the file-copy animation in a label, which owns the movie. Returns nullptr when the file is
 * missing or invalid, so callers check before starting it.
 */
#include "grid/export/ui/Animacion.h"

#include "shell/Carpetas.h"
#include "shell/Estado.h"

#include <QFile>
#include <QLabel>
#include <QMovie>

QMovie* CargaAnimacion(QLabel* donde) {
    const QString archivo = ArchivoRecurso("FileCopy.gif");
    if (!QFile::exists(archivo))
        return nullptr;
    auto* m = new QMovie(archivo, {}, donde);
    if (!m->isValid()) {
        delete m;
        return nullptr;
    }
    donde->setMovie(m);
    return m;
}
