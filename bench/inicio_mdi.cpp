// The anchor of the start-up benchmark: a bare Qt multi-document window, ended the moment it
// has been painted.
#include "AlPintar.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    AlPintar alPintar;
    app.installEventFilter(&alPintar);
    QMainWindow ventana;
    ventana.menuBar()->addMenu("&Archivo");
    ventana.setCentralWidget(new QMdiArea);
    ventana.statusBar()->showMessage("Listo");
    ventana.showMaximized();
    return QApplication::exec();
}
