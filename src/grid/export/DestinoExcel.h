#pragma once
// Where the export run writes: a text file or a spreadsheet.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace RutinasExportacion {

class DestinoExcel {
public:
    virtual ~DestinoExcel() = default;
    // False when the destination cannot be made (the user has been told).
    virtual bool abre() = 0;
    virtual bool encabezados(const QStringList& titulos) = 0;
    // False ends the run (the user chose to stop after a failure).
    virtual bool fila(const QList<QVariant>& valores) = 0;
    // Closes after a run that ended normally or with "G" ('cancelado' false) or with "C";
    // false when what was written could not be kept (the user has been told).
    virtual bool cierra(bool cancelado) = 0;
    // Where what was written was kept after 'cierra'; empty when nothing was kept.
    virtual QString guardadoEn() const = 0;
};

// csv and prn separate with 'lista', txt with a TAB; 'ultimoExportado' is false when a
// separator must end every line.
std::unique_ptr<DestinoExcel> DestinoTexto(const QString& archivo, const QString& separador,
                                           bool marcaOrden, bool ultimoExportado,
                                           const QString& titulo);
// An .xlsx in a temporary file that the user keeps at the end or that is discarded.
// 'estado' shows the status line while the kept workbook is saved.
std::unique_ptr<DestinoExcel> DestinoLibro(const QString& titulo,
                                           std::function<void(const QString&)> estado);

} // namespace RutinasExportacion
