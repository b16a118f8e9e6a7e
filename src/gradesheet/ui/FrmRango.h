#pragma once
// "Planilla de Notas": the period, emission date, control number and folios of the official
// grade sheet; Aceptar lays the sheet out in the print preview, from which it is printed.

#include "gradesheet/Planilla.h"
#include "gradesheet/ui/FuentePreview.h"

#include <QDialog>

class CampoEntero;
class CampoFecha;
class CampoTexto;
class Convenciones;
class ListaCombo;
class QPushButton;

class FrmRango : public QDialog, public FuentePreview {
    Q_OBJECT
public:
    explicit FrmRango(QWidget* parent = nullptr);

    // Checks the fields, loads the sheet and opens the preview.
    void CmdAceptar();
    const RegPlanilla& planilla() const { return reg_; }

    CampoTexto* TXTAno;
    ListaCombo* COMCRL;
    CampoTexto* TXTNro;
    CampoFecha* TxtFecEmision;
    CampoEntero* TxtControl;
    CampoEntero* TxtFolio;
    CampoEntero* TxtFoliosT;
    QPushButton* CMDAceptar;
    QPushButton* CMDCancelar;

protected:
    void DispPgListado(QPainter& destino, int pagina, int zoom, double escala) override;
    // Back from the preview the dialog is active again, with the emission date in focus.
    void PrvClose() override;
    QWidget* formularioFuente() override { return this; }
    void showEvent(QShowEvent* e) override;

private:
    void armaPantalla();
    bool verifica();

    Convenciones* conv_;
    RegPlanilla reg_;
};

// Opens "Planilla de Notas" without blocking the main window (menu "&Listados").
void AbrePlanillaNotas(QWidget* principal = nullptr);
