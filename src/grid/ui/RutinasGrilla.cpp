/*
 * Carries out the commands every grid offers. It opens and re-reads a grid's query on the grid
 * connection, and it shows the command menu, whose entries it enables from the grid's state before
 * passing the chosen code to sorting, searching, filtering, column hiding, layout loading and
 * saving, or an export hook. The menu comes from the registered provider, else the widget named
 * "PopUpGrilla", else one built here from kMenu. Entries are read by position, so kMenu's order
 * fixes both the codes and the numbers used by the enabling rules. The registered menu, the show
 * function and the exporters are function-local statics, and RegistraReinicio puts each back to
 * its default. Sorting and filtering rewrite the query's Orden or Filtro in place and then reopen
 * through AbroGrilla.
 */
#include "grid/ui/RutinasGrilla.h"

#include "db/Conexion.h"
#include "db/ErrorBD.h"
#include "db/Fallos.h"
#include "db/RegistroErrores.h"
#include "db/TextoSQL.h"
#include "grid/CondicionFiltro.h"
#include "grid/DisenoGrilla.h"
#include "grid/OrdenGrilla.h"
#include "grid/ui/AccionesExportar.h"
#include "grid/ui/FRMBuscar.h"
#include "grid/ui/FRMConfigurar.h"
#include "grid/ui/FRMFiltro.h"
#include "grid/ui/FRMOrdenar.h"
#include "grid/ui/Grilla.h"
#include "shell/Estado.h"
#include "shell/Ganchos.h"
#include "shell/Interaccion.h"
#include "shell/ui/RutinasFormulario.h"

#include <QApplication>
#include <QMenu>
#include <QSqlDatabase>
#include <algorithm>

