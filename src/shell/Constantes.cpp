/*
 * Reads the maker name and support address from the DATOS section of the program folder's INI
 * file, trimmed, and uses built-in values when an entry is blank.
 */
#include "shell/Constantes.h"

#include "shell/Estado.h"
#include "shell/RutinasGenerales.h"

namespace Constantes {
QString NombreFabricante() {
    const QString v = RutinasGenerales::LeeIni("DATOS", "FABRICANTE", ::ArchivoIni()).trimmed();
    return v.isEmpty() ? QStringLiteral("Veltrano Software") : v;
}

QString CorreoSoporte() {
    const QString v = RutinasGenerales::LeeIni("DATOS", "SOPORTE", ::ArchivoIni()).trimmed();
    return v.isEmpty() ? QStringLiteral("soporte@veltrano.com.ar") : v;
}
} // namespace Constantes
