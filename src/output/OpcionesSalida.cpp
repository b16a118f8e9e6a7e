/*
 * Offers and accepts output destinations. The requested letters become "text;value" entries: the
 * value's first character names the destination, and its second becomes the printer code. ReglasDe
 * tells the screen which fields a destination enables. AceptaOpcionesSalida checks the fields,
 * normalises the file name and extension, fills estado().OpcionesSalida, and stores the choice in
 * the registry and the file name in the settings table for the next time. CargaImpresoras reads
 * the logical printers from TABLASC keys and keeps only those enabled on this terminal.
 */
#include "output/OpcionesSalida.h"

#include "db/Ejecucion.h"
#include "db/Recordset.h"
#include "output/ImpresoraSistema.h"
#include "output/ImpresorasLogicas.h"
#include "output/RutinasImpresion.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/Registry.h"
#include "shell/RelojArena.h"
#include "tablas/RutinasTablas.h"

#include <QFileInfo>

namespace RutinasImpresion {

namespace {
// Registry section shared by the date-and-user option and the last destination accepted.
const QString kVarios = QStringLiteral("Varios");
const QString kClaveArchivo = QStringLiteral("CG00139");
const QString kTituloArchivo = QStringLiteral("Salida archivo para Excel");

// Only these four destinations need a file name; Excel and Word do not.
bool EsArchivo(Destino d) {
    return d == Destino::ArchivoTexto || d == Destino::Csv || d == Destino::Prn ||
           d == Destino::Tabulado;
}

// The extension the "...." dialog and the acceptance give a destination.
QString Extension(Destino d) {
    // ArchivoTexto and Tabulado both get "txt".
    return d == Destino::Csv   ? QStringLiteral("csv")
           : d == Destino::Prn ? QStringLiteral("prn")
                               : QStringLiteral("txt");
}

// A name ending in a separator names a folder, not a file.
bool TerminaEnCarpeta(const QString& t) {
    return t.endsWith('/') || t.endsWith('\\');
}
} // namespace

QString LetrasPedidas(const QString& pedido) {
    if (pedido.isEmpty())
        return QStringLiteral("PEAWI");
    if (pedido == "X")
        return QStringLiteral("I");
    return pedido;
}

QStringList CargoCombo(const QString& letras) {
    QStringList lista;
    // Letters are handled in the given order, so the entries follow it, and a repeated letter adds
    // its entries again.
    for (const QChar l : letras) {
        switch (l.unicode()) {
        case 'A':
            lista << QStringLiteral("Archivo txt para Bloc de Notas;AA");
            break;
        case 'P':
            lista << QStringLiteral("Pantalla;PP");
            break;
        case 'E':
            // The csv, prn and txt files are offered under E even when Excel itself is not
            // enabled.
            if (ExcelHabilitado())
                lista << QStringLiteral("Excel;EE");
            lista << QStringLiteral("Archivo csv para Excel;CC")
                  << QStringLiteral("Archivo prn para Excel;RR")
                  << QStringLiteral("Archivo txt para Excel;TT");
            break;
        case 'W':
            if (WordHabilitado())
                lista << QStringLiteral("Word;WW");
            break;
        case 'I':
            lista << CargaImpresoras();
            // The list already holds the entries of earlier letters, so with "PEAWI" the screen
            // entry keeps this warning from appearing.
            if (lista.isEmpty())
                Aviso("No existen impresoras definidas en la tabla de impresoras.\r"
                      "Por favor cargue las impresoras y luego reintente",
                      QStringLiteral("Impresoras"), Icono::Error);
            break;
        default:
            break;
        }
    }
    return lista;
}

QStringList CargaImpresoras() {
    RelojArena reloj;
    // The dialect's wildcard lets the same LIKE work on each engine.
    QString sql = "SELECT TABLASC.CLAVE,TABLASC.FUNCION FROM TABLASC WHERE CLAVE LIKE 'LPTS1" +
                  estado().DialectoSQL.principal.comodin + "' ORDER BY CLAVE";
    QStringList lista;
    Recordset rs;
    // Rows are read only when the open gives exactly 1, and the recordset is closed either way.
    if (RutinasBaseDatos::AbreRecordset(rs, sql) == 1) {
        for (; !rs.eof(); rs.siguiente()) {
            const QString clave = rs.texto("CLAVE").trimmed();
            // In a key such as "LPTS1M0", index 5 holds the printer code "M", and index 6 must be
            // "0".
            if (clave.mid(6, 1) != "0")
                continue;
            const QString codigo = clave.mid(5, 1);
            // A printer counts as enabled on this terminal when its registry entry, read with an
            // empty name, is not empty.
            if (LeeImpresoraRegistro(codigo, QString()).isEmpty())
                continue;
            // Padding to 100 characters keeps the type position at index 35, and the fixed fields
            // read after it, inside a short value.
            const QString valor = rs.texto("FUNCION").leftJustified(100, ' ');
            const QChar digito = valor.at(35);
            QString tipo;
            if (digito == '1') {
                tipo = QStringLiteral("D");
            } else if (digito == '9') {
                // A Windows printer's device comes from this terminal's registry first, and from
                // the FUNCION field otherwise.
                QString dispositivo = LeeImpresoraRegistro(codigo, QStringLiteral("Nombre"));
                if (dispositivo.isEmpty())
                    dispositivo = RutinasTablas::CampoFijo(valor, 37, 23).trimmed();
                if (!ImpresoraInstalada(dispositivo))
                    continue;
                tipo = QStringLiteral("W");
            } else {
                continue; // fiscal printers and unknown kinds are never an output destination
            }
            // Example entry: "M D Matricial;IM", that is code, type and name, then 'I' with the
            // code as the value.
            lista << codigo + " " + tipo + " " + RutinasTablas::CampoFijo(valor, 1, 30).trimmed() +
                         ";I" + codigo;
        }
    }
    RutinasBaseDatos::CierraRecordset(rs);
    return lista;
}

ReglasDestino ReglasDe(Destino d) {
    ReglasDestino r;
    r.parar = d == Destino::Pantalla;
    r.fechaUsuario = d == Destino::Impresora || d == Destino::ArchivoTexto || d == Destino::Word;
    r.totales =
        d == Destino::Excel || d == Destino::Csv || d == Destino::Prn || d == Destino::Tabulado;
    r.desplazamiento = d == Destino::Impresora;
    r.archivo = EsArchivo(d);
    return r;
}

std::optional<bool> FechaHoraUsuarioGuardada() {
    const QString t = Registry::LeeRegistro(kVarios, QStringLiteral("FechaHoraUsuario"));
    if (t.isEmpty())
        return std::nullopt;
    // Any '1' in the stored text reads as on.
    return t.contains('1');
}

QString ArchivoPredeterminado() {
    const QString guardado = RutinasTablas::LeeTablas(kClaveArchivo);
    return guardado.isEmpty() ? CarpetaPrograma() : guardado;
}

QString DestinoGuardado() {
    return Registry::LeeRegistro(kVarios, QStringLiteral("Impresora"));
}

CampoSalida AceptaOpcionesSalida(const CamposSalida& c, const QString& titulo) {
    if (c.valor.isEmpty()) {
        Aviso(QString::fromUtf8("No se ha seleccionado ninguna opción de salida"), titulo,
              Icono::Informacion);
        return CampoSalida::Destino;
    }
    if (c.opciones) {
        // Sheet numbers must climb: with nroHoja 3, an hojaInicial of 2 is refused. These checks
        // are skipped on the printer-only form.
        if (c.nroHoja < 1)
            return CampoSalida::NroHoja;
        if (c.hojaInicial < 1 || c.hojaInicial < c.nroHoja)
            return CampoSalida::HojaInicial;
        if (c.hastaHoja < 1 || c.hastaHoja < c.hojaInicial)
            return CampoSalida::HastaHoja;
    }
    // The entry's value starts with the letter of its destination.
    const Destino destino = DestinoDeLetra(c.valor.at(0));
    if ((destino == Destino::Excel && !ExcelHabilitado()) ||
        (destino == Destino::Word && !WordHabilitado())) {
        AvisaProductoAusente(destino == Destino::Excel ? QStringLiteral("Excel")
                                                       : QStringLiteral("Word"));
        return CampoSalida::Destino;
    }

    QString archivo = c.archivo.trimmed();
    QString extension;
    if (EsArchivo(destino)) {
        if (archivo.isEmpty()) {
            Aviso("No se ha ingresado el nombre del archivo", kTituloArchivo, Icono::Informacion);
            return CampoSalida::Archivo;
        }
        // Everything from the first point on goes, a point in a folder name included.
        if (const int punto = int(archivo.indexOf('.')); punto >= 0)
            archivo.truncate(punto);
        if (archivo.isEmpty()) {
            // Nothing was left before the point: there is no name to write to.
            Aviso("No se ha ingresado el nombre del archivo", kTituloArchivo, Icono::Informacion);
            return CampoSalida::Archivo;
        }
        // A name ending in a separator is refused without a message.
        if (TerminaEnCarpeta(archivo))
            return CampoSalida::Archivo;
        extension = Extension(destino);
        const QString completo = archivo + "." + extension;
        // Only a declined question sends the user back; accepting goes on without removing the
        // file here.
        if (QFileInfo::exists(completo) &&
            !Pregunta("El archivo " + completo + " ya existe.\rDesea borrarlo ?.", kTituloArchivo,
                      Icono::Pregunta))
            return CampoSalida::Archivo;
        // The settings table holds 100 characters: a longer name serves this run only.
        if (archivo.size() <= RutinasTablas::LargoValor)
            RutinasTablas::GrabaTablas(kClaveArchivo, archivo);
    }

    RegSalida o;
    // The run starts one below the first sheet number asked for.
    o.hojaActual = c.nroHoja - 1;
    o.destino = destino;
    o.pararCadaHoja = c.parar ? 1 : 0;
    o.exportaTotales = c.totales ? 1 : 0;
    o.hojaInicial = c.hojaInicial;
    o.hojaFinal = c.hastaHoja;
    o.fechaListado = c.fechaListado;
    o.codigoImpresora = c.valor.mid(1, 1);
    o.margenIzquierdo = c.desplazamiento;
    o.archivo = archivo + "." + extension;
    o.fechaUsuario = 0;
    // The date-and-user choice is stored only when its option was shown and enabled; otherwise it
    // is 0 and the registry is left unchanged.
    if (c.opciones && c.fechaUsuarioHabilitado) {
        o.fechaUsuario = c.fechaUsuario ? 1 : 0;
        Registry::GrabaRegistro(kVarios, QStringLiteral("FechaHoraUsuario"),
                                QString::number(o.fechaUsuario));
    }
    estado().OpcionesSalida = o;
    // The stored entry value is what DestinoGuardado gives back the next time.
    Registry::GrabaRegistro(kVarios, QStringLiteral("Impresora"), c.valor);
    estado().EstadoSalida = QStringLiteral("ACEPTAR");
    return CampoSalida::Ninguno;
}

QString FiltroArchivo(Destino destino) {
    const QString ext = Extension(destino);
    return "Todos los " + ext + " (*." + ext + ")|*." + ext;
}

QString CarpetaArchivo(const QString& archivo) {
    // The last separator of either kind counts: "C:\datos\lista" gives "C:\datos\", and a name
    // with no separator gives an empty string.
    const int barra = int(qMax(archivo.lastIndexOf('/'), archivo.lastIndexOf('\\')));
    return barra < 0 ? QString() : archivo.left(barra + 1);
}
} // namespace RutinasImpresion
