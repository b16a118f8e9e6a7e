#pragma once
// The print preview window: one page of a report drawn at a zoom, with page buttons, a page
// box, the zoom list and scroll bars, and the menu "&Listado" to print or leave. The report
// form (its source) draws the pages and prints them.

#include <QColor>
#include <QImage>
#include <QMainWindow>

class FuentePreview;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;

// A white page surface showing the picture drawn on it.
class SuperficiePagina : public QWidget {
    Q_OBJECT
public:
    explicit SuperficiePagina(QWidget* parent = nullptr);
    QImage imagen;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class FrmPreview : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmPreview(QWidget* parent = nullptr);

    FuentePreview* FrmSource = nullptr;
    int PrvPage = 1;
    int PrvLastPage = 1;
    int PrvZoom = 100;
    int PrvMultiPage = 0;
    double PrvWidth = 210; // millimetres
    double PrvHeight = 297;
    QColor PrvBackColor = Qt::white;
    int PrvPageFrom = 1;
    int PrvPageTo = 1;

    // Puts the page, the caption and the zoom in their boxes; 0 or an error number.
    int Posiciona(const QString& caption);
    // Lays the window out: the strip on top, the page area, the scroll bars and their ranges.
    void FrmResize();
    // Fills the zoom list: 200, 150, 120, 100, 85, 75, 50, 32, 20.
    void LlenaZoom();

    // The page surfaces (only 0 is drawn), the spare one and the page area.
    SuperficiePagina* Pagina[3];
    SuperficiePagina* AuxPagina;
    QWidget* Fondo;
    QScrollBar* ScrollH;
    QScrollBar* ScrollV;
    QWidget* Barra;
    QLineEdit* TxtPage;
    QLabel* LblPages;
    QToolButton* CmdPage[4];
    QToolButton* CmdZoom[2];
    QComboBox* ComZoom;
    QLabel* LblCaption;
    QAction* MnuImprimir;
    QAction* MnuSalir;

    // The handlers, public so that the source and the tests can drive them.
    void CmdPageClick(int indice);
    void CmdZoomClick(int indice);
    void AplicaPagina();
    void AplicaZoom();
    // Moves the page area by 'cuanto' units of the vertical scroll bar (down when positive);
    // from the end of a page it goes on at the start of the next one, and from its start at
    // the end of the previous one (Page Up and Down, the mouse wheel).
    void Desplaza(int cuanto);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void armaPantalla();
    void ubicaPaginas();
    void muestra();
    bool teclaPagina(const QKeyEvent* e);

    bool cerrando_ = false;
    int rueda_ = 0; // wheel movement not yet turned into steps
};
