#include "app/InstanciaUnica.h"

#include "shell/Constantes.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
const QByteArray kPedido = "MAXIMIZA\n";
constexpr int kEspera = 1000; // ms; the other instance only has to accept the connection

bool Responde(const QString& nombre) {
    QLocalSocket s;
    s.connectToServer(nombre);
    return s.waitForConnected(kEspera);
}
} // namespace

InstanciaUnica::InstanciaUnica(const QString& nombre, QObject* parent)
    : QObject(parent), nombre_(RutaServidor(nombre)) {
    if (nombre_.isEmpty() && !nombre.isEmpty())
        qWarning("%s", qUtf8Printable(QString::fromUtf8(
                           "No hay una carpeta de ejecución solo de este usuario: el programa "
                           "no busca otra instancia abierta.")));
}

QString InstanciaUnica::NombrePorDefecto() {
    QString usuario = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    usuario.remove(QRegularExpression("[^A-Za-z0-9_.-]"));
    return usuario.isEmpty() ? Constantes::CodigoProducto
                             : Constantes::CodigoProducto + "-" + usuario;
}

QString InstanciaUnica::RutaServidor(const QString& nombre) {
    if (nombre.isEmpty() || QDir::isAbsolutePath(nombre))
        return nombre;
    // Qt hands out the folder only when it is a real folder of this user with mode 0700.
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return carpeta.isEmpty() ? QString() : carpeta + '/' + nombre;
}

bool InstanciaUnica::activaOtra() const {
    if (nombre_.isEmpty())
        return false;
    QLocalSocket s;
    s.connectToServer(nombre_);
    if (!s.waitForConnected(kEspera))
        return false;
    s.write(kPedido);
    const bool enviado = s.waitForBytesWritten(kEspera);
    s.disconnectFromServer();
    return enviado;
}

bool InstanciaUnica::escucha() {
    if (servidor_)
        return servidor_->isListening();
    if (nombre_.isEmpty() || Responde(nombre_))
        return false;
    QLocalServer::removeServer(nombre_);
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(servidor_, &QLocalServer::newConnection, this, &InstanciaUnica::atiende);
    return servidor_->listen(nombre_);
}

bool InstanciaUnica::escuchando() const {
    return servidor_ && servidor_->isListening();
}

void InstanciaUnica::atiende() {
    while (QLocalSocket* s = servidor_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        auto lee = [this, s] {
            if (s->canReadLine() && s->readLine() == kPedido)
                Q_EMIT activacionPedida();
        };
        connect(s, &QLocalSocket::readyRead, this, lee);
        lee(); // the request may already be there
    }
}
