#include "grid/ui/EdicionCelda.h"

#include "grid/ui/Grilla.h"
#include "shell/Estado.h"

#include <QKeyEvent>
#include <QLineEdit>

DelegadoCelda::DelegadoCelda(Grilla* grilla) : QStyledItemDelegate(grilla), grilla_(grilla) {}

QWidget* DelegadoCelda::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& indice) const {
    auto* e = new QLineEdit(parent);
    e->setObjectName("EditorCelda");
    e->setProperty("fila", indice.row());
    e->setProperty("columna", indice.column());
    e->setFrame(false);
    return e;
}

void DelegadoCelda::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (!e)
        return;
    const QVariant v = indice.data(Qt::EditRole);
    const int t = v.typeId();
    const bool numero = t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong;
    // A number is edited as typed (regional decimal separator); one the cell shows as a blank
    // (a zero under "#0.00;;\ ") is edited from an empty line.
    if (v.isNull() || indice.data(Qt::DisplayRole).toString().trimmed().isEmpty())
        e->setText(QString());
    else if (numero)
        e->setText(QString::number(v.toDouble(), 'g', 15).replace('.', estado().regional.decimal));
    else
        e->setText(v.toString().trimmed());
}

void DelegadoCelda::setModelData(QWidget* editor, QAbstractItemModel*,
                                 const QModelIndex& indice) const {
    // The row is being left: the value is checked and written now.
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        grilla_->aceptaCelda(indice.row(), indice.column(), e->text(), false);
}

bool DelegadoCelda::eventFilter(QObject* objeto, QEvent* evento) {
    auto* e = qobject_cast<QLineEdit*>(objeto);
    if (!e)
        return QStyledItemDelegate::eventFilter(objeto, evento);
    // A value is accepted by Enter, by the screen, or when the row is left; not by the focus
    // going elsewhere (a message box of the screen takes it).
    if (evento->type() == QEvent::FocusOut || evento->type() == QEvent::Hide)
        return false;
    if (evento->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (grilla_->aceptaCelda(e->property("fila").toInt(), e->property("columna").toInt(),
                                 e->text(), true))
            Q_EMIT closeEditor(e, QAbstractItemDelegate::NoHint);
        return true;
    }
    if (k->key() == Qt::Key_Escape)
        return QStyledItemDelegate::eventFilter(objeto, evento);
    // Control characters pass; DEL too, which the Delete key carries on some systems.
    const QString t = k->text();
    const auto& teclas = grilla_->eventosEdicion().teclaCelda;
    if (t.isEmpty() || t.at(0).unicode() <= 13 || t.at(0).unicode() == 0x7f || !teclas)
        return QStyledItemDelegate::eventFilter(objeto, evento);
    QString caracter = t;
    if (!teclas(e->property("columna").toInt(), caracter))
        return true;
    if (caracter == t)
        return false;
    e->insert(caracter);
    return true;
}
