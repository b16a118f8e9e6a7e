/*
 * Shows one report run on screen, one sheet at a time: each sheet's file, named from the output
 * file and the sheet number, is read into a read-only, unwrapped text box. The constructor clears
 * EstadoSalida and loads the user's font and colours. It then copies estado().OpcionesSalida into
 * salida_, sets the spinner's range and starting sheet, and shows that sheet; every later spinner
 * change loads the new sheet. Both buttons, Escape and closing the window all go through termina,
 * which leaves "C" or "FIN" in EstadoSalida, saves the font and colours once, and accepts only for
 * "C". The font, colour and printer dialogs are replaceable static hooks, which a registered reset
 * puts back to their defaults.
 */
#include "output/ui/FRMPantalla.h"

#include "gradesheet/ui/Impresoras.h"
#include "output/CapacidadesImpresora.h"
#include "output/RutinasImpresion.h"
#include "shell/Estado.h"
#include "shell/Ganchos.h"
#include "shell/Registry.h"
#include "shell/RutinasGenerales.h"
#include "shell/ui/ControlesSimples.h"
#include "shell/ui/Convenciones.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QFile>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
// The colours are kept as the platform wrote them: red + green * 256 + blue * 65536.
QString NumeroColor(const QColor& c) {
    // Packs the colour into one number, e.g. red 255, green 128, blue 0 gives 255 + 128 * 256 =
    // 33023.
    return QString::number(qint64(c.red()) + qint64(c.green()) * 256 + qint64(c.blue()) * 65536);
}
std::optional<QColor> ColorDeNumero(const QString& t) {
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    // Text that is not an integer, or lies outside the three-byte range, gives no colour, so the
    // caller keeps the one it has.
    if (!ok || n < 0 || n > 0xFFFFFF)
        return std::nullopt;
    // Unpacks the bytes in the same order: 33023 gives back red 255, green 128, blue 0.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}
QString Seccion() {
    // The values are kept in the user's own "Pantalla" section, so each user has separate font and
    // colour settings.
    return RutinasGenerales::SeccionUsuario(QStringLiteral("Pantalla"));
}
} // namespace

// Returns a reference to a function-local static so tests can swap in their own answer. The comma
// expression runs RegistraReinicio once, when the static is first initialised, and the reset it
// registers restores the font dialog. A cancelled font dialog gives an empty result.
std::function<std::optional<QFont>(const QFont&, QWidget*)>& FRMPantalla::DialogoLetra() {
    static const std::function<std::optional<QFont>(const QFont&, QWidget*)> porDefecto =
        [](const QFont& inicial, QWidget* padre) -> std::optional<QFont> {
        bool ok = false;
        const QFont elegida = QFontDialog::getFont(&ok, inicial, padre);
        return ok ? std::optional<QFont>(elegida) : std::nullopt;
    };
    static std::function<std::optional<QFont>(const QFont&, QWidget*)> f = porDefecto;
    static const bool reinicio = (RegistraReinicio([] { f = porDefecto; }), true);
    (void)reinicio;
    return f;
}

// Same hook pattern; QColorDialog gives an invalid colour on cancel, which becomes an empty
// result.
std::function<std::optional<QColor>(const QColor&, QWidget*)>& FRMPantalla::DialogoColor() {
    static const std::function<std::optional<QColor>(const QColor&, QWidget*)> porDefecto =
        [](const QColor& inicial, QWidget* padre) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(inicial, padre);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };
    static std::function<std::optional<QColor>(const QColor&, QWidget*)> f = porDefecto;
    static const bool reinicio = (RegistraReinicio([] { f = porDefecto; }), true);
    (void)reinicio;
    return f;
}

// True only when the print dialog is accepted; the dialog works on the printer passed in, so its
// settings persist on that object.
std::function<bool(QPrinter&, QWidget*)>& FRMPantalla::DialogoImpresora() {
    static const std::function<bool(QPrinter&, QWidget*)> porDefecto = [](QPrinter& p,
                                                                          QWidget* padre) {
        QPrintDialog d(&p, padre);
        return d.exec() == QDialog::Accepted;
    };
    static std::function<bool(QPrinter&, QWidget*)> f = porDefecto;
    static const bool reinicio = (RegistraReinicio([] { f = porDefecto; }), true);
    (void)reinicio;
    return f;
}

