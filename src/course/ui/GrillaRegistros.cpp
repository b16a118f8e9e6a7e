#include "course/ui/GrillaRegistros.h"

#include "grid/ui/Grilla.h"
#include "grid/ui/RutinasGrilla.h"

namespace GrillaRegistros {
void Abre(Grilla& grilla, ConsultaGrilla& consulta, bool refresco,
          const QList<QPair<QString, QString>>& titulos) {
    if (refresco)
        RutinasGrilla::RefrescoGrilla(grilla, consulta);
    else
        RutinasGrilla::AbroGrilla(grilla, consulta);
    for (const auto& [campo, titulo] : titulos)
        if (const int c = grilla.columnaDeCampo(campo); c >= 0)
            grilla.ponTitulo(c, titulo);
}

QString ValorFila(const Grilla& grilla, const char* campo) {
    const int fila = grilla.filaActual();
    if (fila < 0 || !grilla.abierta())
        return {};
    const int c = grilla.columnaDeCampo(QLatin1String(campo));
    return c < 0 ? QString() : grilla.valor(fila, c).toString().trimmed();
}

void Conecta(QWidget* pantalla, Grilla& grilla, ConsultaGrilla& consulta, Acciones acciones) {
    Grilla* g = &grilla;
    ConsultaGrilla* q = &consulta;
    QObject::connect(g, &Grilla::filaCambiada, pantalla, [a = acciones.filaCambiada] { a(); });
    QObject::connect(g, &Grilla::dobleClic, pantalla, [a = acciones] {
        a.procesar(a.hayFila() ? QStringLiteral("M") : QStringLiteral("N"));
    });
    QObject::connect(g, &Grilla::botonDerecho, pantalla, acciones.menuRegistro);
    QObject::connect(g, &Grilla::agrupadasMovidas, pantalla,
                     [g, q] { RutinasGrilla::OrdenoAgrupadas(*g, *q); });
    QObject::connect(g, &Grilla::botonFiltro, pantalla,
                     [g, q](int col) { RutinasGrilla::FiltroColumna(*g, *q, col); });
}
} // namespace GrillaRegistros
