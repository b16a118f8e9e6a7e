#pragma once
// What an output run holds open between its routines (RegSalida::recursos).

#include "grid/export/DestinoExcel.h"
#include "output/ArchivoLineas.h"
#include "output/DocumentoTexto.h"
#include "shell/RegSalida.h"

#include <QFile>
#include <memory>

struct RecursosSalida {
    std::unique_ptr<RutinasImpresion::ArchivoLineas> lineas;  // screen sheet file, txt file
    std::unique_ptr<RutinasExportacion::DestinoExcel> celdas; // workbook, delimited file
    RutinasImpresion::DocumentoTexto documento;               // word-processor document
    std::unique_ptr<QFile> puerto;                            // text-mode printer port
    bool falloPuerto = false;                                 // a write to the port failed
    bool documentoImpreso = false; // a page of an installed printer has been started
    bool ultimaHoja = false;       // the run stopped after its last sheet: a normal end
};

namespace RutinasImpresion {
// The run's resources, created on first use.
RecursosSalida& Recursos(RegSalida& s);
// Step 1 of InicioSalida: the printer fields, counters and resources back to their defaults;
// what the options screen filled stays.
void ReiniciaSalida(RegSalida& s);
} // namespace RutinasImpresion
