#pragma once
// The desktop's own programs: calculator, text editor, browser and the "open" action.

#include <QString>
#include <QStringList>
#include <functional>

namespace RutinasExternas {
// Starts the first calculator found; a missing one is ignored.
void AbreCalculadora();
// Opens a file in the text editor named in "Editor" of "Varios", else the desktop's editor.
bool AbreEditor(const QString& archivo);
// Asks the desktop to open the file with its own program.
bool AbreConSistema(const QString& archivo);
// Opens "http://" + the trimmed address in the browser; on failure tells the user (title
// "Explorador") and gives false.
bool AbreExplorador(const QString& direccion);

// How programs are started: tests replace it to see what would run.
struct Lanzador {
    std::function<bool(const QString& programa, const QStringList& argumentos)> inicia;
    std::function<bool(const QString& url)> abreUrl;
};
Lanzador& Lanzadores();
void LanzadoresPorDefecto();
} // namespace RutinasExternas
