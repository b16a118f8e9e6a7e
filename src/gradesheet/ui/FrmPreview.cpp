/*
 * Provides the print preview window. It has a menu, a strip with the page number, page buttons,
 * zoom list and caption, and a grey area holding up to three page surfaces that show images and
 * move with two scroll bars. The window keeps the current page, the last page and the zoom, but it
 * leaves drawing to FrmSource. Each change of page or zoom goes through muestra, which asks
 * FrmSource to show the page again, or only refreshes the strip when there is no source. Geometry
 * is worked out in twips, 15 to a pixel.
 */
#include "gradesheet/ui/FrmPreview.h"

#include "gradesheet/ModPreview.h"
#include "gradesheet/ui/FuentePreview.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace {
// The window's measures are twips: 15 to a pixel on a 96-dpi screen.
constexpr double TwipsPorPixel = 15;
// Rounds to the nearest pixel: 300 twips is 20 pixels, and 7 twips is 0.
int Px(double twips) {
    return int(std::lround(twips / TwipsPorPixel));
}
double Tw(int pixeles) {
    return pixeles * TwipsPorPixel;
}
// The page margin around the pages inside the page area, in twips.
constexpr double Margen = 300;
} // namespace

// White background, so any part the image does not cover shows as paper.
SuperficiePagina::SuperficiePagina(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void SuperficiePagina::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Draws only 'imagen', unscaled, from the top-left corner.
    p.drawImage(0, 0, imagen);
}

FrmPreview::FrmPreview(QWidget* parent) : QMainWindow(parent) {
    setObjectName("FrmPreview");
    // The window is not deleted when closed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    armaPantalla();
}

