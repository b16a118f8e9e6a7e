#pragma once
// The grade-entry screen: one kind of mark typed for all the students of a period, row after
// row, in a single grid.

#include "db/Recordset.h"
#include "grid/ConsultaGrilla.h"

#include <QWidget>

class CampoTexto;
class Convenciones;
class Grilla;
class ListaCombo;
class QPushButton;

class FRMNotas : public QWidget {
    Q_OBJECT
public:
    explicit FRMNotas(QWidget* parent = nullptr);
    ~FRMNotas() override;

    // Rebuilds the mark list from the period typed (when it exists); the first entry selected.
    void CargaMarcas();
    // Opens the screen's result set on the student and keeps the e-mail; whether the student
    // exists (also in ExisteRegistro).
    bool LeeCuenta(const QString& ano, const QString& crl, const QString& nro,
                   const QString& registro);
    // Opens the grid's rows for the query texts.
    void ContinuarL();
    // Only "6" does something: mail to the current student.
    void Procesar(const QString& codigo);

    QString email() const { return email_; }
    QString archivoImagen() const { return archivoImagen_; }
    // The mark chosen at Continuar ("T1" ... "M3", "NO", "FI") and its grid column.
    QString codigoNota() const { return codigoNota_; }
    int columnaNota() const;

    CampoTexto* TXTAno;
    ListaCombo* COMCRL;
    CampoTexto* TXTNro;
    ListaCombo* COMNota;
    QPushButton* CMDContinuar;
    Grilla* Tabla;
    QPushButton* CMDCancelar;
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
    void ordenaPor(int col);
    void menuRegistro(Qt::KeyboardModifiers teclas);
    void preparaColumnas();
    bool esNotaPeriodo() const { return codigoNota_ == "NO" || codigoNota_ == "FI"; }
    // The grid's cell events on the mark column.
    bool teclaNota(int col, QString& caracter) const;
    bool antesActualizar(int col, const QVariant& anterior, QVariant& nuevo) const;

    Convenciones* convenciones_ = nullptr;
    Recordset rsPeriodo_;
    Recordset rsCuenta_;
    QString codigoNota_;
    QString email_;
    QString archivoImagen_;
    bool primeraActivacion_ = true;
};
