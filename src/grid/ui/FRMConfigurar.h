#pragma once
// The dialog "Configurar Grilla [...]": column alignments on one page; fonts, colours, header
// lines, dividers and alternate rows on a sample grid on the other; both applied to the grid
// and kept as its layout with "&Guardar".

#include <QDialog>

class CampoGiro;
class Grilla;
class ListaCombo;
class ListaOpciones;
class QCheckBox;
class QListWidget;
class QPushButton;
class QTabWidget;

class FRMConfigurar : public QDialog {
    Q_OBJECT
public:
    FRMConfigurar(Grilla& grilla, const QString& nombreGrilla, QWidget* parent = nullptr);
    bool cambiado() const { return cambiado_; }

    QTabWidget* TABDatos = nullptr;
    QListWidget* LSTColumnas = nullptr;
    QPushButton* CMDMarcarTodas = nullptr;
    QPushButton* CMDDesmarcarTodas = nullptr;
    QPushButton* CMDMarcarSeleccionadas = nullptr;
    ListaOpciones* OPTAlineacion = nullptr;
    ListaOpciones* OPTSector = nullptr;
    QPushButton* CMDAplicarAlineacion = nullptr;
    Grilla* TDBGrid1 = nullptr;
    QPushButton* CMDLetraEncabezado = nullptr;
    QPushButton* CMDLetraFilas = nullptr;
    QPushButton* CMDColorFondo = nullptr;
    QPushButton* CMDFilaSeleccionada = nullptr;
    CampoGiro* SPNLineas = nullptr;
    ListaCombo* COMEstiloFilas = nullptr;
    QCheckBox* CHKAlternarEstilo = nullptr;
    QPushButton* CMDAplicarLetras = nullptr;
    QPushButton* CMDGuardar = nullptr;
    QPushButton* CMDCancelar = nullptr;

    void AplicarAlineacion();
    void AplicarLetras();
    void Guardar();

public Q_SLOTS:
    void reject() override;

private:
    void marca(bool si);
    void marcaSeleccionadas();
    void muestraEjemplo();

    Grilla& grilla_;
    QString nombre_;
    bool cambiado_ = false;
};
