/*
 * Reads and writes the TABLASC table, where each key holds one text value whose fixed positions
 * carry separate fields. Reads open a recordset on the key and close it whatever came back. Writes
 * build one statement per mode and run it through ActualizaTablas inside a transaction guard of
 * its own. The general-data routines walk the keys beginning "CG001" through RecorreGenerales and
 * slice their padded values with CampoFijo. They write back with PoneCampoFijo over the row read
 * first, so positions they do not own keep their text.
 */
#include "tablas/RutinasTablas.h"

#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "db/TextoSQL.h"
#include "shell/Estado.h"
#include "shell/Registry.h"
#include "shell/RutinasConversion.h"

using namespace RutinasBaseDatos;

namespace RutinasTablas {
namespace {
// The two rows the general-data screen writes; RecorreGenerales tells them apart by the two
// characters after "CG001", "00" and "21".
const QString kGenerales = "CG00100";
const QString kCurso = "CG00121";

// Pads with blanks to LargoValor and, through the third argument, cuts anything longer, so every
// position up to 100 can be read; an empty value becomes 100 blanks.
QString Rellena(const QString& v) {
    return v.leftJustified(LargoValor, ' ', true);
}

// The key is trimmed here, so " CG00100 " and "CG00100" find the same row; every single-key
// lookup, update and delete goes through this.
QString CondicionClave(const QString& clave) {
    return " WHERE CLAVE = " + TextoSQL(clave.trimmed());
}

// The row of a key, padded; 'existe' says whether there was one.
QString LeeFila(const QString& clave, bool& existe) {
    Recordset rs;
    QString sql = "SELECT * FROM TABLASC" + CondicionClave(clave);
    // Any row counts as found; with none, 'v' stays empty and the result is still 100 blanks,
    // which is why callers need 'existe' to tell the cases apart.
    existe = AbreRecordset(rs, sql) > 0;
    const QString v = existe ? rs.texto("FUNCION") : QString();
    CierraRecordset(rs);
    return Rellena(v);
}

// The "CG001" rows, in key order, each padded to 100 characters.
template <typename F> void RecorreGenerales(F&& porFila) {
    Recordset rs;
    // The wildcard comes from the principal SQL dialect rather than being written here, so the
    // pattern follows whatever the dialect defines.
    QString sql = "SELECT * FROM TABLASC WHERE CLAVE LIKE " +
                  TextoSQL("CG001" + estado().DialectoSQL.principal.comodin) + " ORDER BY CLAVE";
    if (AbreRecordset(rs, sql) > 0) {
        // Characters 6 and 7 of the key name the family: "CG00100" gives "00", "CG00121" gives
        // "21".
        for (; !rs.eof(); rs.siguiente())
            porFila(rs.texto("CLAVE").mid(5, 2), Rellena(rs.texto("FUNCION")));
    }
    CierraRecordset(rs);
}

// Blank or non-numeric text, such as an absent registry value, gives 0 instead of failing.
int Entero(const QString& t) {
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}
} // namespace

// Unlike LeeTablasFijo, the value is trimmed and never padded, so a missing row and a row holding
// only blanks both give empty text.
QString LeeTablas(const QString& clave) {
    Recordset rs;
    QString sql = "SELECT FUNCION FROM TABLASC" + CondicionClave(clave);
    QString v;
    if (AbreRecordset(rs, sql) > 0)
        v = rs.texto("FUNCION").trimmed();
    CierraRecordset(rs);
    return v;
}

// A present key always yields 100 characters after padding, so returning empty text for a missing
// key lets callers test existence with isEmpty.
QString LeeTablasFijo(const QString& clave) {
    bool existe = false;
    const QString v = LeeFila(clave, existe);
    return existe ? v : QString();
}

// The recordset is closed before the write starts; key and value are trimmed before the statement
// is built.
void GrabaTablas(const QString& clave, const QString& valor) {
    Recordset rs;
    QString sql = "SELECT CLAVE FROM TABLASC" + CondicionClave(clave);
    const bool existe = AbreRecordset(rs, sql) > 0;
    CierraRecordset(rs);
    ActualizaTablas(existe ? ModoTablas::Actualiza : ModoTablas::Inserta, clave.trimmed(),
                    valor.trimmed());
}

std::optional<ModoTablas> ModoTablasDeLetra(const QString& letra) {
    if (letra == "I")
        return ModoTablas::Inserta;
    if (letra == "U")
        return ModoTablas::Actualiza;
    if (letra == "D")
        return ModoTablas::Borra;
    if (letra == "L")
        return ModoTablas::BorraPrefijo;
    return std::nullopt;
}

// INSERT takes the key as given, while the WHERE of the other modes trims it; the two deletes
// start with the dialect's deleteFrom text. BorraPrefijo appends the dialect wildcard, so the key
// "CG001" removes every general-data row.
SentenciaTablas ArmaSentenciaTablas(ModoTablas modo, const QString& clave, const QString& valor) {
    const Dialecto& d = estado().DialectoSQL;
    switch (modo) {
    case ModoTablas::Inserta:
        return {" INSERT INTO TABLASC (CLAVE,FUNCION) VALUES (" + TextoSQL(clave) + "," +
                    TextoSQL(valor) + ")",
                QStringLiteral("Graba Tablas")};
    case ModoTablas::Actualiza:
        return {" UPDATE TABLASC SET FUNCION=" + TextoSQL(valor) + CondicionClave(clave),
                QStringLiteral("Actualiza Tablas")};
    case ModoTablas::Borra:
        return {d.deleteFrom + " TABLASC" + CondicionClave(clave), QStringLiteral("Borrar Tablas")};
    case ModoTablas::BorraPrefijo:
        return {d.deleteFrom + " TABLASC WHERE CLAVE LIKE " +
                    TextoSQL(clave.trimmed() + d.principal.comodin),
                QStringLiteral("Borrar Tablas")};
    }
    // Reached only for a value outside the four modes; both texts are then empty.
    return {};
}

// Builds the statement, opens a transaction guard and hands the execution result to termina; its
// return value is what the caller gets.
bool ActualizaTablas(ModoTablas modo, const QString& clave, const QString& valor) {
    const SentenciaTablas s = ArmaSentenciaTablas(modo, clave, valor);
    GuardaTransaccion t(true);
    return t.termina(EjecutaSQL(s.sql, 0, ConexionPrincipal, true, s.titulo));
}

// The && skips any statement when the letter is not I, U, D or L.
bool ActualizaTablas(const QString& modo, const QString& clave, const QString& valor) {
    const std::optional<ModoTablas> m = ModoTablasDeLetra(modo);
    return m && ActualizaTablas(*m, clave, valor);
}

// DatosGenerales is reset to its defaults first, so families absent from the table leave default
// fields. Family "00" keeps profesor untrimmed here, and an empty image letter becomes "D".
void CargaDatosGenerales() {
    DatosGeneralesT& g = estado().DatosGenerales;
    g = DatosGeneralesT{};
    RecorreGenerales([&g](const QString& familia, const QString& v) {
        if (familia == "00") {
            g.profesor = CampoFijo(v, 1, 40);
            g.redondeo = RutinasConversion::ConvierteNumero(CampoFijo(v, 51, 5));
            g.anoPred = CampoFijo(v, 61, 4).trimmed();
            g.crlPred = CampoFijo(v, 65, 1).trimmed();
            g.nroPred = CampoFijo(v, 66, 1).trimmed();
            g.imagen = CampoFijo(v, 68, 1).trimmed();
            if (g.imagen.isEmpty())
                g.imagen = "D";
            g.marcarFicha = CampoFijo(v, 70, 1).trimmed();
        } else if (familia == "01") {
            // Position 16 of the "01" row holds the number of decimals of an amount, and any
            // non-digit gives 0; the padding to 100 characters keeps this index in range. With
            // "2", formatoImporte becomes "############0.00"; with 0 it is thirteen "#" and no
            // point.
            const QChar c = v.at(15);
            g.decimalesImporte = c.isDigit() ? c.digitValue() : 0;
            g.formatoImporte = g.decimalesImporte <= 0
                                   ? QStringLiteral("#############")
                                   : "############0." + QString(g.decimalesImporte, '0');
        } else if (familia == "21") {
            g.asignatura = CampoFijo(v, 1, 35).trimmed();
            g.departamento = CampoFijo(v, 41, 20).trimmed();
            g.materia = CampoFijo(v, 62, 3).trimmed();
            g.curso = CampoFijo(v, 66, 3).trimmed();
        }
    });
    // Program versions come from the registry section "Varios", not from TABLASC.
    g.excelVersion = Entero(Registry::LeeRegistro("Varios", "ExcelVersion"));
    g.wordVersion = Entero(Registry::LeeRegistro("Varios", "WordVersion"));
}

// Only the first '&' goes: "&&Datos" gives "&Datos".
QString SinAmpersand(const QString& texto) {
    QString t = texto;
    const qsizetype i = t.indexOf('&');
    if (i >= 0)
        t.remove(i, 1);
    return t;
}

// Positions count from 1: CampoFijo(v, 61, 4) is mid(60, 4), characters 61 to 64; past the end the
// result is shorter or empty.
QString CampoFijo(const QString& valor, int desde, int ancho) {
    return valor.mid(desde - 1, ancho);
}

// Widens the value with blanks when it ends before the field does, then writes the field cut or
// padded to exactly 'ancho'. For example, desde 66, ancho 1 and "7" replace index 65, and "AB" in
// a width-1 field stores "A".
void PoneCampoFijo(QString& valor, int desde, int ancho, const QString& campo) {
    if (valor.size() < desde - 1 + ancho)
        valor = valor.leftJustified(desde - 1 + ancho, ' ');
    valor.replace(desde - 1, ancho, campo.leftJustified(ancho, ' ', true));
}

// Four decimals, then trailing zeros and a bare point are chopped, then the zero before the point
// goes. 0.5 gives "0.5000", then "0.5", then ".5"; -0.25 gives "-.25"; 0 gives "0", because the
// loop stops once no point is left.
QString TextoRedondeo(double valor) {
    QString t = QString::number(valor, 'f', 4);
    while (t.contains('.') && (t.endsWith('0') || t.endsWith('.')))
        t.chop(1);
    if (t.startsWith("0."))
        t.remove(0, 1);
    else if (t.startsWith("-0."))
        t.remove(1, 1);
    return t;
}

// Same layout as CargaDatosGenerales, but profesor is trimmed, marcarFicha is true only for "S",
// family "01" is not read, and the versions pass through ValorNumerico.
FichaDatosGenerales LeeFichaDatosGenerales() {
    FichaDatosGenerales f;
    RecorreGenerales([&f](const QString& familia, const QString& v) {
        if (familia == "00") {
            f.profesor = CampoFijo(v, 1, 40).trimmed();
            f.redondeo = RutinasConversion::ConvierteNumero(CampoFijo(v, 51, 5));
            f.ano = CampoFijo(v, 61, 4).trimmed();
            f.crl = CampoFijo(v, 65, 1).trimmed();
            f.nro = CampoFijo(v, 66, 1).trimmed();
            f.imagen = CampoFijo(v, 68, 1).trimmed();
            if (f.imagen.isEmpty())
                f.imagen = "D";
            f.marcarFicha = CampoFijo(v, 70, 1) == "S";
        } else if (familia == "21") {
            f.asignatura = CampoFijo(v, 1, 35).trimmed();
            f.departamento = CampoFijo(v, 41, 20).trimmed();
            f.materia = CampoFijo(v, 62, 3).trimmed();
            f.curso = CampoFijo(v, 66, 3).trimmed();
        }
    });
    f.excelVersion =
        int(RutinasConversion::ValorNumerico(Registry::LeeRegistro("Varios", "ExcelVersion")));
    f.wordVersion =
        int(RutinasConversion::ValorNumerico(Registry::LeeRegistro("Varios", "WordVersion")));
    f.editor = Registry::LeeRegistro("Varios", "Editor");
    // Any value ending in 'S' counts as yes; GrabaFichaDatosGenerales writes "S" or "N".
    f.multiplesInstancias = Registry::LeeRegistro("Varios", "MultiplesInstancias").endsWith('S');
    return f;
}

// Each row is read first so positions outside the screen's fields survive. A missing row reads as
// 100 blanks and is inserted, a present one updated. Each ActualizaTablas call has its own
// transaction, so the second row is written apart from the first.
void GrabaFichaDatosGenerales(const FichaDatosGenerales& f) {
    bool existe = false;
    QString v = LeeFila(kGenerales, existe);
    PoneCampoFijo(v, 1, 40, f.profesor);
    PoneCampoFijo(v, 51, 5, TextoRedondeo(f.redondeo));
    PoneCampoFijo(v, 61, 4, f.ano);
    // With a blank year, the CRL position keeps whatever the row already held.
    if (!f.ano.trimmed().isEmpty())
        PoneCampoFijo(v, 65, 1, f.crl);
    PoneCampoFijo(v, 66, 1, f.nro);
    PoneCampoFijo(v, 68, 1, f.imagen);
    PoneCampoFijo(v, 70, 1, f.marcarFicha ? "S" : "N");
    ActualizaTablas(existe ? ModoTablas::Actualiza : ModoTablas::Inserta, kGenerales, v);

    v = LeeFila(kCurso, existe);
    PoneCampoFijo(v, 1, 35, f.asignatura);
    PoneCampoFijo(v, 41, 20, f.departamento);
    PoneCampoFijo(v, 62, 3, f.materia);
    PoneCampoFijo(v, 66, 3, f.curso);
    ActualizaTablas(existe ? ModoTablas::Actualiza : ModoTablas::Inserta, kCurso, v);

    Registry::GrabaRegistro("Varios", "ExcelVersion", QString::number(f.excelVersion));
    Registry::GrabaRegistro("Varios", "WordVersion", QString::number(f.wordVersion));
    Registry::GrabaRegistro("Varios", "Editor", f.editor);
    Registry::GrabaRegistro("Varios", "MultiplesInstancias", f.multiplesInstancias ? "S" : "N");
}
} // namespace RutinasTablas