void FrmPreview::armaPantalla() {
    setWindowTitle("Veltrano Software - ");
    auto* listado = menuBar()->addMenu("&Listado");
    MnuImprimir = listado->addAction("&Imprimir");
    MnuImprimir->setShortcut(QKeySequence::Print);
    listado->addSeparator();
    MnuSalir = listado->addAction("&Salir");
    // Print and Exit go to FrmSource. Without a source, Exit only closes the window and Print does
    // nothing.
    connect(MnuImprimir, &QAction::triggered, this, [this] {
        if (FrmSource)
            FrmSource->PrvPrint();
    });
    connect(MnuSalir, &QAction::triggered, this, [this] {
        if (FrmSource)
            FrmSource->PrvClose();
        else
            close();
    });

    auto* centro = new QWidget(this);
    setCentralWidget(centro);
    Barra = new QWidget(centro);
    auto* h = new QHBoxLayout(Barra);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(new QLabel("Página", Barra));
    TxtPage = new QLineEdit(Barra);
    TxtPage->setObjectName("TxtPage");
    TxtPage->setToolTip("Ingrese el Número de Página");
    // Only digits can be typed. An empty text fails toInt in AplicaPagina, which then puts the
    // current page back.
    TxtPage->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), TxtPage));
    TxtPage->setMaximumWidth(50);
    // Watched for Enter, Page Up/Down and focus changes in eventFilter.
    TxtPage->installEventFilter(this);
    h->addWidget(TxtPage);
    LblPages = new QLabel(Barra);
    LblPages->setObjectName("LblPages");
    h->addWidget(LblPages);
    const char* paginas[] = {"Primera Página", "Página Anterior", "Proxima Página",
                             "Ultima Página"};
    const Qt::ArrowType flechas[] = {Qt::UpArrow, Qt::LeftArrow, Qt::RightArrow, Qt::DownArrow};
    for (int i = 0; i < 4; ++i) {
        CmdPage[i] = new QToolButton(Barra);
        CmdPage[i]->setObjectName(QString("CmdPage%1").arg(i));
        CmdPage[i]->setToolTip(QString::fromUtf8(paginas[i]));
        CmdPage[i]->setArrowType(flechas[i]);
        connect(CmdPage[i], &QToolButton::clicked, this, [this, i] { CmdPageClick(i); });
        h->addWidget(CmdPage[i]);
    }
    h->addSpacing(12);
    h->addWidget(new QLabel("Zoom", Barra));
    CmdZoom[0] = new QToolButton(Barra);
    CmdZoom[0]->setText("-");
    CmdZoom[0]->setToolTip("Zoom Alejar");
    ComZoom = new QComboBox(Barra);
    ComZoom->setObjectName("ComZoom");
    ComZoom->setEditable(true);
    // NoInsert keeps typed values out of the list, so the list stays the fixed zoom steps.
    ComZoom->setInsertPolicy(QComboBox::NoInsert);
    ComZoom->setToolTip("Ingrese el Valor de Zoom");
    ComZoom->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), ComZoom));
    // The keys and the focus reach the combo box, which hands them to its line edit
    // directly, past any filter: both are watched.
    ComZoom->installEventFilter(this);
    ComZoom->lineEdit()->installEventFilter(this);
    CmdZoom[1] = new QToolButton(Barra);
    CmdZoom[1]->setText("+");
    CmdZoom[1]->setToolTip("Zoom Acercar");
    for (int i = 0; i < 2; ++i) {
        CmdZoom[i]->setObjectName(QString("CmdZoom%1").arg(i));
        connect(CmdZoom[i], &QToolButton::clicked, this, [this, i] { CmdZoomClick(i); });
    }
    // Choosing an entry applies it at once; a typed value applies on Enter or when the box loses
    // focus.
    connect(ComZoom, &QComboBox::activated, this, [this] { AplicaZoom(); });
    h->addWidget(CmdZoom[0]);
    h->addWidget(ComZoom);
    h->addWidget(CmdZoom[1]);
    LblCaption = new QLabel(Barra);
    LblCaption->setObjectName("LblCaption");
    h->addSpacing(12);
    h->addWidget(LblCaption, 1);

    Fondo = new QWidget(centro);
    Fondo->setObjectName("Fondo");
    Fondo->setAutoFillBackground(true);
    QPalette gris = Fondo->palette();
    gris.setColor(QPalette::Window, QColor(128, 128, 128));
    Fondo->setPalette(gris);
    for (int i = 0; i < 3; ++i) {
        Pagina[i] = new SuperficiePagina(Fondo);
        Pagina[i]->setObjectName(QString("Pagina%1").arg(i));
        Pagina[i]->hide();
    }
    AuxPagina = new SuperficiePagina(Fondo);
    AuxPagina->hide();
    ScrollH = new QScrollBar(Qt::Horizontal, centro);
    ScrollH->setObjectName("ScrollH");
    ScrollV = new QScrollBar(Qt::Vertical, centro);
    ScrollV->setObjectName("ScrollV");
    // A scroll move only repositions the surfaces; the images are not drawn again.
    connect(ScrollH, &QScrollBar::valueChanged, this, [this] { ubicaPaginas(); });
    connect(ScrollV, &QScrollBar::valueChanged, this, [this] { ubicaPaginas(); });
    LlenaZoom();
}

void FrmPreview::LlenaZoom() {
    // Signals are blocked so that clearing and refilling the list reaches no listener.
    const QSignalBlocker b(ComZoom);
    ComZoom->clear();
    for (int z : ModPreview::ListaZoom())
        ComZoom->addItem(QString::number(z));
}

// Writes the current page and zoom back into the strip, with the zoom text set while signals are
// blocked. It always returns 0.
int FrmPreview::Posiciona(const QString& caption) {
    TxtPage->setText(QString::number(PrvPage));
    LblCaption->setText(caption);
    const QSignalBlocker b(ComZoom);
    ComZoom->setEditText(QString::number(PrvZoom));
    return 0;
}

