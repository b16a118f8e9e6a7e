#pragma once
// The mail sender: hands a message to the desktop's mail program, or sends it by SMTP when the
// INI file configures a server and no dialog is wanted.

#include <QString>

namespace RutinasEmail {
// Recipients and attachments are separated by ';'. Gives 0 on success, else the first
// failure's number; 'mensaje' receives the result message shown to the user.
int Send(const QString& destinatarios, const QString& asunto, const QString& cuerpo,
         bool mostrarDialogo, QString& mensaje, const QString& adjuntos);
// Whether an attachment is usable, with its full path and file name; a bare file name is a
// file of the program folder.
bool CheckAttachment(const QString& adjunto, QString& ruta, QString& nombre);
} // namespace RutinasEmail
