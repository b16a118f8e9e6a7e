#include "Entorno.h"
#include "Espera.h"

#include "app/InstanciaUnica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <cstring>
#include <memory>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
QString NombreUnico() {
    return "tvr-prueba-" + QUuid::createUuid().toString(QUuid::Id128);
}

const QFile::Permissions kSoloDueno = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
} // namespace

// The runtime folder and the temporary folder of the test's own, put back afterwards.
class Instancia : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        for (const char* v : {"XDG_RUNTIME_DIR", "TMPDIR"})
            antes_.append({v, qgetenv(v), qEnvironmentVariableIsSet(v)});
        ASSERT_TRUE(raiz_.isValid());
        ejecucion = raiz_.path() + "/run";
        ASSERT_TRUE(QDir().mkdir(ejecucion));
        ASSERT_TRUE(QFile::setPermissions(ejecucion, kSoloDueno));
        temporal = raiz_.path() + "/tmp";
        ASSERT_TRUE(QDir().mkdir(temporal));
        qputenv("XDG_RUNTIME_DIR", ejecucion.toUtf8());
        qputenv("TMPDIR", temporal.toUtf8());
    }
    void TearDown() override {
        for (const auto& [nombre, valor, puesta] : antes_) {
            if (puesta)
                qputenv(nombre, valor);
            else
                qunsetenv(nombre);
        }
        Entorno::TearDown();
    }

    QString ejecucion, temporal;

private:
    struct Variable {
        const char* nombre;
        QByteArray valor;
        bool puesta;
    };
    QList<Variable> antes_;
    QTemporaryDir raiz_;
};

TEST_F(Instancia, TheSecondInstanceAsksTheFirstToComeForward) {
    const QString nombre = NombreUnico();
    InstanciaUnica primera(nombre);
    InstanciaUnica segunda(nombre);
    EXPECT_FALSE(primera.activaOtra()); // nobody listens yet
    ASSERT_TRUE(primera.escucha());
    int pedidos = 0;
    QObject::connect(&primera, &InstanciaUnica::activacionPedida, [&] { ++pedidos; });
    EXPECT_TRUE(segunda.activaOtra());
    EXPECT_TRUE(Espera([&] { return pedidos == 1; }));
    // Several instances allowed: the second does not take the first one's server.
    EXPECT_FALSE(segunda.escucha());
    EXPECT_TRUE(primera.escuchando());
    EXPECT_TRUE(segunda.activaOtra());
    EXPECT_TRUE(Espera([&] { return pedidos == 2; }));
}

TEST_F(Instancia, ASocketLeftByACrashedInstanceIsReplaced) {
    const QString nombre = NombreUnico();
    {
        // A server that stops without removing its socket file.
        QLocalServer viejo;
        ASSERT_TRUE(viejo.listen(InstanciaUnica::RutaServidor(nombre)));
        const QString ruta = viejo.fullServerName();
        viejo.close();
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // a stale file in its place
    }
    InstanciaUnica nueva(nombre);
    EXPECT_FALSE(nueva.activaOtra());
    EXPECT_TRUE(nueva.escucha());
    InstanciaUnica otra(nombre);
    int pedidos = 0;
    QObject::connect(&nueva, &InstanciaUnica::activacionPedida, [&] { ++pedidos; });
    EXPECT_TRUE(otra.activaOtra());
    EXPECT_TRUE(Espera([&] { return pedidos == 1; }));
}

