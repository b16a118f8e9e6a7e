/*
 * Runs one export. CamposExportados picks the fields, then a DestinoExcel is chosen: a workbook,
 * or a text file. Its abre, encabezados, fila for each row and cierra are called in that order.
 * Progress goes out through Seguimiento, and its codigo is polled after each row to learn whether
 * to stop. AbreDocumento holds one replaceable opener shared by the whole process, put back to the
 * default by a registered restart hook.
 */
#include "grid/export/ProcesoExcel.h"

#include "grid/export/ArchivoExportacion.h"
#include "grid/export/DestinoExcel.h"
#include "shell/Estado.h"
#include "shell/Ganchos.h"
#include "shell/Interaccion.h"
#include "shell/Ritmo.h"

#include <QDesktopServices>
#include <QSet>
#include <QUrl>

namespace RutinasExportacion {

QList<CampoExportado> CamposExportados(const TablaExportable& tabla, const QStringList& marcados,
                                       bool* ultimoExportado) {
    // The marked captions name the data fields to export.
    QSet<QString> nombres;
    // Captions are compared after trimming. A caption shared by several columns selects all their
    // fields, and the set keeps each field name only once.
    for (const QString& titulo : marcados)
        for (const ColumnaExportable& c : tabla.columnas)
            if (c.titulo.trimmed() == titulo.trimmed())
                nombres.insert(c.campo.trimmed().toUpper());
    QList<CampoExportado> r;
    bool ultimo = false;
    // The loop runs over the result-set fields, so the export follows their order; names are
    // compared trimmed and in upper case.
    for (int i = 0; i < tabla.campos.size(); ++i) {
        const QString nombre = tabla.campos[i].trimmed().toUpper();
        if (!nombres.contains(nombre))
            continue;
        // The header starts as the field name and is replaced by the caption of the first column
        // bound to that field.
        CampoExportado campo{i, tabla.campos[i]};
        for (const ColumnaExportable& c : tabla.columnas)
            if (c.campo.trimmed().toUpper() == nombre) {
                campo.encabezado = c.titulo;
                break;
            }
        r << campo;
        // Ends true only when the last field exported is the model's last field. Example: with 5
        // fields, exporting fields 1 and 4 gives true, while 1 and 3 gives false.
        ultimo = i == tabla.campos.size() - 1;
    }
    if (ultimoExportado)
        *ultimoExportado = ultimo;
    return r;
}

QString ExtensionSalida(const QString& salida) {
    if (salida == "C")
        return "csv";
    if (salida == "R")
        return "prn";
    if (salida == "T")
        return "txt";
    return {};
}

QString TextoFilas(int escritos, int total) {
    return QString::number(escritos) + " de " + QString::number(total) + " registros";
}

// The bar stands one row ahead of the rows written, and never past the last.
int AvanceFilas(int escritos, int total) {
    // Example: 0 of 3 gives 1, and 3 of 3 gives 3.
    return qMin(escritos + 1, total);
}

std::function<bool(const QString&)>& AbreDocumento() {
    // The default passes the path to the desktop as a local file URL.
    static const std::function<bool(const QString&)> porDefecto = [](const QString& archivo) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(archivo));
    };
    static std::function<bool(const QString&)> abre = porDefecto;
    // The static initialiser runs once, on the first call, and registers a hook that puts the
    // default back on restart.
    static const bool reinicio = (RegistraReinicio([] { abre = porDefecto; }), true);
    (void)reinicio;
    return abre;
}

FinExportacion ProcesoExcel(const TablaExportable& tabla, const PedidoExcel& pedido,
                            const Seguimiento& seguimiento) {
    const auto estadoLinea = [&](const QString& t) {
        if (seguimiento.estado)
            seguimiento.estado(t);
    };
    const auto codigo = [&] { return seguimiento.codigo ? seguimiento.codigo() : QString(); };
    const int n = tabla.cantidad(pedido.registros);
    // The maximum is at least 1, so the bar has a range even when there are no rows.
    if (seguimiento.maximo)
        seguimiento.maximo(n > 0 ? n : 1);
    if (seguimiento.avance)
        seguimiento.avance(1);

    bool ultimoExportado = false;
    const QList<CampoExportado> campos = CamposExportados(tabla, pedido.marcados, &ultimoExportado);
    const bool libro = pedido.salida == "E";
    // For "E" the extension is empty, but only the text outputs use this name.
    const QString archivo = pedido.nombre + "." + ExtensionSalida(pedido.salida);
    std::unique_ptr<DestinoExcel> destino;
    if (libro) {
        estadoLinea("Creando un objeto Microsoft Excel");
        destino = DestinoLibro(pedido.titulo, estadoLinea);
    } else {
        estadoLinea("Generando archivo " + archivo);
        // "T" uses a tab, while "C" and "R" use the regional list separator.
        const QString separador = pedido.salida == "T" ? QString("\t") : estado().regional.lista;
        destino =
            DestinoTexto(archivo, separador, pedido.salida == "C", ultimoExportado, pedido.titulo);
    }
    interaccion().relojArena(true);
    // Each destination shows its own message before returning false.
    if (!destino->abre()) {
        interaccion().relojArena(false);
        return FinExportacion::Fallo;
    }

    estadoLinea("Encabezando Columnas");
    QStringList titulos;
    for (const CampoExportado& c : campos)
        titulos << c.encabezado;
    bool sigue = destino->encabezados(titulos);
    QString control;
    int escritos = 0;
    // No rows are read when the headers failed.
    const QList<int> filas = sigue ? tabla.filas(pedido.registros) : QList<int>();
    // Window events run every few hundredths of a second, not after every row: often enough
    // for the buttons to answer at once, seldom enough not to slow the run down.
    Ritmo eventos(40);
    QList<int> columnas;
    for (const CampoExportado& c : campos)
        columnas << c.columnaModelo;
    QList<QVariant> valores; // its room kept from row to row
    valores.reserve(campos.size());
    for (const int f : filas) {
        tabla.valores(f, columnas, valores);
        if (!destino->fila(valores)) {
            sigue = false;
            break;
        }
        ++escritos;
        // When given, fila takes the place of the per-row avance and estado.
        if (seguimiento.fila) {
            seguimiento.fila(escritos, n);
        } else {
            if (n > 0 && seguimiento.avance)
                seguimiento.avance(AvanceFilas(escritos, n));
            if (seguimiento.estado)
                seguimiento.estado(TextoFilas(escritos, n));
        }
        // Processing window events here lets the dialog's buttons change what codigo returns.
        if (eventos.toca())
            interaccion().procesaEventos();
        control = codigo();
        // "G" stops and keeps what was written; "C" stops and discards it.
        if (control == "C" || control == "G")
            break;
    }
    interaccion().relojArena(false);
    if (!sigue) {
        // A destination that failed halfway is closed as cancelled, so nothing partial is kept.
        destino->cierra(true);
        return FinExportacion::Fallo;
    }
    const bool cancelado = control == "C";
    if (!destino->cierra(cancelado))
        return FinExportacion::Fallo;
    // The user is told where the file went; a workbook not kept (its save dialog closed
    // without a name) needs no word.
    if (cancelado && !libro)
        Aviso("Proceso Cancelado", "Pasaje a Excel", Icono::Informacion);
    else if (!destino->guardadoEn().isEmpty())
        Aviso("Proceso Terminado" + LineaArchivoGrabado(destino->guardadoEn()), "Pasaje a Excel",
              Icono::Informacion);
    return cancelado ? FinExportacion::Cancelado : FinExportacion::Terminado;
}

} // namespace RutinasExportacion
