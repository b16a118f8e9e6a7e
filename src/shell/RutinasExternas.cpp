/*
 * Starts the desktop's programs through one shared Lanzador: inicia starts a detached process and
 * abreUrl hands a URL to QDesktopServices. Every routine reaches it through Actual(), so replacing
 * its functions via Lanzadores() changes what each routine would run. LanzadoresPorDefecto, or the
 * reset registered with RegistraReinicio, puts the defaults back.
 */
#include "shell/RutinasExternas.h"

#include "shell/Ganchos.h"
#include "shell/Interaccion.h"
#include "shell/Registry.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace RutinasExternas {
namespace {
Lanzador PorDefecto() {
    Lanzador l;
    l.inicia = [](const QString& programa, const QStringList& argumentos) {
        return QProcess::startDetached(programa, argumentos);
    };
    l.abreUrl = [](const QString& url) {
        return QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
    };
    return l;
}

Lanzador& Actual() {
    static Lanzador l = PorDefecto();
    // The comma expression registers the reset only on the first call, since a static's
    // initialiser runs once.
    static const bool reinicio = (RegistraReinicio([] { l = PorDefecto(); }), true);
    (void)reinicio;
    return l;
}
} // namespace

Lanzador& Lanzadores() {
    return Actual();
}
void LanzadoresPorDefecto() {
    Actual() = PorDefecto();
}

void AbreCalculadora() {
    // Tried in this order; the first one findExecutable finds on the PATH is started without
    // arguments.
    for (const char* c : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk",
                          "xcalc", "calc.exe"}) {
        const QString programa = QStandardPaths::findExecutable(QString::fromLatin1(c));
        if (!programa.isEmpty()) {
            Actual().inicia(programa, {});
            return;
        }
    }
}

bool AbreEditor(const QString& archivo) {
    const QString editor = Registry::LeeRegistro("Varios", "Editor").trimmed();
    if (!editor.isEmpty())
        return Actual().inicia(editor, {archivo});
    return AbreConSistema(archivo);
}

bool AbreConSistema(const QString& archivo) {
    return Actual().abreUrl(QUrl::fromLocalFile(archivo).toString());
}

bool AbreExplorador(const QString& direccion) {
    const QString url = "http://" + direccion.trimmed();
    if (Actual().abreUrl(url))
        return true;
    Aviso(QString("Error Nº: %1\n%2").arg(1).arg("No se pudo abrir el explorador."), "Explorador",
          Icono::Informacion);
    return false;
}
} // namespace RutinasExternas
