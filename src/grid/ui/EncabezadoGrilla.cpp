/*
 * The header reserves a strip above the captions for the grouping area and one below for the
 * filter bar, by setting viewport margins in updateGeometries. reubica lays out the area widget
 * and one QLineEdit per column over those strips whenever sections are resized or moved or the
 * geometry changes. A mouse press records the pressed column and its visual position. A release
 * inside the area, after at least the drag distance, undoes any column move and emits
 * soltadaEnArea with the drop place. Grouped columns appear as raised labels; releasing one
 * outside the area emits sacadaDelArea.
 */
#include "grid/ui/EncabezadoGrilla.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>

EncabezadoGrilla::EncabezadoGrilla(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    area_ = new QWidget(this);
    area_->setObjectName("AreaAgrupar");
    area_->setAutoFillBackground(true);
    QPalette p = area_->palette();
    // The area is painted in the palette's Dark colour and its legend in BrightText.
    p.setColor(QPalette::Window, p.color(QPalette::Dark));
    area_->setPalette(p);
    auto* l = new QHBoxLayout(area_);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(4);
    leyenda_ = new QLabel(area_);
    leyenda_->setObjectName("LeyendaAgrupar");
    QPalette pl = leyenda_->palette();
    pl.setColor(QPalette::WindowText, pl.color(QPalette::BrightText));
    leyenda_->setPalette(pl);
    l->addWidget(leyenda_);
    l->addStretch();
    area_->hide();
    connect(this, &QHeaderView::sectionResized, this, &EncabezadoGrilla::reubica);
    connect(this, &QHeaderView::sectionMoved, this, &EncabezadoGrilla::reubica);
    connect(this, &QHeaderView::geometriesChanged, this, &EncabezadoGrilla::reubica);
}

int EncabezadoGrilla::altoArea() const {
    // With a font 16 pixels high the area takes 26 pixels and the bar 24; a hidden strip takes
    // none.
    return areaVisible_ ? fontMetrics().height() + 10 : 0;
}

int EncabezadoGrilla::altoBarra() const {
    return barraVisible_ ? fontMetrics().height() + 8 : 0;
}

QSize EncabezadoGrilla::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    // Each caption line beyond the first adds one font height: 3 lines at 16 pixels add 32.
    const int extra = (lineas_ - 1) * fontMetrics().height();
    s.setHeight(s.height() + extra + altoArea() + altoBarra());
    return s;
}

void EncabezadoGrilla::ponLineas(int lineas) {
    // Kept between 1 and 9, so ponLineas(0) gives 1 line and ponLineas(12) gives 9.
    lineas_ = std::clamp(lineas, 1, 9);
    updateGeometries();
}

void EncabezadoGrilla::muestraArea(bool si) {
    areaVisible_ = si;
    area_->setVisible(si);
    updateGeometries();
}

void EncabezadoGrilla::ponTextoArea(const QString& texto) {
    textoArea_ = texto;
    leyenda_->setText(texto);
}

void EncabezadoGrilla::ponAgrupadas(const QList<int>& columnas, const QStringList& titulos) {
    // The labels are rebuilt from scratch and inserted at positions 0 to n-1, ahead of the legend
    // and the stretch.
    qDeleteAll(fichas_);
    fichas_.clear();
    agrupadas_ = columnas;
    auto* l = static_cast<QHBoxLayout*>(area_->layout());
    for (int i = 0; i < columnas.size(); ++i) {
        // value(i) yields an empty caption when there are fewer titles than columns.
        auto* f = new QLabel(titulos.value(i), area_);
        f->setObjectName(QString("Agrupada%1").arg(i));
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        f->setAutoFillBackground(true);
        f->setPalette(palette());
        f->setContentsMargins(4, 0, 4, 0);
        // eventFilter reads this back to tell which column a label stands for.
        f->setProperty("columna", columnas[i]);
        f->installEventFilter(this);
        l->insertWidget(i, f);
        f->show();
        fichas_.append(f);
    }
    // The legend shows only while no column is grouped.
    leyenda_->setVisible(columnas.isEmpty());
}

void EncabezadoGrilla::muestraBarra(bool si) {
    barraVisible_ = si;
    for (QLineEdit* f : filtros_)
        f->setVisible(si);
    // updateGeometries ends in reubica, which then decides the visibility of each field one column
    // at a time.
    updateGeometries();
}

