#include "app/ui/Inicio.h"
#include "shell/ui/InteraccionQt.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The desktop entry's name ties the running windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName("ar.com.veltrano.Tavrino");
    QIcon icono;
    for (int t : {16, 24, 32, 48, 64, 128, 256})
        icono.addFile(QString(":/icono/tavrino-%1.png").arg(t), QSize(t, t));
    QApplication::setWindowIcon(icono);
    InteraccionQt ui;
    return EjecutaTavrino(ui);
}