FRMPantalla::FRMPantalla(QWidget* parent) : QDialog(parent) {
    setObjectName("FRMPantalla");
    setWindowTitle(QStringLiteral("Listado por pantalla"));
    // Maximised, without minimise, maximise and close boxes: the buttons end the showing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    TXTPantalla = new QPlainTextEdit(this);
    TXTPantalla->setObjectName("TXTPantalla");
    TXTPantalla->setReadOnly(true);
    TXTPantalla->setLineWrapMode(QPlainTextEdit::NoWrap);
    TXTPantalla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TXTPantalla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A custom menu policy makes a right click emit customContextMenuRequested and open
    // MenuPantalla instead of the text box's own menu.
    TXTPantalla->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont letra(QStringLiteral("Courier New"), 9);
    letra.setStyleHint(QFont::TypeWriter);
    TXTPantalla->setFont(letra);
    // Starting colours are teal and black; ColorINI below replaces them if the user kept others.
    ponColores(QColor(0, 128, 128), QColor(Qt::black));

    CSPHojas = new CampoGiro(this);
    CSPHojas->setObjectName("CSPHojas");
    CSPHojas->setMinimum(1);
    CSPHojas->setPrefix(QStringLiteral("Hoja "));
    CSPHojas->setMinimumWidth(140);
    CMDContinuar = new QPushButton(QStringLiteral("C&ontinuar"), this);
    CMDContinuar->setObjectName("CMDContinuar");
    CMDContinuar->setDefault(true);
    CMDCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CMDCancelar->setObjectName("CMDCancelar");

    auto* pie = new QHBoxLayout;
    pie->addWidget(CSPHojas);
    pie->addStretch(1);
    pie->addWidget(CMDContinuar);
    pie->addSpacing(15);
    pie->addWidget(CMDCancelar);
    auto* cuerpo = new QVBoxLayout(this);
    cuerpo->addWidget(TXTPantalla, 1);
    cuerpo->addLayout(pie);

    MenuPantalla = new QMenu(this);
    MenuPantalla->setObjectName("MenuPantalla");
    connect(MenuPantalla->addAction(QStringLiteral("cambiar &Letra")), &QAction::triggered, this,
            &FRMPantalla::cambiaLetra);
    connect(MenuPantalla->addAction(QStringLiteral("cambiar color de &Fondo")), &QAction::triggered,
            this, &FRMPantalla::cambiaFondo);
    connect(MenuPantalla->addAction(QStringLiteral("cambiar color de Fr&ente")),
            &QAction::triggered, this, &FRMPantalla::cambiaTexto);
    connect(MenuPantalla->addAction(QStringLiteral("&Imprimir página")), &QAction::triggered, this,
            &FRMPantalla::imprimePagina);
    // Focus is set before and after the menu so it is back on the text once the menu closes.
    connect(TXTPantalla, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        TXTPantalla->setFocus();
        MenuPantalla->exec(TXTPantalla->mapToGlobal(p));
        TXTPantalla->setFocus();
    });

    connect(CMDContinuar, &QPushButton::clicked, this, [this] { termina(QStringLiteral("C")); });
    connect(CMDCancelar, &QPushButton::clicked, this, [this] { termina(QStringLiteral("FIN")); });
    // Each spinner change updates the suffix and loads that sheet; the signal blockers below keep
    // setup from loading sheets before the explicit first load.
    connect(CSPHojas, &QSpinBox::valueChanged, this, [this](int n) {
        actualizaTitulo();
        MuestraHoja(n);
    });

    auto* convenciones = new Convenciones(this);
    convenciones->campos({TXTPantalla, CSPHojas, CMDContinuar, CMDCancelar})
        .cancelar(CMDCancelar)
        .enterPropio(TXTPantalla);

    // Opening.
    estado().EstadoSalida.clear();
    convenciones->prepara();
    // An empty mode reads the kept font and colours.
    ColorINI(QString());
    salida_ = estado().OpcionesSalida;
    // At least one sheet, even if the context holds zero or a negative count.
    const int hojas = qMax(1, salida_.hojasPantalla);
    {
        const QSignalBlocker bloqueo(CSPHojas);
        CSPHojas->setMaximum(hojas);
    }
    // With stop-per-sheet set to 1, the screen opens on the last sheet and offers "C&ontinuar"
    // (hidden when MarcaConsulta is "F"); otherwise it opens on sheet 1 without it. E.g. 3 sheets
    // with stop set: maximum 3, value 3.
    const bool ultima = salida_.pararCadaHoja == 1;
    CMDContinuar->setVisible(ultima && estado().MarcaConsulta != "F");
    {
        const QSignalBlocker bloqueo(CSPHojas);
        CSPHojas->setValue(ultima ? hojas : 1);
    }
    actualizaTitulo();
    MuestraHoja(CSPHojas->value());
    setWindowState(Qt::WindowMaximized);
}

