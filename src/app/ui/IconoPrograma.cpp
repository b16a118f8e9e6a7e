#include "app/ui/IconoPrograma.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <memory>
#include <optional>

namespace {
// Hands every question over to the icon made of the picture files, made at the first question.
// Sizes reach it in device pixels, as Qt gives them to an engine, so the pictures, the modes
// (disabled, selected...) and the scaling are Qt's own for those files.
class IconoAlUsar final : public QIconEngine {
public:
    IconoAlUsar() : icono_(std::make_shared<std::optional<QIcon>>()) {}

    QPixmap pixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        return real().pixmap(tamano, 1.0, modo, estado);
    }
    QSize actualSize(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        return pixmap(tamano, modo, estado).size();
    }
    void paint(QPainter* pintor, const QRect& r, QIcon::Mode modo, QIcon::State estado) override {
        const qreal escala =
            pintor->device() ? pintor->device()->devicePixelRatio() : qApp->devicePixelRatio();
        pintor->drawPixmap(r, pixmap(r.size() * escala, modo, estado));
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override {
        return real().availableSizes(modo, estado);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("IconoPrograma"); }
    QIconEngine* clone() const override { return new IconoAlUsar(*this); }

private:
    QIcon& real() {
        if (!icono_->has_value()) {
            QIcon icono;
            for (int t : {16, 24, 32, 48, 64, 128, 256})
                icono.addFile(QString(":/icono/tavrino-%1.png").arg(t), QSize(t, t));
            *icono_ = icono;
        }
        return **icono_;
    }

    // Shared by the copies Qt makes, so the pictures are read once.
    std::shared_ptr<std::optional<QIcon>> icono_;
};
} // namespace

QIcon IconoPrograma() {
    return QIcon(new IconoAlUsar);
}
