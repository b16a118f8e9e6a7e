#include "app/ui/CMdiBackground.h"

#include <QEvent>
#include <QMdiArea>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kBandas = 64;
constexpr int kAnchoFranja = 64; // of the gradient without a picture

// The gradient step of one component, rounded so that the last band comes closest to the
// bottom colour.
int Paso(int arriba, int abajo) {
    return int(std::lround((arriba - abajo) / double(kBandas)));
}

void DibujaDegradado(QPainter& p, const QSize& tamano, const QColor& arriba, const QColor& abajo) {
    const int pr = Paso(arriba.red(), abajo.red());
    const int pg = Paso(arriba.green(), abajo.green());
    const int pb = Paso(arriba.blue(), abajo.blue());
    for (int i = 0; i < kBandas; ++i) {
        const QColor c(std::clamp(arriba.red() - pr * i, 0, 255),
                       std::clamp(arriba.green() - pg * i, 0, 255),
                       std::clamp(arriba.blue() - pb * i, 0, 255));
        const int y0 = int(std::lround(double(tamano.height()) * i / kBandas));
        const int y1 = int(std::lround(double(tamano.height()) * (i + 1) / kBandas));
        p.fillRect(0, y0, tamano.width(), y1 - y0, c);
    }
}

void DibujaGrafico(QPainter& p, const QSize& area, const QImage& g, int posicion) {
    if (g.isNull())
        return;
    switch (posicion) {
    case CMdiBackground::Centrado:
        p.drawImage((area.width() - g.width()) / 2, (area.height() - g.height()) / 2, g);
        break;
    case CMdiBackground::Mosaico:
        for (int i = 0; i <= area.width() / g.width(); ++i)
            for (int j = 0; j <= area.height() / g.height(); ++j)
                p.drawImage(g.width() * i, g.height() * j, g);
        break;
    case CMdiBackground::Estirado:
        p.drawImage(QRect(QPoint(0, 0), area), g);
        break;
    default:
        break;
    }
}
} // namespace

CMdiBackground::CMdiBackground(QObject* parent) : QObject(parent) {
    // The desktop's colour for the workspace of a multi-document window.
    colores_[0] = colores_[1] = QPalette().color(QPalette::Dark);
}

CMdiBackground::~CMdiBackground() {
    setClient(nullptr);
}

void CMdiBackground::setClient(QMdiArea* client) {
    if (client_) {
        client_->viewport()->removeEventFilter(this);
        client_->window()->removeEventFilter(this);
        client_->setBackground(client_->palette().brush(QPalette::Dark));
    }
    client_ = client;
    pintado_ = QSize();
    if (client_) {
        client_->viewport()->installEventFilter(this);
        client_->window()->installEventFilter(this);
        Refresh();
    }
}

void CMdiBackground::setColor(int indice, const QColor& color) {
    if (indice < 0 || indice > 1 || !color.isValid())
        return;
    colores_[indice] = color;
    cambiado();
}

QColor CMdiBackground::Color(int indice) const {
    return indice >= 0 && indice <= 1 ? colores_[indice] : QColor();
}

void CMdiBackground::setBackStyle(int estilo) {
    backStyle_ = estilo;
    cambiado();
}

void CMdiBackground::setGraphicPosition(int posicion) {
    posicion_ = posicion;
    cambiado();
}

void CMdiBackground::setGraphic(const QImage& imagen) {
    grafico_ = imagen;
    cambiado();
}

void CMdiBackground::cambiado() {
    pintado_ = QSize();
    if (autoRefresh_)
        Refresh();
}

QImage CMdiBackground::Dibuja(const QSize& tamano) const {
    QImage imagen(tamano.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&imagen);
    if (backStyle_ == 0)
        p.fillRect(imagen.rect(), colores_[0]);
    else
        DibujaDegradado(p, imagen.size(), colores_[0], colores_[1]);
    DibujaGrafico(p, imagen.size(), grafico_, posicion_);
    return imagen;
}

void CMdiBackground::Refresh() {
    if (!client_)
        return;
    // A window-sized picture is drawn only for the size shown: not while the window is still
    // being built or is minimised (showing or restoring it sends a resize or a state change),
    // and not again when neither the size nor a property changed.
    if (!client_->isVisible() || client_->window()->isMinimized()) {
        pintado_ = QSize();
        return;
    }
    const QSize tamano = client_->viewport()->size();
    if (tamano == pintado_)
        return;
    client_->setBackground(Pincel(tamano));
    pintado_ = tamano;
}

QBrush CMdiBackground::Pincel(const QSize& tamano) const {
    if (grafico_.isNull() || posicion_ == SinGrafico) {
        // Without a picture every row is one colour: the area shows a solid colour, or a
        // narrow strip of the gradient repeated across (wide enough that filling the area
        // copies whole runs, not pixel by pixel), the same look as a window-sized picture at
        // a small part of its cost (it is drawn at every start and resize).
        if (backStyle_ == 0)
            return QBrush(QColor(colores_[0].rgb())); // opaque, as the picture is
        return QBrush(Dibuja(QSize(std::min(tamano.width(), kAnchoFranja), tamano.height())));
    }
    return QBrush(Dibuja(tamano));
}

bool CMdiBackground::eventFilter(QObject* objeto, QEvent* evento) {
    if (client_ && ((objeto == client_->viewport() && evento->type() == QEvent::Resize) ||
                    (objeto == client_->window() && evento->type() == QEvent::WindowStateChange)))
        Refresh();
    return QObject::eventFilter(objeto, evento);
}