void FRMPantalla::actualizaTitulo() {
    // With maximum 3 and value 2 the spinner reads "Hoja 2 de 3".
    CSPHojas->setSuffix(" de " + QString::number(CSPHojas->maximum()));
}

void FRMPantalla::MuestraHoja(int n) {
    // A sheet file that cannot be opened leaves the text box empty; every line, the last included,
    // is put back with a trailing newline.
    QFile f(RutinasImpresion::ArchivoHoja(salida_.archivo, n));
    QString texto;
    if (f.open(QIODevice::ReadOnly)) {
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        QString linea;
        while (in.readLineInto(&linea))
            texto += linea + "\n";
    }
    TXTPantalla->setPlainText(texto);
}

QColor FRMPantalla::colorFondo() const {
    return TXTPantalla->palette().color(QPalette::Base);
}

QColor FRMPantalla::colorTexto() const {
    return TXTPantalla->palette().color(QPalette::Text);
}

void FRMPantalla::ponColores(const QColor& fondo, const QColor& texto) {
    QPalette p = TXTPantalla->palette();
    p.setColor(QPalette::Base, fondo);
    p.setColor(QPalette::Text, texto);
    TXTPantalla->setPalette(p);
}

void FRMPantalla::ColorINI(const QString& modo) {
    const QString seccion = Seccion();
    // The mode is compared case-insensitively. Bold is written as "-1" or "0", and the size with
    // up to six significant digits.
    if (modo.toUpper() == "GRABA") {
        const QFont f = TXTPantalla->font();
        Registry::GrabaRegistro(seccion, "BACK", NumeroColor(colorFondo()));
        Registry::GrabaRegistro(seccion, "FORE", NumeroColor(colorTexto()));
        Registry::GrabaRegistro(seccion, "FONT", f.family());
        Registry::GrabaRegistro(seccion, "SIZE", QString::number(f.pointSizeF(), 'g', 6));
        Registry::GrabaRegistro(seccion, "BOLD", f.bold() ? "-1" : "0");
        return;
    }
    // Nothing is applied unless a back colour was kept; each value that cannot be is skipped.
    if (Registry::LeeRegistro(seccion, "BACK").trimmed().isEmpty())
        return;
    // Starting from the current colours lets a valid BACK apply even when FORE is unreadable, and
    // the reverse.
    QColor fondo = colorFondo(), texto = colorTexto();
    if (const auto c = ColorDeNumero(Registry::LeeRegistro(seccion, "BACK")))
        fondo = *c;
    if (const auto c = ColorDeNumero(Registry::LeeRegistro(seccion, "FORE")))
        texto = *c;
    ponColores(fondo, texto);
    QFont f = TXTPantalla->font();
    const QString nombre = Registry::LeeRegistro(seccion, "FONT").trimmed();
    if (!nombre.isEmpty())
        f.setFamily(nombre);
    bool ok = false;
    const double tamano = Registry::LeeRegistro(seccion, "SIZE").trimmed().toDouble(&ok);
    // A size that is not a number, or not positive, leaves the font size as it is.
    if (ok && tamano > 0)
        f.setPointSizeF(tamano);
    // On reading, any nonzero integer means bold.
    const int negrita = Registry::LeeRegistro(seccion, "BOLD").trimmed().toInt(&ok);
    if (ok)
        f.setBold(negrita != 0);
    TXTPantalla->setFont(f);
}

