#pragma once
// The students screen: the students of one period (or of all), their data and marks, the
// period-mark calculation, the copy to another period, the record card and mail to a student.

#include "course/RutinasCursos.h"
#include "db/Recordset.h"
#include "grid/ConsultaGrilla.h"
#include "grid/ui/PantallaRegistros.h"

#include <QWidget>

class CampoMoneda;
class CampoTexto;
class Convenciones;
class Grilla;
class ListaCombo;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

class FRMAlumnos : public QWidget, public PantallaRegistros {
    Q_OBJECT
public:
    explicit FRMAlumnos(QWidget* parent = nullptr);
    ~FRMAlumnos() override;

    // Runs a command of the record menu: "N", "E", "M", "5", "7", "8".
    void Procesar(const QString& codigo) override;
    void CamposHabilita(bool habilitado);
    void CamposPone();
    // Shows a mark field in the colour of its grade band.
    void PoneColor(CampoMoneda* campo);
    // Opens the screen's result set on the student; whether it exists (also in ExisteRegistro).
    bool LeeCuenta(const QString& ano, const QString& crl, const QString& nro,
                   const QString& registro);
    // The period mark from the mark fields (a double click on the period-mark field).
    void CalculaNotaCampos();
    // The default address of a student without one: "a" + the name's first seven letters.
    static QString EmailPredeterminado(const QString& nombre);

    Modo modo() const { return modo_; }
    // The current student's picture or text file (empty when none).
    QString archivoImagen() const { return archivoImagen_; }

    QTabWidget* TabDatos;
    CampoTexto* TXTAnoF;
    ListaCombo* COMCRLF;
    CampoTexto* TXTNroF;
    QPushButton* CMDAplicar;
    Grilla* Tabla;
    CampoTexto* TXTAno;
    ListaCombo* COMCRL;
    CampoTexto* TXTNro;
    CampoTexto* TXTRegistro;
    CampoTexto* TXTNombre;
    CampoTexto* TXTPanel;
    QCheckBox* CHKFicha;
    CampoTexto* TXTObserv;
    CampoTexto* TXTEmail;
    CampoMoneda* TXTT1;
    CampoMoneda* TXTT2;
    CampoMoneda* TXTT3;
    CampoMoneda* TXTTR;
    CampoMoneda* TXTP1;
    CampoMoneda* TXTP2;
    CampoMoneda* TXTP3;
    CampoMoneda* TXTPR;
    CampoMoneda* TXTM1;
    CampoMoneda* TXTM2;
    CampoMoneda* TXTM3;
    CampoTexto* TXTNota;
    QLabel* LBLNota;
    CampoTexto* TXTFinal;
    QPushButton* CMDContinuar;
    QPushButton* CMDAceptar;
    QPushButton* CMDCancelar;
    ConsultaGrilla consulta;

protected:
    bool hayFila() const override;
    void filaCambiada() override;
    QList<MenuRegistro::Entrada> entradasMenu() const override;
    void eligeEntrada(const QString& codigo) override;
    void alCerrar() override;

private:
    void creaControles();
    void conecta();
    void aplicar();
    void abreGrilla(bool refresco);
    void buscaImagen();
    void continuar();
    // The period step of Continuar; false when the period does not exist.
    bool pasoPeriodo();
    void aceptar();
    void copia();
    void cancelar();
    void paginaCambiada(int pagina);
    void reiniciaEtiqueta();
    void habilitaFinal();
    void colorea();
    void enviaMail(const QString& direccion);
    void volverAGrilla();
    QList<CampoMoneda*> notas() const;
    // The record image of what the fields hold.
    RutinasCursos::RegAlumno imagenCampos() const;
    QList<QWidget*> camposDatos() const;
    struct Clave {
        QString ano, crl, nro, registro;
    };
    Clave claveFila() const;

    Convenciones* convenciones_ = nullptr;
    Recordset rsCuenta_;
    Recordset rsPeriodo_;
    RutinasCursos::RegAlumno reg_;
    RutinasCursos::RegAlumno leido_; // the fields as a change started, to see what changed
    Modo modo_ = Modo::Ninguno;
    QString archivoImagen_;
    bool sinFinal_ = false; // the period of the fields in edit has no final exam
};
