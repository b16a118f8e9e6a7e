/*
 * Keeps each entry's code in the item data beside its shown text. codigo and ponCodigo work on
 * that data, while texto and ponTexto work on the text. Entries go in at the end or, once
 * ponOrdenada is on, at their locale-sorted place. The editor's typed text is kept across both
 * insertion and re-sorting.
 */
#include "shell/ui/ListaCombo.h"

#include <QCompleter>
#include <QLineEdit>

ListaCombo::ListaCombo(QWidget* parent) : QComboBox(parent) {
    setInsertPolicy(NoInsert); // the list holds only what the screen puts in it
    connect(this, &QComboBox::activated, this, &ListaCombo::elegido);
}

void ListaCombo::agrega(const QString& entrada) {
    // Splits at the first ';': "Madrid;28" gives text Madrid and code 28, while "a;b;c" gives text
    // a and code "b;c".
    const qsizetype pc = entrada.indexOf(';');
    const QString texto = pc < 0 ? entrada : entrada.left(pc);
    const QString codigo = pc < 0 ? entrada : entrada.mid(pc + 1);
    // Adding to an editable list must not replace what the user typed.
    const QString editado = isEditable() ? currentText() : QString();
    int i = count();
    if (ordenada_) {
        i = 0;
        // The scan also passes equal texts, so equal entries keep their order of arrival. It is a
        // linear scan over every entry.
        while (i < count() && QString::localeAwareCompare(itemText(i), texto) <= 0)
            ++i;
    }
    insertItem(i, texto, codigo);
    // Inserting into an empty list selects the new entry, which would overwrite the editor.
    if (isEditable() && currentText() != editado)
        setEditText(editado);
}

void ListaCombo::agrega(const QStringList& entradas) {
    for (const QString& e : entradas)
        agrega(e);
}

QString ListaCombo::codigoItem(int i) const {
    return itemData(i).toString();
}

QString ListaCombo::codigo() const {
    return currentIndex() < 0 ? QString() : codigoItem(currentIndex());
}

bool ListaCombo::ponCodigo(const QString& codigo) {
    const int i = findData(codigo);
    if (i < 0)
        return false;
    setCurrentIndex(i);
    return true;
}

void ListaCombo::ponTexto(const QString& t) {
    if (isEditable()) {
        setEditText(t);
        return;
    }
    const int i = findText(t);
    if (i >= 0)
        setCurrentIndex(i);
}

void ListaCombo::ponOrdenada(bool o) {
    ordenada_ = o;
    // Turning sorting off leaves the present order as it is. Lists of fewer than two entries need
    // no sorting.
    if (!o || count() < 2)
        return;
    const QString actual = currentText();
    QList<QPair<QString, QVariant>> items;
    for (int i = 0; i < count(); ++i)
        items.append({itemText(i), itemData(i)});
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    const QString editado = isEditable() ? currentText() : QString();
    // clear drops the selection. Non-editable combos get it back by text, at the first match;
    // editable ones get their typed text back.
    clear();
    for (const auto& [t, d] : items)
        addItem(t, d);
    if (isEditable())
        setEditText(editado);
    else
        setCurrentIndex(findText(actual));
}

void ListaCombo::ponLongitudMaxima(int n) {
    // 0 or less restores QLineEdit's default limit of 32767. Without an editor, the call does
    // nothing.
    if (lineEdit())
        lineEdit()->setMaxLength(n <= 0 ? 32767 : n);
}

void ListaCombo::ponBusquedaIncremental(bool b) {
    busqueda_ = b;
    if (!isEditable())
        return; // a closed list already searches as the user types
    if (!b) {
        setCompleter(nullptr);
        return;
    }
    // The completer reads the combo's own model, so entries added later complete too. It only
    // takes effect when the combo is already editable at this call; the flag is stored either way.
    auto* c = new QCompleter(model(), this);
    c->setCompletionMode(QCompleter::InlineCompletion);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    setCompleter(c);
}
