#pragma once
// Where the program's files are. The program folder (CarpetaPrograma, Estado.h) holds what the
// user owns: the INI file, the embedded database, the error log. It is $TVR1_HOME when set; else
// the executable's folder when that is writable and not an installed one (a build tree, a
// portable copy); else the user's data folder. An installed program never writes beside itself.

#include <QString>

// The user's data folder of the program ($XDG_DATA_HOME/Tavrino), made when missing.
QString CarpetaDatosUsuario();
// The share/tavrino/ folder beside an installed executable, or empty when not installed.
QString CarpetaInstalada();
// The folder of the program's read-only files, ending in '/': share/tavrino/ of an installed
// program, else the executable's folder.
QString CarpetaRecursos();
// A file the program reads but never writes (help, pictures, animations): the program folder's
// own copy when there is one, else the installed one; the program folder's path when neither is.
QString ArchivoRecurso(const QString& nombre);
