#pragma once
// Ends the process the moment a main window has been painted: what the start-up benchmark
// times, for the program and for its bare anchor alike.
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdlib>

class AlPintar final : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            qobject_cast<QMainWindow*>(static_cast<QWidget*>(o)->window()))
            QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};
