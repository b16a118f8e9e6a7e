#pragma once
// Reading the mark files and the institution's lists: whole records of fields, from files
// written on Windows or here (UTF-8 or Windows-1252, CR LF or LF, a last line with or without
// its line end).

#include <QString>
#include <QStringList>
#include <QVector>

namespace LectorArchivo {

// One line of the file, split into its fields.
struct Registro {
    int linea = 0; // 1 for the first line of the file
    QStringList campos;
};

// The lines of a file, decoded. False when the file cannot be opened or read.
bool LeeLineas(const QString& archivo, QStringList& lineas);

// Splits a line at its commas: a field in double quotes is the text between them (a doubled
// quote inside it is one quote; characters after the closing quote are kept); any other field
// is trimmed. False for a quote that is never closed.
bool SeparaCampos(const QString& linea, QStringList& campos);

// The records of a comma-separated file that have exactly 'cantidad' fields. Blank lines are
// skipped. False when the file cannot be read or a line is not such a record; 'lineaErronea'
// then says which line (0: the file itself).
bool LeeRegistros(const QString& archivo, int cantidad, QVector<Registro>& registros,
                  int* lineaErronea = nullptr);

// A number field: point as decimal mark, blanks around it allowed, empty is 0. False for text
// that is not wholly a finite number.
bool LeeNumero(const QString& campo, double& valor);
// A partial mark of a file: a number from 0 to 10.
bool LeeNota(const QString& campo, double& valor);
// A registration written as a whole number, as six characters: "1234" gives "001234". False
// for anything that is not a whole number from 0 on.
bool LeeRegistroNumerico(const QString& campo, QString& registro);

} // namespace LectorArchivo