void FrmPreview::FrmResize() {
    // Skipped while the window is minimised or hidden.
    if (isMinimized() || isHidden())
        return;
    QWidget* c = centralWidget();
    const double ancho = Tw(c->width());
    const double alto = Tw(c->height());
    const double altoBarra = Tw(Barra->sizeHint().height());
    Barra->setGeometry(0, 0, c->width(), Px(altoBarra));

    const double anchoV = Tw(ScrollV->sizeHint().width());
    const double altoH = Tw(ScrollH->sizeHint().height());
    // The grey area sits 60 twips (4 px) from the left and below the strip. The subtracted 180 and
    // 240 leave three and four 60-twip gaps around the area and the scroll bars.
    const double fx = 60, fy = altoBarra + 60;
    const double fw = ModPreview::Mayor(0, ancho - anchoV - 180);
    const double fh = ModPreview::Mayor(0, alto - altoH - altoBarra - 240);
    Fondo->setGeometry(Px(fx), Px(fy), Px(fw), Px(fh));
    ScrollH->setGeometry(Px(fx), Px(fy + fh + 60), Px(fw), Px(altoH));
    ScrollV->setGeometry(Px(fx + fw + 60), Px(fy), Px(anchoV), Px(fh));

    const double paginaAncho = Tw(Pagina[0]->width());
    const double paginaAlto = Tw(Pagina[0]->height());
    // How far the page and its two margins overflow the grey area. Scroll values are tenths of it:
    // an overflow of 3000 twips gives a maximum of 300, and each unit moves 10 twips.
    const double sobraH = Margen + paginaAncho + Margen - fw;
    ScrollH->setEnabled(sobraH > 0);
    if (sobraH > 0) {
        ScrollH->setMaximum(int(std::lround(sobraH / 10)));
        // In units of 10 twips, a single step moves a tenth of the page and a page step half of
        // it. Example: a 3000-twip page gives steps of 30 and 150 units.
        ScrollH->setSingleStep(int(std::lround(paginaAncho / 100)));
        ScrollH->setPageStep(int(std::lround(paginaAncho / 20)));
    } else {
        ScrollH->setValue(0);
        ScrollH->setMaximum(0);
    }
    // The vertical room counts PrvMultiPage + 1 stacked pages with margins, each taken to be as
    // tall as the first surface.
    const double sobraV = Margen + (paginaAlto + Margen) * (PrvMultiPage + 1) - fh;
    ScrollV->setEnabled(sobraV > 0);
    if (sobraV > 0) {
        ScrollV->setMaximum(int(std::lround(sobraV / 10)));
        ScrollV->setSingleStep(int(std::lround(paginaAlto / 100)));
        ScrollV->setPageStep(int(std::lround(paginaAlto / 20)));
    } else {
        ScrollV->setValue(0);
        ScrollV->setMaximum(0);
    }
    // The caption label takes the rest of the strip through its stretch factor.
    ubicaPaginas();
}

void FrmPreview::ubicaPaginas() {
    // The pages start one margin in, shifted back 10 twips per scroll unit; each next page goes
    // below the previous one with a margin between them.
    const double x = Margen - 10.0 * ScrollH->value();
    double y = Margen - 10.0 * ScrollV->value();
    // Only three surfaces exist, so the loop stops at three even for a larger PrvMultiPage.
    for (int i = 0; i <= PrvMultiPage && i < 3; ++i) {
        Pagina[i]->move(Px(x), Px(y));
        y += Tw(Pagina[i]->height()) + Margen;
    }
}

void FrmPreview::CmdPageClick(int indice) {
    // Buttons 0 to 3 are first, previous, next and last. A move that would not change the page
    // does not redraw.
    int destino = PrvPage;
    switch (indice) {
    case 0:
        if (PrvPage >= 2)
            destino = 1;
        break;
    case 1:
        if (PrvPage >= 2)
            destino = PrvPage - 1;
        break;
    case 2:
        if (PrvPage < PrvLastPage)
            destino = PrvPage + 1;
        break;
    default:
        if (PrvPage < PrvLastPage)
            destino = PrvLastPage;
        break;
    }
    if (destino != PrvPage) {
        PrvPage = destino;
        muestra();
    }
}

void FrmPreview::CmdZoomClick(int indice) {
    // Steps from the text shown, which may be a typed value not yet applied, rather than from
    // PrvZoom: shown 110 steps out to 100. At or beyond a limit nothing changes.
    const int mostrado = ComZoom->currentText().toInt();
    int zoom = PrvZoom;
    if (indice == 0 && mostrado > ModPreview::ZoomMinimo)
        zoom = ModPreview::ZoomAlejar(mostrado);
    else if (indice == 1 && mostrado < ModPreview::ZoomMaximo)
        zoom = ModPreview::ZoomAcercar(mostrado);
    if (zoom != PrvZoom) {
        PrvZoom = zoom;
        muestra();
    }
}

void FrmPreview::AplicaPagina() {
    bool ok = false;
    const int n = TxtPage->text().toInt(&ok);
    // Non-numeric or out-of-range input puts back the current page number. In both cases the focus
    // and a full selection return to the box, so the next number can be typed over it.
    if (ok && n >= 1 && n <= PrvLastPage && n != PrvPage) {
        PrvPage = n;
        muestra();
    } else {
        TxtPage->setText(QString::number(PrvPage));
    }
    TxtPage->setFocus();
    TxtPage->selectAll();
}

