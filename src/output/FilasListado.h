#pragma once
// The rows of each listing. The run (ListadoAlumnos.h) reads and selects the students; a
// listing's unit writes what it shows for each selected student and what it adds at the end.

#include "output/AlumnoListado.h"

#include <memory>

namespace RutinasListados {

class CorridaListado;

class FilasListado {
public:
    virtual ~FilasListado() = default;
    // A selected student, with its failures. False when the run must stop.
    virtual bool alumno(CorridaListado& c, const AlumnoListado& a, const Fallas& f) = 0;
    // After the last student (not after a stop). False when the run must stop.
    virtual bool termina(CorridaListado& c) {
        (void)c;
        return true;
    }
};

// The unit of a listing; any number out of 1 to 8 lists like listing 1.
std::unique_ptr<FilasListado> FilasDeListado(int listado);

// The row of listings 1, 2, 4 and 8: the student and the first 34 characters of the e-mail.
QString FilaLista(const AlumnoListado& a);

// The units, one per file.
std::unique_ptr<FilasListado> FilasLista();          // 1, 2, 4 (and any other number): one row
std::unique_ptr<FilasListado> FilasAsistencia();     // 3: the attendance grid
std::unique_ptr<FilasListado> FilasNotasParciales(); // 5: partial marks, the mark computed
std::unique_ptr<FilasListado> FilasNotasFinales();   // 6: final marks, blocks, words
std::unique_ptr<FilasListado> FilasEstadisticas();   // 7: statistics by concept
std::unique_ptr<FilasListado> FilasAntecedentes();   // 8: the student's other periods

} // namespace RutinasListados
