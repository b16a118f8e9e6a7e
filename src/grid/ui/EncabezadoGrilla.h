#pragma once
// The grid's column header: above the captions the grouping area (a column header dropped
// there sorts the grid by it), below them the filter bar (one condition per column, with its
// filter button).

#include <QHeaderView>
#include <QList>
#include <QPointer>

class QLabel;
class QLineEdit;
class QWidget;

class EncabezadoGrilla : public QHeaderView {
    Q_OBJECT
public:
    explicit EncabezadoGrilla(QWidget* parent = nullptr);

    bool areaVisible() const { return areaVisible_; }
    void muestraArea(bool si);
    QString textoArea() const { return textoArea_; }
    void ponTextoArea(const QString& texto);
    // The grouped columns' captions, in order.
    void ponAgrupadas(const QList<int>& columnas, const QStringList& titulos);
    QWidget* area() const { return area_; }

    bool barraVisible() const { return barraVisible_; }
    void muestraBarra(bool si);
    QLineEdit* campoFiltro(int col) const;
    void ponTextoFiltro(int col, const QString& texto);
    // One field per column of the model.
    void preparaBarra(int columnas);
    // Lines of caption text.
    void ponLineas(int lineas);

    QSize sizeHint() const override;
    // Lays the area and the bar out again (columns moved, resized or scrolled).
    void reubica();

Q_SIGNALS:
    // A column header was dropped on the grouping area at a place (0 = first).
    void soltadaEnArea(int col, int lugar, Qt::KeyboardModifiers teclas);
    // A grouped column was dragged out of the area.
    void sacadaDelArea(int col);
    void filtroEditado(int col, const QString& texto);
    void botonFiltro(int col);

protected:
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int altoArea() const;
    int altoBarra() const;
    int lugarEnArea(int x) const;

    QWidget* area_ = nullptr;
    QLabel* leyenda_ = nullptr;
    QList<QLabel*> fichas_;
    QList<int> agrupadas_;
    QList<QLineEdit*> filtros_;
    QString textoArea_;
    bool areaVisible_ = false;
    bool barraVisible_ = false;
    int lineas_ = 1;
    int arrastre_ = -1;
    int posicionOriginal_ = -1;
    QPoint inicio_;
};
