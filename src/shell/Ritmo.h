#pragma once
// Lets a long run do something now and then instead of on every step: show its progress a few
// times a second, let window events run often enough that a click on "Cancelar" is seen at
// once. A monotonic clock; the first call always passes.

#include <QElapsedTimer>

class Ritmo {
public:
    explicit Ritmo(qint64 milisegundos) : intervalo_(milisegundos) {}

    // True when the interval has passed since the last time it said true. The clock is read
    // on every 16th call only: a run asks after each of thousands of rows.
    bool toca() {
        if (reloj_.isValid() && (++llamadas_ % 16 != 0 || reloj_.elapsed() < intervalo_))
            return false;
        reloj_.start();
        return true;
    }

private:
    qint64 intervalo_;
    QElapsedTimer reloj_;
    unsigned llamadas_ = 0;
};
