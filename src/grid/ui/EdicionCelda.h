#pragma once
// The editor of a grid cell: a line that passes each typed character through the screen's
// key-press event, accepts its value with Enter (the cell stays in edit when the screen's
// before-update event refuses it) and, when the row is left, writes it as the row is left.

#include <QStyledItemDelegate>

class Grilla;

class DelegadoCelda : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoCelda(Grilla* grilla);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& indice) const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    Grilla* grilla_;
};
