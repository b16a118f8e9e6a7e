#pragma once
// A scripted Interaccion: records every message and answers from a queue.

#include "shell/Interaccion.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <stdexcept>

struct MensajeVisto {
    QString texto;
    QString titulo;
    Icono icono;
    Botones botones;
};

// Thrown where the program would end; tests catch it.
struct ProgramaTerminado : std::runtime_error {
    int codigo;
    explicit ProgramaTerminado(int c) : std::runtime_error("programa terminado"), codigo(c) {}
};

class InteraccionGuion final : public Interaccion {
public:
    QList<MensajeVisto> mensajes;
    std::deque<Respuesta> respuestas;               // answers to messages, in order
    std::deque<std::optional<QString>> contrasenas; // answers to the password dialog
    std::deque<QString> archivos;                   // answers to file dialogs
    QStringList dialogos; // each file dialog asked for: "title|initial|filter"
    QStringList contrasenasPedidas;
    int eventos = 0;
    int envios = 0;

    Respuesta mensaje(const QString& texto, const QString& titulo, Icono icono, Botones botones,
                      std::optional<Respuesta> porDefecto) override;
    QString archivoAbrir(const QString& titulo, const QString& inicial,
                         const QString& filtro) override;
    QString archivoGuardar(const QString&, const QString&, const QString&) override;
    void procesaEventos() override { ++eventos; }
    void relojArena(bool) override {}
    void ventanaEnvio(bool visible) override { envios += visible ? 1 : 0; }
    std::optional<QString> pideContrasena(const QString& nombreBase) override;
    [[noreturn]] void terminaPrograma(int codigo) override { throw ProgramaTerminado(codigo); }

    QStringList textos() const;
};
