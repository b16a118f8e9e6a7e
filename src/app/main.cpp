#include "app/ui/IconoPrograma.h"
#include "app/ui/Inicio.h"
#include "shell/ui/InteraccionQt.h"
#include "shell/ui/TraduccionesQt.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The desktop entry's name ties the running windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName("ar.com.veltrano.Tavrino");
    QApplication::setWindowIcon(IconoPrograma());
    // Qt's own dialogs (files, printing, colours, fonts) in Spanish, as the rest of the program.
    CargaTraduccionesQt(app);
    InteraccionQt ui;
    return EjecutaTavrino(ui);
}