TEST_F(Instancia, TheSocketLivesInTheUsersOwnRuntimeFolderAndOnlyTheUserReachesIt) {
    InstanciaUnica primera(InstanciaUnica::NombrePorDefecto());
    ASSERT_TRUE(primera.escucha());
    const QFileInfo socket(primera.nombre());
    EXPECT_EQ(socket.absolutePath(), QFileInfo(ejecucion).absoluteFilePath());
    EXPECT_TRUE(socket.exists());
    EXPECT_EQ(socket.permissions() & ~kSoloDueno, QFile::Permissions());
    EXPECT_EQ(QFileInfo(ejecucion).permissions(), kSoloDueno);
    // Nothing of it in the shared temporary folder, where anyone can make a file.
    EXPECT_TRUE(QDir(temporal).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(InstanciaUnica(InstanciaUnica::NombrePorDefecto()).activaOtra());
}

TEST_F(Instancia, ARuntimeFolderOthersCouldReachIsNotUsed) {
    // Both the runtime folder and the fallback in the temporary folder are links to a folder
    // anyone can write to: a name there could have been taken first by someone else.
    QTemporaryDir abierta;
    ASSERT_TRUE(QFile::setPermissions(abierta.path(), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QDir().rmdir(ejecucion));
    ASSERT_TRUE(QFile::link(abierta.path(), ejecucion));
    ASSERT_TRUE(
        QFile::link(abierta.path(), temporal + "/runtime-" + qEnvironmentVariable("USER", "root")));
    const QString nombre = NombreUnico();
    QLocalServer ajeno; // what another user would have left in the open folder
    ASSERT_TRUE(ajeno.listen(abierta.path() + "/" + nombre));

    EXPECT_EQ(InstanciaUnica::RutaServidor(nombre), QString());
    InstanciaUnica instancia(nombre);
    EXPECT_EQ(instancia.nombre(), QString());
    EXPECT_FALSE(instancia.activaOtra()); // the stranger's server is never asked
    EXPECT_FALSE(instancia.escucha());
    EXPECT_FALSE(instancia.escuchando());
    EXPECT_TRUE(ajeno.isListening());
}

// What another instance writes is heard however the pieces arrive; anything else said on the
// socket (a stray program, an overlong line) is not taken for a request, and the instance goes on
// answering.
TEST_F(Instancia, OnlyWholeRequestLinesBringTheWindowForward) {
    struct Caso {
        const char* caso;
        QList<QByteArray> trozos;
        int pedidos;
    };
    const QList<Caso> casos = {
        {"one piece", {"MAXIMIZA\n"}, 1},
        {"split", {"MAXI", "MIZA\n"}, 1},
        {"two in one write", {"MAXIMIZA\nMAXIMIZA\n"}, 2},
        {"no line end", {"MAXIMIZA"}, 0},
        {"other words", {"HOLA\n", "maximiza\n"}, 0},
        {"overlong", {QByteArray(300, 'M') + "\n", "MAXIMIZA\n"}, 0},
    };
    InstanciaUnica primera(NombreUnico());
    ASSERT_TRUE(primera.escucha());
    int pedidos = 0;
    QObject::connect(&primera, &InstanciaUnica::activacionPedida, [&] { ++pedidos; });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        pedidos = 0;
        QLocalSocket s;
        s.connectToServer(primera.nombre());
        ASSERT_TRUE(s.waitForConnected(1000));
        for (const QByteArray& t : c.trozos) {
            s.write(t);
            s.flush();
            Espera([] { return false; }, 50); // the pieces arrive apart
        }
        s.disconnectFromServer();
        Espera([&] { return pedidos > c.pedidos; }, 300);
        EXPECT_EQ(pedidos, c.pedidos);
    }
    pedidos = 0;
    EXPECT_TRUE(InstanciaUnica(primera.nombre()).activaOtra());
    EXPECT_TRUE(Espera([&] { return pedidos == 1; }));
}

// The socket goes with its instance, so the next start needs no take-over; but an instance never
// removes a socket that a later one put at the name.
TEST_F(Instancia, TheSocketGoesWithItsInstanceButNeverAnotherOnes) {
    const QString nombre = NombreUnico();
    QString ruta;
    {
        InstanciaUnica sola(nombre);
        ASSERT_TRUE(sola.escucha());
        ruta = sola.nombre();
        EXPECT_TRUE(QFileInfo::exists(ruta));
    }
    EXPECT_FALSE(QFileInfo::exists(ruta));

    auto vieja = std::make_unique<InstanciaUnica>(nombre);
    ASSERT_TRUE(vieja->escucha());
    ASSERT_TRUE(QFile::remove(ruta)); // the old one's socket gone: a new one takes the name
    InstanciaUnica nueva(nombre);
    ASSERT_TRUE(nueva.escucha());
    vieja.reset();
    EXPECT_TRUE(QFileInfo::exists(ruta));
    int pedidos = 0;
    QObject::connect(&nueva, &InstanciaUnica::activacionPedida, [&] { ++pedidos; });
    EXPECT_TRUE(InstanciaUnica(nombre).activaOtra());
    EXPECT_TRUE(Espera([&] { return pedidos == 1; }));
}

// An instance busy enough that its queue of connections is full still gets the request once it
// accepts the waiting ones, and a later instance does not take its name meanwhile.
TEST_F(Instancia, AnInstanceWithAFullQueueStillGetsTheRequest) {
    const QString ruta = ejecucion + '/' + NombreUnico();
    const QByteArray r = QFile::encodeName(ruta);
    sockaddr_un dir{};
    dir.sun_family = AF_UNIX;
    std::memcpy(dir.sun_path, r.constData(), size_t(r.size()));
    // A running instance with room for one waiting connection, already taken.
    const int servidor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(servidor, 0);
    ASSERT_EQ(::bind(servidor, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
    ASSERT_EQ(::listen(servidor, 0), 0);
    const int enCola = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ASSERT_EQ(::connect(enCola, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);

    EXPECT_FALSE(InstanciaUnica(ruta).escucha());
    EXPECT_TRUE(QFileInfo::exists(ruta));

    // The instance gets to its queue a moment later and reads what the next connection says.
    QByteArray recibido;
    std::thread atiende([&] {
        ::usleep(200000);
        ::close(::accept(servidor, nullptr, nullptr));
        pollfd p{servidor, POLLIN, 0};
        if (::poll(&p, 1, 3000) != 1)
            return;
        const int c = ::accept(servidor, nullptr, nullptr);
        char b[64];
        ssize_t n;
        while ((n = ::read(c, b, sizeof b)) > 0)
            recibido.append(b, n);
        ::close(c);
    });
    EXPECT_TRUE(InstanciaUnica(ruta).activaOtra());
    atiende.join();
    EXPECT_EQ(recibido, "MAXIMIZA\n");
    ::close(enCola);
    ::close(servidor);
}
