#pragma once
// "Exportación de datos a Microsoft Excel": which columns and rows of a grid go out, to a
// spreadsheet or to a csv, prn or txt file, and the run with its progress.

#include "grid/export/TablaExportable.h"

#include <QDialog>

class ListaCombo;
class ListaOpciones;
class QLabel;
class QLineEdit;
class QListWidget;
class QMovie;
class QProgressBar;
class QPushButton;
class QWidget;

class FRMExcel : public QDialog {
    Q_OBJECT
public:
    explicit FRMExcel(const RutinasExportacion::TablaExportable& tabla, QWidget* parent = nullptr);

    // The controls, by their names.
    QListWidget* LSTColumnas = nullptr;
    ListaCombo* COMImpresoras = nullptr;
    QLineEdit* TXTArchivo = nullptr;
    ListaOpciones* OPTRegistros = nullptr;
    QPushButton* CMDMarcarSeleccionadas = nullptr;
    QPushButton* CMDMarcarTodas = nullptr;
    QPushButton* CMDDesmarcarTodas = nullptr;
    QPushButton* CMDAceptar = nullptr;
    QPushButton* CMDCancelar = nullptr;
    QPushButton* CMDGrabacionParcial = nullptr;
    QPushButton* CMDCancelarGrabacion = nullptr;
    QProgressBar* PRGAvance = nullptr;
    QLabel* LBLEstado = nullptr;

    // The control code of a run: "G" after "&Grabación Parcial", "C" after a confirmed
    // "&Cancelar Grabación".
    QString codigoControl() const { return control_; }

protected:
    void reject() override;

private:
    void CMDAceptar_Click();
    void CMDGrabacionParcial_Click();
    void CMDCancelarGrabacion_Click();
    void COMImpresoras_Click();
    void MarcaSeleccionadas();
    void MarcaTodas(bool marca);
    QStringList marcadas() const;
    void procesoExcel(const QString& nombre);

    RutinasExportacion::TablaExportable tabla_;
    QWidget* marcos_ = nullptr;
    QWidget* avance_ = nullptr;
    QLabel* animacion_ = nullptr;
    QMovie* pelicula_ = nullptr;
    QString predeterminado_;
    QString control_;
    bool corriendo_ = false;
};