// Only the family, bold, italic, size, strike-out and underline are copied onto the current font.
// A cancel or an empty family changes nothing. Changes are saved only when termina runs.
void FRMPantalla::cambiaLetra() {
    const auto f = DialogoLetra()(TXTPantalla->font(), this);
    if (!f || f->family().trimmed().isEmpty())
        return;
    QFont nueva = TXTPantalla->font();
    nueva.setFamily(f->family());
    nueva.setBold(f->bold());
    nueva.setItalic(f->italic());
    nueva.setPointSizeF(f->pointSizeF());
    nueva.setStrikeOut(f->strikeOut());
    nueva.setUnderline(f->underline());
    TXTPantalla->setFont(nueva);
}

// Each colour change replaces only its own colour and keeps the other.
void FRMPantalla::cambiaFondo() {
    if (const auto c = DialogoColor()(colorFondo(), this))
        ponColores(*c, colorTexto());
}

void FRMPantalla::cambiaTexto() {
    if (const auto c = DialogoColor()(colorTexto(), this))
        ponColores(colorFondo(), *c);
}

// Prints the sheet selected in the spinner, read again from its file, in a fixed Courier New 8, so
// the on-screen font and colours do not carry over.
void FRMPantalla::imprimePagina() {
    QPrinter& impresora = Impresoras::Actual();
    if (!DialogoImpresora()(impresora, this))
        return;
    QFile f(RutinasImpresion::ArchivoHoja(salida_.archivo, CSPHojas->value()));
    if (!f.open(QIODevice::ReadOnly))
        return; // printing failures are ignored
    QPainter pintor;
    if (!pintor.begin(&impresora))
        return;
    const QFont letra(QStringLiteral("Courier New"), 8);
    pintor.setFont(letra);
    const QFontMetricsF m(letra, &impresora);
    // Page height in device pixels at the printer's resolution, the same units as the font metrics
    // built for the printer.
    const double alto = impresora.pageLayout().paintRectPixels(impresora.resolution()).height();
    double y = 0;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QString linea;
    while (in.readLineInto(&linea)) {
        // A new page starts when the next line would pass the page height, but never before a
        // page's first line, so every page gets at least one line.
        if (y > 0 && y + m.height() > alto) {
            impresora.newPage();
            y = 0;
        }
        // drawText places text by its baseline, hence y plus the ascent.
        pintor.drawText(QPointF(0, y + m.ascent()), linea);
        y += m.height();
    }
    // TerminaDocumento gives a rejection only when the job was refused; it is then reported with
    // the printer's name.
    if (const auto rechazo = Impresoras::TerminaDocumento(pintor))
        RutinasImpresion::AvisaTrabajoRechazado(*rechazo, impresora.printerName());
}

// cerrado_ ensures the font and colours are saved once, even when closeEvent follows a button.
void FRMPantalla::termina(const QString& resultado) {
    estado().EstadoSalida = resultado;
    if (!cerrado_) {
        cerrado_ = true;
        ColorINI(QStringLiteral("GRABA"));
    }
    // Only "C" ends the dialog accepted; anything else is a rejection.
    if (resultado == "C")
        accept();
    else
        QDialog::reject();
}

void FRMPantalla::reject() {
    // Escape is "&Cancelar".
    termina(QStringLiteral("FIN"));
}

// Closing the window without a button counts as "&Cancelar"; the close itself is always allowed.
void FRMPantalla::closeEvent(QCloseEvent* e) {
    if (!cerrado_)
        termina(QStringLiteral("FIN"));
    e->accept();
}
