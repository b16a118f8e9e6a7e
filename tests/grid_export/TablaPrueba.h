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

// A students grid as wide as the real one: registration, name and twenty marks, each mark
// column narrower on the screen (30 px) than its caption ("Nota 01" to "Nota 20").
struct TablaAncha {
    std::unique_ptr<QStandardItemModel> modelo = std::make_unique<QStandardItemModel>();
    RutinasExportacion::TablaExportable tabla;

    explicit TablaAncha(int filas) {
        tabla.modelo = modelo.get();
        tabla.campos = {"REGISTRO", "NOMBRE"};
        tabla.columnas = {{0, "REGISTRO", "Registro", {}, 60, Qt::AlignLeft},
                          {1, "NOMBRE", "Apellido y Nombres", {}, 180, Qt::AlignLeft}};
        for (int n = 1; n <= 20; ++n) {
            const QString numero = QString("%1").arg(n, 2, 10, QChar('0'));
            tabla.campos << "N" + numero;
            tabla.columnas << RutinasExportacion::ColumnaExportable{
                n + 1, "N" + numero, "Nota " + numero, {}, 30, Qt::AlignRight};
        }
        modelo->setColumnCount(int(tabla.campos.size()));
        for (int f = 1; f <= filas; ++f) {
            QList<QStandardItem*> items{new QStandardItem(QString("%1").arg(f, 6, 10, QChar('0'))),
                                        new QStandardItem("Apellido Nombre " + QString::number(f))};
            for (int n = 1; n <= 20; ++n)
                items << new QStandardItem(QString::number(n % 10) + ",50");
            modelo->appendRow(items);
        }
    }
};