namespace RutinasGrilla {
namespace {
// Empty until RegistraMenuGrilla sets it. The static bool runs RegistraReinicio only once, on the
// first call, and that reset empties the provider again.
std::function<QMenu*()>& MenuRegistrado() {
    static std::function<QMenu*()> m;
    static const bool reinicio = (RegistraReinicio([] { m = nullptr; }), true);
    (void)reinicio;
    return m;
}

// By default the menu is shown with QMenu::exec at the given point, which blocks until an entry is
// chosen or the menu is dismissed. The reset goes back to that default.
MuestraMenuFn& Muestra() {
    static const MuestraMenuFn porDefecto = [](QMenu* menu, const QPoint& donde) {
        return menu->exec(donde);
    };
    static MuestraMenuFn m = porDefecto;
    static const bool reinicio = (RegistraReinicio([] { m = porDefecto; }), true);
    (void)reinicio;
    return m;
}

// The designed entries of the grid menu, as the main window's popup holds them, with the code
// each stores and its command.
struct EntradaMenu {
    const char* texto; // "-" for a separator
    const char* codigo;
    ComandoGrilla comando;
};
// Order matters: MenuGrilla counts these rows from 1, separators included (6 and 11). So 1 is
// Ordenar, 7 is Ocultar Columna, 12 is Exportar a Excel and 13 is Exportar a Archivo. Moving a row
// shifts the numbers passed to habilita.
constexpr EntradaMenu kMenu[] = {
    {"Ordenar", "O", ComandoGrilla::Ordena},
    {"Buscar", "B", ComandoGrilla::Busca},
    {"Filtrar", "F", ComandoGrilla::Filtra},
    {"Eliminar Filtros", "L", ComandoGrilla::QuitaFiltros},
    {"Refrescar", "R", ComandoGrilla::Refresca},
    {"-", "", ComandoGrilla::Ninguno},
    {"Ocultar Columna", "I", ComandoGrilla::OcultaColumnas},
    {"Restablecer Columnas", "V", ComandoGrilla::MuestraColumnas},
    {"Configurar Grilla", "C", ComandoGrilla::Configura},
    {"Guardar Configuración", "G", ComandoGrilla::GuardaDiseno},
    {"-", "", ComandoGrilla::Ninguno},
    {"Exportar a Excel", "E", ComandoGrilla::ExportaExcel},
    {"Exportar a Archivo", "T", ComandoGrilla::ExportaArchivo},
};
// 13 designed entries. A shared menu with fewer actions is replaced by a locally built one.
constexpr int kDisenadas = int(std::size(kMenu));
// The two entries added at run time store their position.
const QString kPortapapeles = QStringLiteral("14");
const QString kImpresora = QStringLiteral("15");

// The main window's shared popup, found by its name when no one registered it.
QMenu* MenuDeLaVentanaPrincipal() {
    // The first QMenu with that object name wins; null when there is none.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->objectName() == "PopUpGrilla")
            return m;
    return nullptr;
}

// Each action keeps its code in its data, and separators keep an empty code. MenuGrilla reads this
// data only for positions within the designed range.
void LlenaMenu(QMenu& menu) {
    for (const EntradaMenu& e : kMenu) {
        const QString texto = QString::fromUtf8(e.texto);
        QAction* a = texto == "-" ? menu.addSeparator() : menu.addAction(texto);
        a->setData(QString::fromLatin1(e.codigo));
    }
}

// Whether the grid's rows are at their end (none) and whether that could not be told.
struct Prueba {
    bool fin = true;
    bool fallo = true;
};
// A grid that is not bound to a query, or not open, counts as failed and also as at its end. A
// bound, open grid is at its end when its approximate count is zero.
Prueba PruebaFin(const Grilla& g) {
    Prueba p;
    p.fallo = !g.enlazada() || !g.abierta();
    p.fin = p.fallo || g.cantidadAproximada() == 0;
    return p;
}

// Packs red into the lowest byte, then green, then blue: pure red gives 255, pure blue gives
// 16711680. ColorQt unpacks the same order and ignores any higher bits.
long ColorVB(const QColor& c) {
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}
QColor ColorQt(long v) {
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
// Stored widths are divided by this on loading and multiplied on saving: 1500 becomes 100 pixels,
// and 100 pixels is saved as 1500.
constexpr int kTwipsPorPixel = 15;

// An export hook that was never set does nothing.
void ExportaCon(const std::function<void(Grilla&)>& f, Grilla& g) {
    if (f)
        f(g);
}
} // namespace

// Shared by every grid menu. The reset empties every hook, so the export entries do nothing until
// the hooks are set again.
AccionesExportar& Exportadores() {
    static AccionesExportar a;
    static const bool reinicio = (RegistraReinicio([] { a = {}; }), true);
    (void)reinicio;
    return a;
}

// Designed codes are matched in kMenu order, then "14" and "15": "L" gives QuitaFiltros and "15"
// gives ExportaImpresora. Anything else gives Ninguno.
ComandoGrilla ComandoDeCodigo(const QString& codigo) {
    if (codigo.isEmpty())
        return ComandoGrilla::Ninguno;
    for (const EntradaMenu& e : kMenu)
        if (codigo == QLatin1String(e.codigo))
            return e.comando;
    if (codigo == kPortapapeles)
        return ComandoGrilla::ExportaPortapapeles;
    if (codigo == kImpresora)
        return ComandoGrilla::ExportaImpresora;
    return ComandoGrilla::Ninguno;
}

// An empty function makes the menu fall back to the widget named "PopUpGrilla".
void RegistraMenuGrilla(std::function<QMenu*()> menu) {
    MenuRegistrado() = std::move(menu);
}

// A null function restores the exec default.
void PonMuestraMenu(MuestraMenuFn muestra) {
    Muestra() = muestra ? std::move(muestra)
                        : [](QMenu* menu, const QPoint& donde) { return menu->exec(donde); };
}

bool AbroGrilla(Grilla& grilla, ConsultaGrilla& consulta) {
    // Statements typed in the SQL console are sent as written. Every other statement goes through
    // TraduceSQL first.
    const bool enConsola = estado().MarcaConsulta == "ConsultaSQL";
    QString sql = ComponeSentencia(consulta);
    if (!enConsola)
        sql = RutinasBaseDatos::TraduceSQL(sql);
    interaccion().relojArena(true);
    const bool ok = grilla.abre(sql, RutinasBaseDatos::ConexionGrillas);
    interaccion().relojArena(false);
    if (ok)
        return true;
    // A grid that cannot read its rows fails as every other read does.
    const QSqlDatabase db = QSqlDatabase::database(RutinasBaseDatos::ConexionGrillas, false);
    const ErrorBD e = ErrorBD::DeConexion(db, grilla.errorSql());
    const QString m =
        RutinasBaseDatos::InformaFallo(e, "Armar Recordset", "Armar Recordset", sql, 0);
    // Outside the console the failure is also sent, every connection is closed and the program
    // ends with code 1. In the console the caller only receives false.
    if (!enConsola) {
        RutinasBaseDatos::EnviaError("Armar Recordset", m);
        RutinasBaseDatos::CierraConexiones();
        interaccion().terminaPrograma(1);
    }
    return false;
}

void RefrescoGrilla(Grilla& grilla, ConsultaGrilla& consulta) {
    // The console's statements are the user's own: sent as written, as AbroGrilla does.
    const QString compuesta = ComponeSentencia(consulta);
    const QString sql = estado().MarcaConsulta == "ConsultaSQL"
                            ? compuesta
                            : RutinasBaseDatos::TraduceSQL(compuesta);
    interaccion().relojArena(true);
    interaccion().procesaEventos();
    // The row state is taken before the reopen, which resets it.
    const bool habiaFila = grilla.abierta() && grilla.filaActual() >= 0;
    const int v = grilla.filaVisible();
    const int t = grilla.filaSuperior();
    const int col = grilla.columnaActual();
    // Errors are passed over: the grid keeps what it can show.
    grilla.abre(sql.isEmpty() ? grilla.sentencia() : sql, RutinasBaseDatos::ConexionGrillas);
    // The target row is the top row plus the visible row: with top 40 and visible 5 it is row 45.
    // If 45 cannot be fetched, it falls back to the last row. Setting the top to min(t, fila)
    // keeps the row at its former height when possible.
    if (habiaFila && grilla.cantidadAproximada() > 0) {
        int fila = t + v;
        if (!grilla.traeHasta(fila))
            fila = grilla.cantidadAproximada() - 1;
        grilla.ponFilaActual(fila, col);
        grilla.ponFilaSuperior(std::min(t, fila));
    }
    interaccion().relojArena(false);
    RutinasFormulario::PoneFoco(&grilla);
}

QString MenuGrilla(Grilla& grilla, ConsultaGrilla& consulta, const QPoint& donde) {
    interaccion().procesaEventos();
    // The end test is taken before the menu is shown, so every rule below sees the same grid
    // state.
    const Prueba prueba = PruebaFin(grilla);

    // Lives only for this call. It is used when no shared menu exists or the shared one has fewer
    // than 13 actions.
    QMenu propio;
    QMenu* menu = MenuRegistrado() ? MenuRegistrado()() : MenuDeLaVentanaPrincipal();
    if (!menu || menu->actions().size() < kDisenadas) {
        LlenaMenu(propio);
        menu = &propio;
    }
    // e[p - 1] is the action at 1-based position p. The first 13 are the designed entries and the
    // two added actions follow.
    QList<QAction*> e = menu->actions().mid(0, kDisenadas);
    // These are added to the shared menu for this showing only, then removed and deleted below.
    QAction* portapapeles = menu->addAction("Exportar al Clipboard");
    QAction* impresora = menu->addAction("Exportar a la Impresora");
    e << portapapeles << impresora;
    const auto habilita = [&](std::initializer_list<int> posiciones, bool si) {
        for (int p : posiciones)
            e[p - 1]->setEnabled(si);
    };
    // Later rules override earlier ones.
    const int filas = grilla.cantidadAproximada();
    // Exportar a Archivo and the printer entry need rows. The clipboard entry needs selected rows.
    habilita({13}, filas != 0);
    habilita({14}, !grilla.filasSeleccionadas().isEmpty());
    habilita({15}, filas != 0);
    // A grid without a query (array rows) loses Ordenar, Buscar, Filtrar, Eliminar Filtros,
    // Refrescar, both column entries and Exportar a Excel. On a bound grid, Ocultar Columna needs
    // a selected column range.
    if (!grilla.enlazada())
        habilita({1, 2, 3, 4, 5, 7, 8, 12}, false);
    else
        habilita({7}, grilla.rangoColumnasSeleccionado().first >= 0);
    if (!grilla.barraFiltro())
        habilita({3, 4}, false);
    if (!grilla.areaAgrupar())
        habilita({1}, false);
    // A split grid, or one with a blank name, loses the column and layout entries (7 to 10). The
    // layout commands take the grid's name.
    if (grilla.divisiones() > 1 || grilla.nombreGrilla().trimmed().isEmpty())
        habilita({7, 8, 9, 10}, false);
    // Eliminar Filtros ends up depending only on whether the test failed, whatever the earlier
    // rules set.
    if (prueba.fin || prueba.fallo) {
        habilita({1, 2, 3, 5, 12}, false);
        habilita({4}, !prueba.fallo);
    }

    QAction* elegida = Muestra()(menu, donde);
    QString codigo;
    if (elegida) {
        // A designed entry gives the code in its data. An entry past position 13 gives its
        // position as text. OpcionMenu changes only when something was chosen.
        const int indice = int(menu->actions().indexOf(elegida)) + 1;
        codigo = indice >= 1 && indice <= kDisenadas ? elegida->data().toString()
                                                     : QString::number(indice);
        estado().OpcionMenu = codigo;
    }
    // Every remaining action is re-enabled, so the shared menu is handed back with no entry left
    // disabled by this call.
    menu->removeAction(portapapeles);
    menu->removeAction(impresora);
    delete portapapeles;
    delete impresora;
    for (QAction* a : menu->actions())
        a->setEnabled(true);

    // Read after the menu closes and passed to the layout commands.
    const QString nombre = grilla.nombreGrilla();
    const ComandoGrilla comando = ComandoDeCodigo(codigo);
    switch (comando) {
    case ComandoGrilla::Ordena:
        OrdenoGrilla(grilla, consulta);
        break;
    case ComandoGrilla::Busca:
        BuscoGrilla(grilla);
        break;
    case ComandoGrilla::Filtra:
    case ComandoGrilla::QuitaFiltros:
        FiltroGrilla(grilla, consulta, comando);
        break;
    case ComandoGrilla::Refresca:
        RefrescoGrilla(grilla, consulta);
        break;
    case ComandoGrilla::OcultaColumnas:
    case ComandoGrilla::MuestraColumnas:
        OcultoColumnas(grilla, comando);
        break;
    case ComandoGrilla::Configura:
        ConfiguroGrilla(grilla, nombre);
        break;
    case ComandoGrilla::GuardaDiseno:
        GuardoGrilla(grilla, nombre);
        break;
    case ComandoGrilla::ExportaExcel:
        ExportaCon(Exportadores().excel, grilla);
        break;
    case ComandoGrilla::ExportaArchivo:
        ExportaCon(Exportadores().archivo, grilla);
        break;
    case ComandoGrilla::ExportaPortapapeles:
        ExportaCon(Exportadores().clipboard, grilla);
        break;
    case ComandoGrilla::ExportaImpresora:
        ExportaCon(Exportadores().impresora, grilla);
        break;
    case ComandoGrilla::Ninguno:
        break;
    }
    // The spreadsheet keeps the focus it takes.
    if (comando != ComandoGrilla::ExportaExcel)
        RutinasFormulario::PoneFoco(&grilla);
    return codigo;
}

// Gives the chosen entry's stored code: "O" or "B" on a designed menu, whatever captions the
// caller gave.
QString MenuGrillaReducido(const QString& primera, bool habilitaPrimera, const QString& segunda,
                           bool habilitaSegunda, const QPoint& donde) {
    QMenu propio;
    QMenu* menu = MenuRegistrado() ? MenuRegistrado()() : MenuDeLaVentanaPrincipal();
    if (!menu || menu->actions().size() < kDisenadas) {
        LlenaMenu(propio);
        menu = &propio;
    }
    // Text, visibility and state of every action are saved so that the shared menu can be put back
    // exactly.
    struct Antes {
        QString texto;
        bool visible, habilitada;
    };
    const QList<QAction*> e = menu->actions();
    QList<Antes> antes;
    for (QAction* a : e)
        antes.append({a->text(), a->isVisible(), a->isEnabled()});
    // The menu has at least 13 actions (checked above), so e[0] and e[1] exist.
    for (qsizetype i = 0; i < e.size(); ++i)
        e[i]->setVisible(i < 2);
    e[0]->setText(primera);
    e[0]->setEnabled(habilitaPrimera);
    e[1]->setText(segunda);
    e[1]->setEnabled(habilitaSegunda);
    QAction* elegida = Muestra()(menu, donde);
    const QString codigo = elegida ? elegida->data().toString() : QString();
    for (qsizetype i = 0; i < e.size(); ++i) {
        e[i]->setText(antes[i].texto);
        e[i]->setVisible(antes[i].visible);
        e[i]->setEnabled(antes[i].habilitada);
    }
    // OpcionMenu is left as it was when the menu is dismissed.
    if (!codigo.isEmpty())
        estado().OpcionMenu = codigo;
    return codigo;
}

// The field name and the grid's field list go to the overload that qualifies it.
QString CalificoCampo(const Grilla& grilla, int col) {
    return RutinasGrilla::CalificoCampo(grilla.campo(col), grilla.campos());
}

// On an empty, unopened or unbound grid only a notice is shown.
void OrdenoGrilla(Grilla& grilla, ConsultaGrilla& consulta) {
    if (PruebaFin(grilla).fin) {
        Aviso("No hay registros para ordenar", "Ordenar", Icono::Informacion);
        return;
    }
    FRMOrdenar dialogo(grilla);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // After acceptance, every grouped column and sort arrow is cleared before the dialog's entries
    // are applied. This happens even if the resulting order turns out unchanged.
    interaccion().relojArena(true);
    grilla.quitaAgrupadas();
    for (int c = 0; c < grilla.columnas(); ++c)
        grilla.ponImagenOrden(c, Grilla::SinImagen);
    QList<TerminoOrden> terminos;
    // Each entry is matched to the first column whose trimmed caption equals it, and entries that
    // match no column are dropped. Each matched column goes to the grouping area with its arrow.
    for (const auto& [titulo, descendente] : dialogo.entradas()) {
        int col = -1;
        for (int c = 0; c < grilla.columnas() && col < 0; ++c)
            if (grilla.titulo(c).trimmed() == titulo)
                col = c;
        if (col < 0)
            continue;
        terminos.append({CalificoCampo(grilla, col), descendente});
        grilla.agregaAgrupada(col, -1, false);
        grilla.ponImagenOrden(col, descendente ? Grilla::Descendente : Grilla::Ascendente);
    }
    interaccion().relojArena(false);
    const QString orden = OrdenDeLista(terminos);
    // The query is reopened only when the order text differs from the current one.
    if (orden == consulta.Orden)
        return;
    consulta.Orden = orden;
    AbroGrilla(grilla, consulta);
}

void OrdenoAgrupadas(Grilla& grilla, ConsultaGrilla& consulta) {
    if (PruebaFin(grilla).fin) {
        Aviso("No hay registros para ordenar", "Ordenar", Icono::Informacion);
        estado().OpcionMenu.clear();
        return;
    }
    // One direction for all grouped columns, chosen by the "DESC" mark. OpcionMenu is cleared on
    // both exits so that the mark does not carry into the next command.
    const bool descendente = estado().OpcionMenu == "DESC";
    for (int c = 0; c < grilla.columnas(); ++c)
        grilla.ponImagenOrden(c, Grilla::SinImagen);
    QStringList campos;
    for (int c : grilla.columnasAgrupadas()) {
        campos << CalificoCampo(grilla, c);
        grilla.ponImagenOrden(c, descendente ? Grilla::Descendente : Grilla::Ascendente);
    }
    // The previous order goes in with the grouped fields.
    consulta.Orden = OrdenDeAgrupadas(consulta.Orden, campos, descendente);
    AbroGrilla(grilla, consulta);
    estado().OpcionMenu.clear();
}

void OcultoColumnas(Grilla& grilla, const QString& codigo) {
    OcultoColumnas(grilla, ComandoDeCodigo(codigo));
}

void OcultoColumnas(Grilla& grilla, ComandoGrilla comando) {
    if (comando == ComandoGrilla::MuestraColumnas) {
        for (int c = 0; c < grilla.columnas(); ++c)
            grilla.ponVisible(c, true);
        return;
    }
    if (comando != ComandoGrilla::OcultaColumnas)
        return;
    // The selected range is in display positions while c loops over column indexes, hence the
    // comparison with posicion(c). A negative first position means nothing is selected.
    const auto [primera, ultima] = grilla.rangoColumnasSeleccionado();
    if (primera < 0)
        return;
    for (int c = 0; c < grilla.columnas(); ++c)
        if (grilla.posicion(c) >= primera && grilla.posicion(c) <= ultima)
            grilla.ponVisible(c, false);
}

void BuscoGrilla(Grilla& grilla) {
    if (PruebaFin(grilla).fin) {
        Aviso("No hay registros para buscar", "Buscar", Icono::Informacion);
        return;
    }
    FRMBuscar dialogo(grilla);
    dialogo.exec();
}

void FiltroColumna(Grilla& grilla, ConsultaGrilla& consulta, int col) {
    if (PruebaFin(grilla).fin) {
        Aviso("No hay registros para filtrar", "Filtrar", Icono::Informacion);
        return;
    }
    FRMFiltro dialogo(grilla, col);
    dialogo.exec();
    // The filter runs only when the dialog asks for it.
    if (dialogo.filtrarAhora())
        FiltroGrilla(grilla, consulta, ComandoGrilla::Filtra);
}

void FiltroGrilla(Grilla& grilla, ConsultaGrilla& consulta, const QString& codigo) {
    FiltroGrilla(grilla, consulta, ComandoDeCodigo(codigo));
}

void FiltroGrilla(Grilla& grilla, ConsultaGrilla& consulta, ComandoGrilla comando) {
    const bool quita = comando == ComandoGrilla::QuitaFiltros;
    const QString anterior = consulta.Filtro;
    // The previous filter is kept in anterior, and Filtro stays empty unless rebuilt below.
    consulta.Filtro.clear();
    if (quita)
        for (int c = 0; c < grilla.columnas(); ++c)
            grilla.ponTextoFiltro(c, QString());
    // The test sees the rows shown now. After a filter that left no rows, Filtra only shows the
    // notice, while QuitaFiltros with a non-blank previous filter still reopens.
    const Prueba prueba = PruebaFin(grilla);
    const bool hayFilas = !prueba.fallo && !prueba.fin;
    if (hayFilas) {
        QList<CondicionColumna> condiciones;
        // A column joins only with a non-blank filter text and a field found in the grid's field
        // list. Its condition carries the qualified name, the field type and the text.
        for (int c = 0; c < grilla.columnas(); ++c) {
            const QString condicion = grilla.textoFiltro(c);
            const CampoGrilla* campo = BuscaCampo(grilla.campos(), grilla.campo(c));
            if (condicion.trimmed().isEmpty() || !campo)
                continue;
            condiciones.append({CalificoCampo(grilla, c), campo->tipo, condicion});
        }
        consulta.Filtro = ArmaFiltro(condiciones, consulta.Clausula).filtro;
    }
    if (hayFilas || (quita && !anterior.trimmed().isEmpty())) {
        AbroGrilla(grilla, consulta);
        return;
    }
    if (comando == ComandoGrilla::Filtra)
        Aviso("No hay registros para filtrar", "Filtrar", Icono::Informacion);
    else if (quita)
        consulta.Filtro = " ";
}

void CargoGrilla(Grilla& grilla, const QString& nombreGrilla) {
    grilla.ponNombreGrilla(nombreGrilla);
    const int n = grilla.columnas();
    // A grid with no columns yet only notes the name. The layout is applied when the first query
    // brings the columns.
    if (n == 0) {
        // The columns come with the first query: the layout waits for them.
        grilla.ponDisenoPendiente(nombreGrilla);
        return;
    }
    interaccion().relojArena(true);
    const DisenoLeido d = LeeDiseno(nombreGrilla, n);
    // Records whether a saved layout exists. Each stored value is optional, and only those present
    // change the grid.
    grilla.ponDisenoGuardado(d.guardado);
    if (d.guardado) {
        // Positions from the leftmost, so that each move leaves the earlier ones in place.
        QList<std::pair<int, int>> destino;
        for (int c = 0; c < n; ++c) {
            if (d.posiciones[c])
                destino.append({*d.posiciones[c], c});
            if (d.anchos[c])
                grilla.ponAncho(c, std::max(1, *d.anchos[c] / kTwipsPorPixel));
            if (d.alineaTitulo[c])
                grilla.ponAlineacionTitulo(c, *d.alineaTitulo[c]);
            if (d.alineaItem[c])
                grilla.ponAlineacionItem(c, *d.alineaItem[c]);
        }
        // Sorted by target position, then by column index. If column 2 goes to position 0 and
        // column 0 to position 1, column 2 is moved first.
        std::sort(destino.begin(), destino.end());
        for (const auto& [posicion, c] : destino)
            grilla.ponPosicion(c, posicion);
        for (int c : d.invisibles)
            grilla.ponVisible(c, false);
        // Only the stored parts of each font change: the family is trimmed, and boldness is set
        // only when stored.
        if (d.headFont || d.headBold) {
            QFont f = grilla.letraEncabezado();
            if (d.headFont)
                f.setFamily(d.headFont->trimmed());
            if (d.headBold)
                f.setBold(*d.headBold);
            grilla.ponLetraEncabezado(f);
        }
        if (d.rowsFont || d.rowsBold) {
            QFont f = grilla.letraFilas();
            if (d.rowsFont)
                f.setFamily(d.rowsFont->trimmed());
            if (d.rowsBold)
                f.setBold(*d.rowsBold);
            grilla.ponLetraFilas(f);
        }
        if (d.headLines)
            grilla.ponLineasEncabezado(*d.headLines);
        if (d.color)
            grilla.ponColorFondo(ColorQt(*d.color));
        if (d.dividerStyle)
            grilla.ponEstiloDivisor(*d.dividerStyle);
        if (d.selectedBackColor)
            grilla.ponColorSeleccion(ColorQt(*d.selectedBackColor));
        if (d.alternarEstilos)
            grilla.ponAlternarFilas(*d.alternarEstilos);
    }
    // The number format is set on every column, saved layout or not. The divider is set per column
    // only when a style was stored.
    for (int c = 0; c < n; ++c) {
        grilla.ponFormatoNumero(c, FormatoColumna(grilla.campo(c), grilla.titulo(c),
                                                  grilla.formatoNumero(c),
                                                  estado().DatosGenerales.formatoImporte));
        if (d.dividerStyle)
            grilla.ponDivisor(c, *d.dividerStyle);
    }
    interaccion().relojArena(false);
}

// Saves the full current look, not only its changes. Widths go back to stored units, colours are
// packed by ColorVB, and a notice follows the write.
void GuardoGrilla(Grilla& grilla, const QString& nombreGrilla) {
    interaccion().relojArena(true);
    DisenoGrilla d;
    for (int c = 0; c < grilla.columnas(); ++c)
        d.columnas.append({grilla.posicion(c), grilla.ancho(c) * kTwipsPorPixel,
                           grilla.alineacionTitulo(c), grilla.alineacionItem(c),
                           grilla.visible(c)});
    d.color = ColorVB(grilla.colorFondo());
    d.headFont = grilla.letraEncabezado().family();
    d.headBold = grilla.letraEncabezado().bold();
    d.headLines = grilla.lineasEncabezado();
    d.rowsFont = grilla.letraFilas().family();
    d.rowsBold = grilla.letraFilas().bold();
    d.dividerStyle = grilla.estiloDivisor();
    d.selectedBackColor = ColorVB(grilla.colorSeleccion());
    d.alternarEstilos = grilla.alternarFilas();
    GrabaDiseno(nombreGrilla, d);
    interaccion().relojArena(false);
    Aviso(MensajeGuardado(nombreGrilla), QString::fromUtf8("Guardar Configuración"),
          Icono::Informacion);
}

void ConfiguroGrilla(Grilla& grilla, const QString& nombreGrilla) {
    FRMConfigurar dialogo(grilla, nombreGrilla);
    dialogo.exec();
}
} // namespace RutinasGrilla
