#pragma once
// "Opciones de Salida": where a report goes (the destinations it allows, the usable logical
// printers among them) and how much of it: sheet numbering and range, left margin, listing
// date, output file and two print options. Accepting fills estado().OpcionesSalida and leaves
// "ACEPTAR" in EstadoSalida. With "X" in EstadoSalida it offers printers only and cannot be
// cancelled (the writer needs a printer to go on); closing that form's window abandons the run.

#include <QDialog>
#include <functional>

class CampoEntero;
class CampoFecha;
class CampoTexto;
class Convenciones;
class ListaCombo;
class QCheckBox;
class QGroupBox;
class QPushButton;

class FRMSalida : public QDialog {
    Q_OBJECT
public:
    // Opens on the letters left in estado().EstadoSalida.
    explicit FRMSalida(QWidget* parent = nullptr);

    ListaCombo* COMImpresoras;
    QGroupBox* FRAOpciones;
    QCheckBox* CHKParar;
    QCheckBox* CHKFechaHoraUsuario;
    QCheckBox* CHKTotales;
    CampoFecha* TXTFechaListado;
    CampoEntero* TXTNroHoja;
    CampoEntero* TXTHojaInicial;
    CampoEntero* TXTHastaHoja;
    CampoEntero* TXTDesplazamiento;
    CampoTexto* TXTArchivo;
    QPushButton* CMDExaminar;
    QPushButton* CMDAceptar;
    QPushButton* CMDCancelar;
    QPushButton* CMDImpresoras;

    // Fills the destination list with the requested letters.
    void CargoCombo();
    // What the selected destination lets the user set.
    void ReglasDestino();

    // Whether the main menu's logical-printers entry is enabled ("&Impresoras" follows it).
    // The start-up installs it; by default, whether a printers screen is installed.
    static std::function<bool()>& MenuImpresoras();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void armaPantalla();
    void aceptar();
    void examinar();
    void impresoras();

    Convenciones* conv_;
    QString letras_;
    bool reducida_ = false;
    QString archivoPredeterminado_;
};

// Shows the options modally over the active window (the hook the writer and the reports call).
void MuestraFRMSalida();
