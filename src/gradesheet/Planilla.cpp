/*
 * Builds the grade sheet's data. It reads the institution heading and the period's students, turns
 * each stored NOTA and FINAL into a printed row with words and a condition, and counts totals over
 * any range of rows. NuevaPlanilla fills the heading fields and CargaPlanilla then loads the rows.
 * Totaliza, PaginasPlanilla and RenglonesDePagina work on those rows in pages of AlumnosPorPagina,
 * and the folio and period lines are formatted here for the drawing code.
 */
#include "gradesheet/Planilla.h"

#include "course/ReglasNotas.h"
#include "course/RutinasCursos.h"
#include "db/Ejecucion.h"
#include "db/Recordset.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "tablas/RutinasTablas.h"

#include <cmath>

namespace Planilla {

namespace {
// Indexed by the mark itself, so PalabraNota keeps its argument within 0 to 10.
const char* const Palabras[] = {"CERO", "UNO",   "DOS",  "TRES",  "CUATRO", "CINCO",
                                "SEIS", "SIETE", "OCHO", "NUEVE", "DIEZ"};

// A two-character mark beginning with "0" loses that zero ("05" -> "5", "00" -> "0").
QString SinCeroInicial(const QString& valor) {
    const QString t = valor.trimmed();
    // Only two-character values lose the zero: "05" becomes "5", but "005" stays as it is.
    if (t.size() == 2 && t.startsWith('0'))
        return t.mid(1);
    return t;
}

// The whole value 0 to 10 of a mark text, or -1 for anything else.
int ValorNota(const QString& texto) {
    const double v = RutinasCursos::ParteNumerica(texto);
    if (v < 0 || v > 10 || v != std::floor(v))
        return -1;
    return int(v);
}

// A mark counts as graded when, as text, it lies above "0" and below "99" (1 to 10).
bool Calificado(const QString& nota) {
    // The comparison is on text, not numbers: "5" and "10" lie between "0" and "99". "0", "--",
    // "A" and the empty text do not, because '-' sorts before '0' and 'A' after '9'.
    return QString::compare(nota, QStringLiteral("0")) > 0 &&
           QString::compare(nota, QStringLiteral("99")) < 0;
}

// Shows the hourglass for the object's lifetime, so it is turned off on every way out of
// CargaPlanilla.
struct Restaurador {
    Restaurador() { interaccion().relojArena(true); }
    ~Restaurador() { interaccion().relojArena(false); }
};
} // namespace

QString PalabraNota(int nota) {
    return nota >= 0 && nota <= 10 ? QString::fromLatin1(Palabras[nota]) : QString();
}

RenglonPlanilla ArmaRenglon(const QString& registro, const QString& nombre, const QString& nota,
                            const QString& notaFinal) {
    RenglonPlanilla r;
    // The fields are cut to their printed widths: 10 characters for the registro and 50 for the
    // name.
    r.registro = registro.left(10);
    r.nombre = nombre.left(50);
    r.nota = SinCeroInicial(nota);
    const QString fin = SinCeroInicial(notaFinal);
    r.notaFinal = QStringLiteral("--");
    r.finalLetras = QStringLiteral("-----");

    // An empty or "A" mark makes the student absent; the final fields keep their "--" and "-----"
    // defaults.
    if (r.nota.isEmpty() || r.nota == QLatin1String("A")) {
        r.nota = QStringLiteral("--");
        r.notaLetras = QStringLiteral("AUSENTE");
        r.condicion = QStringLiteral("A");
        return r;
    }
    // A value outside 0 to 10 keeps its figures and leaves words and condition blank.
    const int v = ValorNota(r.nota);
    r.notaLetras = PalabraNota(v);
    // Conditions by whole mark: 0 to 3 is "I", 4 to 6 is "R", and 7 to 10 is "P". Only "R" rows
    // take the final mark. Example: NOTA "05" with FINAL "08" gives "5", "CINCO", "R", "8",
    // "OCHO".
    if (v >= 0 && v <= 3)
        r.condicion = QStringLiteral("I");
    else if (v >= 7)
        r.condicion = QStringLiteral("P");
    else if (v >= 4) {
        r.condicion = QStringLiteral("R");
        if (fin.isEmpty() || fin == QLatin1String("A")) {
            r.notaFinal = QStringLiteral("--");
            r.finalLetras = QStringLiteral("AUSENTE");
        } else {
            r.notaFinal = fin;
            const int f = ValorNota(fin);
            // A final mark that is not a whole 0 to 10 keeps its figures, but its words stay
            // "-----".
            if (f >= 0)
                r.finalLetras = PalabraNota(f);
        }
    }
    return r;
}

TotalesPlanilla Totaliza(const RegPlanilla& reg, int primero, int ultimo) {
    TotalesPlanilla t;
    // The range is clamped to the existing rows. Example: rows 26 to 50 of 30 students count rows
    // 26 to 30, and a range wholly past the end counts nothing.
    primero = qMax(1, primero);
    ultimo = qMin(int(reg.renglones.size()), ultimo);
    for (int i = primero; i <= ultimo; ++i) {
        const RenglonPlanilla& r = reg.renglones[i - 1];
        const QString nota = r.nota.trimmed();
        const QString fin = r.notaFinal.trimmed();
        ++t.inscriptos;
        // Every row in range counts as enrolled, and as either graded or absent.
        if (Calificado(nota))
            ++t.calificados;
        else
            ++t.ausentes;
        if (Calificado(fin)) {
            ++t.calificadosFinal;
        } else {
            // A row without a graded final counts as absent from the final only when its period
            // mark is in the "R" range, 4 to below 7.
            const double v = RutinasCursos::ParteNumerica(nota);
            if (v >= 4 && v < 7)
                ++t.ausentesFinal;
        }
        // The marks are compared as text with "0" to "10", so "--" counts in no column.
        for (int n = 0; n <= 10; ++n) {
            const QString cifra = QString::number(n);
            if (nota == cifra)
                ++t.periodo[n];
            if (fin == cifra)
                ++t.final[n];
        }
    }
    return t;
}

TotalesPlanilla Totaliza(const RegPlanilla& reg) {
    return Totaliza(reg, 1, int(reg.renglones.size()));
}

int PaginasPlanilla(int alumnos) {
    // Ceiling division plus one summary page: 0 students give 1 + 1 = 2 pages, 25 students give 2,
    // and 26 give 3.
    const int paginas = (qMax(0, alumnos) + AlumnosPorPagina - 1) / AlumnosPorPagina;
    return qMax(1, paginas) + 1;
}

void RenglonesDePagina(int pagina, int& primero, int& ultimo) {
    // Plain arithmetic with no clamping: page 2 gives rows 26 to 50 whatever the number of
    // students; Totaliza clamps them.
    primero = (pagina - 1) * AlumnosPorPagina + 1;
    ultimo = pagina * AlumnosPorPagina;
}

QString LineaPeriodo(const QString& crl, const QString& nro, const QString& ano) {
    if (crl.trimmed() != QLatin1String("C"))
        return {};
    const QString n = nro.trimmed();
    QString palabra = n; // a number without a word is printed as it stands
    if (n == QLatin1String("1"))
        palabra = QStringLiteral("PRIMER");
    else if (n == QLatin1String("2"))
        palabra = QStringLiteral("SEGUNDO");
    else if (n == QLatin1String("3"))
        palabra = QStringLiteral("TERCER");
    return palabra + QStringLiteral("  PERIODO  ") + ano.trimmed() +
           QStringLiteral("       Curso regular");
}

QString FormatoMiles(qint64 valor) {
    // The digits come from the absolute value and the sign is added last, so a separator never
    // sits next to the minus sign. Example: 1234567 becomes "1.234.567" with a '.' separator.
    QString cifras = QString::number(valor < 0 ? -valor : valor);
    const QString sep = estado().regional.miles;
    // Separators are inserted every three digits from the right, stopping before position 0.
    for (qsizetype i = cifras.size() - 3; i > 0; i -= 3)
        cifras.insert(i, sep);
    return valor < 0 ? QStringLiteral("-") + cifras : cifras;
}

QString LineaFolio(int pagina, int primerFolio, int totalFolios) {
    // The page is offset by the first folio, and widened to qint64 before adding: page 3 with
    // first folio 14 prints folio 16.
    return FormatoMiles(qint64(pagina) + primerFolio - 1) + QStringLiteral(" de ") +
           FormatoMiles(totalFolios);
}

void LeeEncabezado(QString& institucion, QString& facultad) {
    const QString valor = RutinasTablas::LeeTablasFijo(ClaveEncabezado);
    // Fixed positions: characters 1 to 50 hold the institution and 51 to 100 the faculty. Blank
    // values fall back to the defaults.
    institucion = RutinasTablas::CampoFijo(valor, 1, 50).trimmed();
    facultad = RutinasTablas::CampoFijo(valor, 51, 50).trimmed();
    if (institucion.isEmpty())
        institucion = InstitucionPredeterminada;
    if (facultad.isEmpty())
        facultad = FacultadPredeterminada;
}

RegPlanilla NuevaPlanilla(const QDate& fechaEmision, qint32 control, qint32 primerFolio,
                          qint32 totalFolios, const QString& ano, const QString& crl,
                          const QString& nro) {
    const DatosGeneralesT& dg = estado().DatosGenerales;
    RegPlanilla reg;
    reg.fechaEmision = fechaEmision;
    // Each field is trimmed and cut to the width the sheet prints; the control number keeps its
    // first six characters.
    reg.control = QString::number(control).left(6);
    reg.primerFolio = primerFolio;
    reg.totalFolios = totalFolios;
    reg.ano = ano.trimmed().left(4);
    reg.crl = crl.trimmed().left(1);
    reg.nro = nro.trimmed().left(1);
    reg.curso = dg.curso.trimmed().left(3);
    reg.departamento = dg.departamento.trimmed().left(20);
    reg.materia = dg.materia.trimmed().left(4);
    reg.asignatura = dg.asignatura.trimmed().left(50);
    reg.profesor = dg.profesor.trimmed().left(50);
    LeeEncabezado(reg.institucion, reg.facultad);
    return reg;
}

bool CargaPlanilla(RegPlanilla& reg) {
    Restaurador reloj;
    // Both queries share this key condition, so the count and the rows cover the same students.
    const QString condicion = RutinasCursos::CondicionClave(reg.ano, reg.crl, reg.nro);
    Recordset rs;
    QString sql = QStringLiteral("SELECT COUNT(*) AS CANTIDAD FROM ALUMNOS") + condicion;
    qsizetype cantidad = 0;
    // The count only sizes the reservation. If the first query does not return 1, nothing is
    // reserved, and the rows still load.
    if (RutinasBaseDatos::AbreRecordset(rs, sql) == 1)
        cantidad = qsizetype(rs.numero(QStringLiteral("CANTIDAD")));
    RutinasBaseDatos::CierraRecordset(rs);

    reg.renglones.clear();
    reg.renglones.reserve(cantidad);
    sql = QStringLiteral("SELECT * FROM ALUMNOS") + condicion +
          QStringLiteral(" ORDER BY ANO, CRL, NRO, REGISTRO");
    if (RutinasBaseDatos::AbreRecordset(rs, sql) == 1) {
        for (; !rs.eof(); rs.siguiente())
            reg.renglones.append(ArmaRenglon(
                rs.texto(QStringLiteral("REGISTRO")), rs.texto(QStringLiteral("NOMBRE")),
                rs.texto(QStringLiteral("NOTA")), rs.texto(QStringLiteral("FINAL"))));
    }
    RutinasBaseDatos::CierraRecordset(rs);
    // A failed second query and a period without students both give false.
    return !reg.renglones.isEmpty();
}

} // namespace Planilla
