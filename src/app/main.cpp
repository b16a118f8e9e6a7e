#include "app/ui/Inicio.h"
#include "shell/ui/InteraccionQt.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InteraccionQt ui;
    InstalaInteraccion(&ui);
    return EjecutaTavrino(ui);
}
