#pragma once
// A small table of students for the export tests, held in a plain item model.

#include "ImprimeQt.h"
#include "grid/export/TablaExportable.h"

#include <QStandardItemModel>
#include <memory>

// Fields REGISTRO (text), NOMBRE (text), NOTA (number), OBSERV (text), in that order; the
// grid shows NOMBRE before REGISTRO and hides OBSERV unless asked.
struct TablaPrueba {
    std::unique_ptr<QStandardItemModel> modelo = std::make_unique<QStandardItemModel>();
    RutinasExportacion::TablaExportable tabla;

    explicit TablaPrueba(const QList<QList<QVariant>>& filas, bool conObserv = false) {
        modelo->setColumnCount(4);
        for (const auto& f : filas) {
            QList<QStandardItem*> items;
            for (const QVariant& v : f) {
                auto* item = new QStandardItem;
                item->setData(v, Qt::EditRole);
                items << item;
            }
            modelo->appendRow(items);
        }
        tabla.modelo = modelo.get();
        tabla.campos = {"REGISTRO", "NOMBRE", "NOTA", "OBSERV"};
        tabla.columnas = {{1, "NOMBRE", "Nombre", {}, 120, Qt::AlignLeft},
                          {0, "REGISTRO", "Registro", {}, 60, Qt::AlignLeft},
                          {2, "NOTA", "Nota", "0.00", 40, Qt::AlignRight}};
        if (conObserv)
            tabla.columnas << RutinasExportacion::ColumnaExportable{3,  "OBSERV", "Observaciones",
                                                                    {}, 120,      Qt::AlignLeft};
    }
};
