// Listings 1, 2 and 4: one row per student, with the e-mail address; listing 2 in panel order
// draws a line between panels. Also the choice of a listing's unit.
#include "output/FilasListado.h"
#include "output/ListadoAlumnos.h"

namespace RutinasListados {

namespace {
class Lista final : public FilasListado {
public:
    bool alumno(CorridaListado& c, const AlumnoListado& a, const Fallas&) override {
        const PedidoListado& p = c.pedido();
        if (p.listado == Paneles && p.orden == "P") {
            if (!primero_ && a.panel != panel_ && !c.separador())
                return false;
            panel_ = a.panel;
        }
        primero_ = false;
        if (!c.controlaHoja())
            return false;
        if (c.conCeldas())
            CeldasAlumno(a, a.nota);
        return c.escribe(FilaLista(a));
    }

private:
    bool primero_ = true;
    QString panel_;
};
} // namespace

QString FilaLista(const AlumnoListado& a) {
    return FrenteAlumno(a) + " " + a.email.left(34);
}

std::unique_ptr<FilasListado> FilasLista() {
    return std::make_unique<Lista>();
}

std::unique_ptr<FilasListado> FilasDeListado(int listado) {
    switch (listado) {
    case Asistencia:
        return FilasAsistencia();
    case NotasParciales:
        return FilasNotasParciales();
    case NotasFinales:
        return FilasNotasFinales();
    case Estadisticas:
        return FilasEstadisticas();
    case Antecedentes:
        return FilasAntecedentes();
    default:
        return FilasLista();
    }
}

} // namespace RutinasListados
