#pragma once
// What a report form does to be shown in the preview and printed from it: it draws page
// PrvPage on the screen or on the printer, and the preview calls it back to redraw, print and
// close.

#include <QPointer>
#include <QString>
#include <functional>

class FrmPreview;
class FrmPrint;
class FrmWait;
class QPainter;
class QWidget;

class FuentePreview {
public:
    FuentePreview();
    virtual ~FuentePreview();
    FuentePreview(const FuentePreview&) = delete;
    FuentePreview& operator=(const FuentePreview&) = delete;

    // Prepares and shows the preview of 'ultimaPagina' pages of alto x ancho millimetres;
    // true when it failed.
    bool IniPreview(FrmPreview* preview, int ultimaPagina, double alto, double ancho,
                    const QString& titulo);
    // Redraws the current page.
    void PrvShow();
    // "&Imprimir": the print dialog and the printing run.
    virtual void PrvPrint();
    // "&Salir" and closing the preview: the report form works again.
    virtual void PrvClose();
    // Draws page PrvPage on the preview (0) or on the printer of the run (1); 0 or an error
    // number.
    int DispListado(int codigo);

    FrmPreview* preview() const;
    FrmWait* espera() const;
    // Shows the print dialog; tests put their own hand here.
    std::function<int(FrmPrint&)> muestraDialogo;

protected:
    // Draws one page; 'escala' is twips per millimetre at 'zoom' percent.
    virtual void DispPgListado(QPainter& destino, int pagina, int zoom, double escala) = 0;
    // The report form, enabled again when the preview closes.
    virtual QWidget* formularioFuente() = 0;

private:
    QPointer<FrmPreview> preview_;
    QPointer<FrmWait> espera_;
    QPainter* impresora_ = nullptr; // the printer of a run, while it lasts
    QString titulo_;
};
