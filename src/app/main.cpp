#include "shell/ui/InteraccionQt.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InteraccionQt ui;
    InstalaInteraccion(&ui);
    QMainWindow w;
    w.setWindowTitle("Tavrino");
    w.show();
    return app.exec();
}
