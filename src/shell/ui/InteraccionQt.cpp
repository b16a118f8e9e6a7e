/*
 * Puts the program's questions to the user through Qt. mensaje builds a message box from the
 * BotonesDe and IconoQt tables and maps the clicked button back to a Respuesta. The file pickers
 * run Qt's own file dialog with a name-only type provider and a filter converted by FiltroQt. The
 * remaining calls pass straight on to QApplication, to the plugged callbacks or to std::exit.
 */
#include "shell/ui/InteraccionQt.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStringList>
#include <cstdlib>

namespace {
// One button of a message box: the answer it returns, its label (read as UTF-8 through fromUtf8)
// and the role Qt gives it.
struct Boton {
    Respuesta respuesta;
    const char* texto;
    QMessageBox::ButtonRole rol;
};

QList<Boton> BotonesDe(Botones b) {
    switch (b) {
    case Botones::AceptarCancelar:
        return {{Respuesta::Aceptar, "Aceptar", QMessageBox::AcceptRole},
                {Respuesta::Cancelar, "Cancelar", QMessageBox::RejectRole}};
    case Botones::SiNo:
        return {{Respuesta::Si, "Sí", QMessageBox::YesRole},
                {Respuesta::No, "No", QMessageBox::NoRole}};
    case Botones::SiNoCancelar:
        return {{Respuesta::Si, "Sí", QMessageBox::YesRole},
                {Respuesta::No, "No", QMessageBox::NoRole},
                {Respuesta::Cancelar, "Cancelar", QMessageBox::RejectRole}};
    case Botones::ReintentarCancelar:
        return {{Respuesta::Reintentar, "Reintentar", QMessageBox::AcceptRole},
                {Respuesta::Cancelar, "Cancelar", QMessageBox::RejectRole}};
    case Botones::AnularReintentarOmitir:
        return {{Respuesta::Anular, "Anular", QMessageBox::RejectRole},
                {Respuesta::Reintentar, "Reintentar", QMessageBox::AcceptRole},
                {Respuesta::Omitir, "Omitir", QMessageBox::ActionRole}};
    case Botones::Aceptar:
        break;
    }
    // Botones::Aceptar, and any value the switch does not name, gets the lone Aceptar button, so
    // the list is never empty.
    return {{Respuesta::Aceptar, "Aceptar", QMessageBox::AcceptRole}};
}

// Icono::Ninguno, and any value not named here, shows no icon.
QMessageBox::Icon IconoQt(Icono i) {
    switch (i) {
    case Icono::Informacion:
        return QMessageBox::Information;
    case Icono::Pregunta:
        return QMessageBox::Question;
    case Icono::Exclamacion:
        return QMessageBox::Warning;
    case Icono::Error:
        return QMessageBox::Critical;
    case Icono::Ninguno:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QString FiltroQt(const QString& filtro) {
    // Example: "Texto (*.a)|*.a|Otro|*.*" splits into four parts and gives "Texto (*.a);;Otro
    // (*.*)". A pattern "*.a;*.b" becomes "*.a *.b".
    const QStringList partes = filtro.split('|');
    QStringList salida;
    // Parts are taken in pairs of text and pattern; an odd last part is dropped.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        // Qt reads the patterns from the brackets and splits them at blanks only, so the
        // brackets are always rebuilt from the pattern list.
        QString texto = partes[i].trimmed();
        const qsizetype parentesis = texto.indexOf('(');
        if (parentesis >= 0)
            texto = texto.left(parentesis).trimmed();
        const QString patron = QString(partes[i + 1]).replace(';', ' ').simplified();
        salida << texto + " (" + patron + ")";
    }
    // A filter without one complete pair, such as one with no "|", is passed on unchanged.
    return salida.isEmpty() ? filtro : salida.join(";;");
}

Respuesta InteraccionQt::mensaje(const QString& texto, const QString& titulo, Icono icono,
                                 Botones botones, std::optional<Respuesta> porDefecto) {
    QMessageBox box(IconoQt(icono), titulo, texto, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QList<QPair<QAbstractButton*, Respuesta>> mapa;
    for (const Boton& b : BotonesDe(botones)) {
        QPushButton* p = box.addButton(QString::fromUtf8(b.texto), b.rol);
        mapa.append({p, b.respuesta});
        // The default button is set only when porDefecto is one of this set's answers.
        if (porDefecto && *porDefecto == b.respuesta)
            box.setDefaultButton(p);
        // The last Cancelar or No added answers Escape, so with SiNoCancelar, Escape gives
        // Cancelar.
        if (b.respuesta == Respuesta::Cancelar || b.respuesta == Respuesta::No)
            box.setEscapeButton(p);
    }
    // While an hourglass is pushed the box would show it too. An arrow is pushed over it for the
    // box's lifetime and popped afterwards, which leaves the caller's cursor stack as it was.
    const bool reloj = QApplication::overrideCursor() != nullptr;
    if (reloj)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (reloj)
        QApplication::restoreOverrideCursor();
    for (const auto& [boton, respuesta] : mapa)
        if (box.clickedButton() == boton)
            return respuesta;
    // When no mapped button was clicked, the default answer is returned, or else the first
    // button's. mapa is never empty.
    return porDefecto.value_or(mapa.front().second);
}

namespace {
// Each file of a dialog's list gets its kind and picture from its name alone. Qt's own provider
// reads the first bytes of every file listed; opening and closing the database the program has
// open there (or its journal) releases the locks SQLite holds on it, which belong to the whole
// process, and another terminal would then take the database for unused while this one writes.
class TiposPorNombre final : public QFileIconProvider {
public:
    // Only files get a picture from their name: first the theme's icon for the type, then its
    // generic icon, then Qt's plain file icon. Folders and other entries keep the base provider's
    // picture.
    QIcon icon(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::icon(info);
        const QMimeType tipo = tipos_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        QIcon dibujo = QIcon::fromTheme(tipo.iconName());
        if (dibujo.isNull())
            dibujo = QIcon::fromTheme(tipo.genericIconName());
        return dibujo.isNull() ? QFileIconProvider::icon(File) : dibujo;
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType tipo = tipos_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        // The type column shows the type's description, or its name when it has none.
        return tipo.comment().isEmpty() ? tipo.name() : tipo.comment();
    }
    using QFileIconProvider::icon;

private:
    QMimeDatabase tipos_;
};

QString EligeArchivo(QFileDialog::AcceptMode modo, const QString& titulo, const QString& inicial,
                     const QString& filtro) {
    QFileDialog dialogo(QApplication::activeWindow(), titulo, inicial, FiltroQt(filtro));
    dialogo.setAcceptMode(modo);
    // Opening asks for an existing file; saving accepts any name, new or not.
    dialogo.setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    // Qt's own dialog, whatever the desktop offers: a desktop's dialog running inside the
    // program would read the listed files itself.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog only borrows the provider, so it must stay alive for the whole exec.
    TiposPorNombre tipos;
    dialogo.setIconProvider(&tipos);
    // Cancel gives an empty string. So does an accepted dialog with no selection, through
    // value(0).
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    return dialogo.selectedFiles().value(0);
}
} // namespace

QString InteraccionQt::archivoAbrir(const QString& titulo, const QString& inicial,
                                    const QString& filtro) {
    return EligeArchivo(QFileDialog::AcceptOpen, titulo, inicial, filtro);
}

QString InteraccionQt::archivoGuardar(const QString& titulo, const QString& inicial,
                                      const QString& filtro) {
    return EligeArchivo(QFileDialog::AcceptSave, titulo, inicial, filtro);
}

void InteraccionQt::procesaEventos() {
    QApplication::processEvents();
}

void InteraccionQt::relojArena(bool activo) {
    // Each true pushes another wait cursor onto Qt's cursor stack. A false pops one only when one
    // is there, so an extra false does nothing.
    if (activo)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void InteraccionQt::ventanaEnvio(bool visible) {
    // With no screen plugged in, nothing is shown.
    if (alEnviar)
        alEnviar(visible);
}

std::optional<QString> InteraccionQt::pideContrasena(const QString& nombreBase) {
    if (dialogoContrasena)
        return dialogoContrasena(nombreBase);
    // Without a plugged dialog, no password is returned.
    return std::nullopt;
}

void InteraccionQt::terminaPrograma(int codigo) {
    // std::exit runs static destructors and atexit handlers but does not unwind the stack, so the
    // callers' local objects are not destroyed.
    std::exit(codigo);
}