void EncabezadoGrilla::preparaBarra(int columnas) {
    // Fields beyond the new column count are deleted from the end.
    while (filtros_.size() > columnas)
        delete filtros_.takeLast();
    // The style draws its arrow anew each time it is asked (a few milliseconds a grid): asked
    // once for all the boxes.
    const QIcon flecha =
        filtros_.size() < columnas ? style()->standardIcon(QStyle::SP_ArrowDown) : QIcon();
    while (filtros_.size() < columnas) {
        // The column index is captured by value, so the signals report the field's own column.
        const int col = int(filtros_.size());
        auto* f = new QLineEdit(this);
        f->setObjectName(QString("Filtro%1").arg(col));
        QAction* boton = f->addAction(flecha, QLineEdit::TrailingPosition);
        boton->setObjectName(QString("BotonFiltro%1").arg(col));
        connect(boton, &QAction::triggered, this, [this, col] { Q_EMIT botonFiltro(col); });
        connect(f, &QLineEdit::textEdited, this,
                [this, col](const QString& t) { Q_EMIT filtroEditado(col, t); });
        f->setVisible(barraVisible_);
        filtros_.append(f);
    }
    reubica();
}

QLineEdit* EncabezadoGrilla::campoFiltro(int col) const {
    return col >= 0 && col < filtros_.size() ? filtros_[col] : nullptr;
}

void EncabezadoGrilla::ponTextoFiltro(int col, const QString& texto) {
    if (QLineEdit* f = campoFiltro(col); f && f->text() != texto)
        f->setText(texto);
}

void EncabezadoGrilla::updateGeometries() {
    // The top margin pushes the captions down below the area and the bottom margin leaves room for
    // the bar.
    setViewportMargins(0, altoArea(), 0, altoBarra());
    QHeaderView::updateGeometries();
    reubica();
}

void EncabezadoGrilla::reubica() {
    area_->setGeometry(0, 0, width(), altoArea());
    const int y = height() - altoBarra();
    for (int c = 0; c < filtros_.size(); ++c) {
        QLineEdit* f = filtros_[c];
        // A field shows only for a visible section that exists in the header; filtros_ can
        // outnumber count().
        const bool ver = barraVisible_ && !isSectionHidden(c) && c < count();
        f->setVisible(ver);
        if (ver)
            f->setGeometry(sectionViewportPosition(c), y, sectionSize(c), altoBarra());
    }
}

int EncabezadoGrilla::lugarEnArea(int x) const {
    // Counts the labels whose centre lies left of x: with centres at 40 and 120, x = 90 gives
    // place 1.
    int lugar = 0;
    for (QLabel* f : fichas_)
        if (f->geometry().center().x() < x)
            ++lugar;
    return lugar;
}

void EncabezadoGrilla::mousePressEvent(QMouseEvent* e) {
    // Only the left button starts tracking; any other press leaves -1 so its release is ignored.
    arrastre_ = e->button() == Qt::LeftButton ? logicalIndexAt(e->position().toPoint()) : -1;
    posicionOriginal_ = arrastre_ >= 0 ? visualIndex(arrastre_) : -1;
    inicio_ = e->position().toPoint();
    QHeaderView::mousePressEvent(e);
}

void EncabezadoGrilla::mouseReleaseEvent(QMouseEvent* e) {
    const int col = arrastre_;
    arrastre_ = -1;
    const QPoint p = e->position().toPoint(); // viewport coordinates: the area lies above
    // A negative y within the area's height means the area, since it sits above the viewport; the
    // drag distance keeps a plain click from counting.
    const bool enArea = areaVisible_ && col >= 0 && p.y() < 0 && p.y() >= -altoArea() &&
                        (p - inicio_).manhattanLength() >= QApplication::startDragDistance();
    // The base release runs first and completes any section move, which the next lines then undo.
    QHeaderView::mouseReleaseEvent(e);
    if (!enArea)
        return;
    // Dropped on the area: the column keeps its place among the others.
    if (visualIndex(col) != posicionOriginal_)
        moveSection(visualIndex(col), posicionOriginal_);
    // The area sits at the header's origin, so header coordinates match the labels' geometry in
    // lugarEnArea.
    Q_EMIT soltadaEnArea(col, lugarEnArea(viewport()->mapTo(this, p).x()), e->modifiers());
}

bool EncabezadoGrilla::eventFilter(QObject* o, QEvent* e) {
    auto* ficha = qobject_cast<QLabel*>(o);
    // Every release on a grouped label is consumed, but only one that lands outside the area
    // removes the column.
    if (ficha && fichas_.contains(ficha) && e->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(e);
        const QPoint enArea = ficha->mapTo(area_, m->position().toPoint());
        if (!area_->rect().contains(enArea))
            Q_EMIT sacadaDelArea(ficha->property("columna").toInt());
        return true;
    }
    return QHeaderView::eventFilter(o, e);
}
