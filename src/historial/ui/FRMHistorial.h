#pragma once
// "Historial de Cambios": every change to periods and students on the shared grid, filtered by
// period, student, operation, user and dates; one change or its whole operation undone; how
// many years the history is kept; its export.

#include "grid/ConsultaGrilla.h"
#include "historial/ConsultaHistorial.h"

#include <QWidget>

class CampoFecha;
class CampoEntero;
class CampoTexto;
class Convenciones;
class Grilla;
class ListaCombo;
class QPushButton;

class FRMHistorial : public QWidget {
    Q_OBJECT
public:
    explicit FRMHistorial(QWidget* parent = nullptr);

    // "&Filtrar": the grid shows the changes the fields select.
    void Filtrar();
    // "&Deshacer Cambio" (only the current row's change) and "Deshacer &Grupo" (the whole
    // operation it belongs to).
    void DeshacerCambio(bool grupo);
    // "E&xportar": the changes the fields select, to a CSV file.
    void Exportar();
    // "A&plicar": keeps the years typed and deletes what is older.
    void AplicarRetencion();

    RutinasHistorial::FiltroHistorial filtro() const;

    CampoTexto* TXTAno;
    ListaCombo* COMCRL;
    CampoTexto* TXTNro;
    CampoTexto* TXTRegistro;
    ListaCombo* COMOperacion;
    CampoTexto* TXTUsuario;
    CampoFecha* TXTDesde;
    CampoFecha* TXTHasta;
    QPushButton* CMDFiltrar;
    Grilla* Tabla;
    QPushButton* CMDDeshacer;
    QPushButton* CMDDeshacerGrupo;
    QPushButton* CMDExportar;
    CampoEntero* TXTAnios;
    QPushButton* CMDRetencion;
    QPushButton* CMDCancelar;

    const ConsultaGrilla& consulta() const { return consulta_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void creaControles();
    void abre();
    // The captions, the date's format and the first widths, after each reading of the rows.
    void titulos();
    QString valorFila(int fila, const char* campo) const;

    Convenciones* conv_;
    ConsultaGrilla consulta_;
    bool preparado_ = false;
};
