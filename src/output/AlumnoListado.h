#pragma once
// A student as the listings read and show it: the row's values at their fixed widths, the
// failures that decide which students a listing selects, and the pieces every row is built of.

#include "course/ReglasNotas.h"

#include <QString>
#include <array>

class Recordset;

namespace RutinasListados {

struct AlumnoListado {
    // Texts at their widths (null as blanks): ANO 4, CRL 1, NRO 1, REGISTRO 6, NOMBRE 30,
    // OBSERV 50, EMAIL 50, FICHA 1, PANEL 2, NOTA 2, FINAL 2.
    QString ano, crl, nro, registro, nombre, observ, email, ficha, panel, nota, notaFinal;
    // T1, T2, T3, TR, P1, P2, P3, PR, M1, M2, M3.
    std::array<double, 11> notas{};
};

// Reads the students of an ALUMNOS result set, its columns looked up once.
class LectorAlumnos {
public:
    explicit LectorAlumnos(const Recordset& rs);
    // The values of the current row.
    AlumnoListado lee() const;

private:
    const Recordset& rs_;
    std::array<int, 22> columnas_{};
};

// Failed tests and pending make-ups by the period's counts of tests that count.
struct Fallas {
    int teoricas = 0;
    int practicas = 0;
    bool recuperatorioTeorico = false; // one theory test failed, make-up not yet passed
    bool recuperatorioPractico = false;
    // The period mark must wait for a make-up: one failure of a kind with its make-up not yet
    // passed, and not two of the other kind.
    bool esperaRecuperatorio() const;
};
Fallas CuentaFallas(const AlumnoListado& a, const RutinasCursos::ReglasPeriodo& periodo);

// Whether the student enters a listing with the selection code ("TO", "IT", "IP", "IN", "RE",
// "RG", "CN", "SN"); an unknown code selects nobody.
bool Seleccionado(const AlumnoListado& a, const Fallas& f, const QString& seleccion);

// NOTA or FINAL as a listing shows it, right-aligned in two characters: the number without
// its leading zero (" 8", "10"); an empty mark or "A" as it is (" A").
QString NotaMostrada(const QString& nota);
// A stored mark with a value (neither empty nor "A"), and that value.
bool TieneValor(const QString& nota);
int ValorNota(const QString& nota);

// " " + REGISTRO + 2 blanks + NOMBRE + " " + FICHA + " " + PANEL: the 44 characters every
// student row begins with.
QString FrenteAlumno(const AlumnoListado& a);
// The eleven partial marks, each a blank and five characters with two decimals (blank for 0),
// then the period and final marks as given: 4 blanks + nota + 5 blanks + final.
QString ParteNotas(const AlumnoListado& a, const QString& nota, const QString& notaFinal);

// The cells of a student row (the mark shown as the period mark, which a listing may have
// computed): registration, name, card, panel, e-mail, remarks, the eleven marks, NOTA, FINAL,
// year, kind and number.
void CeldasAlumno(const AlumnoListado& a, const QString& notaMostrada);

// The text cut or blank-padded on the right to 'ancho' characters.
QString Ajusta(const QString& texto, int ancho);

} // namespace RutinasListados
