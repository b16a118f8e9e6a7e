#pragma once
// "Datos Generales": the teacher's and course's data, the rounding of the period mark, the
// default period and image location (kept in TABLASC), and the terminal's preferences (kept in
// the registry).

#include <QDialog>

class CampoMoneda;
class CampoTexto;
class Convenciones;
class ListaCombo;
class ListaOpciones;
class QCheckBox;
class QPushButton;
class QTabWidget;

class FRMDatosGenerales : public QDialog {
    Q_OBJECT
public:
    explicit FRMDatosGenerales(QWidget* parent = nullptr);

    void MuestraDatosGenerales();
    void GrabaDatosGenerales();

    QTabWidget* Pestanas;
    CampoTexto* TXTNombreEmpresa;
    CampoTexto* TXTDireccion;
    CampoTexto* TXTLocalidad;
    CampoTexto* TXTProvincia;
    CampoTexto* TXTCp;
    CampoMoneda* TXTRedondeo;
    CampoTexto* TXTAno;
    ListaCombo* COMCRL;
    CampoTexto* TXTNro;
    ListaOpciones* OPTImagen;
    QCheckBox* CHKMarcarFicha;
    ListaOpciones* OPTExcel;
    ListaOpciones* OPTWord;
    CampoTexto* TXTEditor;
    QPushButton* CMDEditor;
    QCheckBox* CHKMultiples;
    QPushButton* CMDAceptar;
    QPushButton* CMDCancelar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void armaPantalla();
    void aceptar();
    void eligeEditor();

    Convenciones* conv_;
};

// Opens the screen modally over 'parent' (the main menu's "&Datos Generales").
void AbreDatosGenerales(QWidget* parent);
