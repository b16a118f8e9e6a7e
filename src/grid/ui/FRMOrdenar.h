#pragma once
// The dialog "Ordenar": the user builds a sort order from the grid's visible columns, each
// ascending or descending.

#include <QDialog>
#include <QList>
#include <utility>

class Grilla;
class QListWidget;
class QPushButton;

class FRMOrdenar : public QDialog {
    Q_OBJECT
public:
    explicit FRMOrdenar(Grilla& grilla, QWidget* parent = nullptr);
    // The accepted order: caption and whether descending, in order.
    QList<std::pair<QString, bool>> entradas() const;

    QListWidget* LSTColumnas = nullptr;
    QListWidget* LSTOrden = nullptr;
    QPushButton* CMDAsc = nullptr;
    QPushButton* CMDDes = nullptr;
    QPushButton* CMDQuita = nullptr;
    QPushButton* CMDQuitaTodas = nullptr;
    QPushButton* CMDAceptar = nullptr;
    QPushButton* CMDCancelar = nullptr;

private:
    void agrega(bool descendente);
    void quita();
};
