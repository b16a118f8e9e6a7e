#pragma once
// The help window: the program's Spanish help, opened at its index, with a search over the
// words of every page.

#include <QWidget>

class QLineEdit;
class QTextBrowser;

class FRMAyuda : public QWidget {
    Q_OBJECT
public:
    explicit FRMAyuda(QWidget* parent = nullptr);

    // Where the help lives: "ayuda" beside the program when it is there, else the copy built
    // into the program.
    static QUrl Indice();
    void AbreIndice();
    // Shows the pages whose text holds every word given, most hits first.
    void Busca(const QString& palabras);

    QTextBrowser* navegador() const { return navegador_; }

private:
    QTextBrowser* navegador_ = nullptr;
    QLineEdit* busqueda_ = nullptr;
};
