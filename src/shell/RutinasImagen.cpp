/*
 * Finds students' image files in the folder set by the general data, and recolours pictures pixel
 * by pixel. BuscaArchivoImagen splits the given name into a subfolder and a base, lists that
 * folder's files once and compares names without regard to case, so the lookup does not depend on
 * how the file system treats case; the name found replaces the caller's. RecoloreaImagen works on
 * an ARGB32 copy and changes only the colour bits, so each pixel keeps its alpha.
 */
#include "shell/RutinasImagen.h"

#include "shell/Estado.h"

#include <QDir>
#include <QFileInfo>

namespace RutinasImagen {
QString CarpetaImagenes() {
    // Blanks around the code are ignored, so " G" also picks the subfolder.
    if (estado().DatosGenerales.imagen.trimmed() == "G")
        return CarpetaPrograma() + "Imagenes/";
    return CarpetaPrograma();
}

bool BuscaArchivoImagen(QString& nombre) {
    QString relativo = nombre;
    relativo.replace('\\', '/');
    const qsizetype barra = relativo.lastIndexOf('/');
    // Both separators count: "Fotos\ana" looks for "ana" in "Fotos/" below the image folder.
    const QString subcarpeta = barra < 0 ? QString() : relativo.left(barra + 1);
    const QString base = relativo.mid(barra + 1);
    // A name that ends in a separator leaves no base to look for.
    if (base.isEmpty())
        return false;
    const QDir dir(CarpetaImagenes() + subcarpeta);
    if (!dir.exists())
        return false;
    const QStringList archivos = dir.entryList(QDir::Files, QDir::Name);
    auto busca = [&](const QString& patron) -> QString {
        for (const QString& a : archivos)
            if (a.compare(patron, Qt::CaseInsensitive) == 0)
                return a;
        return {};
    };
    for (const char* ext : {".BMP", ".WMF", ".TXT"}) {
        const QString a = busca(base + QLatin1String(ext));
        if (!a.isEmpty()) {
            nombre = a;
            return true;
        }
    }
    // Otherwise the first file in name order that starts with the base and a dot, such as
    // "ana.png" for "ana".
    for (const QString& a : archivos) {
        if (a.startsWith(base + '.', Qt::CaseInsensitive)) {
            nombre = a;
            return true;
        }
    }
    return false;
}

QImage RecoloreaImagen(const QImage& imagen, const QColor& color1, const QColor& nuevo1,
                       const QColor& color2, const QColor& nuevo2, const QColor& color3,
                       const QColor& nuevo3) {
    QImage r = imagen.convertToFormat(QImage::Format_ARGB32);
    // Only the RGB bits are compared, so a pixel matches whatever its alpha.
    const QRgb c1 = color1.rgb() & 0xFFFFFF, c2 = color2.rgb() & 0xFFFFFF,
               c3 = color3.rgb() & 0xFFFFFF;
    for (int y = 0; y < r.height(); ++y) {
        QRgb* linea = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const QRgb p = linea[x] & 0xFFFFFF;
            const QRgb alfa = linea[x] & 0xFF000000;
            if (p == c1)
                linea[x] = alfa | (nuevo1.rgb() & 0xFFFFFF);
            else if (color2.isValid() && p == c2)
                linea[x] = alfa | (nuevo2.rgb() & 0xFFFFFF);
            else if (color3.isValid() && p == c3)
                linea[x] = alfa | (nuevo3.rgb() & 0xFFFFFF);
        }
    }
    return r;
}
} // namespace RutinasImagen
