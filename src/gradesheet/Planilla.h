#pragma once
// The grade sheet of a period: its rows as they are printed and the totals counted on them.

#include <QDate>
#include <QList>
#include <QString>
#include <array>

// One student as the sheet shows it.
struct RenglonPlanilla {
    QString registro;    // 10
    QString nombre;      // 50
    QString nota;        // 2: NOTA without leading zero, or "--"
    QString notaLetras;  // 15: "CERO" ... "DIEZ" or "AUSENTE"
    QString condicion;   // 1: "I", "R", "P" or "A"
    QString notaFinal;   // 2: FINAL for condition "R", else "--"
    QString finalLetras; // 15: as for the period mark, or "-----"
};

// The sheet being produced.
struct RegPlanilla {
    QDate fechaEmision;
    QString control; // 6
    qint32 primerFolio = 0;
    qint32 totalFolios = 0;
    QString nro, crl, ano; // 1, 1, 4
    QString curso;         // 3
    QString departamento;  // 20
    QString materia;       // 4
    QString asignatura;    // 50
    QString profesor;      // 50
    QString institucion;   // first heading line
    QString facultad;      // second heading line
    QList<RenglonPlanilla> renglones;
};

namespace Planilla {

constexpr int AlumnosPorPagina = 25;

// The heading lines used when the settings table holds none.
inline const QString InstitucionPredeterminada = QStringLiteral("Universidad de Quenara");
inline const QString FacultadPredeterminada = QStringLiteral("Facultad de Lorvesa");
// Key of TABLASC holding the two heading lines: positions 1-50 and 51-100.
inline const QString ClaveEncabezado = QStringLiteral("CG00122");

// "CERO" to "DIEZ" for 0 to 10; empty for any other value.
QString PalabraNota(int nota);

// A student's row from the stored NOTA and FINAL.
RenglonPlanilla ArmaRenglon(const QString& registro, const QString& nombre, const QString& nota,
                            const QString& notaFinal);

// Counts over rows 'primero' to 'ultimo' (from 1, inclusive).
struct TotalesPlanilla {
    std::array<int, 11> periodo{}; // marks equal to 0 ... 10
    std::array<int, 11> final{};
    int calificados = 0;
    int ausentes = 0;
    int calificadosFinal = 0;
    int ausentesFinal = 0; // period mark 4 to below 7 and no graded final mark
    int inscriptos = 0;
    int regularizados() const { return calificadosFinal + ausentesFinal; }
};
TotalesPlanilla Totaliza(const RegPlanilla& reg, int primero, int ultimo);
TotalesPlanilla Totaliza(const RegPlanilla& reg);

// Pages of a sheet: the pages of students (at least one, also for a period without students)
// and the summary page.
int PaginasPlanilla(int alumnos);
// Rows of page 'pagina' (from 1) as first and last row number; last < first when none.
void RenglonesDePagina(int pagina, int& primero, int& ultimo);

// "PRIMER  PERIODO  2024       Curso regular" for kind "C"; empty for the other kinds.
QString LineaPeriodo(const QString& crl, const QString& nro, const QString& ano);
// "16 de 40": the folio of the page and the total, each as "###,##0".
QString LineaFolio(int pagina, int primerFolio, int totalFolios);
// A whole number as "###,##0" with the regional thousands separator.
QString FormatoMiles(qint64 valor);

// The two heading lines of the institution from TABLASC, or the defaults.
void LeeEncabezado(QString& institucion, QString& facultad);
// A sheet for a period, with the course data of the general data and the heading lines of the
// settings table; the rows are loaded by CargaPlanilla.
RegPlanilla NuevaPlanilla(const QDate& fechaEmision, qint32 control, qint32 primerFolio,
                          qint32 totalFolios, const QString& ano, const QString& crl,
                          const QString& nro);
// Loads the period's students into reg.renglones (hourglass meanwhile). False when the
// period has no students.
bool CargaPlanilla(RegPlanilla& reg);

} // namespace Planilla
