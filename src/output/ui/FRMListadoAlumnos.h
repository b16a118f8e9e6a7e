#pragma once
// "Listados de Alumnos": the period, the listing, the registration range, order, selection and
// an extra condition; "&Aceptar" checks them, asks where the output goes and runs the listing.

#include "output/ListadoAlumnos.h"

#include <QDialog>

class CampoTexto;
class Convenciones;
class ListaCombo;
class ListaOpciones;
class QCheckBox;
class QPushButton;
class QWidget;

class FRMListadoAlumnos : public QDialog {
    Q_OBJECT
public:
    explicit FRMListadoAlumnos(QWidget* parent = nullptr);

    // The request as the fields hold it.
    RutinasListados::PedidoListado Pedido() const;
    // Whether a listing is being written.
    bool Corriendo() const { return corriendo_; }

    QWidget* Panel; // every field; disabled while a listing runs
    CampoTexto* TXTAno;
    ListaCombo* COMCRL;
    CampoTexto* TXTNro;
    ListaOpciones* OPTListado;
    CampoTexto* TXTCampD;
    CampoTexto* TXTCampH;
    ListaCombo* COMOrden;
    ListaCombo* COMSeleccion;
    CampoTexto* TXTSQL;
    QCheckBox* CHKPlan;
    QCheckBox* CHKGraba;
    QPushButton* CMDAceptar;
    QPushButton* CMDCancelar;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void armaPantalla();
    void eligeListado();
    void aceptar();
    void cancelar();

    Convenciones* conv_;
    RegSalida salida_; // the screen's own output context
    RutinasListados::CorridaListado* corrida_ = nullptr;
    bool corriendo_ = false;
};

// Opens the screen modally over 'parent' (the main menu's "&Listados de Alumnos").
void AbreListadoAlumnos(QWidget* parent);
