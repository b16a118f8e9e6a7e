/*
 * Reads the main connection's catalog into column-ordered string lists for the console's three
 * lists, each with a count label, and builds the connection's version text. Each list function
 * creates a RelojArena that lives until it returns, then asks the database layer for its rows. On
 * a failed read it shows the error and returns the empty columns with an empty label.
 */
#include "sqlconsole/ListasCatalogo.h"

#include "db/CatalogoBD.h"
#include "db/Conexion.h"
#include "shell/Interaccion.h"
#include "shell/RelojArena.h"
#include "sqlconsole/TiposCampo.h"

namespace RutinasConsulta {
namespace {
using namespace RutinasBaseDatos;

void InformaError(const ErrorBD& e, const QString& titulo) {
    // With number 42 the message reads "Error Nº: 42", then CR LF, then the description.
    Aviso(QString::fromUtf8("Error Nº: ") + QString::number(e.numero) + "\r\n" + e.descripcion,
          titulo, Icono::Error);
}
} // namespace

ListaCatalogo CargoTablas() {
    RelojArena reloj;
    ListaCatalogo l{{QStringList()}, {}};
    QStringList tablas;
    ErrorBD error;
    if (!LeeTablas(ConexionPrincipal, tablas, error)) {
        InformaError(error, "Cargando Tablas");
        return l;
    }
    for (const QString& t : tablas)
        if (t.trimmed().toUpper() != "DTPROPERTIES")
            l.arreglo[0] << t;
    if (!l.arreglo[0].isEmpty())
        l.etiqueta = QString::number(l.arreglo[0].size()) + " Tablas";
    return l;
}

ListaCatalogo CargoCampos(const QString& tabla) {
    RelojArena reloj;
    ListaCatalogo l{{QStringList(), QStringList(), QStringList()}, {}};
    QList<ColumnaCatalogo> columnas;
    ErrorBD error;
    if (!LeeColumnas(ConexionPrincipal, tabla, columnas, error)) {
        InformaError(error, "Cargando Campos");
        return l;
    }
    for (const ColumnaCatalogo& c : columnas) {
        l.arreglo[0] << c.nombre;
        l.arreglo[1] << TextoTipo(c.tipo);
        // A defined size of 0 shows as a blank cell rather than "0".
        l.arreglo[2] << (c.longitud == 0 ? QString() : QString::number(c.longitud));
    }
    if (!columnas.isEmpty())
        l.etiqueta = QString::number(columnas.size()) + " Campos";
    return l;
}

ListaCatalogo CargoIndices(const QString& tabla) {
    RelojArena reloj;
    ListaCatalogo l{{QStringList(), QStringList(), QStringList()}, {}};
    QList<IndiceCatalogo> indices;
    ErrorBD error;
    if (!LeeIndices(ConexionPrincipal, tabla, indices, error)) {
        InformaError(error, "Cargando Indices");
        return l;
    }
    // An index "PK" over columns A and B gives the rows ("PK", "A", "Si") and ("", "B", ""). An
    // index with no columns adds no rows but is still counted in the label.
    for (const IndiceCatalogo& i : indices) {
        for (qsizetype k = 0; k < i.columnas.size(); ++k) {
            l.arreglo[0] << (k == 0 ? i.nombre : QString());
            l.arreglo[1] << i.columnas[k];
            l.arreglo[2] << (k == 0 ? QString(i.primaria ? "Si" : "No") : QString());
        }
    }
    // After a good read this label is always set, even to "0 Indices", unlike the tables and
    // fields labels, which stay empty when nothing was read.
    l.etiqueta = QString::number(indices.size()) + " Indices";
    return l;
}

QString VersionADO() {
    const VersionesBD v = LeeVersiones(ConexionPrincipal);
    QString texto;
    // Appends the label, the value and a CR, but only for non-empty values, so an item that could
    // not be read leaves no line.
    const auto linea = [&](const char* rotulo, const QString& valor) {
        if (!valor.isEmpty())
            texto += QString::fromUtf8(rotulo) + valor + "\r";
    };
    linea("ADO Versión: ", v.biblioteca);
    linea("DBMS Nombre: ", v.motor);
    linea("DBMS Versión: ", v.versionMotor);
    // There is no OLE DB layer here: its line is left out.
    linea("Nombre Proveedor: ", v.proveedor);
    linea("Versión Proveedor: ", v.versionDriver);
    return texto;
}
} // namespace RutinasConsulta
