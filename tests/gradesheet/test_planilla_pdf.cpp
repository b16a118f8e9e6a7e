// The grade sheet of a stored period, written to PDF and read back as the reader sees it.
#include "Entorno.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "gradesheet/DibujoPlanilla.h"
#include "gradesheet/ModPreview.h"
#include "gradesheet/Planilla.h"
#include "shell/Estado.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

using namespace Planilla;

// Opens the test database and fills the general data that the sheet's heading prints.
class PlanillaPdf : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        // The database must be open before alumno() inserts rows or planilla() reads them.
        RutinasBaseDatos::AbreBaseDatos();
        DatosGeneralesT& dg = estado().DatosGenerales;
        dg.profesor = "Dra. Marta Ibarra";
        dg.asignatura = "Análisis Matemático I";
        dg.departamento = "Ciencias Básicas";
        dg.materia = "AM1";
        dg.curso = "1K2";
    }
    // Inserts one 2024 student of kind crl. For i = 7 the registro is "000007" and the name
    // "ALUMNO 07"; an empty mark or final is stored as NULL.
    void alumno(const QString& crl, int i, const QString& nota, const QString& fin) {
        const QString sql =
            QString("INSERT INTO ALUMNOS (ANO,CRL,NRO,REGISTRO,NOMBRE,NOTA,FINAL) VALUES "
                    "('2024','%1','1','%2','ALUMNO %3',%4,%5)")
                .arg(crl)
                .arg(i, 6, 10, QChar('0'))
                .arg(i, 2, 10, QChar('0'))
                .arg(nota.isEmpty() ? "NULL" : "'" + nota + "'")
                .arg(fin.isEmpty() ? "NULL" : "'" + fin + "'");
        // ASSERT_TRUE here leaves only this helper, so the test keeps running after a failed
        // insert.
        ASSERT_TRUE(RutinasBaseDatos::EjecutaSQL(sql, "Graba Alumno"));
    }
    // The period of 26 students used below: 10 with 07, 5 with 04 and final 08, 5 absent,
    // 4 with 00, one with 10 and the last with 05 and no final.
    void periodo26(const QString& crl) {
        // Student 16 gets "A" and 17 to 20 get NULL, so both ways of being absent reach the sheet.
        for (int i = 1; i <= 26; ++i) {
            if (i <= 10)
                alumno(crl, i, "07", "");
            else if (i <= 15)
                alumno(crl, i, "04", "08");
            else if (i <= 20)
                alumno(crl, i, i == 16 ? "A" : "", "");
            else if (i <= 24)
                alumno(crl, i, "00", "");
            else if (i == 25)
                alumno(crl, i, "10", "");
            else
                alumno(crl, i, "05", "");
        }
    }
    RegPlanilla planilla(const QString& crl) {
        // Control 4711, first folio 15 and folio count 40 show up in the heading and footer lines
        // checked below.
        RegPlanilla reg = NuevaPlanilla(QDate(2024, 7, 5), 4711, 15, 40, "2024", crl, "1");
        // Fills the rows from the ALUMNOS table for the year, kind and period given.
        CargaPlanilla(reg);
        return reg;
    }
    // The text of one page as pdftotext lays it out; empty pages list when the file is bad.
    QString pagina(int n) {
        // Extracts a single page (first and last page both n) to standard output, keeping the
        // column layout.
        QProcess p;
        p.start("pdftotext",
                {"-layout", "-f", QString::number(n), "-l", QString::number(n), archivo(), "-"});
        // EXPECT rather than ASSERT, so a timeout still returns whatever output there is.
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    int paginas() {
        QProcess p;
        p.start("pdfinfo", {archivo()});
        EXPECT_TRUE(p.waitForFinished(30000));
        // pdfinfo reports "Pages: N"; -1 marks output with no such line.
        const QRegularExpression re("Pages:\\s+(\\d+)");
        const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QString archivo() const { return ruta("planilla.pdf"); }
    // True when some line of the text matches the pattern (blanks between words are free).
    static bool linea(const QString& texto, const QString& patron) {
        // Anchored at both ends in multiline mode: the pattern must cover a whole line, apart from
        // leading and trailing blanks.
        const QRegularExpression re("^\\s*" + patron + "\\s*$",
                                    QRegularExpression::MultilineOption);
        return re.match(texto).hasMatch();
    }
};

TEST_F(PlanillaPdf, TwentySixStudentsGiveTwoPagesOfStudentsAndTheSummary) {
    periodo26("C");
    const RegPlanilla reg = planilla("C");
    ASSERT_EQ(reg.renglones.size(), 26);
    ASSERT_TRUE(EscribePlanillaPdf(reg, archivo()));
    // 26 rows need two pages of students, plus the summary.
    ASSERT_EQ(paginas(), 3);

    const QString p1 = pagina(1);
    EXPECT_TRUE(p1.contains("Universidad de Quenara"));
    EXPECT_TRUE(p1.contains("Facultad de Lorvesa"));
    EXPECT_TRUE(p1.contains("LISTADO DE INSCRIPTOS"));
    EXPECT_TRUE(linea(p1, "PRIMER\\s+PERIODO\\s+2024\\s+Curso regular")) << p1.toStdString();
    EXPECT_TRUE(p1.contains("05/07/2024"));
    EXPECT_TRUE(linea(p1, "- Depto\\. de:\\s+Ciencias Básicas\\s+- Materia:\\s+AM1\\s+- Curso:\\s+"
                          "1K2\\s+Control\\s+4711"))
        << p1.toStdString();
    EXPECT_TRUE(linea(p1, "- Asignatura:\\s+Análisis Matemático I\\s+- Profesor:\\s+Dra\\. "
                          "Marta Ibarra"))
        << p1.toStdString();
    // Mark 07 gives 7, SIETE, P, and no final.
    EXPECT_TRUE(linea(p1, "000001\\s+ALUMNO 01\\s+7\\s+SIETE\\s+P\\s+--\\s+-----"))
        << p1.toStdString();
    EXPECT_TRUE(linea(p1, "000011\\s+ALUMNO 11\\s+4\\s+CUATRO\\s+R\\s+8\\s+OCHO"))
        << p1.toStdString();
    EXPECT_TRUE(linea(p1, "000016\\s+ALUMNO 16\\s+--\\s+AUSENTE\\s+A\\s+--\\s+-----"))
        << p1.toStdString();
    EXPECT_TRUE(linea(p1, "000021\\s+ALUMNO 21\\s+0\\s+CERO\\s+I\\s+--\\s+-----"))
        << p1.toStdString();
    // The first page stops at student 25.
    EXPECT_TRUE(p1.contains("ALUMNO 25"));
    EXPECT_FALSE(p1.contains("ALUMNO 26"));
    // The first page carries the first folio, 15.
    EXPECT_TRUE(linea(p1, "15 de 40")) << p1.toStdString();

    const QString p2 = pagina(2);
    EXPECT_TRUE(linea(p2, "000026\\s+ALUMNO 26\\s+5\\s+CINCO\\s+R\\s+--\\s+AUSENTE"))
        << p2.toStdString();
    // Page 2 holds only the 26th student.
    EXPECT_EQ(p2.count("ALUMNO"), 1);
    EXPECT_TRUE(linea(p2, "16 de 40")) << p2.toStdString();

    const QString p3 = pagina(3);
    EXPECT_FALSE(p3.contains("ALUMNO"));
    EXPECT_TRUE(p3.contains("Totales del Período"));
    // Each summary line shows the mark, its period count in figures and words, then its final
    // count in figures and words.
    EXPECT_TRUE(linea(p3, "00\\s+4\\s+CUATRO\\s+0\\s+CERO")) << p3.toStdString();
    EXPECT_TRUE(linea(p3, "04\\s+5\\s+CINCO\\s+0\\s+CERO")) << p3.toStdString();
    EXPECT_TRUE(linea(p3, "05\\s+1\\s+UNO\\s+0\\s+CERO")) << p3.toStdString();
    EXPECT_TRUE(linea(p3, "07\\s+10\\s+DIEZ\\s+0\\s+CERO")) << p3.toStdString();
    EXPECT_TRUE(linea(p3, "08\\s+0\\s+CERO\\s+5\\s+CINCO")) << p3.toStdString();
    EXPECT_TRUE(linea(p3, "10\\s+1\\s+UNO\\s+0\\s+CERO")) << p3.toStdString();
    // 10 sevens, 5 fours, 1 ten and 1 five make 17 graded. The five eights are the graded finals.
    EXPECT_TRUE(linea(p3, "Calif\\.\\s+17\\s+DIECISIETE\\s+5\\s+CINCO")) << p3.toStdString();
    // 5 absent plus 4 zeros make 9. The single absent final is student 26, who has 05 and no
    // final.
    EXPECT_TRUE(linea(p3, "Ausen\\.\\s+9\\s+NUEVE\\s+1\\s+UNO")) << p3.toStdString();
    // The final column of Inscr. holds only slashes and blanks.
    EXPECT_TRUE(linea(p3, "Inscr\\.\\s+26\\s+VEINTISEIS\\s+[/ ]+")) << p3.toStdString();
    // The 5 fours and the one five are regularised: 6.
    EXPECT_TRUE(linea(p3, "Regul\\.\\s+[/ ]+\\s+6\\s+SEIS")) << p3.toStdString();
    EXPECT_TRUE(linea(p3, "17 de 40")) << p3.toStdString();
}

TEST_F(PlanillaPdf, PageTotalsCountTheirOwnRows) {
    periodo26("C");
    ASSERT_TRUE(EscribePlanillaPdf(planilla("C"), archivo()));
    const QString p1 = pagina(1);
    EXPECT_TRUE(linea(p1, "00\\s+01\\s+02\\s+03\\s+04\\s+05\\s+06\\s+07\\s+08\\s+09\\s+10\\s+"
                          "Totales Período:"))
        << p1.toStdString();
    // Marks 00 to 10 over the page's counts, then the absent ones: 4 zeros, 5 fours, 10
    // sevens, 1 ten; 9 absent (the zeros count as absent) and 16 graded.
    EXPECT_TRUE(linea(p1, "4\\s+0\\s+0\\s+0\\s+5\\s+0\\s+0\\s+10\\s+0\\s+0\\s+1\\s+9"))
        << p1.toStdString();
    // A line holding only 16, the graded count of page 1: 10 + 5 + 1.
    EXPECT_TRUE(linea(p1, "16"));
    // Finals: five eights graded, none absent on this page.
    EXPECT_TRUE(linea(p1, "0\\s+0\\s+0\\s+0\\s+0\\s+0\\s+0\\s+0\\s+5\\s+0\\s+0\\s+0"));
    EXPECT_TRUE(linea(p1, "5"));

    // Page 2: the one student with 05 and no final: graded, and absent from the final.
    const QString p2 = pagina(2);
    // Page 2's period counts: one at mark 05, no absent.
    EXPECT_TRUE(linea(p2, "0\\s+0\\s+0\\s+0\\s+0\\s+1\\s+0\\s+0\\s+0\\s+0\\s+0\\s+0"))
        << p2.toStdString();
    // Page 2's final counts are all zero, with one absent.
    EXPECT_TRUE(linea(p2, "0\\s+0\\s+0\\s+0\\s+0\\s+0\\s+0\\s+0\\s+0\\s+0\\s+0\\s+1"))
        << p2.toStdString();
}

// 25 rows fill exactly one page, so the summary comes second.
TEST_F(PlanillaPdf, TwentyFiveStudentsGiveTwoPagesAndKindLHasNoPeriodLine) {
    for (int i = 1; i <= 25; ++i)
        alumno("L", i, "07", "");
    ASSERT_TRUE(EscribePlanillaPdf(planilla("L"), archivo()));
    EXPECT_EQ(paginas(), 2);
    const QString p1 = pagina(1);
    EXPECT_TRUE(p1.contains("LISTADO DE INSCRIPTOS"));
    EXPECT_FALSE(p1.contains("PERIODO"));
    EXPECT_FALSE(p1.contains("Curso regular"));
    EXPECT_TRUE(p1.contains("ALUMNO 25"));
    // On page 2, the summary: all 25 sevens graded, none with a final.
    EXPECT_TRUE(linea(pagina(2), "Calif\\.\\s+25\\s+VEINTICINCO\\s+0\\s+CERO"));
}

TEST_F(PlanillaPdf, APeriodWithoutStudentsPrintsAnEmptyListAndASummaryOfZeros) {
    RegPlanilla reg = planilla("C");
    EXPECT_TRUE(reg.renglones.isEmpty());
    ASSERT_TRUE(EscribePlanillaPdf(reg, archivo()));
    EXPECT_EQ(paginas(), 2);
    const QString p1 = pagina(1);
    EXPECT_TRUE(linea(p1, "Registro Nº\\s+Apellido y Nombres\\s+Nro\\s+Letras\\s+Cond\\s+Nro\\s+"
                          "Letras"));
    // With no rows, no "--" placeholder appears anywhere on the page.
    EXPECT_FALSE(p1.contains("--"));
    // Two lines of twelve zeros: the period and final counts for marks 00 to 10 plus the absent
    // column.
    EXPECT_EQ(
        p1.count(QRegularExpression("^\\s*(0\\s+){11}0\\s*$", QRegularExpression::MultilineOption)),
        2)
        << p1.toStdString();
    const QString p2 = pagina(2);
    EXPECT_TRUE(linea(p2, "Inscr\\.\\s+0\\s+CERO\\s+[/ ]+")) << p2.toStdString();
    EXPECT_TRUE(linea(p2, "Regul\\.\\s+[/ ]+\\s+0\\s+CERO")) << p2.toStdString();
}

TEST_F(PlanillaPdf, HeadingLinesComeFromTheSettingsTable) {
    // Institution and faculty come from one row: the first 50 characters, with the padding
    // dropped, then the rest.
    ASSERT_TRUE(RutinasBaseDatos::EjecutaSQL(
        "INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('CG00122','" +
            QString("Universidad Nacional del Sur").leftJustified(50) + "Facultad de Letras')",
        "Graba Tablas"));
    const RegPlanilla reg = planilla("C");
    EXPECT_EQ(reg.institucion, "Universidad Nacional del Sur");
    EXPECT_EQ(reg.facultad, "Facultad de Letras");
}

TEST_F(PlanillaPdf, TextsLieAtTheirMillimetrePositions) {
    periodo26("C");
    ASSERT_TRUE(EscribePlanillaPdf(planilla("C"), archivo()));
    QProcess p;
    // -bbox gives an HTML list of every word with its box in points.
    p.start("pdftotext", {"-bbox", archivo(), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Word boxes of each page, in millimetres from the page's top left.
    struct Palabra {
        double xMin, yMin, xMax;
    };
    QList<QMultiHash<QString, Palabra>> paginas;
    // Matches either a page start or a word. A page start opens a new table, so each word goes to
    // the page last opened.
    const QRegularExpression re(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)<");
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            paginas.append(QMultiHash<QString, Palabra>());
            continue;
        }
        // Points to millimetres: 72 pt is 25.4 mm.
        const auto mm = [&](int i) { return m.captured(i).toDouble() * 25.4 / 72; };
        paginas.last().insert(m.captured(4), {mm(1), mm(2), mm(3)});
    }
    ASSERT_EQ(paginas.size(), 3);

    struct Caso {
        int pagina;
        const char* palabra;
        char borde; // x is the word's left edge (i), right edge (d) or centre (c)
        double x, y;
    };
    // Where x adds a half width, as in 137 + 5.5, the check is on a centred word in a column
    // starting at the first number.
    const Caso casos[] = {
        {1, "Universidad", 'i', 16.5, 3},
        {1, "LISTADO", 'i', 76, 18},
        {1, "PRIMER", 'i', 13, 32},
        {1, "Fecha", 'i', 135, 9},
        {1, "05/07/2024", 'i', 165, 9},
        {1, "Control", 'i', 158, 39},
        {1, "4711", 'i', 175, 39},
        {1, "Registro", 'i', 15, 56},
        {1, "Cond", 'c', 137 + 5.5, 57},
        {1, "000001", 'd', 30, 63},
        {1, "000002", 'd', 30, 63 + 6.4},
        {1, "ALUMNO", 'i', 33, 63.5},
        {1, "SIETE", 'c', 118 + 9.5, 63.5},
        {1, "Totales", 'i', 128, 233},
        {1, "CALIFICADOS_____", 'i', 131, 237},
        {1, "15", 'i', 94, 279},
        {2, "000026", 'd', 30, 63},
        {2, "AUSENTE", 'c', 161 + 12.25, 63.5},
        {2, "16", 'i', 94, 279},
        {3, "Calif.", 'c', 18 + 5, 164.5},
        {3, "DIECISIETE", 'i', 50, 164.5},
        {3, "Libro________", 'i', 23, 235},
        {3, "17", 'i', 94, 279},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.palabra) + " on page " + std::to_string(c.pagina));
        // A text can appear many times (ALUMNO on each row), so all its boxes are taken and the
        // nearest one counts.
        const QList<Palabra> vistas = paginas[c.pagina - 1].values(QString::fromUtf8(c.palabra));
        ASSERT_FALSE(vistas.isEmpty());
        // The nearest of the words of that text to the expected place.
        double mejor = 1e9;
        for (const Palabra& w : vistas) {
            const double x = c.borde == 'i'   ? w.xMin
                             : c.borde == 'd' ? w.xMax
                                              : (w.xMin + w.xMax) / 2;
            mejor = qMin(mejor, std::hypot(x - c.x, w.yMin - c.y));
        }
        // Within 0.15 mm of the expected point.
        EXPECT_LT(mejor, 0.15);
    }
}

