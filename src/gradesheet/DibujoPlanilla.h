#pragma once
// The pages of the grade sheet drawn in millimetres: every page carries the heading and the
// folio line; the pages of students their grid and page totals, the last page the summary.

#include "gradesheet/Planilla.h"

class QPainter;

namespace Planilla {

// Draws page 'pagina' (from 1) of the sheet. 'escala' is twips per millimetre at 'zoom'
// percent; the painter must be set up by ModPreview::PreparaDestino.
void DispPgListado(QPainter& destino, const RegPlanilla& reg, int pagina, int zoom, double escala);

void DisplayEncabezado(QPainter& destino, const RegPlanilla& reg, int zoom, double escala);
// Rows 'primero' to 'ultimo' (from 1); none when ultimo < primero.
void DisplayGrilla(QPainter& destino, const RegPlanilla& reg, int primero, int ultimo, int zoom,
                   double escala);
void DisplayPieSuma(QPainter& destino, const RegPlanilla& reg, int primero, int ultimo, int zoom,
                    double escala);
void DisplayResumen(QPainter& destino, const RegPlanilla& reg, int zoom, double escala);
void DisplayFolio(QPainter& destino, const RegPlanilla& reg, int pagina, int zoom, double escala);

// Writes the whole sheet to a PDF file of A4 pages; false when the file cannot be written.
bool EscribePlanillaPdf(const RegPlanilla& reg, const QString& archivo);

} // namespace Planilla
