#pragma once
// The student listings of one period: the request the listings screen makes, its checks, the
// query, and the run that streams the chosen listing through the output writer. Each listing's
// rows are written by its own unit (FilasListado.h); what they share lives here: selection,
// sheet check, heading and the writes.

#include "course/ReglasNotas.h"
#include "shell/RegSalida.h"

#include <QString>
#include <QStringList>

namespace RutinasListados {

inline const QString TituloListados = QStringLiteral("Listados de Alumnos");

// The listings, numbered as the screen offers them.
enum Listado {
    Alumnos = 1,
    Paneles = 2,
    Asistencia = 3,
    SinFicha = 4,
    NotasParciales = 5,
    NotasFinales = 6,
    Estadisticas = 7,
    Antecedentes = 8,
};

// What the user asked for on the listings screen.
struct PedidoListado {
    QString ano, crl, nro; // the period
    int listado = Alumnos;
    QString desde, hasta;      // registration range; empty is open
    QString orden = "R";       // "R" registration, "A" name, "P" panel
    QString seleccion = "TO";  // "TO", "IT", "IP", "IN", "RE", "RG", "CN", "SN"
    QString sqlAdicional;      // the user's own condition, added as it is written
    bool calculaNotas = false; // listing 5: compute the period mark
    bool grabaNotas = false;   // ... and store it
};

// The entries of the screen's lists, "code;text" for the listings and "text;code" for the rest.
QStringList EntradasListado();
QStringList EntradasOrden();
QStringList EntradasSeleccion();
// The caption of a listing's entry ("A&lumnos").
QString NombreListado(int listado);

// Sheet width: 79 for listings 1, 2, 4, 6 and 7, 131 for the others.
int AnchoHoja(int listado);
// The column header of a listing.
QString CabeceraColumnas(int listado);
// The column header of the final marks' summary in words.
QString CabeceraResumen();

// The checks of "&Aceptar", in order: the field the focus goes back to (its message, if it
// has one, already shown), or Ninguno.
enum class CampoPedido { Ninguno, Ano, Nro, Desde, Hasta };
CampoPedido ControlaPedido(const PedidoListado& p);

// The statement that reads the period's students for the request.
QString ConsultaListado(const PedidoListado& p);

// One run of a listing over an output context that InicioSalida has opened.
class CorridaListado {
public:
    CorridaListado(const PedidoListado& p, RegSalida& s);

    // Writes the listing; ends the output run (TerminaSalida). Gives false when it ended as
    // cancelled (by the user, a failed write, a faulty extra condition or no selected student).
    bool corre();
    // Set while the run goes (the screen's "&Cancelar"): the run asks whether to stop before
    // its next student.
    bool cancelar = false;

    // --- For the listings' rows ----------------------------------------------------------

    const PedidoListado& pedido() const { return p_; }
    int ancho() const { return ancho_; }
    int leidos() const { return leidos_; } // rows read, selected or not
    // The rules of the period listed (counts and weights of its tests).
    const RutinasCursos::ReglasPeriodo& periodo() const { return periodo_; }
    RegSalida& salida() { return s_; }

    // The sheet check before a row: a new sheet with its heading when none is started yet,
    // when the sheet is full or when one was asked for. False when the run must stop.
    bool controlaHoja();
    // The next sheet check starts a new sheet.
    void pideHojaNueva() { hojaNueva_ = true; }
    // The column header of the sheets that follow.
    void cambiaCabecera(const QString& cabecera) { cabecera_ = cabecera; }
    // Whether the destination takes cells (spreadsheet and delimited files); the text
    // destinations ignore them, so rows leave them unset there.
    bool conCeldas() const;
    // Writes a line with the cells set in estado().Celdas; false when the run must stop.
    bool escribe(const QString& texto);
    // A line of dashes as wide as the sheet.
    bool separador();

private:
    bool encabezado();
    bool pideCancelar();

    PedidoListado p_;
    RegSalida& s_;
    RutinasCursos::ReglasPeriodo periodo_;
    int ancho_;
    QString cabecera_;
    int leidos_ = 0;
    bool hojaNueva_ = false;
    bool primeraCabecera_ = true;
    bool cancelado_ = false;
};

// The whole listing as the screen runs it: the options already accepted in
// estado().OpcionesSalida are copied into 's', the output run is begun and the listing is
// written. 'corrida' receives the running listing while it goes (for "&Cancelar"), else null.
bool CorreListado(const PedidoListado& p, RegSalida& s, CorridaListado** corrida = nullptr);

} // namespace RutinasListados
