#pragma once
// The grade-entry screen: one kind of mark typed for all the students of a period, row after
// row, in a single grid.

#include "db/Recordset.h"
#include "grid/ConsultaGrilla.h"

#include <QWidget>

class CampoTexto;
class Convenciones;
class DelegadoNota;
class ListaCombo;
class ModeloNotas;
class QPushButton;
class TablaNotas;

class FRMNotas : public QWidget {
    Q_OBJECT
public:
    explicit FRMNotas(QWidget* parent = nullptr);
    ~FRMNotas() override;

    // Rebuilds the mark list from the period typed (when it exists); the first entry selected.
    void CargaMarcas();
    void LeeCuenta(const QString& ano, const QString& crl, const QString& nro,
                   const QString& registro);
    // Opens the grid's rows for the query texts.
    void ContinuarL();
    // Only "6" does something: mail to the current student.
    void Procesar(const QString& codigo);

    QString email() const { return email_; }
    QString archivoImagen() const { return archivoImagen_; }

    CampoTexto* TXTAno;
    ListaCombo* COMCRL;
    CampoTexto* TXTNro;
    ListaCombo* COMNota;
    QPushButton* CMDContinuar;
    TablaNotas* Tabla;
    QPushButton* CMDCancelar;
    ModeloNotas* modelo;
    ConsultaGrilla consulta;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void creaControles();
    void continuar();
    void finalizar();
    void filaCambiada();
    void ordenaPor(int seccion);
    void menuRegistro(const QPoint& donde);
    void siguienteFila();

    Convenciones* convenciones_ = nullptr;
    DelegadoNota* delegado_ = nullptr;
    Recordset rsPeriodo_;
    Recordset rsCuenta_;
    Recordset rsGrilla_;
    QString codigoNota_; // the mark chosen at Continuar
    QString email_;
    QString archivoImagen_;
    bool primeraActivacion_ = true;
};
