#include "Entorno.h"
#include "Espera.h"

#include "app/InstanciaUnica.h"

#include <QFile>
#include <QLocalServer>
#include <QUuid>

namespace {
QString NombreUnico() {
    return "tvr-prueba-" + QUuid::createUuid().toString(QUuid::Id128);
}
} // namespace

class Instancia : public Entorno {};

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
        ASSERT_TRUE(viejo.listen(nombre));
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
