// Linked beside the program's own main(): ends the process the moment its main window has been
// painted. What the start-up benchmark times.
#include "AlPintar.h"

#include <QApplication>

namespace {
// Runs as the application object is built, before main() goes on.
void InstalaAlPintar() {
    static AlPintar alPintar;
    QCoreApplication::instance()->installEventFilter(&alPintar);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstalaAlPintar)
