/*
 * Keeps every row of a query in memory behind a cursor. carga opens it and puts the cursor on row
 * 0, the move methods keep the position between -1 (before the first row) and the row count (past
 * the last), and the readers return a null QVariant whenever the cursor is on neither side of a
 * real row.
 */
#include "db/Recordset.h"

void Recordset::carga(const QSqlRecord& campos, QVector<QVector<QVariant>> filas) {
    campos_ = campos;
    filas_ = std::move(filas);
    // On an empty set, position 0 makes bof() and eof() both true at once.
    pos_ = 0;
    abierto_ = true;
}

void Recordset::cierra() {
    abierto_ = false;
    filas_.clear();
    campos_.clear();
    pos_ = 0;
}

void Recordset::siguiente() {
    if (pos_ < filas_.size())
        ++pos_;
}

void Recordset::anterior() {
    // This stops at -1, so one siguiente from there returns to row 0.
    if (pos_ >= 0)
        --pos_;
}

void Recordset::primero() {
    pos_ = 0;
}
void Recordset::ultimo() {
    pos_ = filas_.size() - 1;
}

void Recordset::mueve(qsizetype n) {
    // With 5 rows and the cursor on row 3, mueve(10) gives 5 (eof) and mueve(-10) gives -1 (bof).
    pos_ = std::clamp<qsizetype>(pos_ + n, -1, filas_.size());
}

int Recordset::indice(const QString& campo) const {
    // Engines that fold names to lower case give the columns back that way: match any case.
    int i = campos_.indexOf(campo);
    if (i < 0) {
        for (int k = 0; k < campos_.count(); ++k)
            if (campos_.fieldName(k).compare(campo, Qt::CaseInsensitive) == 0)
                return k;
    }
    return i;
}

QVariant Recordset::valor(int columna) const {
    // The bound is the current row's own length, so a row shorter than the field list reads null
    // past its end.
    if (eof() || bof() || columna < 0 || columna >= filas_[pos_].size())
        return {};
    return filas_[pos_][columna];
}

QVariant Recordset::valor(const QString& campo) const {
    if (eof() || bof())
        return {};
    return valor(indice(campo));
}

QString Recordset::texto(const QString& campo) const {
    const QVariant v = valor(campo);
    return v.isNull() ? QString() : v.toString();
}

double Recordset::numero(const QString& campo) const {
    const QVariant v = valor(campo);
    return v.isNull() ? 0.0 : v.toDouble();
}
