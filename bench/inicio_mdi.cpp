// The anchor of the start-up benchmark: a bare Qt multi-document window, ended the moment it
// has been painted.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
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
} // namespace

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
