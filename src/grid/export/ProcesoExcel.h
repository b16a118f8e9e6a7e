#pragma once
// The run of the spreadsheet export: the marked fields of the chosen rows go to a spreadsheet
// or to a csv, prn or txt file, with a progress report and the choice to stop halfway.

#include "grid/export/TablaExportable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace RutinasExportacion {

struct CampoExportado {
    int columnaModelo = -1;
    QString encabezado; // caption of the column bound to the field, else the field name
};

// The fields that the marked captions select, in result-set order (not column order).
// 'ultimoExportado' tells whether the model's last field is one of them.
QList<CampoExportado> CamposExportados(const TablaExportable& tabla, const QStringList& marcados,
                                       bool* ultimoExportado = nullptr);

// "csv", "prn" or "txt" for the file outputs "C", "R" and "T"; empty for "E".
QString ExtensionSalida(const QString& salida);

// What the dialog shows and offers while a run goes on.
struct Seguimiento {
    std::function<void(const QString&)> estado; // status line
    std::function<void(int)> maximo;            // progress bar from 1 to this
    std::function<void(int)> avance;            // progress bar value
    std::function<QString()> codigo;            // "G" keeps what was written, "C" cancels
    // Each row written, with the count of rows to write. When given, it stands for the row's
    // 'avance' and "n de m registros" 'estado', so that a status line shown a few times a
    // second is not written for every row.
    std::function<void(int escritos, int total)> fila;
};

// The status line and the bar's value after 'escritos' of 'total' rows ("1 de 3 registros").
QString TextoFilas(int escritos, int total);
int AvanceFilas(int escritos, int total);

struct PedidoExcel {
    QStringList marcados; // captions marked in the column list
    Registros registros = Registros::Todos;
    QString salida = "C"; // "E", "C", "R" or "T"
    QString nombre;       // file outputs: the file name without extension
    QString titulo;       // caption of the dialog, title of its messages
};

enum class FinExportacion { Terminado, Cancelado, Fallo };

FinExportacion ProcesoExcel(const TablaExportable& tabla, const PedidoExcel& pedido,
                            const Seguimiento& seguimiento);

// How a kept spreadsheet is handed to the desktop; tests replace it.
std::function<bool(const QString& archivo)>& AbreDocumento();

} // namespace RutinasExportacion
