#pragma once
// What the grid shows of its rows: captions, sort pictures and alignments from the grid's
// columns, numbers in their formats and dates as day/month/year. Values pass through as read
// under Qt::EditRole.

#include <QAbstractTableModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <QPair>
#include <QStringList>
#include <QVector>

class Grilla;

class ModeloGrilla : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit ModeloGrilla(Grilla* grilla);
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // The text shown for a value of a column.
    QString texto(const QVariant& valor, int col) const;
    // Repaints captions and pictures after the grid changed them.
    void avisaEncabezado();
    // A cell written to its row shows the value written until the rows are read again.
    void ponEditado(int fila, int col, const QVariant& valor);
    void olvidaEditados() {
        editados_.clear();
        columnasEditadas_.clear();
    }
    // The value written to a cell, or null when the cell shows what was read.
    const QVariant* editado(int fila, int col) const {
        // The cells of a column nobody wrote to (a row's key) are not looked for.
        if (col < 0 || col >= columnasEditadas_.size() || !columnasEditadas_[col])
            return nullptr;
        const auto it = editados_.constFind({fila, col});
        return it == editados_.constEnd() ? nullptr : &*it;
    }

private:
    Grilla* grilla_;
    QHash<QPair<int, int>, QVariant> editados_;
    QList<bool> columnasEditadas_; // by column: whether editados_ holds any of its cells
};

// The rows of an unbound grid: an array indexed by column, then row.
class ModeloArreglo : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void pon(const QVector<QStringList>& arreglo, const QStringList& titulos);
    const QVector<QStringList>& arreglo() const { return arreglo_; }
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    QVector<QStringList> arreglo_;
    QStringList titulos_;
};
