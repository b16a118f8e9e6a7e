#pragma once
// Reading the mark files and the institution's lists: whole records of fields, from files
// written on Windows or here (UTF-8 or Windows-1252, CR LF or LF, a last line with or without
// its line end). Files are read as a stream, one line at a time: a list of a hundred thousand
// students is never held as strings.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include "shell/Codificacion.h"

namespace LectorArchivo {

// The lines of a file, decoded as its bytes as a whole say (a first pass tells UTF-8 from
// Windows-1252); a byte-order mark is not part of the first line.
class LectorLineas {
public:
    // False when the file cannot be opened or read.
    bool abre(const QString& archivo);
    // The next line without its line end; false at the end of the file or when it cannot be
    // read (fallo() tells).
    bool siguiente(QString& linea);
    // The number of the last line given, 1 for the first.
    int numero() const { return numero_; }
    bool fallo() const { return fallo_; }
    // Back to the first line.
    bool reinicia();

private:
    bool leeBytes();
    QFile archivo_;
    Codificacion::Tipo tipo_ = Codificacion::Tipo::Utf8;
    QByteArray bytes_; // the line being read, its room kept from line to line
    int numero_ = 0;
    bool fallo_ = false;
};

// The records of a comma-separated file, one at a time: the fields of the current line as
// views into it, valid until the next record is read.
class LectorRegistros {
public:
    // 'cantidad': the fields a record must have.
    LectorRegistros(int cantidad) : cantidad_(cantidad) {}
    bool abre(const QString& archivo) { return lineas_.abre(archivo); }
    // The next record, blank lines skipped. False at the end or on a line that is not such a
    // record (error() is then true and linea() says which line; 0 for the file itself).
    bool siguiente();
    bool error() const { return error_; }
    int linea() const { return error_ && lineas_.fallo() ? 0 : lineas_.numero(); }
    const QList<QStringView>& campos() const { return campos_; }
    bool reinicia() {
        error_ = false;
        return lineas_.reinicia();
    }

private:
    int cantidad_;
    LectorLineas lineas_;
    QString linea_;
    QString aparte_; // fields that are not a plain piece of the line: quotes undoubled
    QList<QStringView> campos_;
    bool error_ = false;
};

// One line of the file, split into its fields.
struct Registro {
    int linea = 0; // 1 for the first line of the file
    QStringList campos;
};

// The lines of a file, decoded. False when the file cannot be opened or read.
bool LeeLineas(const QString& archivo, QStringList& lineas);

// Splits a line at its commas: a field in double quotes is the text between them (a doubled
// quote inside it is one quote; characters after the closing quote are kept); any other field
// is trimmed. False for a quote that is never closed. The fields are views into 'linea' or into
// 'aparte', which must not change while they are used.
bool SeparaCampos(QStringView linea, QList<QStringView>& campos, QString& aparte);
bool SeparaCampos(const QString& linea, QStringList& campos);

// The records of a comma-separated file that have exactly 'cantidad' fields. Blank lines are
// skipped. False when the file cannot be read or a line is not such a record; 'lineaErronea'
// then says which line (0: the file itself).
bool LeeRegistros(const QString& archivo, int cantidad, QVector<Registro>& registros,
                  int* lineaErronea = nullptr);

// A number field: point as decimal mark, blanks around it allowed, empty is 0. False for text
// that is not wholly a finite number.
bool LeeNumero(QStringView campo, double& valor);
// A partial mark of a file: a number from 0 to 10.
bool LeeNota(QStringView campo, double& valor);
// A registration written as a whole number, as six characters: "1234" gives "001234". False
// for anything that is not a whole number from 0 on.
bool LeeRegistroNumerico(QStringView campo, QString& registro);

} // namespace LectorArchivo
