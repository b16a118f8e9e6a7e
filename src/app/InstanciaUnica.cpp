#include "app/InstanciaUnica.h"

#include "shell/Constantes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const QByteArray kPedido = "MAXIMIZA\n";
constexpr int kEspera = 1000; // ms; the other instance only has to accept the connection

// The socket address of 'ruta'; false when the path does not fit in one.
bool Direccion(const QString& ruta, sockaddr_un& dir) {
    const QByteArray r = QFile::encodeName(ruta);
    dir = {};
    dir.sun_family = AF_UNIX;
    if (r.isEmpty() || size_t(r.size()) >= sizeof(dir.sun_path))
        return false;
    std::memcpy(dir.sun_path, r.constData(), size_t(r.size()));
    return true;
}

int Socket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Waits up to kEspera for 'fd' to be ready for 'eventos'.
bool Listo(int fd, short eventos) {
    pollfd p{fd, eventos, 0};
    int r;
    do
        r = ::poll(&p, 1, kEspera);
    while (r < 0 && errno == EINTR);
    return r == 1 && (p.revents & eventos);
}

// A socket connected to the server at 'ruta'; -1 when nobody is listening there, or when its
// queue stays full for kEspera, and then 'ocupado' (if given) is set.
int Conecta(const QString& ruta, bool* ocupado = nullptr) {
    sockaddr_un dir;
    if (!Direccion(ruta, dir))
        return -1;
    const int fd = Socket();
    if (fd < 0)
        return -1;
    // A server whose queue is full turns connections away (EAGAIN, nothing left pending) until
    // it accepts the waiting ones: ask again for a while.
    const QDeadlineTimer plazo(kEspera);
    int r;
    while ((r = ::connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir)) != 0 &&
           errno == EAGAIN && !plazo.hasExpired())
        ::usleep(5000);
    if (r == 0)
        return fd;
    if (ocupado)
        *ocupado = errno == EAGAIN;
    ::close(fd);
    return -1;
}

// Writes all of 'datos' within kEspera.
bool EscribeTodo(int fd, const QByteArray& datos) {
    qsizetype hecho = 0;
    while (hecho < datos.size()) {
        const ssize_t n =
            ::send(fd, datos.constData() + hecho, size_t(datos.size() - hecho), MSG_NOSIGNAL);
        if (n > 0)
            hecho += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN && Listo(fd, POLLOUT))
            continue;
        else
            return false;
    }
    return true;
}

// One connection of another instance: reads its request lines until it closes.
class Cliente final : public QObject {
public:
    Cliente(int fd, InstanciaUnica* instancia, std::function<void()> pedido)
        : QObject(instancia), fd_(fd), pedido_(std::move(pedido)),
          aviso_(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
        connect(aviso_, &QSocketNotifier::activated, this, &Cliente::lee);
    }
    ~Cliente() override {
        aviso_->setEnabled(false);
        ::close(fd_);
    }

private:
    void lee() {
        char b[256];
        const ssize_t n = ::read(fd_, b, sizeof b);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (n <= 0) {
            aviso_->setEnabled(false);
            deleteLater();
            return;
        }
        linea_.append(b, n);
        qsizetype fin;
        while ((fin = linea_.indexOf('\n')) >= 0) {
            const bool esPedido = linea_.first(fin + 1) == kPedido;
            linea_.remove(0, fin + 1);
            if (esPedido)
                pedido_();
        }
        // Nothing that long is ever asked: not one of ours.
        if (linea_.size() > kPedido.size()) {
            aviso_->setEnabled(false);
            deleteLater();
        }
    }

    int fd_;
    std::function<void()> pedido_;
    QSocketNotifier* aviso_;
    QByteArray linea_;
};
} // namespace

InstanciaUnica::InstanciaUnica(const QString& nombre, QObject* parent)
    : QObject(parent), nombre_(RutaServidor(nombre)) {
    if (nombre_.isEmpty() && !nombre.isEmpty())
        qWarning("%s", qUtf8Printable(QString::fromUtf8(
                           "No hay una carpeta de ejecución solo de este usuario: el programa "
                           "no busca otra instancia abierta.")));
}

InstanciaUnica::~InstanciaUnica() {
    cierra();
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
    const int fd = Conecta(nombre_);
    if (fd < 0)
        return false;
    const bool enviado = EscribeTodo(fd, kPedido);
    ::close(fd);
    return enviado;
}

bool InstanciaUnica::escucha() {
    if (servidor_ >= 0)
        return true;
    sockaddr_un dir;
    if (nombre_.isEmpty() || !Direccion(nombre_, dir))
        return false;
    bool ocupada = false;
    if (const int otra = Conecta(nombre_, &ocupada); otra >= 0 || ocupada) {
        if (otra >= 0)
            ::close(otra);
        return false;
    }
    // Nobody answers there: whatever is left at the name is a crashed instance's.
    ::unlink(dir.sun_path);
    const int fd = Socket();
    if (fd < 0)
        return false;
    struct stat st {};
    if (::bind(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 ||
        ::chmod(dir.sun_path, S_IRUSR | S_IWUSR) != 0 || ::lstat(dir.sun_path, &st) != 0 ||
        ::listen(fd, 16) != 0) {
        ::close(fd);
        return false;
    }
    servidor_ = fd;
    nodo_ = st.st_ino;
    aviso_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(aviso_, &QSocketNotifier::activated, this, &InstanciaUnica::atiende);
    return true;
}

void InstanciaUnica::atiende() {
    int c;
    while ((c = ::accept4(servidor_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0)
        new Cliente(c, this, [this] { Q_EMIT activacionPedida(); });
}

void InstanciaUnica::cierra() {
    if (servidor_ < 0)
        return;
    delete aviso_;
    aviso_ = nullptr;
    ::close(servidor_);
    servidor_ = -1;
    // Only the socket this instance made: a later instance may have taken the name since.
    const QByteArray ruta = QFile::encodeName(nombre_);
    struct stat st {};
    if (::lstat(ruta.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == nodo_)
        ::unlink(ruta.constData());
}
