#pragma once
// Lets events run until a condition holds or the time is up.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

inline bool Espera(const std::function<bool()>& condicion, int milisegundos = 3000) {
    QElapsedTimer t;
    t.start();
    while (!condicion() && t.elapsed() < milisegundos)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condicion();
}
