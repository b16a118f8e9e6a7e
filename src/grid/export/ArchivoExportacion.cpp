#include "grid/export/ArchivoExportacion.h"

#include "db/Ejecucion.h"
#include "db/TextoSQL.h"
#include "shell/Estado.h"

#include <QDir>

namespace RutinasExportacion {
using namespace RutinasBaseDatos;

QString LeeArchivoExportacion(const QString& clave) {
    Recordset rs;
    QString sql = "SELECT FUNCION FROM TABLASC WHERE CLAVE='" + clave + "'";
    QString nombre;
    if (AbreRecordset(rs, sql) == 1)
        nombre = rs.texto("FUNCION").trimmed();
    CierraRecordset(rs);
    return nombre.isEmpty() ? CarpetaPrograma() : nombre;
}

void GrabaArchivoExportacion(const QString& clave, const QString& nombre) {
    Recordset rs;
    QString sql = "SELECT CLAVE FROM TABLASC WHERE CLAVE='" + clave + "'";
    const bool existe = AbreRecordset(rs, sql) == 1;
    CierraRecordset(rs);
    const QString valor = nombre.trimmed();
    const QString comando =
        existe ? " UPDATE TABLASC SET FUNCION=" + TextoSQL(valor) + " WHERE CLAVE = '" + clave + "'"
               : " INSERT INTO TABLASC (CLAVE,FUNCION) VALUES (" + TextoSQL(clave) + "," +
                     TextoSQL(valor) + ")";
    Transaccion(ConexionPrincipal, "B", true);
    const bool ok = EjecutaSQL(comando, 0, ConexionPrincipal, true,
                               existe ? "Actualiza Tablas" : "Graba Tablas");
    Transaccion(ConexionPrincipal, ok ? "C" : "R", true);
}

QString NombreSinExtension(const QString& nombre) {
    QString n = nombre.trimmed();
    // The extension goes from the first point of the file's own name on; points in folder
    // names stay.
    const qsizetype barra = qMax(n.lastIndexOf('/'), n.lastIndexOf('\\'));
    const qsizetype punto = n.indexOf('.', barra + 1);
    if (punto >= 0)
        n.truncate(punto);
    if (!n.isEmpty() && QDir::isRelativePath(n))
        n = CarpetaPrograma() + n;
    return n;
}

bool EsCarpeta(const QString& nombre) {
    return nombre.endsWith('/') || nombre.endsWith('\\');
}

} // namespace RutinasExportacion
