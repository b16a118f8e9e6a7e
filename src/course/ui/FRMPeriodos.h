#pragma once
// The periods screen: the list of periods, their rules for marks, and the commands that copy a
// period and move its students and marks through files.

#include "course/RutinasCursos.h"
#include "db/Recordset.h"
#include "grid/ConsultaGrilla.h"
#include "grid/ui/PantallaRegistros.h"

#include <QWidget>

class CampoEntero;
class CampoTexto;
class Convenciones;
class Grilla;
class ListaCombo;
class QLabel;
class QPushButton;
class QTabWidget;

class FRMPeriodos : public QWidget, public PantallaRegistros {
    Q_OBJECT
public:
    explicit FRMPeriodos(QWidget* parent = nullptr);
    ~FRMPeriodos() override;

    // Runs a command of the record menu: "N", "E", "M", "5", "6", "8", "9", "11", "12".
    void Procesar(const QString& codigo) override;
    void CamposHabilita(bool habilitado);
    void CamposPone();
    // Opens the screen's result set on the period; whether it exists (also in ExisteRegistro).
    bool LeeCuenta(const QString& ano, const QString& crl, const QString& nro);
    // False when the delete must not go on (students kept).
    bool VerificaCuenta();

    Modo modo() const { return modo_; }

    QTabWidget* TabDatos;
    Grilla* Tabla;
    CampoTexto* TXTAno;
    ListaCombo* COMCRL;
    CampoTexto* TXTNro;
    CampoTexto* TXTObserv;
    CampoTexto* TXTTeoricos;
    CampoTexto* TXTPracticos;
    CampoTexto* TXTTrabajos;
    CampoEntero* TXTPTeoricos;
    CampoEntero* TXTPPracticos;
    CampoEntero* TXTPTrabajos;
    QPushButton* CMDContinuar;
    QPushButton* CMDAceptar;
    QPushButton* CMDCancelar;
    ListaCombo* COMNota;
    ConsultaGrilla consulta;

protected:
    bool hayFila() const override;
    void filaCambiada() override;
    QList<MenuRegistro::Entrada> entradasMenu() const override;
    void alCerrar() override;

private:
    QList<QWidget*> camposDatos() const;
    void creaControles();
    void conecta();
    void abreGrilla(bool refresco);
    void continuar();
    void aceptar();
    void cancelar();
    void paginaCambiada(int pagina);
    void elimina();
    void volverAGrilla();
    // The key of the grid's current row; empty year when there is no row.
    struct Clave {
        QString ano, crl, nro;
    };
    Clave claveFila() const;
    // The record image of what the fields hold.
    RutinasCursos::RegPeriodo imagenCampos() const;

    Convenciones* convenciones_ = nullptr;
    Recordset rsCuenta_;
    Recordset rsAlumnos_;
    RutinasCursos::RegPeriodo reg_;
    RutinasCursos::RegPeriodo leido_; // the fields as a change started, to see what changed
    Modo modo_ = Modo::Ninguno;
    Clave origen_; // the period a copy is made from
};
