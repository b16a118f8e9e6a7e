/*
 * Builds and runs the SQL that reads, inserts, updates and deletes one PERIODOS or ALUMNOS row
 * from its record image. Keys are trimmed and quoted, and numbers are written through TextoNumero,
 * so the statement text does not depend on the locale. OperaPeriodo and OperaAlumno dispatch on an
 * operation or on the image's code letter. An update compares the new columns with the image as
 * read and sends only the changed ones, then FilasAfectadas shows whether the row still existed.
 * Imports insert through a prepared statement whose bound values mirror the literal text, and
 * ReglasDe turns a PERIODOS row into the rules CalculaNota needs.
 */
#include "course/RutinasCursos.h"

#include "db/Ejecucion.h"
#include "db/Recordset.h"
#include "db/TextoSQL.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"

#include <QStringList>
#include <QVector>

#include <charconv>

using RutinasBaseDatos::TextoSQL;

namespace RutinasCursos {

namespace {
// A key value inside a condition: trimmed and quoted like any other text, so that an
// apostrophe in a registration typed by the user or read from a file stays a character.
QString ClaveSQL(const QString& valor) {
    const QString t = valor.trimmed();
    // An empty key is written explicitly as '' so that a blank key matches an empty-string column;
    // ValoresClave binds the same empty text for the prepared form.
    return t.isEmpty() ? QStringLiteral("''") : TextoSQL(t);
}

// A key value in an insert: trimmed as the key condition trims it, so the row can be found.
QString ClaveInsert(const QString& valor) {
    return TextoSQL(valor.trimmed());
}

QString Num(double valor) {
    // Every number column passes through here: a point as decimal separator and a leading blank
    // when not negative, so 7.5 is written as " 7.5" whatever the locale.
    return TextoNumero(valor);
}

const QString kTituloAlta = QStringLiteral("Graba Alumno");
// The column order here must match both TextoAlta's concatenation and ValoresAlta's list, and the
// 22 columns must match the 22 marks SentenciaAlta appends; adding a column means changing all
// four places.
const QString kColumnasAlta =
    QStringLiteral(" INSERT INTO ALUMNOS (ANO,CRL,NRO,REGISTRO,NOMBRE,OBSERV,FICHA,PANEL,"
                   "T1,T2,T3,TR,P1,P2,P3,PR,M1,M2,M3,EMAIL,NOTA,FINAL) VALUES (");

// The insert of a student with its values written in.
QString TextoAlta(const RegAlumno& r) {
    // Only the four key fields are trimmed; the other texts reach TextoSQL as the image holds
    // them, untrimmed.
    return kColumnasAlta + ClaveInsert(r.ano) + "," + ClaveInsert(r.crl) + "," +
           ClaveInsert(r.nro) + "," + ClaveInsert(r.registro) + "," + TextoSQL(r.nombre) + "," +
           TextoSQL(r.observ) + "," + TextoSQL(r.ficha) + "," + TextoSQL(r.panel) + "," +
           Num(r.t1) + "," + Num(r.t2) + "," + Num(r.t3) + "," + Num(r.tr) + "," + Num(r.p1) + "," +
           Num(r.p2) + "," + Num(r.p3) + "," + Num(r.pr) + "," + Num(r.m1) + "," + Num(r.m2) + "," +
           Num(r.m3) + "," + TextoSQL(r.email) + "," + TextoSQL(r.nota) + "," +
           TextoSQL(r.notaFinal) + ")";
}

// The same values, to bind: what each literal of TextoAlta denotes.
QList<QVariant> ValoresAlta(const RegAlumno& r) {
    using RutinasBaseDatos::ValorSQL;
    QList<QVariant> v;
    v.reserve(22);
    // Keys are trimmed with recortado() just as ClaveInsert trims them, so a bound row is found by
    // the same key condition as a row inserted from text.
    v << ValorSQL(r.ano.recortado()) << ValorSQL(r.crl.recortado()) << ValorSQL(r.nro.recortado())
      << ValorSQL(r.registro.recortado()) << ValorSQL(r.nombre) << ValorSQL(r.observ)
      << ValorSQL(r.ficha) << ValorSQL(r.panel);
    // The eleven marks go through NumeroSQL so that the bound double equals the number the literal
    // in TextoAlta would carry; with 4 keys, 4 texts and 3 trailing texts this gives the 22 values
    // reserved above.
    for (const double n : {r.t1, r.t2, r.t3, r.tr, r.p1, r.p2, r.p3, r.pr, r.m1, r.m2, r.m3})
        v << NumeroSQL(n);
    v << ValorSQL(r.email) << ValorSQL(r.nota) << ValorSQL(r.notaFinal);
    return v;
}

QString CabezaDelete() {
    const QString cabeza = estado().DialectoSQL.deleteFrom;
    // The statement head comes from the SQL dialect in the program state; when the dialect leaves
    // it empty, "DELETE * FROM" is used.
    return cabeza.isEmpty() ? QStringLiteral("DELETE * FROM") : cabeza;
}

bool Abre(Recordset& rs, QString sql) {
    // Only a result of exactly 1 from AbreRecordset counts as success; every other result becomes
    // false for LeePeriodos, LeeAlumnos and the Lee operations.
    return RutinasBaseDatos::AbreRecordset(rs, sql) == 1;
}

void Limpia(RegPeriodo& r) {
    // The code letter survives the reset because OperaPeriodo stores "L" in the image before
    // calling this, and the image must still show which operation ran.
    const TextoFijo<1> codigo = r.operacion;
    r = RegPeriodo{};
    r.operacion = codigo;
}

void Limpia(RegAlumno& r) {
    const TextoFijo<1> codigo = r.operacion;
    r = RegAlumno{};
    r.operacion = codigo;
}

QString CondicionPeriodo(const RegPeriodo& r) {
    return CondicionClave(r.ano, r.crl, r.nro);
}
QString CondicionAlumno(const RegAlumno& r) {
    return CondicionClave(r.ano, r.crl, r.nro, r.registro);
}
} // namespace

QString CondicionClave(const QString& ano, const QString& crl, const QString& nro) {
    return " WHERE ANO = " + ClaveSQL(ano) + " AND CRL = " + ClaveSQL(crl) +
           " AND NRO = " + ClaveSQL(nro);
}

QString CondicionClave(const QString& ano, const QString& crl, const QString& nro,
                       const QString& registro) {
    return CondicionClave(ano, crl, nro) + " AND REGISTRO = " + ClaveSQL(registro);
}

bool LeePeriodos(Recordset& rs, const QString& ano, const QString& crl, const QString& nro) {
    QString sql = QStringLiteral("SELECT * FROM PERIODOS ");
    // An empty 'ano' drops the whole condition, so the whole table is read even when 'crl' and
    // 'nro' are given.
    if (!ano.trimmed().isEmpty())
        sql += CondicionClave(ano, crl, nro);
    return Abre(rs, sql);
}

bool LeeAlumnos(Recordset& rs, const QString& ano, const QString& crl, const QString& nro,
                const QString& registro) {
    QString sql = QStringLiteral("SELECT * FROM ALUMNOS ");
    if (!ano.trimmed().isEmpty())
        sql += registro.trimmed().isEmpty() ? CondicionClave(ano, crl, nro)
                                            : CondicionClave(ano, crl, nro, registro);
    return Abre(rs, sql);
}

namespace {
// The non-key columns of an update, in the order the update lists them, as SQL values.
struct Columna {
    const char* nombre;
    // The column's SQL text exactly as it would appear in the statement, so that two values are
    // compared in their written form.
    QString valor;
};

QVector<Columna> ColumnasPeriodo(const RegPeriodo& r) {
    return {{"OBSERV", TextoSQL(r.observ)},       {"TEORICOS", TextoSQL(r.teoricos)},
            {"PRACTICOS", TextoSQL(r.practicos)}, {"TRABAJOS", TextoSQL(r.trabajos)},
            {"PTEORICOS", Num(r.pTeoricos)},      {"PPRACTICOS", Num(r.pPracticos)},
            {"PTRABAJOS", Num(r.pTrabajos)}};
}

QVector<Columna> ColumnasAlumno(const RegAlumno& r) {
    return {{"OBSERV", TextoSQL(r.observ)},
            {"NOMBRE", TextoSQL(r.nombre)},
            {"FICHA", TextoSQL(r.ficha)},
            {"PANEL", TextoSQL(r.panel)},
            {"T1", Num(r.t1)},
            {"T2", Num(r.t2)},
            {"T3", Num(r.t3)},
            {"TR", Num(r.tr)},
            {"P1", Num(r.p1)},
            {"P2", Num(r.p2)},
            {"P3", Num(r.p3)},
            {"PR", Num(r.pr)},
            {"M1", Num(r.m1)},
            {"M2", Num(r.m2)},
            {"M3", Num(r.m3)},
            {"EMAIL", TextoSQL(r.email)},
            {"NOTA", TextoSQL(r.nota)},
            {"FINAL", TextoSQL(r.notaFinal)}};
}

// "COL=value" for every column, or only for those whose value differs from 'leido'. Values
// compare as they would be written, so a change the database could not tell apart is none.
QString Asignaciones(const QVector<Columna>& nuevas, const QVector<Columna>* leidas) {
    QStringList partes;
    // The lists are compared by position, so 'leidas' must come from the same Columnas function as
    // 'nuevas'. Example: if only NOTA went from "07" to "08", the result is the single assignment
    // for NOTA; with no 'leidas', all 18 student columns are assigned.
    for (qsizetype i = 0; i < nuevas.size(); ++i)
        if (!leidas || (*leidas)[i].valor != nuevas[i].valor)
            partes << QLatin1String(nuevas[i].nombre) + "=" + nuevas[i].valor;
    return partes.join(QLatin1Char(','));
}

QString NombrePeriodo(const QString& ano, const QString& crl, const QString& nro) {
    // Each part is trimmed, so ano "2024", crl "C", nro "1" gives "2024-C-1" in the message.
    return ano.trimmed() + "-" + crl.trimmed() + "-" + nro.trimmed();
}

void AvisaPeriodoInexistente(const QString& ano, const QString& crl, const QString& nro,
                             const QString& titulo) {
    Aviso("El Período " + NombrePeriodo(ano, crl, nro) + " ya no existe.", titulo,
          Icono::Exclamacion);
}

void AvisaAlumnoInexistente(const QString& ano, const QString& crl, const QString& nro,
                            const QString& registro, const QString& titulo) {
    Aviso("El Alumno " + registro.trimmed() + " ya no existe en el Período " +
              NombrePeriodo(ano, crl, nro) + ".",
          titulo, Icono::Exclamacion);
}
} // namespace

bool AlumnoPresente(const QString& ano, const QString& crl, const QString& nro,
                    const QString& registro, const QString& titulo) {
    // FilasAfectadas reports the last command, so this must run right after the UPDATE or DELETE,
    // with no other statement in between.
    if (RutinasBaseDatos::FilasAfectadas() != 0)
        return true;
    AvisaAlumnoInexistente(ano, crl, nro, registro, titulo);
    return false;
}

bool PeriodoPresente(const QString& ano, const QString& crl, const QString& nro,
                     const QString& titulo) {
    if (RutinasBaseDatos::FilasAfectadas() != 0)
        return true;
    AvisaPeriodoInexistente(ano, crl, nro, titulo);
    return false;
}

QString LetraOperacion(OperacionRegistro operacion) {
    switch (operacion) {
    case OperacionRegistro::Limpia:
        return QStringLiteral("L");
    case OperacionRegistro::Inserta:
        return QStringLiteral("I");
    case OperacionRegistro::Actualiza:
        return QStringLiteral("U");
    case OperacionRegistro::Lee:
        return QStringLiteral("R");
    case OperacionRegistro::Borra:
        return QStringLiteral("D");
    }
    // Reached only for a value outside the enumerators; the empty letter maps back to no
    // operation.
    return {};
}

std::optional<OperacionRegistro> OperacionDeLetra(const QString& letra) {
    // The comparison is exact: a lowercase letter or a blank code (a cleared one-character image
    // holds " ") yields nullopt.
    for (OperacionRegistro o :
         {OperacionRegistro::Limpia, OperacionRegistro::Inserta, OperacionRegistro::Actualiza,
          OperacionRegistro::Lee, OperacionRegistro::Borra})
        if (letra == LetraOperacion(o))
            return o;
    return std::nullopt;
}

bool OperaPeriodo(Recordset& rs, RegPeriodo& r, OperacionRegistro operacion,
                  const RegPeriodo* leido) {
    // The letter is stored before dispatch so that Limpia can carry it across the reset and so
    // that the image keeps it even when the command fails.
    r.operacion = LetraOperacion(operacion);
    switch (operacion) {
    case OperacionRegistro::Limpia: {
        Limpia(r);
        return true;
    }
    case OperacionRegistro::Inserta: {
        // TEORICOS, PRACTICOS and TRABAJOS are one-character texts and are quoted, while the three
        // percentages are numeric literals.
        const QString sql = " INSERT INTO PERIODOS (ANO,CRL,NRO,OBSERV,"
                            "TEORICOS,PRACTICOS,TRABAJOS,"
                            "PTEORICOS,PPRACTICOS,PTRABAJOS) VALUES (" +
                            ClaveInsert(r.ano) + "," + ClaveInsert(r.crl) + "," +
                            ClaveInsert(r.nro) + "," + TextoSQL(r.observ) + "," +
                            TextoSQL(r.teoricos) + "," + TextoSQL(r.practicos) + "," +
                            TextoSQL(r.trabajos) + "," + Num(r.pTeoricos) + "," +
                            Num(r.pPracticos) + "," + Num(r.pTrabajos) + ")";
        return RutinasBaseDatos::EjecutaSQL(sql, QStringLiteral("Graba Período"));
    }
    case OperacionRegistro::Actualiza: {
        const QString titulo = QStringLiteral("Actualiza Período");
        // Without 'leido', 'leidas' stays empty and Asignaciones gets a null pointer, so every
        // column is written.
        const QVector<Columna> leidas = leido ? ColumnasPeriodo(*leido) : QVector<Columna>{};
        const QString cambios = Asignaciones(ColumnasPeriodo(r), leido ? &leidas : nullptr);
        if (cambios.isEmpty()) { // nothing changed: the period only has to be there still
            // An UPDATE with an empty SET list cannot be sent, so the row's existence is checked
            // by reading it instead; 'rs' is left open on it.
            if (Abre(rs, "SELECT * FROM PERIODOS" + CondicionPeriodo(r)))
                return true;
            AvisaPeriodoInexistente(r.ano, r.crl, r.nro, titulo);
            return false;
        }
        // The && short-circuits: when EjecutaSQL fails, no "no longer exists" message is added to
        // its own report.
        return RutinasBaseDatos::EjecutaSQL(" UPDATE PERIODOS SET " + cambios + CondicionPeriodo(r),
                                            titulo) &&
               PeriodoPresente(r.ano, r.crl, r.nro, titulo);
    }
    case OperacionRegistro::Lee:
        return Abre(rs, "SELECT * FROM PERIODOS" + CondicionPeriodo(r));
    case OperacionRegistro::Borra: {
        const QString titulo = QStringLiteral("Eliminar Período");
        // A delete that removes no row means another terminal deleted the period first;
        // PeriodoPresente tells the user and gives false.
        return RutinasBaseDatos::EjecutaSQL(CabezaDelete() + " PERIODOS" + CondicionPeriodo(r),
                                            titulo) &&
               PeriodoPresente(r.ano, r.crl, r.nro, titulo);
    }
    }
    return false;
}

bool OperaAlumno(Recordset& rs, RegAlumno& r, OperacionRegistro operacion, const RegAlumno* leido) {
    r.operacion = LetraOperacion(operacion);
    switch (operacion) {
    case OperacionRegistro::Limpia: {
        Limpia(r);
        return true;
    }
    case OperacionRegistro::Inserta:
        // The same text that AltaAlumno hands over for reporting, so both paths name the same
        // statement when they fail.
        return RutinasBaseDatos::EjecutaSQL(TextoAlta(r), kTituloAlta);
    case OperacionRegistro::Actualiza: {
        const QString titulo = QStringLiteral("Actualiza Alumno");
        const QVector<Columna> leidas = leido ? ColumnasAlumno(*leido) : QVector<Columna>{};
        const QString cambios = Asignaciones(ColumnasAlumno(r), leido ? &leidas : nullptr);
        if (cambios.isEmpty()) { // nothing changed: the student only has to be there still
            // As in OperaPeriodo, nothing changed: the read only confirms that the student's row
            // still exists under its full four-part key.
            if (Abre(rs, "SELECT * FROM ALUMNOS" + CondicionAlumno(r)))
                return true;
            AvisaAlumnoInexistente(r.ano, r.crl, r.nro, r.registro, titulo);
            return false;
        }
        return RutinasBaseDatos::EjecutaSQL(" UPDATE ALUMNOS SET " + cambios + CondicionAlumno(r),
                                            titulo) &&
               AlumnoPresente(r.ano, r.crl, r.nro, r.registro, titulo);
    }
    case OperacionRegistro::Lee:
        return Abre(rs, "SELECT * FROM ALUMNOS" + CondicionAlumno(r));
    case OperacionRegistro::Borra: {
        const QString titulo = QStringLiteral("Eliminar Alumno");
        return RutinasBaseDatos::EjecutaSQL(CabezaDelete() + " ALUMNOS" + CondicionAlumno(r),
                                            titulo) &&
               AlumnoPresente(r.ano, r.crl, r.nro, r.registro, titulo);
    }
    }
    return false;
}

bool OperaPeriodo(Recordset& rs, RegPeriodo& r, const RegPeriodo* leido) {
    // texto() is always exactly one character, which is the form that LetraOperacion produces.
    const std::optional<OperacionRegistro> o = OperacionDeLetra(r.operacion.texto());
    return o && OperaPeriodo(rs, r, *o, leido);
}

bool OperaAlumno(Recordset& rs, RegAlumno& r, const RegAlumno* leido) {
    const std::optional<OperacionRegistro> o = OperacionDeLetra(r.operacion.texto());
    return o && OperaAlumno(rs, r, *o, leido);
}

std::unique_ptr<RutinasBaseDatos::SentenciaRepetida> SentenciaAlta() {
    QString marcas = "?";
    // One "?" plus 21 ",?" gives 22 marks, one for each column of kColumnasAlta.
    for (int i = 1; i < 22; ++i)
        marcas += ",?";
    return std::make_unique<RutinasBaseDatos::SentenciaRepetida>(kColumnasAlta + marcas + ")",
                                                                 kTituloAlta);
}

bool AltaAlumno(const RegAlumno& reg, RutinasBaseDatos::SentenciaRepetida& alta) {
    // The values are bound for execution; the statement text is supplied only as a function that
    // builds it, for use in reporting a failure.
    return alta.ejecuta(ValoresAlta(reg), [&reg] { return TextoAlta(reg); });
}

QString CondicionClaveMarcas() {
    return QStringLiteral(" WHERE ANO = ? AND CRL = ? AND NRO = ? AND REGISTRO = ?");
}

QList<QVariant> ValoresClave(const QString& ano, const QString& crl, const QString& nro,
                             const QString& registro) {
    // As ClaveSQL writes them: trimmed, quoted, an empty key as '' (never NULL).
    const auto clave = [](const QString& v) {
        const QString t = v.trimmed();
        // An empty key is bound as an empty QString rather than passed to ValorSQL, mirroring the
        // '' that ClaveSQL writes.
        return t.isEmpty() ? QVariant(QString("")) : RutinasBaseDatos::ValorSQL(t);
    };
    return {clave(ano), clave(crl), clave(nro), clave(registro)};
}

double NumeroSQL(double valor) {
    // A number whose shortest exact text has at most fifteen digits is written as itself (every
    // mark and every value read from a file); others as TextoNumero rounds them.
    char b[32];
    // The shortest round-trip form is counted by mantissa digits only: 7.5 gives "7.5e+00", which
    // is 2 digits and is kept; 0.1+0.2 gives "3.0000000000000004e-01", which is 17 digits and is
    // rounded.
    const auto r = std::to_chars(b, b + sizeof b, valor, std::chars_format::scientific);
    int digitos = 0;
    for (const char* c = b; c < r.ptr && *c != 'e'; ++c)
        digitos += *c >= '0' && *c <= '9';
    // A conversion error also falls through to the text route.
    if (r.ec == std::errc() && digitos <= 15)
        return valor;
    return TextoNumero(valor).trimmed().toDouble();
}

QString PanelRegistro(const QString& panel) {
    const QString t = panel.trimmed();
    // "3" becomes "003", whose right two characters are "03"; a longer text keeps only its last
    // two characters.
    return t.isEmpty() ? QString() : ("00" + t).right(2);
}

QString NotaRegistro(const QString& nota) {
    const QString t = nota.trimmed();
    if (t.isEmpty())
        return {};
    // The comparison ignores case, so "a" is also stored as "A".
    if (t.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("A");
    // The whole part in two digits: "7" is 07, and "7.5" is 07 (not ".5", which is no mark).
    const double valor = ParteNumerica(t);
    // A value that is not from 0 to 99 cannot be shown in two digits, so the last two characters
    // of the typed text are kept instead.
    if (valor < 0 || valor > 99)
        return ("00" + t).right(2);
    // The fraction is dropped by truncation: "7.5" gives 07, ".5" gives 00 and "10" gives 10.
    return QStringLiteral("%1").arg(static_cast<int>(valor), 2, 10, QChar('0'));
}

QString FichaRegistro(bool entregada) {
    return entregada ? QStringLiteral("S") : "N";
}

ReglasPeriodo ReglasDe(const Recordset& periodo) {
    ReglasPeriodo p;
    // The counts are stored as one-character text and read through ParteNumerica, so a blank count
    // is 0; the percentages come from numeric columns.
    p.teoricos = static_cast<int>(ParteNumerica(periodo.texto("TEORICOS")));
    p.practicos = static_cast<int>(ParteNumerica(periodo.texto("PRACTICOS")));
    p.trabajos = static_cast<int>(ParteNumerica(periodo.texto("TRABAJOS")));
    p.pTeoricos = periodo.numero("PTEORICOS");
    p.pPracticos = periodo.numero("PPRACTICOS");
    p.pTrabajos = periodo.numero("PTRABAJOS");
    return p;
}

QString CalculaNota(const Recordset& periodo, double t1, double t2, double t3, double tr, double p1,
                    double p2, double p3, double pr, double m1, double m2, double m3,
                    double& ponderada) {
    const NotasParciales notas{t1, t2, t3, tr, p1, p2, p3, pr, m1, m2, m3};
    // The rounding value comes from the general data in the program state, not from the period
    // row.
    return CalculaNota(ReglasDe(periodo), notas, estado().DatosGenerales.redondeo, ponderada);
}

} // namespace RutinasCursos
