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
// Whether Send goes by SMTP (and has read the attachments once it returns) rather than to the
// mail program.
bool EnviaPorSMTP(bool mostrarDialogo);
// Whether an SMTP server named so is this machine itself (localhost or a loopback address):
// the only one to which TLS=N may send a password unencrypted.
bool ServidorLocal(const QString& servidor);
} // namespace RutinasEmail
