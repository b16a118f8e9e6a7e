/*
 * Shows one application-modal "sending" window while a message goes out, playing the resource
 * animation SendMail.gif or, when that cannot be loaded or played, a bold "Enviando Mail ..."
 * label. Muestra(true) creates the window on first use, parented to the active window, centres it
 * and pumps events so that it paints before the caller blocks in the send. Muestra(false) stops
 * the animation and closes the window, which deletes it through WA_DeleteOnClose. The single
 * instance lives in a function-local QPointer that Actual returns, and that pointer turns null by
 * itself if the window is destroyed some other way.
 */
#include "mail/ui/FRMMailMAPI.h"

#include "shell/Carpetas.h"
#include "shell/Estado.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// A QPointer clears itself when the dialog is deleted, so Actual and Muestra never get a dangling
// window.
QPointer<FRMMailMAPI>& Unica() {
    static QPointer<FRMMailMAPI> ventana;
    return ventana;
}

// Centres the window over the active window, or over its screen.
void Centra(QWidget* w) {
    w->adjustSize();
    QRect zona;
    // The window itself is excluded, so that a window already shown and active is not centred on
    // its own frame.
    if (QWidget* activa = QApplication::activeWindow(); activa && activa != w)
        zona = activa->frameGeometry();
    else if (QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
        zona = s->availableGeometry();
    // With no active window and no screen the rectangle stays invalid, and the position is left to
    // the window system.
    if (zona.isValid())
        w->move(zona.center() - w->rect().center());
}
} // namespace

FRMMailMAPI::FRMMailMAPI(QWidget* parent) : QDialog(parent) {
    setObjectName("FRMMailMAPI");
    setWindowTitle("E-Mail");
    // Customized flags with only a title hint leave no close button, so the window goes away only
    // through Muestra(false).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal); // nothing else is touched while a message goes
    setAttribute(Qt::WA_DeleteOnClose);

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(24, 16, 24, 16);
    animacion_ = new QLabel(this);
    animacion_->setObjectName("AniMail");
    animacion_->setAlignment(Qt::AlignCenter);
    etiqueta_ = new QLabel("Enviando Mail ...", this);
    etiqueta_->setObjectName("LBLEnviando");
    etiqueta_->setAlignment(Qt::AlignCenter);
    QFont negrita = etiqueta_->font();
    negrita.setBold(true);
    etiqueta_->setFont(negrita);
    capa->addWidget(animacion_);
    capa->addWidget(etiqueta_);

    const QString archivo = ArchivoRecurso("SendMail.gif");
    if (QFileInfo::exists(archivo)) {
        pelicula_ = new QMovie(archivo, QByteArray(), this);
        if (pelicula_->isValid()) {
            animacion_->setMovie(pelicula_);
            pelicula_->start();
        } else {
            // A movie that fails to load is dropped so that pelicula_ stays null; that null
            // decides which label is visible and what animado() reports.
            delete pelicula_;
            pelicula_ = nullptr;
        }
    }
    animacion_->setVisible(pelicula_ != nullptr);
    etiqueta_->setVisible(pelicula_ == nullptr);
    // The size is fixed, and never smaller than 240 x 90.
    setFixedSize(sizeHint().expandedTo(QSize(240, 90)));
}

bool FRMMailMAPI::animado() const {
    return pelicula_ && pelicula_->state() == QMovie::Running;
}

FRMMailMAPI* FRMMailMAPI::Actual() {
    return Unica().data();
}

void FRMMailMAPI::Muestra(bool visible) {
    QPointer<FRMMailMAPI>& w = Unica();
    if (visible) {
        // A window already on screen is reused and only centred again.
        if (!w)
            w = new FRMMailMAPI(QApplication::activeWindow());
        Centra(w);
        w->show();
        QApplication::processEvents(); // let it paint before the sending blocks
    } else if (w) {
        if (w->pelicula_)
            w->pelicula_->stop();
        w->close(); // deletes it
        // close() only schedules the deletion, so the pointer is cleared here to make Actual()
        // return null at once.
        w = nullptr;
    }
}
