#pragma once
// One running instance per user: the first instance listens on a local socket named after the
// product code; a later one asks it to come to the front and ends.

#include <QObject>
#include <QString>

class QLocalServer;

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(QString nombre, QObject* parent = nullptr);

    // The server name of this user's instances: the product code and the user's name.
    static QString NombrePorDefecto();
    const QString& nombre() const { return nombre_; }

    // Asks a running instance to show itself maximised; false when none answers.
    bool activaOtra() const;
    // Starts listening, unless another instance is already listening (several instances are
    // allowed), in which case its server is left alone. A socket left by a crashed instance is
    // removed first.
    bool escucha();
    bool escuchando() const;

Q_SIGNALS:
    // Another instance asked this one to show itself.
    void activacionPedida();

private:
    void atiende();

    QString nombre_;
    QLocalServer* servidor_ = nullptr;
};
