// Listing 8: each student with the marks of every other period the same registration was
// enrolled in; a student with no other period is left out.
#include "db/Ejecucion.h"
#include "db/Recordset.h"
#include "db/TextoSQL.h"
#include "output/FilasListado.h"
#include "output/ListadoAlumnos.h"
#include "shell/Estado.h"

namespace RutinasListados {

namespace {
class HistoriaAlumno final : public FilasListado {
public:
    bool alumno(CorridaListado& c, const AlumnoListado& a, const Fallas&) override {
        using namespace RutinasBaseDatos;
        // Keys are quoted: a registration read from the table never changes the statement.
        QString sql = "SELECT * FROM ALUMNOS WHERE (ANO <> " + TextoSQL(a.ano.trimmed()) +
                      " OR CRL <> " + TextoSQL(a.crl.trimmed()) + " OR NRO <> " +
                      TextoSQL(a.nro.trimmed()) +
                      ") AND REGISTRO = " + TextoSQL(a.registro.trimmed()) +
                      " ORDER BY ANO, CRL, NRO, REGISTRO";
        Recordset otros;
        if (AbreRecordset(otros, sql) == 0)
            return true;
        bool ok = c.controlaHoja();
        if (ok) {
            if (c.conCeldas())
                CeldasAlumno(a, a.nota);
            ok = c.escribe(FilaLista(a));
        }
        const LectorAlumnos lector(otros);
        for (; ok && !otros.eof(); otros.siguiente()) {
            const AlumnoListado o = lector.lee();
            if (!c.controlaHoja()) {
                ok = false;
                break;
            }
            if (c.conCeldas())
                celdas(a, o);
            ok = c.escribe(QString(30, ' ') + o.ano + "-" + o.crl + "-" + o.nro + "  " + o.ficha +
                           " " + o.panel +
                           ParteNotas(o, o.nota.trimmed().rightJustified(2),
                                      o.notaFinal.trimmed().rightJustified(2)));
        }
        CierraRecordset(otros);
        return ok && c.separador();
    }

private:
    // The cells of a row of another period: who the student is, then that period's values.
    static void celdas(const AlumnoListado& a, const AlumnoListado& o) {
        auto& c = estado().Celdas;
        c[1] = "$" + a.registro;
        c[2] = "$" + a.nombre;
        c[3] = "$" + o.ficha;
        c[4] = "$" + o.panel;
        for (int i = 0; i < 11; ++i)
            c[7 + i] = "#" + RutinasCursos::TextoNumero(o.notas[i]).trimmed();
        c[18] = "$" + o.nota;
        c[19] = "$" + o.notaFinal;
        c[20] = "$" + o.ano;
        c[21] = "$" + o.crl;
        c[22] = "$" + o.nro;
    }
};
} // namespace

std::unique_ptr<FilasListado> FilasAntecedentes() {
    return std::make_unique<HistoriaAlumno>();
}

} // namespace RutinasListados
