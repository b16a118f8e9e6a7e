#pragma once
// Numbers and marks in words, as official documents state counts beside the figures.

#include <QList>
#include <QString>
#include <QStringList>

// Part of the RutinasTablas module, beside the settings-table routines of src/tablas.
namespace RutinasTablas {

// Writes the value in capital Spanish words (without accents) into 'lineas', one chunk of words
// at a time: a chunk that does not fit on its line goes to the next one, and a chunk past the
// last line is dropped. Line 1 is lineas[0]. Up to four lines are cleared first; a width below
// 1 counts as 30 and a missing one as 30. Cents are written as " CON 50/100". A whole part of
// more than twelve digits cannot be written: the lines are left empty.
void NumeroEnLetras(double valor, const QString& sufijo, QList<int>& anchos, QStringList& lineas);
// The usual call: one line of the given width.
QString NumeroEnLetras(double valor, const QString& sufijo = {}, int ancho = 1000);

// Grade words of the listings: 0 to 10 eight characters wide ("Siete   "), then
// "Calificados" (11), "Ausentes" (12) and "Inscriptos" (13).
QString PalabraNota(int indice);

// A mark as a cell of the output writer: "$ " (a blank text cell) for 0, otherwise "#"
// followed by the number with a point and its leading blank ("# 7.5").
QString NotaString(double nota);

} // namespace RutinasTablas
