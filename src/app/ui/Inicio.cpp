#include "app/ui/Inicio.h"

#include "app/ui/MDIMenuPrincipal.h"
#include "db/Conexion.h"
#include "db/Historial.h"
#include "db/RegistroErrores.h"
#include "db/ui/FRMBDPassword.h"
#include "historial/ConsultaHistorial.h"
#include "mail/ui/FRMMailMAPI.h"
#include "output/ui/ImpresoraQt.h"
#include "shell/ui/InteraccionQt.h"
#include "tablas/RutinasTablas.h"

#include <QApplication>
#include <QScreen>

EntradasInicio EntradasDelEscritorio() {
    EntradasInicio e;
    e.regional = RutinasInicio::SeparadoresDe(QLocale::system());
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        e.pantalla = pantalla->size();
        e.escritorio = pantalla->virtualGeometry();
        e.dpi = pantalla->logicalDotsPerInchY();
    }
    e.abreBaseDatos = [] {
        RutinasBaseDatos::BorraCopiasInforme();
        // What records the changes is made once the window shows (alPintar), not before it.
        RutinasBaseDatos::HistorialDiferido luego;
        RutinasBaseDatos::AbreBaseDatos([] {
            RutinasTablas::CargaDatosGenerales();
            // The history older than the years it is kept goes at each start.
            RutinasHistorial::AplicaRetencion();
        });
    };
    e.alPintar = [] { RutinasBaseDatos::AseguraHistorial(); };
    e.desconecta = [] { RutinasBaseDatos::Desconecta(); };
    e.alTerminar = [] { QCoreApplication::quit(); };
    return e;
}

int EjecutaTavrino(InteraccionQt& ui) {
    InstalaInteraccion(&ui);
    ui.dialogoContrasena = &FRMBDPassword::Pide;
    ui.alEnviar = &FRMMailMAPI::Muestra;
    // The output writer's screen viewer and the installed printers it prints on.
    RutinasImpresion::InstalaSalidaPantallas();
    MDIMenuPrincipal ventana;
    if (ventana.Inicia(EntradasDelEscritorio()) == MDIMenuPrincipal::Resultado::Termina)
        return 0;
    ventana.Muestra();
    return QApplication::exec();
}
