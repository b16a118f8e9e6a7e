#pragma once
// General routines: the profile (INI) file, user-section names and the password scrambling.

#include <QString>

namespace RutinasGenerales {
// Reads a value of a profile file with the Windows rules: section and key names compared
// without regard to case, ';' lines are comments, CR LF or LF, surrounding quotes removed and
// at most 254 characters seen. A missing file, section or key reads as empty text.
QString LeeIni(const QString& seccion, const QString& clave, const QString& archivo);
// Writes one value, creating the file, the section or the key as needed; every other line of
// the file keeps its bytes. A file that holds a password is left readable by its owner only.
void GrabaIni(const QString& seccion, const QString& clave, const QString& valor,
              const QString& archivo);

// Trimmed, in lower case with the first letter of each word in capitals.
QString ProperName(const QString& texto);
// The per-user name of a registry section: base + "\" + the current user as ProperName, or
// base alone when there is no user.
QString SeccionUsuario(const QString& base);

// Reversible scrambling of the password kept in the INI file: direction 1 scrambles,
// 0 unscrambles.
QString CodificaPassword(const QString& texto, int direccion);
// Whether a password comes back unchanged from the INI file once scrambled: not with blanks
// around it, characters outside Windows-1252 or more than 63 characters.
bool PasswordGuardable(const QString& clave);
} // namespace RutinasGenerales
