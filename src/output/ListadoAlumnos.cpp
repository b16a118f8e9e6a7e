/*
 * Builds and runs the student listings of one period. Static tables supply the screen's entries,
 * sheet widths and column headers, ControlaPedido checks a request, and ConsultaListado turns it
 * into the SELECT over ALUMNOS. CorridaListado::corre opens that query, reads the period's rules
 * once, and passes each selected student to the listing's FilasListado unit, which calls back
 * controlaHoja, escribe and separador; controlaHoja starts each sheet through encabezado.
 * CorreListado copies the accepted output options, opens the output run, and exposes the running
 * object through 'corrida' only while corre runs, so the screen's cancel flag can reach it. Every
 * run that corre starts ends in TerminaSalida, cancelled or not.
 */
#include "output/ListadoAlumnos.h"

#include "course/RutinasCursos.h"
#include "db/Ejecucion.h"
#include "db/Motor.h"
#include "db/Recordset.h"
#include "db/TextoSQL.h"
#include "output/FilasListado.h"
#include "output/RutinasImpresion.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/RelojArena.h"
#include "tablas/RutinasTablas.h"

namespace RutinasListados {

namespace {
// Entries are "code;caption"; the code is the Listado value, and NombreListado keeps only the
// caption after ';'.
const QStringList kListados = {"1;A&lumnos",     "2;Paneles",         "3;Asistencia",
                               "4;Sin Ficha",    "5;Notas Parciales", "6;Notas Finales",
                               "7;Estadísticas", "8;Antecedentes"};

// Titles of the cells that the first heading of a run writes with the column header, so that
// spreadsheets and delimited files start with one title row.
const QStringList kTitulosCeldas = {
    "Registro", "Nombre", "Ficha", "Panel", "E-Mail", "Observaciones",
    "T1",       "T2",     "T3",    "TR",    "P1",     "P2",
    "P3",       "PR",     "M1",    "M2",    "M3",     "Nota",
    "Final",    "Año",    "P.",    "Nro"};
} // namespace

QStringList EntradasListado() {
    return kListados;
}

QStringList EntradasOrden() {
    return {"Registro;R", "Nombre;A", "Panel;P"};
}

QStringList EntradasSeleccion() {
    return {"Todos;TO",          "Teórico Insuf.;IT", "Práctico Insuf.;IP", "Insuficientes;IN",
            "Recuperatorios;RE", "Regularizados;RG",  "Con Nota;CN",        "Sin Nota;SN"};
}

QString NombreListado(int listado) {
    // An out-of-range number falls back to the first entry: NombreListado(9) gives "A&lumnos",
    // while NombreListado(3) reads kListados[2], "Asistencia".
    const int i = (listado >= 1 && listado <= kListados.size()) ? listado - 1 : 0;
    return kListados[i].section(';', 1);
}

// Any number not listed here, unknown ones included, gets the wide 131-column sheet.
int AnchoHoja(int listado) {
    switch (listado) {
    case Alumnos:
    case Paneles:
    case SinFicha:
    case NotasFinales:
    case Estadisticas:
        return 79;
    default:
        return 131;
    }
}

// The default header serves Alumnos, SinFicha and any unknown number.
QString CabeceraColumnas(int listado) {
    switch (listado) {
    case Paneles:
    case Asistencia:
        return QStringLiteral("Registro Nombre                         F P.");
    case NotasParciales:
    case Antecedentes:
        return QStringLiteral("Registro Nombre                         F P.   T.1   T.2   T.3   T.R"
                              "   P.1   P.2   P.3   P.R   M.1   M.2   M.3   Nota  Final");
    case NotasFinales:
        return QStringLiteral(
            "Registro Nombre                          |   N o t a       |  F i n a l");
    case Estadisticas:
        return QStringLiteral(
            "Concepto            | Insuficientes | Regularizados | Promocionados |  Total");
    default:
        return QStringLiteral("Registro Nombre                         F P. E-mail");
    }
}

QString CabeceraResumen() {
    return QStringLiteral("Concepto    |             N o t a            |            F i n a l"
                          "           |");
}

// The period lookup runs only once year and number are well formed, and its failure sends the
// focus back to the year. The range bounds are both six characters and compared as text: desde
// "000120" with hasta "000100" is refused.
CampoPedido ControlaPedido(const PedidoListado& p) {
    if (p.ano.trimmed().size() != 4)
        return CampoPedido::Ano;
    if (p.nro.trimmed().isEmpty())
        return CampoPedido::Nro;
    Recordset rs;
    if (!RutinasCursos::LeePeriodos(rs, p.ano, p.crl, p.nro)) {
        Aviso(QStringLiteral("Período Inexistente."), TituloListados, Icono::Informacion);
        return CampoPedido::Ano;
    }
    const QString desde = p.desde.trimmed();
    const QString hasta = p.hasta.trimmed();
    if (!desde.isEmpty() && desde.size() != 6)
        return CampoPedido::Desde;
    if (!hasta.isEmpty() && hasta.size() != 6)
        return CampoPedido::Hasta;
    if (!desde.isEmpty() && !hasta.isEmpty() && hasta < desde) {
        Aviso(QStringLiteral("Nro. Registro HASTA no puede ser menor al DESDE."), TituloListados,
              Icono::Exclamacion);
        return CampoPedido::Desde;
    }
    return CampoPedido::Ninguno;
}

QString ConsultaListado(const PedidoListado& p) {
    using namespace RutinasBaseDatos;
    // The period's key is quoted; the range's bounds are quoted by CondicionRango.
    QString sql = "SELECT * FROM ALUMNOS" + RutinasCursos::CondicionClave(p.ano, p.crl, p.nro);
    // An empty "Hasta" leaves only the z's, which CondicionRango takes as no upper bound.
    const QString hasta = p.hasta.trimmed().left(6) + "zzzzzzzzzzzz";
    sql += " " + CondicionRango("REGISTRO", p.desde, hasta, sql);
    // A card never marked (NULL) is not handed in either.
    if (p.listado == SinFicha)
        sql += " AND (FICHA IS NULL OR FICHA <> 'S')";
    // The user's own SQL, in parentheses so that an OR in it cannot reach other periods.
    if (!p.sqlAdicional.trimmed().isEmpty())
        sql += " AND (" + p.sqlAdicional.trimmed() + ")";
    // Any orden other than "A" and "P", "R" included, sorts by period and then registration.
    if (p.orden == "A")
        sql += " ORDER BY NOMBRE";
    else if (p.orden == "P")
        // Students without a panel come first on every engine, as on the embedded one.
        sql += Motor::EnUso().nulosAlFinal()
                   ? QStringLiteral(" ORDER BY PANEL NULLS FIRST, REGISTRO")
                   : QStringLiteral(" ORDER BY PANEL, REGISTRO");
    else
        sql += " ORDER BY ANO, CRL, NRO, REGISTRO";
    return sql;
}

// --- The run -------------------------------------------------------------------------------

CorridaListado::CorridaListado(const PedidoListado& p, RegSalida& s)
    : p_(p), s_(s), ancho_(AnchoHoja(p.listado)), cabecera_(CabeceraColumnas(p.listado)) {}

bool CorridaListado::corre() {
    using namespace RutinasBaseDatos;
    using namespace RutinasImpresion;
    RelojArena reloj;
    // Narrow listings print at normal pitch.
    if (ancho_ < 80) {
        s_.fuenteComprimida = s_.fuenteNormal;
        s_.tamanoComprimida = s_.tamanoNormal;
    }
    estado().EstadoSalida.clear();
    s_.linea = 80;

    Recordset alumnos;
    QString sql = ConsultaListado(p_);
    // A user condition is opened through AbreRecordsetUsuario. A negative result marks the run
    // cancelled, and the loop is never entered, but TerminaSalida still closes the output.
    const int abierto = p_.sqlAdicional.trimmed().isEmpty() ? AbreRecordset(alumnos, sql)
                                                            : AbreRecordsetUsuario(alumnos, sql);
    bool sigue = abierto >= 0;
    if (!sigue) {
        Aviso(QStringLiteral("Error en la sintaxis de SQL Adic."), TituloListados,
              Icono::Exclamacion);
        cancelado_ = true;
    }
    // Every student of the query belongs to the period asked for: its rules are read once.
    Recordset filaPeriodo;
    // When the query failed, no period is read. When the period is missing, every row is still
    // counted in leidos_ but skipped.
    const bool hayPeriodo =
        sigue && RutinasCursos::LeePeriodos(filaPeriodo, p_.ano, p_.crl, p_.nro);
    if (hayPeriodo)
        periodo_ = RutinasCursos::ReglasDe(filaPeriodo);
    CierraRecordset(filaPeriodo);

    const std::unique_ptr<FilasListado> filas = FilasDeListado(p_.listado);
    const LectorAlumnos lector(alumnos);
    // The loop also stops when a row unit returns false, and then termina is skipped.
    for (; sigue && !alumnos.eof(); alumnos.siguiente()) {
        // Events are processed before each student, so the screen's Cancelar button can set
        // 'cancelar' in the middle of the run.
        interaccion().procesaEventos();
        if (cancelar && pideCancelar()) {
            cancelado_ = true;
            break;
        }
        const AlumnoListado a = lector.lee();
        ++leidos_;
        if (!hayPeriodo) // a student of a period that does not exist is never selected
            continue;
        const Fallas f = CuentaFallas(a, periodo_);
        if (!Seleccionado(a, f, p_.seleccion))
            continue;
        sigue = filas->alumno(*this, a, f);
    }
    // The closing rows (totals, summaries) are written only after a loop that ran to the end.
    if (sigue && !cancelado_)
        filas->termina(*this);
    CierraRecordset(alumnos);
    TerminaSalida(s_, cancelado_);
    cancelar = false;
    // EstadoSalida was cleared at the start, so only the "FIN" left by this run's TerminaSalida
    // gives false.
    return estado().EstadoSalida != "FIN";
}

// Answering Sí keeps 'cancelar' set and stops the run. The default No clears it, so the next
// student does not ask again.
bool CorridaListado::pideCancelar() {
    if (interaccion().mensaje(QStringLiteral("Está seguro que desea\nCancelar el Listado?"),
                              TituloListados, Icono::Pregunta, Botones::SiNo,
                              Respuesta::No) == Respuesta::Si)
        return true;
    cancelar = false;
    return false;
}

bool CorridaListado::controlaHoja() {
    using namespace RutinasImpresion;
    // The current sheet is kept while at least six lines remain: with lineasHoja 66, rows go on
    // while linea is below 60.
    if (HojaIniciada(s_) && !hojaNueva_ && s_.linea < s_.lineasHoja - 6)
        return true;
    hojaNueva_ = false;
    // A failed sheet change always stops the run, but it counts as cancelled only when the writer
    // annulled it.
    if (!CambiaHoja(s_)) {
        cancelado_ = cancelado_ || s_.anula != 0;
        return false;
    }
    return encabezado();
}

bool CorridaListado::encabezado() {
    const QString periodo = p_.ano.trimmed() + "-" + p_.crl.trimmed() + "-" + p_.nro.trimmed();
    const QString profesor = estado().DatosGenerales.profesor.left(40);
    const QString titulo =
        RutinasImpresion::SacaAcentos(RutinasTablas::SinAmpersand(NombreListado(p_.listado)));
    // An odd remainder leaves the title half a blank to the left of the centre.
    const int blancos = qMax(0, (ancho_ - static_cast<int>(titulo.size())) / 2);
    if (!escribe(Ajusta(profesor, ancho_ - 16) + periodo) ||
        !escribe(Ajusta("Fecha : " + Ajusta(s_.fechaListado, 10), ancho_ - 16) +
                 "Hoja Nro:" + QString::number(s_.hojaActual).rightJustified(5)) ||
        !escribe(QString(blancos, ' ') + titulo) || !separador())
        return false;
    // The titles go into Celdas 1 to 22 and travel with the header line written next. This happens
    // only on the first heading, and Estadisticas never gets them.
    if (primeraCabecera_ && p_.listado != Estadisticas)
        for (int i = 0; i < kTitulosCeldas.size(); ++i)
            estado().Celdas[i + 1] = kTitulosCeldas[i];
    primeraCabecera_ = false;
    return escribe(cabecera_) && separador();
}

bool CorridaListado::conCeldas() const {
    switch (s_.destino) {
    case Destino::Excel:
    case Destino::Csv:
    case Destino::Prn:
    case Destino::Tabulado:
        return true;
    default:
        return false;
    }
}

// ImprimeLinea takes the line from s_.texto together with the cells already set. A nonzero anula
// afterwards marks the run cancelled.
bool CorridaListado::escribe(const QString& texto) {
    s_.texto = texto;
    RutinasImpresion::ImprimeLinea(s_);
    if (s_.anula) {
        cancelado_ = true;
        return false;
    }
    return true;
}

bool CorridaListado::separador() {
    return escribe(QString(ancho_, '-'));
}

// 's' is overwritten with the accepted options before InicioSalida. If that annuls the run, no run
// object is built and the result is false.
bool CorreListado(const PedidoListado& p, RegSalida& s, CorridaListado** corrida) {
    s = estado().OpcionesSalida;
    RutinasImpresion::InicioSalida(s);
    if (s.anula)
        return false;
    CorridaListado c(p, s);
    // The pointer names the local run and is reset to null before the run is destroyed on return.
    if (corrida)
        *corrida = &c;
    const bool ok = c.corre();
    if (corrida)
        *corrida = nullptr;
    return ok;
}
} // namespace RutinasListados
