/*
 * Lists a few options, keeping each one's code in the Qt::UserRole data of its item. The widget is
 * sized to show every row, so it never scrolls. Any change of the current row emits cambio,
 * including the one ponEntradas makes.
 */
#include "shell/ui/ListaOpciones.h"

ListaOpciones::ListaOpciones(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::currentRowChanged, this, [this] { Q_EMIT cambio(); });
}

void ListaOpciones::ponEntradas(const QStringList& entradas, Orden orden) {
    clear();
    for (const QString& e : entradas) {
        const qsizetype pc = e.indexOf(';');
        QString texto = pc < 0 ? e : e.left(pc);
        QString codigo = pc < 0 ? e : e.mid(pc + 1);
        // With CodigoTexto, "D;Directorio del Ejecutable" shows the text after the ';' and keeps
        // "D" as its code.
        if (orden == Orden::CodigoTexto)
            std::swap(texto, codigo);
        auto* item = new QListWidgetItem(texto, this);
        item->setData(Qt::UserRole, codigo);
    }
    if (count() > 0)
        setCurrentRow(0);
    ajustaAlto();
}

QString ListaOpciones::codigo() const {
    const QListWidgetItem* i = currentItem();
    return i ? i->data(Qt::UserRole).toString() : QString();
}

bool ListaOpciones::ponCodigo(const QString& codigo) {
    for (int i = 0; i < count(); ++i) {
        if (item(i)->data(Qt::UserRole).toString() == codigo) {
            setCurrentRow(i);
            return true;
        }
    }
    return false;
}

QString ListaOpciones::textoItem(int i) const {
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

void ListaOpciones::ajustaAlto() {
    const int fila = count() > 0 ? sizeHintForRow(0) : fontMetrics().height();
    // Example: three rows of 18 px with a 1 px frame give 18*3 + 2 + 2 = 58. An empty list keeps
    // one row of font height.
    setFixedHeight(fila * qMax(1, count()) + 2 * frameWidth() + 2);
}
