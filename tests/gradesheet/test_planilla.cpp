// The grade sheet's rows, counts, pages and heading lines.
#include "Entorno.h"

#include "gradesheet/Planilla.h"
#include "shell/Estado.h"

using namespace Planilla;

namespace {
// One row case: the mark and final as they come from the table, then the expected mark in figures,
// mark in words, condition, final in figures and final in words.
struct CasoRenglon {
    const char* nota;
    const char* notaFinal;
    const char* cifras;
    const char* letras;
    const char* condicion;
    const char* finCifras;
    const char* finLetras;
};
} // namespace

// By these cases, an empty or "A" mark gives "--", AUSENTE and A. Marks 04 to 06 give R, and only
// then is the final printed; a missing or "A" final makes the final words AUSENTE. Marks 07 to 10
// give P, 00 to 03 give I, and a 12 leaves words and condition empty. A final of 15 keeps its
// figures but gets "-----" in words. A leading blank, as in " 7", is read as 7.
TEST(PlanillaRenglon, MarksGiveWordsConditionAndFinalColumns) {
    const CasoRenglon casos[] = {
        {"", "", "--", "AUSENTE", "A", "--", "-----"},
        {"A", "07", "--", "AUSENTE", "A", "--", "-----"},
        {"05", "", "5", "CINCO", "R", "--", "AUSENTE"},
        {"05", "A", "5", "CINCO", "R", "--", "AUSENTE"},
        {"04", "09", "4", "CUATRO", "R", "9", "NUEVE"},
        {"06", "10", "6", "SEIS", "R", "10", "DIEZ"},
        {"06", "00", "6", "SEIS", "R", "0", "CERO"},
        {"06", "15", "6", "SEIS", "R", "15", "-----"},
        {"08", "06", "8", "OCHO", "P", "--", "-----"},
        {"10", "", "10", "DIEZ", "P", "--", "-----"},
        {"00", "05", "0", "CERO", "I", "--", "-----"},
        {"03", "05", "3", "TRES", "I", "--", "-----"},
        {"12", "05", "12", "", "", "--", "-----"},
        {" 7", "", "7", "SIETE", "P", "--", "-----"},
    };
    for (const CasoRenglon& c : casos) {
        // Registro and name stay fixed, so only the two mark strings decide the columns checked
        // below.
        const RenglonPlanilla r = ArmaRenglon("000123", "PEREZ, Juan", c.nota, c.notaFinal);
        // Labels any failure in this iteration with the two inputs, since all cases share one
        // test.
        SCOPED_TRACE(std::string("NOTA '") + c.nota + "' FINAL '" + c.notaFinal + "'");
        EXPECT_EQ(r.nota, c.cifras);
        EXPECT_EQ(r.notaLetras, c.letras);
        EXPECT_EQ(r.condicion, c.condicion);
        EXPECT_EQ(r.notaFinal, c.finCifras);
        EXPECT_EQ(r.finalLetras, c.finLetras);
    }
    // The registro is copied into the row unchanged, zeros included.
    EXPECT_EQ(ArmaRenglon("000123", "PEREZ, Juan", "07", "").registro, "000123");
}

TEST(PlanillaTotales, CountsFollowTheTextRules) {
    RegPlanilla reg;
    // Every row has the same registro and name; only the marks matter to Totaliza.
    for (const auto& [nota, fin] : std::initializer_list<std::pair<const char*, const char*>>{
             {"07", ""},   // graded, promoted
             {"00", ""},   // mark 0: counted beside 00 but absent
             {"", ""},     // absent
             {"05", ""},   // regularised, absent from the final
             {"04", "08"}, // regularised, graded final
             {"06", "00"}, // final 0 counts as absent from the final
             {"10", ""}})
        reg.renglones << ArmaRenglon("1", "X", nota, fin);

    const TotalesPlanilla t = Totaliza(reg);
    EXPECT_EQ(t.inscriptos, 7);
    EXPECT_EQ(t.calificados, 5); // 7, 5, 4, 6, 10
    EXPECT_EQ(t.ausentes, 2);    // 0 and "--"
    EXPECT_EQ(t.calificadosFinal, 1);
    EXPECT_EQ(t.ausentesFinal, 2); // the 5 without final and the 6 with final 0
    // Three rows have a mark of 04 to 06 (05, 04 and 06), the ones with condition R.
    EXPECT_EQ(t.regularizados(), 3);
    // Indexed by mark 0 to 10. The 00 is counted at index 0 even though it is also absent; 04, 05,
    // 06, 07 and 10 add one each.
    const std::array<int, 11> periodo = {1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1};
    // The final of 00 lands at index 0 while also counting in ausentesFinal; the 08 lands at index
    // 8.
    const std::array<int, 11> final = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    EXPECT_EQ(t.periodo, periodo);
    EXPECT_EQ(t.final, final);

    // A range counts only its own rows.
    const TotalesPlanilla dos = Totaliza(reg, 4, 5);
    // The two rows of this range are both graded, and between them hold one graded final and one
    // absent final.
    EXPECT_EQ(dos.inscriptos, 2);
    EXPECT_EQ(dos.calificados, 2);
    EXPECT_EQ(dos.ausentesFinal, 1);
    EXPECT_EQ(dos.calificadosFinal, 1);
}

// 25 rows to a page, never fewer than one page of rows, plus one summary page: 26 gives 2 + 1 = 3,
// and 1000 gives 40 + 1 = 41.
TEST(PlanillaPaginas, TwentyFiveStudentsToAPagePlusTheSummary) {
    EXPECT_EQ(PaginasPlanilla(0), 2); // an empty list and the summary
    EXPECT_EQ(PaginasPlanilla(1), 2);
    EXPECT_EQ(PaginasPlanilla(25), 2);
    EXPECT_EQ(PaginasPlanilla(26), 3);
    EXPECT_EQ(PaginasPlanilla(1000), 41);
    int primero = 0, ultimo = 0;
    // Page 2 covers rows 26 to 50, counting rows from 1 and pages of 25.
    RenglonesDePagina(2, primero, ultimo);
    EXPECT_EQ(primero, 26);
    EXPECT_EQ(ultimo, 50);
}

// Uses the environment fixture because the formatting reads regional settings from estado().
class PlanillaTextos : public Entorno {};

TEST_F(PlanillaTextos, PeriodLineAndFolio) {
    // Only kind "C" gives a line. Periods 1 to 3 are written as ordinal words and any other period
    // as its number.
    EXPECT_EQ(LineaPeriodo("C", "1", "2024"), "PRIMER  PERIODO  2024       Curso regular");
    EXPECT_EQ(LineaPeriodo("C", "2", "2024"), "SEGUNDO  PERIODO  2024       Curso regular");
    EXPECT_EQ(LineaPeriodo("C", "3", "2024"), "TERCER  PERIODO  2024       Curso regular");
    EXPECT_EQ(LineaPeriodo("C", "4", "2024"), "4  PERIODO  2024       Curso regular");
    EXPECT_EQ(LineaPeriodo("L", "1", "2024"), "");
    EXPECT_EQ(LineaPeriodo("R", "1", "2024"), "");

    // The folio is the first folio plus the page minus one: 15 + 2 - 1 = 16, out of 40.
    EXPECT_EQ(LineaFolio(2, 15, 40), "16 de 40");
    // The thousands separator defaults to "." here; the next line changes it, and FormatoMiles
    // picks up the new one.
    EXPECT_EQ(LineaFolio(1, 1500, 2000), "1.500 de 2.000");
    estado().regional.miles = ",";
    EXPECT_EQ(FormatoMiles(1234567), "1,234,567");
}
