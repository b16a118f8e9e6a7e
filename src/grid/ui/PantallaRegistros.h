#pragma once
// The shared base of the list-and-detail screens (periods, students, logical printers): a grid
// of records whose events start the screen's record commands, the record menu (the main
// window's "PopUpABM" with the screen's own entries, or the grid command menu with Shift held),
// the keys of the grid, the focus on the grid when the screen first shows, and the closing,
// which a record in edit with changes holds back until the user agrees to lose them.
//
//     class FRMAlgo : public QWidget, public PantallaRegistros {
//         FRMAlgo() { ...; conectaRegistros(this, Tabla, &consulta);
//                     ponEdicion(CMDAceptar, "Algo", kTitulo); }
//         void Procesar(const QString& codigo) override; // "N", "E", "M", "5", ...
//         bool hayFila() const override;
//     };

#include "grid/ConsultaGrilla.h"
#include "grid/ui/EdicionPendiente.h"
#include "grid/ui/MenuRegistro.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class Grilla;
class QAbstractButton;
class QKeyEvent;
class QWidget;

class PantallaRegistros {
public:
    PantallaRegistros();
    virtual ~PantallaRegistros();
    PantallaRegistros(const PantallaRegistros&) = delete;
    PantallaRegistros& operator=(const PantallaRegistros&) = delete;

    // Runs a record command: "N" new, "E" delete, "M" modify, or the position (as text) of an
    // entry the screen adds to the record menu.
    virtual void Procesar(const QString& codigo) = 0;

    // What the detail fields hold while a record command is under way.
    enum class Modo { Ninguno, Nuevo, Modifica, Copia };
    // The edit a record command starts: "N" a new record, "M" a change, "5" a copy (the first
    // entry a screen adds, "Copiar" on the screens that copy); none for the other commands.
    static Modo ModoDe(const QString& codigo);

    // The command a key on the grid starts: Insert "N", Delete "E", Enter "M" on a row and "N"
    // on an empty grid; empty for any other key. The Control key sets OpcionMenu to "DESC".
    static QString ComandoTecla(const QKeyEvent* tecla, bool hayFila);

protected:
    // Wires the screen's grid: double click ("M" on a row, "N" on an empty grid), row change and
    // the right button; and the first showing and the closing of the screen. With a query the
    // grid is bound to it, and its header clicks, grouping area and filter buttons sort and
    // filter it; without one the grid holds its rows in an array.
    void conectaRegistros(QWidget* pantalla, Grilla* grilla, ConsultaGrilla* consulta);
    // While 'aceptar' is enabled a record is in edit: closing the screen with changes in the
    // fields noted by edicion_.comienza() asks first, naming the record ("Período") in the
    // question titled 'titulo'.
    void ponEdicion(QAbstractButton* aceptar, const QString& registro, const QString& titulo);
    // Opens (or re-reads, keeping the row) the bound grid and captions its columns (field,
    // caption); then the current row is shown again.
    void abreRegistros(bool refresco, const QList<QPair<QString, QString>>& titulos);
    // A key on the grid: Enter, Insert and Delete start their command. True when used.
    bool teclaRegistros(QKeyEvent* e);
    // Shows the record menu (with Shift, the grid command menu) and runs the chosen entry.
    void menuRegistros(Qt::KeyboardModifiers teclas);
    // "&Cancelar" on the list: closes the screen, or the child window that holds it.
    void cierraPantalla();

    // Whether the grid has a current record.
    virtual bool hayFila() const = 0;
    // The current row changed.
    virtual void filaCambiada() {}
    // The entries the screen adds to the record menu, with their states.
    virtual QList<MenuRegistro::Entrada> entradasMenu() const { return {}; }
    // An entry of the record menu was chosen: by default its command runs.
    virtual void eligeEntrada(const QString& codigo) { Procesar(codigo); }
    // The screen closes (it was allowed to): what it holds is released.
    virtual void alCerrar() {}

    EdicionPendiente edicion_;

private:
    class Vigia;
    // False when a record in edit keeps the screen open.
    bool permiteCerrar();
    void primeraVez();

    QPointer<QWidget> pantalla_;
    Grilla* grilla_ = nullptr;
    ConsultaGrilla* consulta_ = nullptr;
    ConsultaGrilla sinConsulta_; // what the grid command menu of an array grid works on
    Vigia* vigia_ = nullptr;
    QPointer<QAbstractButton> aceptar_;
    QString registro_, titulo_;
    bool primeraVez_ = true;
};
