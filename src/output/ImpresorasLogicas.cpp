/*
 * Reads, builds and writes logical-printer definitions. LeeFilas fetches the TABLASC rows keyed
 * "LPTS1" plus code plus record digit, RegistroImpresora lays a definition into those
 * 100-character fixed-position records, and LeeDefinicion rebuilds it, letting each non-blank
 * registry setting of this terminal override the stored field. GuardaImpresora, EliminaImpresora
 * and InhabilitaImpresora combine the TABLASC statements of GraboTablas with the registry helpers.
 * ListaImpresoras reads only record 0 of each printer. It adds whether this terminal has the
 * printer enabled and, for Windows printers, whether the device is installed here.
 */
#include "output/ImpresorasLogicas.h"

#include "db/Ejecucion.h"
#include "db/TextoSQL.h"
#include "output/ImpresoraSistema.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/Registry.h"
#include "shell/RutinasConversion.h"
#include "tablas/RutinasTablas.h"

namespace RutinasImpresion {

using RutinasTablas::CampoFijo;
using RutinasTablas::ModoTablas;
using RutinasTablas::PoneCampoFijo;

namespace {
// Registry root of the printer settings; its values, one per enabled printer code, are the
// enabling entries.
const QString kRaiz = QStringLiteral("Impresoras");
// Key prefix of every printer row in TABLASC: being five characters, it puts the code at index 5
// and the record digit at index 6, as in "LPTS1A0" for record 0 of printer "A".
const QString kClave = QStringLiteral("LPTS1");

// Per-printer registry section: code " A " gives "Impresoras\A". The code is trimmed so padded and
// unpadded codes share one section.
QString Seccion(const QString& codigo) {
    return kRaiz + "\\" + codigo.trimmed();
}

// Zero-padded to ancho and cut to that width: Numero(7, 2) is "07", while Numero(123, 2) keeps its
// first two characters, "12".
QString Numero(int valor, int ancho) {
    return QString::number(valor).rightJustified(ancho, '0', true);
}

QString Tamano(double puntos) {
    return QString::number(puntos, 'g', 4);
}

// The rows of one printer (or of all with an empty code), in key order: key and value
// padded to 100.
QList<QPair<QString, QString>> LeeFilas(const QString& codigo) {
    using namespace RutinasBaseDatos;
    // The dialect's wildcard after the prefix makes the LIKE match every record of the code, or of
    // every printer when the code is empty.
    const QString comodin = estado().DialectoSQL.principal.comodin;
    QString sql = "SELECT * FROM TABLASC WHERE CLAVE LIKE " +
                  TextoSQL(kClave + codigo.trimmed() + comodin) + " ORDER BY CLAVE";
    QList<QPair<QString, QString>> filas;
    Recordset rs;
    // Rows are read only when the open returns 1; otherwise the list comes back empty. The
    // recordset is closed in both cases.
    if (AbreRecordset(rs, sql) == 1) {
        for (; !rs.eof(); rs.siguiente()) {
            const QString clave = rs.texto("CLAVE").trimmed();
            // A code that is itself a wildcard must not take other printers' rows.
            if (!codigo.trimmed().isEmpty() && clave.mid(5, 1) != codigo.trimmed())
                continue;
            // Values are padded to 100 so later fixed-position reads, such as index 35 for the
            // type digit, stay within the text.
            filas.append({clave, rs.texto("FUNCION").leftJustified(100, ' ')});
        }
    }
    CierraRecordset(rs);
    return filas;
}

// The terminal's setting when not blank, else the stored text.
QString Local(const QString& codigo, const QString& nombre, const QString& guardado) {
    // LeeImpresoraRegistro already trims, so a setting of only spaces counts as blank and the
    // stored field is used.
    const QString t = LeeImpresoraRegistro(codigo, nombre);
    return t.isEmpty() ? guardado.trimmed() : t;
}

// Writes into this terminal's section only the fields of the definition's type, under the value
// names LeeDefinicion reads back. Port is kept only here; no TABLASC record holds it.
void GrabaTerminal(const DefinicionImpresora& d) {
    const QString& c = d.codigo;
    const auto graba = [&](const QString& nombre, const QString& valor) {
        GrabaImpresoraRegistro(c, nombre, valor);
    };
    switch (d.tipo) {
    case TipoImpresora::Windows:
        graba("Nombre", d.dispositivo);
        graba("Tipo", "Windows");
        graba("Hoja", QString::number(d.papel));
        graba("Lineas", Numero(d.lineas, 2));
        graba("Alimentacion", QString::number(d.bandeja));
        graba("Driver", d.driver);
        graba("Port", d.puerto);
        graba("FontComprimida", d.fuenteComprimida);
        graba("FontNormal", d.fuenteNormal);
        graba("Forma", d.formaLetra);
        graba("Salto Renglon", d.saltoRenglon);
        graba("Orientacion", d.orientacion);
        graba("Carro", d.carro);
        // Font sizes are written only for True Type lettering, as RegistroImpresora also leaves
        // its size fields blank otherwise.
        if (d.formaLetra == "T") {
            graba("FontSizeNormal", Tamano(d.tamanoNormal));
            graba("FontSizeComprimida", Tamano(d.tamanoComprimida));
        }
        break;
    case TipoImpresora::Texto:
        graba("Tipo", "DOS");
        graba("Lineas", Numero(d.lineas, 2));
        graba("Port", d.puerto);
        graba("Salto", d.saltoAutomatico);
        graba("Carro", d.carro);
        // Blank values are not written (a blank value would enable instead).
        graba("ReducidaON", d.reducidaOn);
        graba("ReducidaOFF", d.reducidaOff);
        graba("ResaltadaON", d.resaltadaOn);
        graba("ResaltadaOFF", d.resaltadaOff);
        graba("Salto 1/8", d.salto8);
        graba("Salto 1/6", d.salto6);
        break;
    case TipoImpresora::Fiscal:
        graba("Tipo", "Fiscal");
        graba("Port", d.puerto);
        graba("Marca", d.marca);
        graba("Modelo", d.modelo);
        graba("Recuadro", QString::number(d.recuadro));
        graba("PV", d.puntoVenta);
        break;
    }
}
} // namespace

// --- Terminal settings ------------------------------------------------------------------------

QString LeeImpresoraRegistro(const QString& codigo, const QString& nombre) {
    // An empty name reads the enabling entry, value 'codigo' of the root, which ListaImpresoras
    // uses to tell whether a printer is enabled.
    if (nombre.trimmed().isEmpty())
        return Registry::LeeRegistro(kRaiz, codigo.trimmed()).trimmed();
    return Registry::LeeRegistro(Seccion(codigo), nombre).trimmed();
}

void GrabaImpresoraRegistro(const QString& codigo, const QString& nombre, const QString& valor) {
    // GuardaImpresora relies on the blank branch: passing the description with an empty value
    // records that description as the enabling entry.
    if (!valor.trimmed().isEmpty())
        Registry::GrabaRegistro(Seccion(codigo), nombre, valor.trimmed());
    else
        Registry::GrabaRegistro(kRaiz, codigo.trimmed(), nombre.trimmed());
}

void BorraImpresoraRegistro(const QString& codigo) {
    // Both the local values and the enabling entry go. Afterwards LeeDefinicion uses only the
    // stored fields and the printer lists as "No Habilitada".
    Registry::BorraClaveRegistro(Seccion(codigo));
    Registry::BorraValorRegistro(kRaiz, codigo.trimmed());
}

QString DecodificaEscape(const QString& codigos) {
    const QString t = codigos.trimmed();
    QString r;
    // Groups of three characters are taken from the start of the trimmed text, and a short last
    // group is still read. For example, "0270" gives "027" (escape) and then "0", which is outside
    // 1 to 255 and adds nothing.
    for (qsizetype i = 0; i < t.size(); i += 3) {
        bool ok = false;
        const int n = t.mid(i, 3).trimmed().toInt(&ok);
        if (ok && n >= 1 && n <= 255)
            r += QChar(n);
    }
    return r;
}

// Digit '1' is text mode and '5' fiscal; any other character, blank included, reads as Windows.
TipoImpresora TipoDeDigito(QChar digito) {
    if (digito == '1')
        return TipoImpresora::Texto;
    if (digito == '5')
        return TipoImpresora::Fiscal;
    return TipoImpresora::Windows;
}

// Windows, and any other value, is written as '9', which TipoDeDigito maps back to Windows and
// ListaImpresoras shows as "Windows".
QChar DigitoDeTipo(TipoImpresora t) {
    switch (t) {
    case TipoImpresora::Texto:
        return '1';
    case TipoImpresora::Fiscal:
        return '5';
    default:
        return '9';
    }
}

// --- Definitions --------------------------------------------------------------------------

QString RegistroImpresora(const DefinicionImpresora& d, int numero, const QString& anterior) {
    // The previous record is padded or cut to exactly 100 characters so every field position
    // exists before it is overwritten.
    QString v = anterior.leftJustified(100, ' ', true);
    const auto pone = [&v](int desde, int ancho, const QString& campo) {
        PoneCampoFijo(v, desde, ancho, campo);
    };
    const bool windows = d.tipo == TipoImpresora::Windows;
    const bool texto = d.tipo == TipoImpresora::Texto;
    switch (numero) {
    case 0:
        pone(1, 30, d.descripcion);
        // For a non-Windows printer, fixed values fill the Windows-oriented fields: "M" lettering,
        // "N" feed and "A" carriage and "00" lines for fiscal, and "6" lines per inch. Positions
        // 71 to 79 and from 84 on are never set and keep the previous content.
        pone(31, 1, windows ? d.formaLetra : "M");
        pone(32, 1, windows ? "" : texto ? d.saltoAutomatico : "N");
        pone(33, 1, d.tipo == TipoImpresora::Fiscal ? "A" : d.carro);
        pone(34, 2, d.tipo == TipoImpresora::Fiscal ? "00" : Numero(d.lineas, 2));
        pone(36, 1, DigitoDeTipo(d.tipo));
        pone(37, 23, windows ? d.dispositivo : "");
        pone(60, 2, windows ? Numero(d.bandeja, 2) : "");
        pone(62, 1, windows ? d.orientacion : "");
        pone(63, 8, windows ? d.driver : "");
        pone(80, 1, windows ? d.saltoRenglon : "6");
        pone(81, 3, windows ? Numero(d.papel, 3) : "");
        break;
    case 1:
        // Record 1 holds the font names for Windows and the reduced-print codes for text mode; a
        // fiscal printer blanks the first 70 positions.
        pone(1, 35, windows ? d.fuenteComprimida : texto ? d.reducidaOn : "");
        pone(36, 35, windows ? d.fuenteNormal : texto ? d.reducidaOff : "");
        pone(80, 5, windows && d.formaLetra == "T" ? Tamano(d.tamanoNormal) : "");
        pone(90, 5, windows && d.formaLetra == "T" ? Tamano(d.tamanoComprimida) : "");
        break;
    case 2:
        // The fiscal layout covers all 100 positions, blanks included. Other types restart from
        // 100 blanks, and only text mode adds its highlighting codes.
        if (d.tipo == TipoImpresora::Fiscal) {
            pone(1, 60, "");
            pone(61, 1, QString::number(d.recuadro ? 1 : 0));
            pone(62, 9, "");
            pone(71, 10, d.marca);
            pone(81, 4, d.puntoVenta);
            pone(85, 1, "");
            pone(86, 15, d.modelo);
        } else {
            v = QString(100, ' ');
            if (texto) {
                pone(1, 35, d.resaltadaOn);
                pone(36, 35, d.resaltadaOff);
            }
        }
        break;
    case 3:
        // Record 3 is rebuilt from blanks every time; only text mode stores its 1/8 and 1/6
        // line-feed codes, at positions 1 and 36.
        v = QString(100, ' ');
        if (texto) {
            pone(1, 35, d.salto8);
            pone(36, 35, d.salto6);
        }
        break;
    // A record number outside 0 to 3 returns the previous content unchanged apart from the padding
    // to 100.
    default:
        break;
    }
    return v;
}

DefinicionImpresora LeeDefinicion(const QString& codigo) {
    DefinicionImpresora d;
    const QList<QPair<QString, QString>> filas = LeeFilas(codigo);
    QString r[4];
    // Rows arrive in key order with the record digit at index 6 of the key; record 0 decides
    // whether the printer exists at all.
    bool hay0 = false;
    for (const auto& [clave, valor] : filas) {
        const int n = clave.mid(6, 1).toInt();
        if (clave.size() >= 7 && n >= 0 && n <= 3)
            r[n] = valor;
        hay0 = hay0 || clave.mid(6, 1) == "0";
    }
    // Without record 0 the default definition is returned, and its empty code tells callers there
    // is no such printer.
    if (!hay0)
        return d;
    // Padding every record, missing ones included, keeps the CampoFijo reads and the index-35 read
    // in range.
    for (QString& x : r)
        x = x.leftJustified(100, ' ');
    const QString c = codigo.trimmed();
    using RutinasConversion::ConvierteNumero;
    d.codigo = c;
    d.descripcion = CampoFijo(r[0], 1, 30).trimmed();
    // Index 35 is the 1-based position 36 where RegistroImpresora writes the type digit.
    d.tipo = TipoDeDigito(r[0].at(35));
    d.formaLetra = Local(c, "Forma", CampoFijo(r[0], 31, 1));
    d.saltoAutomatico = Local(c, "Salto", CampoFijo(r[0], 32, 1));
    d.carro = Local(c, "Carro", CampoFijo(r[0], 33, 1));
    d.lineas = int(ConvierteNumero(Local(c, "Lineas", CampoFijo(r[0], 34, 2))));
    d.dispositivo = Local(c, "Nombre", CampoFijo(r[0], 37, 23));
    d.bandeja = int(ConvierteNumero(Local(c, "Alimentacion", CampoFijo(r[0], 60, 2))));
    d.orientacion = Local(c, "Orientacion", CampoFijo(r[0], 62, 1));
    d.driver = Local(c, "Driver", CampoFijo(r[0], 63, 8));
    d.saltoRenglon = Local(c, "Salto Renglon", CampoFijo(r[0], 80, 1));
    d.papel = int(ConvierteNumero(Local(c, "Hoja", CampoFijo(r[0], 81, 3))));
    // The port has no stored field: it comes only from this terminal's registry and is empty where
    // it was never written.
    d.puerto = LeeImpresoraRegistro(c, "Port");
    // Only the fields of the stored type are read; the rest keep the struct's defaults.
    if (d.tipo == TipoImpresora::Windows) {
        d.fuenteComprimida = Local(c, "FontComprimida", CampoFijo(r[1], 1, 35));
        d.fuenteNormal = Local(c, "FontNormal", CampoFijo(r[1], 36, 35));
        d.tamanoNormal = ConvierteNumero(Local(c, "FontSizeNormal", CampoFijo(r[1], 80, 5)));
        d.tamanoComprimida =
            ConvierteNumero(Local(c, "FontSizeComprimida", CampoFijo(r[1], 90, 5)));
    } else if (d.tipo == TipoImpresora::Texto) {
        d.reducidaOn = Local(c, "ReducidaON", CampoFijo(r[1], 1, 35));
        d.reducidaOff = Local(c, "ReducidaOFF", CampoFijo(r[1], 36, 35));
        d.resaltadaOn = Local(c, "ResaltadaON", CampoFijo(r[2], 1, 35));
        d.resaltadaOff = Local(c, "ResaltadaOFF", CampoFijo(r[2], 36, 35));
        d.salto8 = Local(c, "Salto 1/8", CampoFijo(r[3], 1, 35));
        d.salto6 = Local(c, "Salto 1/6", CampoFijo(r[3], 36, 35));
    } else {
        // The frame flag is read with toInt, so a blank or non-digit field gives 0.
        d.recuadro = Local(c, "Recuadro", CampoFijo(r[2], 61, 1)).toInt();
        d.marca = Local(c, "Marca", CampoFijo(r[2], 71, 10));
        d.puntoVenta = Local(c, "PV", CampoFijo(r[2], 81, 4));
        d.modelo = Local(c, "Modelo", CampoFijo(r[2], 86, 15));
    }
    return d;
}

// Builds the statement through ArmaSentenciaTablas and runs it under that statement's title.
bool GraboTablas(ModoTablas modo, const QString& clave, const QString& valor) {
    const RutinasTablas::SentenciaTablas s = RutinasTablas::ArmaSentenciaTablas(modo, clave, valor);
    return RutinasBaseDatos::EjecutaSQL(s.sql, s.titulo);
}

bool GraboTablas(const QString& operacion, const QString& clave, const QString& valor) {
    if (operacion == "I")
        return GraboTablas(ModoTablas::Inserta, clave, valor);
    if (operacion == "U")
        return GraboTablas(ModoTablas::Actualiza, clave, valor);
    if (operacion == "D") // here "D" takes every record of a printer
        return GraboTablas(ModoTablas::BorraPrefijo, clave, valor);
    return false;
}

void GuardaImpresora(const DefinicionImpresora& d, bool nueva, bool habilitar) {
    // The busy indicator goes on here and off at the end; no step in between returns early.
    interaccion().relojArena(true);
    // The terminal's settings are removed first, enabling entry included, so without 'habilitar'
    // the saved printer ends disabled on this terminal.
    BorraImpresoraRegistro(d.codigo);
    const QString base = kClave + d.codigo.trimmed();
    if (nueva) {
        // A new printer gets records 0 to 3 built with no previous content.
        for (int n = 0; n <= 3; ++n)
            GraboTablas(ModoTablas::Inserta, base + QString::number(n), RegistroImpresora(d, n));
    } else {
        // Only the rows that exist are rewritten; a missing one stays missing.
        for (const auto& [clave, valor] : LeeFilas(d.codigo)) {
            const int n = clave.mid(6, 1).toInt();
            // Only seven-character keys with a digit 0 to 3 are rewritten, each over its own
            // stored text. Positions that records 0 and 1 leave unset therefore keep their
            // content.
            if (clave.size() == 7 && n >= 0 && n <= 3)
                GraboTablas(ModoTablas::Actualiza, clave, RegistroImpresora(d, n, valor));
        }
    }
    if (habilitar) {
        GrabaTerminal(d);
        // The empty value makes GrabaImpresoraRegistro write the description as the enabling
        // entry.
        GrabaImpresoraRegistro(d.codigo, d.descripcion, QString());
    }
    interaccion().relojArena(false);
}

bool EliminaImpresora(const QString& codigo, const QString& descripcion, bool supervisor) {
    if (!supervisor) {
        Aviso(QStringLiteral("Esta opción solo esta habilitada para el Supervisor."),
              QStringLiteral("Impresoras"), Icono::Error);
        return false;
    }
    if (!Pregunta("Si elimina la impresora " + descripcion.trimmed() + "\n" +
                      "Ninguna terminal podra utilizarla.\n\n" +
                      "Está seguro que desea eliminar la impresora ?",
                  QStringLiteral("Impresoras"), Icono::Exclamacion))
        return false;
    // Every TABLASC row whose key starts with the prefix is removed for all terminals. Only this
    // terminal's registry is cleared here.
    GraboTablas(ModoTablas::BorraPrefijo, kClave + codigo.trimmed(), QString());
    BorraImpresoraRegistro(codigo);
    return true;
}

bool InhabilitaImpresora(const QString& codigo) {
    // Cancel is the default answer; only Aceptar goes on to disable.
    if (interaccion().mensaje(
            QStringLiteral("Esta opción deshabilita de esta computadora la\n"
                           "impresora lógica seleccionada.\n"
                           "Si usted continua con este proceso no tendrá habilitada\n"
                           "esta impresora lógica en el sistema en esta computadora."),
            QStringLiteral("Impresoras"), Icono::Informacion, Botones::AceptarCancelar,
            Respuesta::Cancelar) != Respuesta::Aceptar)
        return false;
    // Only this terminal's registry goes. The TABLASC rows stay, so the printer still lists, as
    // "No Habilitada".
    BorraImpresoraRegistro(codigo);
    return true;
}

// --- The list -----------------------------------------------------------------------------

QList<FilaImpresora> ListaImpresoras() {
    QList<FilaImpresora> lista;
    // An empty code reads every printer's rows; only record 0 of each is used here.
    for (const auto& [clave, valor] : LeeFilas(QString())) {
        if (clave.mid(6, 1) != "0")
            continue;
        FilaImpresora f;
        f.codigo = clave.mid(5, 1);
        f.descripcion = CampoFijo(valor, 1, 30).trimmed();
        // The type digit sits at index 35; a digit other than 9, 1 or 5 leaves the type text
        // empty.
        const QChar digito = valor.at(35);
        f.tipo = digito == '9'   ? QStringLiteral("Windows")
                 : digito == '1' ? QStringLiteral("DOS")
                 : digito == '5' ? QStringLiteral("Fiscal")
                                 : QString();
        // Enabling is checked first, so a disabled printer shows "No Habilitada" whatever its
        // type.
        if (LeeImpresoraRegistro(f.codigo, QString()).isEmpty()) {
            f.observaciones = QStringLiteral("No Habilitada");
        } else if (digito == '9') {
            // The device name is this terminal's setting when present, else the stored one, and it
            // is shown only when installed here.
            const QString dispositivo = Local(f.codigo, "Nombre", CampoFijo(valor, 37, 23));
            f.observaciones =
                ImpresoraInstalada(dispositivo) ? dispositivo : QStringLiteral("No Encontrada");
        } else if (digito == '5') {
            // Brand and model sit in record 2, so a fiscal printer's whole definition is read, one
            // more query per fiscal printer.
            const DefinicionImpresora d = LeeDefinicion(f.codigo);
            f.observaciones = d.marca + " / " + d.modelo;
        } else {
            f.observaciones = QStringLiteral("Habilitada");
        }
        // The alert is derived from the two texts above, so changing either wording changes which
        // rows are flagged.
        f.alerta = f.observaciones == "No Habilitada" || f.observaciones == "No Encontrada";
        lista << f;
    }
    return lista;
}

} // namespace RutinasImpresion
