#pragma once
// Paints the empty area of the main window behind its child windows: a solid colour or a
// 64-band vertical gradient, with a picture on top, centred, tiled or stretched.

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QMdiArea>
#include <QObject>
#include <QPointer>

class CMdiBackground : public QObject {
    Q_OBJECT
public:
    enum Posicion { SinGrafico = 0, Centrado = 1, Mosaico = 2, Estirado = 3 };

    explicit CMdiBackground(QObject* parent = nullptr);
    ~CMdiBackground() override;

    // The area painted; attaching sizes the drawing to it and paints. Null detaches.
    void setClient(QMdiArea* client);
    QMdiArea* Client() const { return client_; }

    // Index 0: top (or only) colour; index 1: bottom colour of the gradient.
    void setColor(int indice, const QColor& color);
    QColor Color(int indice) const;
    // 0 solid fill with colour 0; any other value the gradient.
    void setBackStyle(int estilo);
    int BackStyle() const { return backStyle_; }
    // 0 no picture, 1 centred, 2 tiled, 3 stretched.
    void setGraphicPosition(int posicion);
    int GraphicPosition() const { return posicion_; }
    void setGraphic(const QImage& imagen);
    const QImage& Graphic() const { return grafico_; }
    // When on, every change of a property repaints at once.
    void setAutoRefresh(bool activo) { autoRefresh_ = activo; }
    bool AutoRefresh() const { return autoRefresh_; }

    // Repaints the client's background; a client not on screen is painted when it shows.
    void Refresh();
    // The background drawn at a size.
    QImage Dibuja(const QSize& tamano) const;
    // What the client is filled with to show that background at a size.
    QBrush Pincel(const QSize& tamano) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cambiado();

    QPointer<QMdiArea> client_;
    QColor colores_[2];
    int backStyle_ = 0;
    int posicion_ = SinGrafico;
    QImage grafico_;
    bool autoRefresh_ = false;
    // The size the client's background was drawn at with the present properties; invalid when
    // it must be drawn again.
    QSize pintado_;
};