void FrmPreview::AplicaZoom() {
    bool ok = false;
    const int z = ComZoom->currentText().toInt(&ok);
    // Accepted only between 20 and 400 and when it differs from PrvZoom; otherwise the text goes
    // back to PrvZoom.
    if (ok && z >= ModPreview::ZoomMinimo && z <= ModPreview::ZoomMaximo && z != PrvZoom) {
        PrvZoom = z;
        muestra();
    } else {
        const QSignalBlocker b(ComZoom);
        ComZoom->setEditText(QString::number(PrvZoom));
    }
}

void FrmPreview::muestra() {
    if (FrmSource)
        FrmSource->PrvShow();
    else
        Posiciona(QString());
}

bool FrmPreview::eventFilter(QObject* objeto, QEvent* evento) {
    const bool pagina = objeto == TxtPage;
    // The combo box's line edit counts as the combo box, since keys and focus can reach either of
    // them.
    const bool zoom = objeto == ComZoom || objeto == ComZoom->lineEdit();
    if (!pagina && !zoom)
        return QMainWindow::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(evento);
        // Enter applies the value, and the event is consumed so it goes no further.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (pagina)
                AplicaPagina();
            else
                AplicaZoom();
            return true;
        }
        // Page Up and Down move through the report, also from the zoom list.
        if (teclaPagina(k))
            return true;
        break;
    }
    case QEvent::FocusIn:
        if (pagina)
            QTimer::singleShot(0, TxtPage, [this] { TxtPage->selectAll(); });
        break;
    case QEvent::FocusOut:
        if (pagina)
            TxtPage->setText(QString::number(PrvPage));
        else if (!ComZoom->view()->isVisible())
            AplicaZoom();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void FrmPreview::Desplaza(int cuanto) {
    // At the bottom of the range, scrolling further shows the next page from its top. At the top,
    // it shows the previous page from its bottom. Otherwise only the value moves, and the scroll
    // bar clamps it.
    if (cuanto > 0 && ScrollV->value() >= ScrollV->maximum()) {
        if (PrvPage < PrvLastPage) {
            ++PrvPage;
            muestra();
            ScrollV->setValue(0);
        }
    } else if (cuanto < 0 && ScrollV->value() <= ScrollV->minimum()) {
        if (PrvPage > 1) {
            --PrvPage;
            muestra();
            ScrollV->setValue(ScrollV->maximum());
        }
    } else {
        ScrollV->setValue(ScrollV->value() + cuanto);
    }
}

bool FrmPreview::teclaPagina(const QKeyEvent* e) {
    // Any modifier other than the keypad flag, such as Shift or Ctrl, leaves the key unhandled.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (e->key() == Qt::Key_PageDown)
        Desplaza(ScrollV->pageStep());
    else if (e->key() == Qt::Key_PageUp)
        Desplaza(-ScrollV->pageStep());
    else
        return false;
    return true;
}

void FrmPreview::keyPressEvent(QKeyEvent* e) {
    if (!teclaPagina(e))
        QMainWindow::keyPressEvent(e);
}

void FrmPreview::wheelEvent(QWheelEvent* e) {
    // A notch (120) moves three scroll steps; a touchpad's small moves add up to notches.
    rueda_ += e->angleDelta().y();
    // Wheel forward, a positive delta, scrolls up. Example: two notches with a single step of 30
    // move 180 units up.
    for (; rueda_ >= 120; rueda_ -= 120)
        Desplaza(-3 * ScrollV->singleStep());
    for (; rueda_ <= -120; rueda_ += 120)
        Desplaza(3 * ScrollV->singleStep());
    e->accept();
}

void FrmPreview::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    FrmResize();
}

void FrmPreview::closeEvent(QCloseEvent* e) {
    // If PrvClose closes this window, the nested closeEvent finds cerrando_ set and does not call
    // PrvClose a second time.
    if (!cerrando_ && FrmSource) {
        cerrando_ = true;
        FrmSource->PrvClose();
        cerrando_ = false;
    }
    QMainWindow::closeEvent(e);
}
