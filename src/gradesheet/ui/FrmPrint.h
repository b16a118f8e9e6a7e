#pragma once
// "Imprimir": the printer, its tray and paper, the page range, the copies and their collating.
// The caller fills the public state, calls Display and reads the state back when Ok is true.

#include <QDialog>

class FrmWait;
class ListaCombo;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class FrmPrint : public QDialog {
    Q_OBJECT
public:
    explicit FrmPrint(QWidget* parent = nullptr);

    QString DialogTitle;
    QString DeviceName;
    bool Orientation = true; // portrait
    int MinPage = 1;
    int MaxPage = 1;
    int PageFrom = 1;
    int PageTo = 0; // 0: no page range
    int Copies = 1; // -1 disables the copies box
    bool Collate = false;
    int Zoom = 100;
    int PrintMode = 0;
    bool Ok = false;

    // Fills the dialog from the state and shows it modally; 0, or an error number.
    int Display();
    // Everything Display does before the dialog is shown (tests drive the dialog from here).
    int Prepara();

    ListaCombo* ComDevice;
    QLabel* LblBandeja;
    QLabel* LblPapel;
    QLineEdit* TxtPageFrom;
    QLineEdit* TxtPageTo;
    QSpinBox* SpinCopias;
    QCheckBox* ChkCollate;
    QComboBox* ComOrientacion;
    QSpinBox* TxtEscala;
    QPushButton* CMDAceptar;
    QPushButton* CMDCancelar;

private:
    void armaPantalla();
    void eligeImpresora();
    void cambiaDesde();
    void cambiaHasta();
    void aceptar();

    FrmWait* espera_;
    QGroupBox* rango_;
    QList<QWidget*> escalaOrientacion_;
};
