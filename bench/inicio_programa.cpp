// Linked beside the program's own main(): ends the process the moment its main window has been
// painted. What the start-up benchmark times.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdlib>

namespace {
class AlPintar final : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            qobject_cast<QMainWindow*>(static_cast<QWidget*>(o)->window()))
            QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

// Runs as the application object is built, before main() goes on.
void InstalaAlPintar() {
    static AlPintar alPintar;
    QCoreApplication::instance()->installEventFilter(&alPintar);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstalaAlPintar)
