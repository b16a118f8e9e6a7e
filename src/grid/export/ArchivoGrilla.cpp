/*
 * Builds each export in memory as one text, then hands it to Graba, which writes it through
 * QSaveFile so that a failed write or commit leaves the target untouched and gives back the error
 * message. Both writers take the rows from tabla.filas(registros) and each cell from tabla.texto
 * by the column's model index.
 */
#include "grid/export/ArchivoGrilla.h"

#include "grid/export/ErrorArchivo.h"

#include <QSaveFile>

namespace RutinasExportacion {
namespace {

// Writes the whole text aside and puts it in place only when every byte was written.
QString Graba(const QString& archivo, const QString& texto) {
    QSaveFile f(archivo);
    const QByteArray b = texto.toUtf8();
    // Any failing step short-circuits to the message, and a short write counts as a failure;
    // commit is then never reached, so QSaveFile discards what it wrote.
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
        return MensajeErrorArchivo(f);
    return {};
}

QString Html(QString t) {
    t = t.toHtmlEscaped();
    // CR LF is replaced first so that it becomes one break, not two.
    t.replace("\r\n", "<br>");
    t.replace('\n', "<br>");
    t.replace('\r', "<br>");
    return t;
}

} // namespace

QString ExportaDelimitado(const TablaExportable& tabla, Registros registros, const QString& archivo,
                          const QString& separador, const QString& comillas, bool encabezado) {
    const auto item = [&](QString t) {
        // With '"' as 'comillas', a"b becomes "a""b"; an empty 'comillas' leaves values bare.
        if (!comillas.isEmpty())
            t.replace(comillas, comillas + comillas);
        return comillas + t + comillas;
    };
    QString texto;
    if (encabezado) {
        QStringList l;
        for (const ColumnaExportable& c : tabla.columnas)
            l << item(c.titulo);
        texto += l.join(separador) + "\r\n";
    }
    for (const int f : tabla.filas(registros)) {
        QStringList l;
        for (const ColumnaExportable& c : tabla.columnas)
            l << item(tabla.texto(f, c.columnaModelo));
        texto += l.join(separador) + "\r\n";
    }
    return Graba(archivo, texto);
}

QString ExportaHtml(const TablaExportable& tabla, Registros registros, const QString& archivo,
                    const QString& tag) {
    QString t = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                "</head>\r\n<body>\r\n";
    t += tag.isEmpty() ? QString("<table>\r\n") : "<table " + tag + ">\r\n";
    t += "<tr>";
    for (const ColumnaExportable& c : tabla.columnas)
        t += "<th>" + Html(c.titulo) + "</th>";
    t += "</tr>\r\n";
    for (const int f : tabla.filas(registros)) {
        t += "<tr>";
        for (const ColumnaExportable& c : tabla.columnas)
            t += "<td>" + Html(tabla.texto(f, c.columnaModelo)) + "</td>";
        t += "</tr>\r\n";
    }
    t += "</table>\r\n</body>\r\n</html>\r\n";
    return Graba(archivo, t);
}

} // namespace RutinasExportacion
