#pragma once
// The dialog "Filtrado por ...": the condition of one grid column, a value or a range from
// "Desde" to "Hasta", entered in fields of the column's kind.

#include "grid/CamposGrilla.h"

#include <QDialog>

class CampoFecha;
class CampoMoneda;
class CampoTexto;
class Grilla;
class QLabel;
class QPushButton;

class FRMFiltro : public QDialog {
    Q_OBJECT
public:
    FRMFiltro(Grilla& grilla, int col, QWidget* parent = nullptr);
    // Whether the dialog ended with "&Filtrar Ahora": the filter is to be applied at once.
    bool filtrarAhora() const { return filtrarAhora_; }
    RutinasGrilla::TipoCampo tipo() const { return tipo_; }

    CampoMoneda* TXTDesdeN = nullptr;
    CampoMoneda* TXTHastaN = nullptr;
    CampoFecha* TXTDesdeF = nullptr;
    CampoFecha* TXTHastaF = nullptr;
    CampoTexto* TXTDesdeT = nullptr;
    CampoTexto* TXTHastaT = nullptr;
    QPushButton* CMDAceptar = nullptr;
    QPushButton* CMDFiltrar = nullptr;
    QPushButton* CMDAnular = nullptr;
    QPushButton* CMDCancelar = nullptr;

    void Aceptar();

private:
    QString textoDesde() const;
    QString textoHasta() const;
    // The "Desde" text followed by "z" up to the field's size: every text that begins with it.
    QString hastaConZetas() const;

    Grilla& grilla_;
    int col_;
    RutinasGrilla::TipoCampo tipo_ = RutinasGrilla::TipoCampo::Texto;
    int largo_ = 0;
    bool filtrarAhora_ = false;
};
