#include "output/DocumentoTexto.h"

#include "grid/export/ErrorArchivo.h"
#include "grid/export/ProcesoExcel.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace RutinasImpresion {

bool DocumentoTexto::escribe(const QString& archivo) const {
    QTextDocument documento;
    QTextCursor cursor(&documento);
    QTextCharFormat letra;
    // Listings line up their columns with blanks: a fixed pitch keeps them in place.
    QFont fija(QStringLiteral("Courier New"), 9);
    fija.setFixedPitch(true);
    letra.setFont(fija);
    // The ODF writer names the family only from this property (else it writes "Sans").
    letra.setProperty(QTextFormat::FontFamily, fija.family());
    documento.setDefaultFont(fija);
    QTextBlockFormat parrafo;
    parrafo.setNonBreakableLines(true);
    cursor.setBlockFormat(parrafo);
    cursor.setBlockCharFormat(letra);
    for (qsizetype i = 0; i < lineas_.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(parrafo, letra);
        cursor.insertText(lineas_[i], letra);
    }
    // The writer closes its device, which a QSaveFile refuses: the document is made in memory.
    QBuffer contenido;
    QTextDocumentWriter escritor(&contenido, "odf");
    if (!escritor.write(&documento))
        return false;
    QSaveFile salida(archivo);
    return salida.open(QIODevice::WriteOnly) &&
           salida.write(contenido.data()) == contenido.data().size() && salida.commit();
}

bool DocumentoTexto::guarda() const {
    QString destino = interaccion().archivoGuardar(
        QStringLiteral("Archivo Word"), CarpetaPrograma(), QStringLiteral("Word (*.odt)|*.odt"));
    if (destino.isEmpty())
        return true; // the user discarded it
    if (QFileInfo(destino).suffix().isEmpty())
        destino += ".odt";
    interaccion().relojArena(true);
    const bool ok = escribe(destino);
    interaccion().relojArena(false);
    if (!ok) {
        QFile f(destino);
        const auto e = RutinasExportacion::NumeroErrorArchivo(f);
        Aviso("Error Nº: " + QString::number(e.numero) + "\r\n" + e.descripcion,
              QStringLiteral("Archivo Word"), Icono::Error);
        return false;
    }
    if (RutinasExportacion::AbreDocumento())
        RutinasExportacion::AbreDocumento()(destino);
    return true;
}

} // namespace RutinasImpresion
