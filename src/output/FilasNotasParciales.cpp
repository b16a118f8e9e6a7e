// Listing 5: the partial marks of each student with the period and final marks. With
// "Calc&ula Notas" the period mark is computed (unless a make-up is still to come) and, with
// "&Graba Notas", stored in a transaction of its own.
#include "course/RutinasCursos.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "db/TextoSQL.h"
#include "output/FilasListado.h"
#include "output/ListadoAlumnos.h"
#include "shell/Estado.h"

namespace RutinasListados {

namespace {
// Stores the computed mark: two digits, or "A" or empty as they are. A failed update has been
// reported; it is undone and the listing goes on.
void GrabaNota(const AlumnoListado& a, const QString& nota) {
    using namespace RutinasBaseDatos;
    QString valor = nota.trimmed();
    if (!valor.isEmpty() && valor != "A")
        valor = ("00" + valor).right(2);
    GuardaTransaccion t(Operaciones::GrabaNotas);
    const bool ok = EjecutaSQL("UPDATE ALUMNOS SET NOTA = " + TextoSQL(valor) +
                                   RutinasCursos::CondicionClave(a.ano, a.crl, a.nro, a.registro),
                               QStringLiteral("Actualizando Alumno"));
    t.termina(ok);
}

class NotasParcialesAlumno final : public FilasListado {
public:
    bool alumno(CorridaListado& c, const AlumnoListado& a, const Fallas& f) override {
        const PedidoListado& p = c.pedido();
        QString nota = NotaMostrada(a.nota);
        if (p.calculaNotas && !f.esperaRecuperatorio()) {
            const auto& n = a.notas;
            const RutinasCursos::NotasParciales parciales{n[0], n[1], n[2], n[3], n[4], n[5],
                                                          n[6], n[7], n[8], n[9], n[10]};
            double ponderada = 0;
            const QString calculada = RutinasCursos::CalculaNota(
                c.periodo(), parciales, estado().DatosGenerales.redondeo, ponderada);
            nota = calculada.trimmed().rightJustified(2);
            if (p.grabaNotas)
                GrabaNota(a, calculada);
        }
        if (!c.controlaHoja())
            return false;
        if (c.conCeldas())
            CeldasAlumno(a, nota);
        return c.escribe(FrenteAlumno(a) + ParteNotas(a, nota, NotaMostrada(a.notaFinal))) &&
               c.separador();
    }
};
} // namespace

std::unique_ptr<FilasListado> FilasNotasParciales() {
    return std::make_unique<NotasParcialesAlumno>();
}

} // namespace RutinasListados
