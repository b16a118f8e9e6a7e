#pragma once
// Option list: one choice out of a few, each entry holding a shown text and a code. Arrow keys
// move the choice; every move is a change.

#include <QListWidget>

class ListaOpciones : public QListWidget {
    Q_OBJECT
public:
    // Where the code sits in an entry: "Cuatrimestre;C" or "D;Directorio del Ejecutable".
    enum class Orden { TextoCodigo, CodigoTexto };

    explicit ListaOpciones(QWidget* parent = nullptr);

    void ponEntradas(const QStringList& entradas, Orden orden = Orden::TextoCodigo);
    QString codigo() const;                // the chosen entry's code, empty when none
    bool ponCodigo(const QString& codigo); // false when no entry has it
    int indice() const { return currentRow(); }
    void ponIndice(int i) { setCurrentRow(i); }
    QString textoItem(int i) const;

Q_SIGNALS:
    void cambio();

private:
    void ajustaAlto();
};
