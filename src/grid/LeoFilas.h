#pragma once
// Rows of an array-backed grid: the array is indexed by column, then row, and a row's bookmark
// is its index as text.

#include <QString>
#include <QStringList>
#include <QVector>

namespace RutinasGrilla {
struct FilaLeida {
    QString marca;      // bookmark
    QStringList celdas; // one per requested column
};

// Fills up to 'filas' rows starting after the bookmark 'inicio' (empty: from the first row, or
// from the last when reading backwards), forwards or backwards.
QVector<FilaLeida> LeoFilas(const QVector<QStringList>& arreglo, int filas, const QString& inicio,
                            bool atras);
} // namespace RutinasGrilla
