// Listing 3: the attendance sheet, a row of eighteen empty boxes per student.
#include "output/FilasListado.h"
#include "output/ListadoAlumnos.h"

namespace RutinasListados {

namespace {
class Asistencias final : public FilasListado {
public:
    bool alumno(CorridaListado& c, const AlumnoListado& a, const Fallas&) override {
        if (!c.controlaHoja())
            return false;
        if (c.conCeldas())
            CeldasAlumno(a, a.nota);
        QString fila = FrenteAlumno(a) + " |";
        for (int i = 0; i < 18; ++i)
            fila += "   |";
        return c.escribe(fila) && c.separador();
    }
};
} // namespace

std::unique_ptr<FilasListado> FilasAsistencia() {
    return std::make_unique<Asistencias>();
}

} // namespace RutinasListados
