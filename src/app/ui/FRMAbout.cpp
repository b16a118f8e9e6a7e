/*
 * Builds the About dialog: title and version, maker lines that section DATOS of the INI file may
 * replace, and two link labels. The shown text of each link label is also what its click handler
 * uses, so the mail and web addresses sent out are exactly those on screen. The Información button
 * tries system monitor programs in order and shows a notice when none starts.
 */
#include "app/ui/FRMAbout.h"

#include "mail/RutinasEmail.h"
#include "shell/Constantes.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/RutinasExternas.h"
#include "shell/RutinasGenerales.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// A line of the maker's that the INI file may change (section "DATOS").
QString LineaFabricante(const QString& clave, const QString& porDefecto) {
    // Blank or whitespace-only values count as missing, so the default is shown; the file is read
    // again each time a dialog is built.
    const QString v = RutinasGenerales::LeeIni("DATOS", clave, ArchivoIni()).trimmed();
    return v.isEmpty() ? porDefecto : v;
}

// A label that acts like a link: underlined, hand pointer, and an action on click.
class Enlace : public QLabel {
public:
    Enlace(const QString& texto, std::function<void()> alPulsar, QWidget* parent)
        : QLabel(texto, parent), alPulsar_(std::move(alPulsar)) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        QPalette p = palette();
        // Taking the palette's Link colour keeps the label matching the current theme's links.
        p.setColor(QPalette::WindowText, p.color(QPalette::Link));
        setPalette(p);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override { alPulsar_(); }

private:
    std::function<void()> alPulsar_;
};
} // namespace

FRMAbout::FRMAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("FRMAbout");
    setWindowTitle("Acerca de " + Constantes::TituloPrograma);

    auto* icono = new QLabel(this);
    // Top alignment keeps the icon level with the title when the text column grows taller.
    icono->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(48, 48));
    icono->setAlignment(Qt::AlignTop);

    LBLTitulo = new QLabel(Constantes::TituloPrograma, this);
    LBLTitulo->setObjectName("LBLTitulo");
    QFont grande = LBLTitulo->font();
    // A 10-point font becomes 16 points.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    LBLTitulo->setFont(grande);
    LBLVersion = new QLabel(QString::fromUtf8("Versión ") + Constantes::Version, this);
    LBLVersion->setObjectName("LBLVersion");

    auto* fabricante = new QLabel(Constantes::NombreFabricante(), this);
    fabricante->setObjectName("LBLFabricante");
    auto* direccion = new QLabel(LineaFabricante("DIRECCION", "Buenos Aires - Argentina"), this);
    direccion->setObjectName("LBLDireccion");
    // EscribeAlFabricante reads this label's text as the recipient, so changing the label changes
    // where mail goes.
    LBLEmail = new Enlace(
        Constantes::CorreoSoporte(), [this] { EscribeAlFabricante(); }, this);
    LBLEmail->setObjectName("LBLEmail");
    LBLWeb = new Enlace(
        LineaFabricante("WEB", "www.veltrano.com.ar"), [this] { AbreWeb(); }, this);
    LBLWeb->setObjectName("LBLWeb");

    auto* informacion = new QPushButton(QString::fromUtf8("&Información ..."), this);
    informacion->setObjectName("CMDInformacion");
    // Without auto-default, focusing this button does not take Enter away from Aceptar, the
    // dialog's default button.
    informacion->setAutoDefault(false);
    connect(informacion, &QPushButton::clicked, this, &FRMAbout::MuestraInformacion);
    auto* aceptar = new QPushButton("&Aceptar", this);
    aceptar->setObjectName("CMDAceptar");
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto* textos = new QVBoxLayout;
    textos->addWidget(LBLTitulo);
    textos->addWidget(LBLVersion);
    textos->addSpacing(12);
    textos->addWidget(fabricante);
    textos->addWidget(direccion);
    const QString telefono = LineaFabricante("TELEFONO", "");
    // There is no default telephone: the line appears only when the INI file gives one.
    if (!telefono.isEmpty())
        textos->addWidget(new QLabel(QString::fromUtf8("Teléfono: ") + telefono, this));
    textos->addWidget(LBLEmail);
    textos->addWidget(LBLWeb);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(icono);
    // Stretch factor 1 gives the text column all the spare width, while the stretch added below
    // the buttons keeps them at the top.
    arriba->addLayout(textos, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(aceptar);
    botones->addWidget(informacion);
    botones->addStretch();
    arriba->addLayout(botones);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
}

QStringList FRMAbout::ProgramasInformacion() {
    return {"hardinfo2",
            "hardinfo",
            "gnome-system-monitor",
            "plasma-systemmonitor",
            "ksysguard",
            "mate-system-monitor",
            "xfce4-taskmanager",
            "lxtask"};
}

void FRMAbout::MuestraInformacion() {
    // Earlier names are preferred; a program that is found but fails to start does not stop the
    // search.
    for (const QString& programa : ProgramasInformacion()) {
        const QString ruta = QStandardPaths::findExecutable(programa);
        if (!ruta.isEmpty() && RutinasExternas::Lanzadores().inicia(ruta, {}))
            return;
    }
    Aviso("System Information No esta disponible en este momento", windowTitle(),
          Icono::Informacion);
}

void FRMAbout::EscribeAlFabricante() {
    // The mail program's own window shows how sending went.
    QString mensaje;
    RutinasEmail::Send(LBLEmail->text(), "", "", true, mensaje, "");
}

void FRMAbout::AbreWeb() {
    // The address is whatever the label shows, which the WEB key of the INI file may have
    // replaced.
    RutinasExternas::AbreExplorador(LBLWeb->text());
}