namespace {
// A page drawn at 10 dots to the millimetre.
QImage Dibuja(const RegPlanilla& reg, int pagina) {
    // 2100 × 2970 pixels at 10 dots per millimetre is a 210 × 297 mm page.
    QImage img(2100, 2970, QImage::Format_RGB32);
    img.setDotsPerMeterX(10000);
    img.setDotsPerMeterY(10000);
    img.fill(Qt::white);
    QPainter p(&img);
    ModPreview::PreparaDestino(p);
    DispPgListado(p, reg, pagina, 100, 1 / ModPreview::FactorMilimetro);
    return img;
}
// True when the pixel or one of its four direct neighbours is darker than mid grey. This allows a
// line to be off by one pixel.
bool Oscuro(const QImage& img, int x, int y) {
    for (int d = -1; d <= 1; ++d)
        if (qGray(img.pixel(x, y + d)) < 128 || qGray(img.pixel(x + d, y)) < 128)
            return true;
    return false;
}
// Every millimetre of the line from (x, y) by (dx, dy) is dark.
bool Linea(const QImage& img, double x, double y, double dx, double dy) {
    // Only horizontal or vertical lines are checked: each sample moves the same t along every
    // nonzero axis.
    const double largo = std::max(std::abs(dx), std::abs(dy));
    // Samples the middle of each millimetre: 0.5, 1.5, and so on, below the length.
    for (double t = 0.5; t < largo; t += 1) {
        const double px = x + (dx == 0 ? 0 : t * (dx > 0 ? 1 : -1));
        const double py = y + (dy == 0 ? 0 : t * (dy > 0 ? 1 : -1));
        // Millimetres to pixels, ×10.
        if (!Oscuro(img, int(std::lround(px * 10)), int(std::lround(py * 10))))
            return false;
    }
    return true;
}
} // namespace

