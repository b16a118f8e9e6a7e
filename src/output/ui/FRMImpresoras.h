#pragma once
// "Impresoras Lógicas": the logical printers of the database with their state on this
// terminal, and their definition: a printer of this computer with what it really offers (paper
// sources and sizes, fonts and sizes), or a text-mode printer with its port and escape codes.
// Opened modally; whoever opened it reloads what it shows afterwards.

#include "grid/ui/PantallaRegistros.h"
#include "output/CapacidadesImpresora.h"
#include "output/ImpresorasLogicas.h"

#include <QDialog>
#include <QMap>
#include <optional>

class CampoTexto;
class Convenciones;
class Grilla;
class ListaCombo;
class ListaOpciones;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

class FRMImpresoras : public QDialog, public PantallaRegistros {
    Q_OBJECT
public:
    // 'supervisor': the user may delete printers for every terminal.
    explicit FRMImpresoras(QWidget* parent = nullptr, bool supervisor = false);
    ~FRMImpresoras() override;

    // "N" new, "M" modify (new on an empty list), "E" delete, "5" disable on this terminal.
    void Procesar(const QString& codigo) override;
    // The printer type chosen: "W", "D" (or "F" for a stored fiscal printer shown).
    std::optional<TipoImpresora> tipo() const;
    // The printer on the detail tab is being edited (new or modified).
    bool editando() const;

    QTabWidget* TABDatos;
    Grilla* Tabla;
    ListaOpciones* OPTImpresora;
    CampoTexto* TXTCodigo;
    CampoTexto* TXTDescripcion;
    QLabel* LBLDriver;
    // Windows printer
    QGroupBox* FRAWindows;
    ListaCombo* COMImpresora;
    ListaCombo* COMAlimentacion;
    ListaCombo* COMTamanos;
    ListaCombo* COMFontNormal;
    ListaCombo* COMFontComprimida;
    ListaCombo* COMSizeNormal;
    ListaCombo* COMSizeComprimida;
    ListaOpciones* OPTTipo;
    ListaOpciones* OPTOrientacion;
    ListaOpciones* OPTSalto;
    QLabel* LBLPuerto;
    // Text-mode printer
    QGroupBox* FRADos;
    CampoTexto* TXTReducida[2];
    CampoTexto* TXTResaltada[2];
    CampoTexto* TXTSalto[2];
    QCheckBox* CHKSaltoAutomatico;
    // Fiscal printer
    QGroupBox* FRAFiscal;
    ListaCombo* COMMarca;
    ListaCombo* COMModelo;
    CampoTexto* TXTPV;
    QCheckBox* CHKRecuadro;
    QPushButton* CMDCargaLogo;
    QPushButton* CMDBorrarLogo;
    QPushButton* CMDProbarImp;
    // [0] Windows, [1] text-mode
    ListaOpciones* OPTCarro[2];
    CampoTexto* TXTLineas[2];
    // [0] fiscal, [1] text-mode
    ListaCombo* COMPort[2];
    // [0] fiscal, [1] text-mode, [2] Windows
    QCheckBox* CHKHabilitar[3];
    QPushButton* CMDAceptar;
    QPushButton* CMDCancelar;
    QPushButton* CMDInhabilitar;
    QLabel* LBLEstado;

Q_SIGNALS:
    // A footer text shown while something loads ("Cargando Impresoras", ...).
    void progreso(const QString& texto);

protected:
    bool hayFila() const override;
    void filaCambiada() override;
    QList<MenuRegistro::Entrada> entradasMenu() const override;
    void done(int resultado) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void creaControles();
    QWidget* creaWindows();
    QWidget* creaDos();
    QWidget* creaFiscal();
    void conecta();
    void muestraProgreso(const QString& texto);
    void cargaLista();
    QString codigoFila() const;
    bool filaHabilitada() const;

    void poneDatos(const RutinasImpresion::DefinicionImpresora& d, bool edicion);
    void camposLimpio();
    void cambiaTipo();
    void habilitaPaneles(bool habilitados);
    void cambiaDispositivo(bool elegidoPorUsuario);
    void cargaBandejas(const RutinasImpresion::CapacidadesDispositivo& c);
    void cargaPapeles(const RutinasImpresion::CapacidadesDispositivo& c);
    void cargaFuentes();
    void cargaFontSize(ListaCombo* lista, const QString& fuente);
    void leerDeTablas();
    void cambiaForma();
    void muestraDriver();
    // What a device offers, read once per screen.
    const RutinasImpresion::CapacidadesDispositivo& capacidadesDe(const QString& dispositivo) const;
    bool mismoDriver(const QString& guardado) const;
    void saleCodigo();
    bool codigoValido();
    void aceptar();
    bool controlaSize(ListaCombo* fuente, ListaCombo* tamano, const QString& primeraLinea);
    RutinasImpresion::DefinicionImpresora imagenCampos() const;
    void cancelar();
    void terminaEdicion();
    void inhabilitar();
    void pruebaFiscal(const QString& comando);
    void cargaModelos();
    void restauraImpresora();

    struct Recordada {
        bool hay = false;
        QString dispositivo, fuente;
        int bandeja = 0, papel = 0;
        double tamano = 0;
    };

    Convenciones* convenciones_ = nullptr;
    QList<RutinasImpresion::FilaImpresora> filas_;
    RutinasImpresion::DefinicionImpresora mostrada_; // the stored printer on the detail tab
    mutable QMap<QString, RutinasImpresion::CapacidadesDispositivo> capacidades_;
    Recordada recordada_;
    Modo modo_ = Modo::Ninguno; // Ninguno while only showing
    bool supervisor_ = false;
    bool cambioImpresora_ = false;      // the screen made another device the current printer
    bool llenando_ = false;             // lists being filled: their changes are not the user's
    bool listasDelDispositivo_ = false; // the lists hold what the chosen device offers
};
