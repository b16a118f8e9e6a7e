#pragma once
// The dialog "Buscar": moves the grid's current row to the next row whose field matches a
// value, forwards or backwards, keeping a history of the values searched per user.

#include "grid/CriterioBusqueda.h"

#include <QDialog>

class CampoFecha;
class Grilla;
class ListaCombo;
class ListaOpciones;
class QCheckBox;
class QComboBox;
class QPushButton;

class FRMBuscar : public QDialog {
    Q_OBJECT
public:
    explicit FRMBuscar(Grilla& grilla, QWidget* parent = nullptr);

    void BuscarPrimero(); // "Buscar &Primero", F5 in the value list
    void BuscarSiguiente();

    ListaCombo* COMCampo = nullptr;
    QComboBox* COMBuscar = nullptr;
    CampoFecha* TXTFecha = nullptr;
    ListaCombo* COMCompara = nullptr;
    ListaOpciones* COMDireccion = nullptr;
    QCheckBox* CHKDesde = nullptr;
    QPushButton* CMDPrimero = nullptr;
    QPushButton* CMDSiguiente = nullptr;
    QPushButton* CMDCancelar = nullptr;

public Q_SLOTS:
    void reject() override;

private:
    void eligeCampo();
    bool armaCriterio();
    // The first row from 'desde' (included) on in the search direction that matches; -1 if none.
    int busca(int desde) const;
    bool atras() const;

    Grilla& grilla_;
    RutinasGrilla::CriterioBusqueda criterio_;
    int columna_ = -1;
    QString mostrado_; // the value as shown in the messages
};
