#pragma once
// Students' image files and the recolouring of small pictures.

#include <QColor>
#include <QImage>
#include <QString>

namespace RutinasImagen {
// The folder the students' files are looked up in: "Imagenes/" of the program folder for
// image location "G", the program folder otherwise.
QString CarpetaImagenes();
// Looks in the image folder for the base name with ".BMP", ".WMF", ".TXT" (any case), then any
// extension; the first file found replaces the name (file name only, without the subfolder
// the caller may have put in front) and the result is true.
bool BuscaArchivoImagen(QString& nombre);
// A pixel of colour 1 gets its replacement; else one of colour 2 or 3 (when that colour is
// valid) gets its own. Colours compare without alpha.
QImage RecoloreaImagen(const QImage& imagen, const QColor& color1, const QColor& nuevo1,
                       const QColor& color2 = QColor(), const QColor& nuevo2 = QColor(),
                       const QColor& color3 = QColor(), const QColor& nuevo3 = QColor());
} // namespace RutinasImagen