TEST_F(PlanillaPdf, LinesLieAtTheirMillimetrePositions) {
    RegPlanilla reg = NuevaPlanilla(QDate(2024, 7, 5), 1, 1, 1, "2024", "C", "1");
    reg.renglones << ArmaRenglon("1", "UNO", "07", "") << ArmaRenglon("2", "DOS", "05", "06");
    // The float 6.4 widened to double, not the double literal 6.4.
    const double paso = double(6.4f);
    const QImage hoja = Dibuja(reg, 1);
    EXPECT_TRUE(Linea(hoja, 54, 15, 98, 0)); // title box
    EXPECT_TRUE(Linea(hoja, 152, 15, 0, 10));
    // The vertical rule spans the 10 mm heading plus two rows.
    EXPECT_TRUE(Linea(hoja, 110, 52, 0, 10 + 2 * paso)); // grid, two rows
    EXPECT_TRUE(Linea(hoja, 185.5, 52, 0, 10 + 2 * paso));
    EXPECT_TRUE(Linea(hoja, 161, 56, 0, 6 + 2 * paso));
    EXPECT_TRUE(Linea(hoja, 110, 56, 75.5, 0));
    for (int i = 0; i <= 2; ++i)
        EXPECT_TRUE(Linea(hoja, 13, 62 + paso * i, 172.5, 0)) << i;
    // There is no rule at a third row, since the sheet has two students.
    EXPECT_FALSE(Linea(hoja, 13, 62 + paso * 3, 172.5, 0)); // no third row
    // The rule stops at the grid's end; a millimetre below it is blank.
    EXPECT_FALSE(Linea(hoja, 110, 52 + 10 + 2 * paso + 1, 0, 5));
    for (double y : {233.0, 237.0, 246.0, 249.0, 253.0, 262.0}) // page totals
        EXPECT_TRUE(Linea(hoja, 13, y, 110, 0)) << y;
    EXPECT_TRUE(Linea(hoja, 123, 249, 0, 13));

    const QImage resumen = Dibuja(reg, 2);
    EXPECT_TRUE(Linea(resumen, 28, 52, 122, 0));
    EXPECT_TRUE(Linea(resumen, 18, 69 + 8.5 * 15, 132, 0));
    // Two rules, 0.7 mm apart.
    EXPECT_TRUE(Linea(resumen, 88.3, 52, 0, 144.5)); // the double rule
    EXPECT_TRUE(Linea(resumen, 89, 52, 0, 144.5));
    EXPECT_TRUE(Linea(resumen, 150, 52, 0, 144.5));
    EXPECT_FALSE(Linea(resumen, 110, 52, 0, 7));   // starts at 60
    EXPECT_FALSE(Linea(resumen, 13, 233, 110, 0)); // no page totals on the summary
}
