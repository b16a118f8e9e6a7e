#pragma once
// A grid's layout as kept in the registry per grid name and user, and the number formats that
// amount and exchange-rate columns take.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>
#include <optional>
#include <utility>

namespace RutinasGrilla {
struct ColumnaDiseno {
    int posicion = 0;
    int ancho = 0; // in twips, as kept
    int alineaTitulo = 0;
    int alineaItem = 0;
    bool visible = true;
};

// A layout to keep, columns in column order.
struct DisenoGrilla {
    QVector<ColumnaDiseno> columnas;
    long color = 0xFFFFFF; // back colour as 0x00BBGGRR
    QString headFont;
    bool headBold = false;
    int headLines = 1;
    QString rowsFont;
    bool rowsBold = false;
    int dividerStyle = 2;
    long selectedBackColor = 0;
    bool alternarEstilos = false;
};

// A layout read back: only what is to be applied is set.
struct DisenoLeido {
    bool guardado = false; // "Orden" was found
    QVector<std::optional<int>> posiciones, anchos, alineaTitulo, alineaItem;
    QList<int> invisibles;
    std::optional<long> color, selectedBackColor;
    std::optional<QString> headFont, rowsFont;
    std::optional<bool> headBold, rowsBold, alternarEstilos;
    std::optional<int> headLines;    // 1 or 2
    std::optional<int> dividerStyle; // 1 to 5
};

// The registry section of a grid: its name as a proper name, then "\" and the user.
QString SeccionGrilla(const QString& nombreGrilla);
// The values of a layout in the order they are written; "Invisible" only when a column is
// hidden.
QList<std::pair<QString, QString>> ValoresDiseno(const DisenoGrilla& d);
// Replaces the grid's section with the layout.
void GrabaDiseno(const QString& nombreGrilla, const DisenoGrilla& d);
// Reads the grid's layout for a grid of 'columnas' columns.
DisenoLeido LeeDiseno(const QString& nombreGrilla, int columnas);
// "La configuración de la grilla ... ha sido guardada ..." as shown after saving.
QString MensajeGuardado(const QString& nombreGrilla);

// The number format a column takes when its grid opens: amount columns the general amount
// format, foreign-currency columns two decimals, exchange rates four; some fields keep theirs.
QString FormatoColumna(const QString& campo, const QString& titulo, const QString& actual,
                       const QString& formatoImporte);
// A value shown in a format of '#', '0', ',' and '.': decimals from the zeros after the point,
// leading zeros from those before it, groups of thousands when a ',' stands before the point.
QString AplicaFormato(double valor, const QString& formato, const QString& decimal,
                      const QString& miles);
// A date shown in a format of 'd', 'm', 'yy' or 'yyyy', 'h', 'n' (minutes) and 's' (seconds),
// doubled for two digits; other characters as they are: "dd/mm/yyyy hh:nn" is "05/03/2024 14:07".
QString AplicaFormatoFecha(const QDateTime& fecha, const QString& formato);
// Whether a format is one of dates (it has one of those codes) rather than of numbers.
bool EsFormatoFecha(const QString& formato);
} // namespace RutinasGrilla
