/*
 * Turns rows of a student result set into AlumnoListado values and builds the pieces of the
 * student listings from them. LectorAlumnos looks up the 22 column indexes once when it is built;
 * lee() is then called for each current row. CuentaFallas counts the theory failures (T1–T3,
 * make-up TR) and the practice failures (P1–P3, make-up PR) by the period's test counts, and
 * Seleccionado uses those counts and the NOTA text to decide a selection code. The remaining
 * functions format marks and the row text, and CeldasAlumno fills the shared cell array.
 */
#include "output/AlumnoListado.h"

#include "db/Recordset.h"
#include "output/NumerosEnLetras.h"
#include "shell/Estado.h"
#include "shell/RutinasConversion.h"

namespace RutinasListados {

namespace {
// The order gives the indexes of AlumnoListado::notas: 0–2 theory tests, 3 the theory make-up, 4–6
// practice tests, 7 the practice make-up, 8–10 the M marks.
const char* const kNotas[11] = {"T1", "T2", "T3", "TR", "P1", "P2", "P3", "PR", "M1", "M2", "M3"};

// Failures of one kind: tests below 4 (a test not taken counts) among the first 'cuenta', and
// the make-up that mends a single failure.
void FallasDeTipo(int cuenta, double n1, double n2, double n3, double recuperatorio, int& fallas,
                  bool& pendiente) {
    fallas = 0;
    // Only the first 'cuenta' tests are checked: with cuenta 2, n1 = 5, n2 = 3 and n3 = 0, n3 is
    // ignored and fallas is 1.
    if (cuenta > 2 && n3 < 4)
        ++fallas;
    if (cuenta > 1 && n2 < 4)
        ++fallas;
    if (cuenta > 0 && n1 < 4)
        ++fallas;
    pendiente = false;
    // The make-up counts only with exactly one failure. Make-up 6 leaves fallas 1 with nothing
    // pending; 2 makes fallas 2, still pending; 0 (not taken) leaves fallas 1, pending. With two
    // or more failures the make-up is ignored.
    if (fallas == 1) {
        pendiente = true;
        if (recuperatorio >= 4)
            pendiente = false;
        else if (recuperatorio > 0)
            ++fallas; // the make-up was failed too
    }
}

// The mark as a cell: without its leading zero ("08" -> "8"), "A" and empty as they are.
QString SinCeroInicial(const QString& nota) {
    const QString t = nota.trimmed();
    // ValorNota truncates to an integer, so "08" becomes 8 and then "8"; "A" and blanks come back
    // trimmed.
    return TieneValor(t) ? QString::number(ValorNota(t)) : t;
}
} // namespace

namespace {
// The columns a student is read from: the texts with their widths, then the eleven marks.
struct ColumnaTexto {
    const char* nombre;
    int ancho;
};
const ColumnaTexto kTextos[11] = {{"ANO", 4},     {"CRL", 1},     {"NRO", 1},    {"REGISTRO", 6},
                                  {"NOMBRE", 30}, {"OBSERV", 50}, {"EMAIL", 50}, {"FICHA", 1},
                                  {"PANEL", 2},   {"NOTA", 2},    {"FINAL", 2}};
} // namespace

LectorAlumnos::LectorAlumnos(const Recordset& rs) : rs_(rs) {
    // columnas_ holds the text columns at 0–10 and the mark columns at 11–21, in the order of
    // kTextos and kNotas.
    for (int i = 0; i < 11; ++i) {
        columnas_[i] = rs.indice(kTextos[i].nombre);
        columnas_[11 + i] = rs.indice(kNotas[i]);
    }
}

AlumnoListado LectorAlumnos::lee() const {
    using RutinasConversion::AjustaTexto;
    AlumnoListado a;
    QString* const textos[11] = {&a.ano,   &a.crl,   &a.nro,   &a.registro, &a.nombre,   &a.observ,
                                 &a.email, &a.ficha, &a.panel, &a.nota,     &a.notaFinal};
    for (int i = 0; i < 11; ++i)
        *textos[i] = AjustaTexto(rs_.valor(columnas_[i]), kTextos[i].ancho);
    for (int i = 0; i < 11; ++i) {
        const QVariant v = rs_.valor(columnas_[11 + i]);
        // A null mark is read as 0, the same as a test below 4 for FallasDeTipo.
        a.notas[i] = v.isNull() ? 0.0 : v.toDouble();
    }
    return a;
}

bool Fallas::esperaRecuperatorio() const {
    return (teoricas == 1 && recuperatorioTeorico && practicas < 2) ||
           (practicas == 1 && recuperatorioPractico && teoricas < 2);
}

Fallas CuentaFallas(const AlumnoListado& a, const RutinasCursos::ReglasPeriodo& periodo) {
    Fallas f;
    const auto& n = a.notas;
    FallasDeTipo(periodo.teoricos, n[0], n[1], n[2], n[3], f.teoricas, f.recuperatorioTeorico);
    FallasDeTipo(periodo.practicos, n[4], n[5], n[6], n[7], f.practicas, f.recuperatorioPractico);
    return f;
}

bool Seleccionado(const AlumnoListado& a, const Fallas& f, const QString& seleccion) {
    const QString nota = a.nota.trimmed();
    // "A" has no value: it fails RG but passes CN. RG takes marks 4 to 6 (7 excluded).
    if (seleccion == "TO")
        return true;
    if (seleccion == "RG")
        return TieneValor(nota) && ValorNota(nota) >= 4 && ValorNota(nota) < 7;
    if (seleccion == "CN")
        return !nota.isEmpty();
    if (seleccion == "SN")
        return nota.isEmpty();
    if (seleccion == "IT")
        return f.teoricas > 0;
    if (seleccion == "IP")
        return f.practicas > 0;
    if (seleccion == "IN")
        return f.teoricas > 0 || f.practicas > 0;
    // RE uses the same rule as esperaRecuperatorio but on the counts alone, without the pending
    // flags.
    if (seleccion == "RE")
        return (f.teoricas == 1 && f.practicas < 2) || (f.practicas == 1 && f.teoricas < 2);
    return false;
}

bool TieneValor(const QString& nota) {
    const QString t = nota.trimmed();
    return !t.isEmpty() && t != "A";
}

int ValorNota(const QString& nota) {
    // The cast truncates toward zero.
    return static_cast<int>(RutinasConversion::ValorNumerico(nota));
}

QString NotaMostrada(const QString& nota) {
    // rightJustified pads but never cuts: "8" gives " 8", and a longer text stays longer.
    return SinCeroInicial(nota).rightJustified(2);
}

QString FrenteAlumno(const AlumnoListado& a) {
    // With the widths lee() gives, this is 1 + 6 + 2 + 30 + 1 + 1 + 1 + 2 = 44 characters.
    return " " + a.registro + "  " + a.nombre + " " + a.ficha + " " + a.panel;
}

QString ParteNotas(const AlumnoListado& a, const QString& nota, const QString& notaFinal) {
    QString t;
    t.reserve(80);
    for (double n : a.notas)
        t += " " + RutinasCursos::FormatoNumero(2, n, 5, 0, false);
    return t + "    " + nota + "     " + notaFinal;
}

void CeldasAlumno(const AlumnoListado& a, const QString& notaMostrada) {
    // Cells 1–6 take the texts, 7–17 the eleven marks, 18–19 NOTA and FINAL, 20–22 year, kind and
    // number; only the marks go in without the "$" prefix, and cell 0 is left as it is.
    auto& c = estado().Celdas;
    c[1] = "$" + a.registro;
    c[2] = "$" + a.nombre;
    c[3] = "$" + a.ficha;
    c[4] = "$" + a.panel;
    c[5] = "$" + a.email;
    c[6] = "$" + a.observ;
    for (int i = 0; i < 11; ++i)
        c[7 + i] = RutinasTablas::NotaString(a.notas[i]);
    c[18] = "$" + SinCeroInicial(notaMostrada);
    c[19] = "$" + SinCeroInicial(a.notaFinal);
    c[20] = "$" + a.ano;
    c[21] = "$" + a.crl;
    c[22] = "$" + a.nro;
}

QString Ajusta(const QString& texto, int ancho) {
    // Truncation is on, so Ajusta("abcdef", 4) gives "abcd" and Ajusta("ab", 4) gives "ab  ".
    return texto.leftJustified(ancho, ' ', true);
}

} // namespace RutinasListados
