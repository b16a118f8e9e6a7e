#include "app/ui/Pantallas.h"

#include "app/RutinasInicio.h"
#include "app/ui/MDIMenuPrincipal.h"
#include "course/ui/FRMFoto.h"
#include "course/ui/PantallasCursos.h"
#include "gradesheet/ui/FrmRango.h"
#include "grid/export/ui/ExportaGrilla.h"
#include "grid/ui/RutinasGrilla.h"
#include "historial/ui/FRMHistorial.h"
#include "mail/ui/FRMMailMain.h"
#include "output/RutinasImpresion.h"
#include "output/ui/FRMImpresoras.h"
#include "output/ui/FRMListadoAlumnos.h"
#include "output/ui/FRMSalida.h"
#include "shell/Estado.h"
#include "shell/ui/RutinasFormulario.h"
#include "sqlconsole/ui/FRMConsultaSQL.h"
#include "tablas/ui/FRMDatosGenerales.h"

#include <QApplication>
#include <QMdiSubWindow>

void InstalaEnchufes() {
    // The grids show the main window's "PopUpGrilla" as their command menu.
    RutinasGrilla::RegistraMenuGrilla([]() -> QMenu* {
        const MDIMenuPrincipal* principal = MDIMenuPrincipal::Actual();
        return principal ? principal->popUpGrilla() : nullptr;
    });
    RutinasExportacion::InstalaExportadores();
    // F3 and the common look of every screen's grids; a student's pictures in their window.
    RutinasGrilla::InstalaConectores();
    RutinasFormulario::Conectores().ventanaImagen = &FRMFoto::Muestra;
    // The logical printers, from the menu, the output options and the writer; only the
    // supervisor deletes printers for every terminal.
    RutinasImpresion::PantallaImpresoras() = [] {
        FRMImpresoras impresoras(QApplication::activeWindow(),
                                 estado().UsuarioActual == RutinasInicio::UsuarioSupervisor());
        impresoras.exec();
    };
    // The output options that reports and the writer show; their "&Impresoras" follows the
    // main menu's entry.
    RutinasImpresion::PantallaOpciones() = &MuestraFRMSalida;
    FRMSalida::MenuImpresoras() = [] {
        const MDIMenuPrincipal* principal = MDIMenuPrincipal::Actual();
        const QAction* entrada =
            principal ? principal->accion(MDIMenuPrincipal::Pantalla::Impresoras) : nullptr;
        return entrada && entrada->isEnabled();
    };
}

void RegistraPantallas(MDIMenuPrincipal& ventana) {
    InstalaEnchufes();

    using P = MDIMenuPrincipal::Pantalla;
    ventana.registraPantalla(P::Periodos, [&ventana] { AbrePeriodos(&ventana); });
    ventana.registraPantalla(P::Alumnos, [&ventana] { AbreAlumnos(&ventana); });
    ventana.registraPantalla(P::CargaNotas, [&ventana] { AbreCargaNotas(&ventana); });
    ventana.registraPantalla(P::ListadoAlumnos, [&ventana] { AbreListadoAlumnos(&ventana); });
    ventana.registraPantalla(P::PlanillaNotas, [&ventana] { AbrePlanillaNotas(&ventana); });
    ventana.registraPantalla(P::DatosGenerales, [&ventana] { AbreDatosGenerales(&ventana); });
    ventana.registraPantalla(P::Impresoras, [] { RutinasImpresion::PantallaImpresoras()(); });
    ventana.registraPantalla(P::ConsultasSQL,
                             [&ventana] { ventana.agregaHija(new FRMConsultaSQL)->show(); });
    ventana.registraPantalla(P::HistorialCambios,
                             [&ventana] { ventana.agregaHija(new FRMHistorial)->show(); });
    ventana.registraPantalla(P::EnviarEmail,
                             [&ventana] { ventana.agregaHija(new FRMMailMain)->show(); });
}
