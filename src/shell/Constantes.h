#pragma once
// Program constants, fixed for the whole run.

#include <QString>

namespace Constantes {
inline const QString RaizRegistro = "SOFTWARE\\Veltrano Software\\TVR1\\";
inline const QString CodigoProducto = "TVR1";
inline const QString TituloProducto = "Tavrino";
inline const QString ArchivoIni = "TVR1Base.ini";
inline const QString Version = TVR_VERSION; // major.minor.revision
inline const QString TituloPrograma = "Tavrino V. 1.0";

// Maker's name and support address: error reports go there when the INI file names no
// recipient. Both can be changed in the INI file (keys "FABRICANTE" and "SOPORTE" of "DATOS").
QString NombreFabricante();
QString CorreoSoporte();
} // namespace Constantes
