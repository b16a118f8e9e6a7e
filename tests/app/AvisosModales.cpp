/*
 * Every 5 ms a timer checks the active modal widget; each FRMResolucion found has its title and
 * text appended to 'vistos' and is accepted.
 */
#include "AvisosModales.h"

#include "app/ui/FRMResolucion.h"

#include <QApplication>

AvisosModales::AvisosModales() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (auto* d = qobject_cast<FRMResolucion*>(QApplication::activeModalWidget())) {
            vistos.append({d->windowTitle(), d->texto()});
            d->accept();
        }
    });
    timer_.start();
}

AvisosModales::~AvisosModales() {
    timer_.stop();
}
