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
    // The topic of the screen a widget belongs to ("periodos" for the periods screen, and so
    // on); empty when the screen has none.
    static QString TemaDe(const QWidget* w);
    // Opens the topic's page, or the index when there is no such page.
    void AbreTema(const QString& tema);
    // Shows the pages whose text holds every word given, most hits first.
    void Busca(const QString& palabras);

    QTextBrowser* navegador() const { return navegador_; }

private:
    QTextBrowser* navegador_ = nullptr;
    QLineEdit* busqueda_ = nullptr;
};
