#pragma once
// One running instance per user: the first instance listens on a local socket named after the
// product code and the user, kept in the user's own runtime folder (mode 0700, where no other
// user can take the name first or answer in its place); a later one asks it to come to the
// front and ends.
//
// A plain Unix socket watched by the event loop: the network module would load its proxy and
// TLS libraries on every start for a request of one line between two local processes.

#include <QObject>
#include <QString>
#include <sys/types.h>

class QSocketNotifier;

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    // 'nombre' is a name inside the user's runtime folder, or a whole path.
    explicit InstanciaUnica(const QString& nombre, QObject* parent = nullptr);
    ~InstanciaUnica() override;

    // The server name of this user's instances: the product code and the user's name.
    static QString NombrePorDefecto();
    // Where the server 'nombre' lives: inside the user's runtime folder, unless 'nombre' is a
    // whole path. Empty when the user has no runtime folder of their own alone (one that is
    // missing and cannot be made, or that another user owns or can reach).
    static QString RutaServidor(const QString& nombre);
    // The socket's path; empty when there is no safe place for it, and then no instance is
    // looked for nor listened for.
    const QString& nombre() const { return nombre_; }

    // Asks a running instance to show itself maximised; false when none answers.
    bool activaOtra() const;
    // Starts listening, unless another instance is already listening (several instances are
    // allowed), in which case its server is left alone. A socket left by a crashed instance is
    // removed first.
    bool escucha();
    bool escuchando() const { return servidor_ >= 0; }

Q_SIGNALS:
    // Another instance asked this one to show itself.
    void activacionPedida();

private:
    void atiende();
    void cierra();

    QString nombre_;
    int servidor_ = -1;
    ino_t nodo_ = 0; // the socket file this instance made, removed when it goes
    QSocketNotifier* aviso_ = nullptr;
};
