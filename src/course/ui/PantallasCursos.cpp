/*
 * Each Abre function builds a new screen and hands it to AbreHija, which places it in the main
 * window's multi-document area, or shows it on its own when there is no such area.
 */
#include "course/ui/PantallasCursos.h"

#include "course/ui/FRMAlumnos.h"
#include "course/ui/FRMNotas.h"
#include "course/ui/FRMPeriodos.h"

#include "shell/ui/RutinasFormulario.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
void AbreHija(QWidget* principal, QWidget* formulario) {
    QMdiArea* area = principal ? principal->findChild<QMdiArea*>() : nullptr;
    if (!area) {
        // Without an area the screen becomes a top-level window with no parent.
        formulario->show();
        return;
    }
    QMdiSubWindow* sub = area->addSubWindow(formulario);
    // The subwindow and the screen it holds are destroyed when the subwindow closes, so each
    // opening builds a fresh screen.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    RutinasFormulario::CentraFormulario(formulario);
    sub->show();
    formulario->show();
}
} // namespace

void AbrePeriodos(QWidget* principal) {
    AbreHija(principal, new FRMPeriodos);
}

void AbreAlumnos(QWidget* principal) {
    AbreHija(principal, new FRMAlumnos);
}

void AbreCargaNotas(QWidget* principal) {
    AbreHija(principal, new FRMNotas);
}
