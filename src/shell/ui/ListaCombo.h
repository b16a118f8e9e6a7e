#pragma once
// Combo box holding "text;code" entries: the text is shown, the code is what screens store.
// Optionally sorted and, when editable, with incremental search on typing.

#include <QComboBox>

class ListaCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ListaCombo(QWidget* parent = nullptr);

    // Adds "text;code" (an entry without ";" is its own code).
    void agrega(const QString& entrada);
    void agrega(const QStringList& entradas);
    void limpia() { clear(); }

    QString codigo() const;                // code of the selected entry, empty when none
    bool ponCodigo(const QString& codigo); // false when no entry has it (selection unchanged)
    QString codigoItem(int i) const;
    QString textoItem(int i) const { return itemText(i); }
    QString texto() const { return currentText(); }
    void ponTexto(const QString& t);

    void ponOrdenada(bool o);
    bool ordenada() const { return ordenada_; }
    void ponLongitudMaxima(int n); // editable combos; 0 = none
    // Incremental search: typing completes from the list.
    void ponBusquedaIncremental(bool b);

Q_SIGNALS:
    // An entry was chosen from the list (mouse or keyboard).
    void elegido(int indice);

private:
    bool ordenada_ = false;
    bool busqueda_ = false;
};
