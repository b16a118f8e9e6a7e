#pragma once
// The grade-entry grid: the students of a period with one editable mark column. Each accepted
// cell is written at once to that student's row; typed keys are filtered and a value is
// checked before it is accepted.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVector>

class Recordset;

class ModeloNotas : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { Registro = 0, Nombre = 1, Panel = 2, Nota = 3 };

    using QAbstractTableModel::QAbstractTableModel;
    // Takes the rows of an open ALUMNOS result; 'codigo' is the mark: "T1" ... "M3", "NO", "FI".
    void carga(Recordset& rs, const QString& codigo);
    void limpia();

    QString codigo() const { return codigo_; }
    bool esNotaPeriodo() const { return codigo_ == "NO" || codigo_ == "FI"; }
    // The column the mark is written to and its caption.
    QString columnaBase() const;
    QString tituloNota() const;
    // The stored value of row 'fila' (a number for a partial mark, a text for NOTA and FINAL).
    QVariant valor(int fila) const;
    QString registro(int fila) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Writes a checked value to the student's row; false when the statement failed.
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override;

private:
    struct Fila {
        QString ano, crl, nro, registro, nombre, panel;
        QVariant nota;
    };
    QVector<Fila> filas_;
    QString codigo_;
};

// The editor of the mark column: drops keys a mark cannot hold, turns a point or a comma into
// the regional decimal separator, and refuses a value outside 0 to 10 before it is accepted.
class DelegadoNota : public QStyledItemDelegate {
    Q_OBJECT
public:
    DelegadoNota(ModeloNotas* modelo, QString titulo, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& indice) const override;
    // The value a typed text is stored as; false (after the message) when it is refused.
    bool valorAceptado(const QString& texto, QVariant& valor) const;

Q_SIGNALS:
    // A value was accepted with Enter: the grid moves to the next row.
    void aceptadoConEnter();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ModeloNotas* modelo_;
    QString titulo_;
};

// The grid of the screen, which can end the editing of its cell from outside.
class TablaNotas : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    bool editando() const { return state() == QAbstractItemView::EditingState; }
    // Ends the editing of the current cell, accepting its value; false when it was refused.
    bool terminaEdicion();
};
