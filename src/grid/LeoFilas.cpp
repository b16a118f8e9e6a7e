/*
 * Walks the column-major array from the bookmark one step per row, stopping at either end, so
 * fewer than 'filas' rows may come back.
 */
#include "grid/LeoFilas.h"

namespace RutinasGrilla {
QVector<FilaLeida> LeoFilas(const QVector<QStringList>& arreglo, int filas, const QString& inicio,
                            bool atras) {
    const int ultima = arreglo.isEmpty() ? -1 : int(arreglo.first().size()) - 1;
    const int paso = atras ? -1 : 1;
    int s;
    // The start sits one step before the first row read: bookmark "3" forwards yields row 4 first,
    // and empty backwards starts past the last row.
    if (!inicio.trimmed().isEmpty())
        s = inicio.trimmed().toInt();
    else
        s = atras ? ultima + 1 : -1;
    QVector<FilaLeida> leidas;
    for (int i = 0; i < filas; ++i) {
        s += paso;
        if (s < 0 || s > ultima)
            break;
        FilaLeida f;
        f.marca = QString::number(s);
        for (const QStringList& columna : arreglo)
            f.celdas << (s < columna.size() ? columna[s] : QString());
        leidas.append(f);
    }
    return leidas;
}
} // namespace RutinasGrilla
