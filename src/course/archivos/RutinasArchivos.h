#pragma once
// Moving a period's students and marks through text files, and copying a period with its
// students. The periods screen starts these commands on the period of its current row; every
// import runs in one transaction, so a stopped or failed import leaves the period as it was.

#include "course/RutinasCursos.h"

#include <QString>

namespace RutinasArchivos {

// The key of the period a command acts on (year, kind code and number).
struct ClavePeriodo {
    QString ano;
    QString crl;
    QString nro;
};

// A text field of a mark file: the trimmed text between double quotes ("" when empty). A
// double quote inside the text is doubled, so that the file reads back unchanged.
QString WString(const QString& texto);

// File names in the program folder: "P2004C1.TXT" and "N2004C1T2.TXT".
QString ArchivoAlumnos(const ClavePeriodo& periodo);
QString ArchivoNota(const ClavePeriodo& periodo, const QString& codigoNota);

// The eleven partial marks that a mark file may carry, in column order.
const QStringList& CodigosNota();

// Each command gives the number of students it wrote, or -1 when it did not finish (no file
// chosen, a question answered No, a file that could not be read or written, a failed
// statement). 'titulo' is the caption of the screen that asks the questions.

// Writes file P with the whole rows of the period's students.
int Exportar(const ClavePeriodo& periodo);
// Writes file N with one mark of the students whose mark is not 0; 'codigoNota' empty means
// no mark was chosen.
int ExportarNota(const ClavePeriodo& periodo, const QString& codigoNota);
// Inserts the students of a file P into the period.
int Importar(const ClavePeriodo& periodo, const QString& titulo);
// Stores the marks of a file N into the period's students.
int ImportarNota(const ClavePeriodo& periodo, const QString& titulo);
// Inserts the students of an institution list (CSV of 32 fields, or TXT: registration, tab,
// name) into the period.
int ImportarCSV(const ClavePeriodo& periodo, const QString& titulo);
// Copies the period 'origen' with all its students to the new period 'destino' (key, counts,
// weights and remarks as typed). False when the target exists or a statement failed.
bool Copia(const ClavePeriodo& origen, RutinasCursos::RegPeriodo destino, const QString& titulo);

} // namespace RutinasArchivos
