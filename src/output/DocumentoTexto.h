#pragma once
// The word-processor destination: the lines of a run in an OpenDocument text (.odt), in a
// fixed-pitch font, kept in memory until the end of the run; then the user keeps it (save
// dialog "Archivo Word", then the desktop opens it) or it is discarded.

#include <QString>
#include <QStringList>

namespace RutinasImpresion {

class DocumentoTexto {
public:
    void agrega(const QString& linea) { lineas_ << linea; }
    const QStringList& lineas() const { return lineas_; }
    // The save dialog; a name given receives the document and the desktop opens it. False when
    // it could not be written (the user has been told).
    bool guarda() const;
    // Writes the document to the named file (through a temporary file).
    bool escribe(const QString& archivo) const;

private:
    QStringList lineas_;
};

} // namespace RutinasImpresion
