#pragma once
// The Qt implementation of Interaccion: Spanish message boxes and the desktop's dialogs.

#include "shell/Interaccion.h"

#include <functional>

class InteraccionQt final : public Interaccion {
public:
    Respuesta mensaje(const QString& texto, const QString& titulo, Icono icono, Botones botones,
                      std::optional<Respuesta> porDefecto) override;
    QString archivoAbrir(const QString& titulo, const QString& inicial,
                         const QString& filtro) override;
    QString archivoGuardar(const QString& titulo, const QString& inicial,
                           const QString& filtro) override;
    void procesaEventos() override;
    void relojArena(bool activo) override;
    void ventanaEnvio(bool visible) override;
    std::optional<QString> pideContrasena(const QString& nombreBase) override;
    [[noreturn]] void terminaPrograma(int codigo) override;

    // Screens of other subsystems plug in here, so this layer needs none of them.
    std::function<void(bool)> alEnviar;
    std::function<std::optional<QString>(const QString&)> dialogoContrasena;
};

// Turns a filter written as "Texto (*.a)|*.a|Otro|*.*" into Qt's form.
QString FiltroQt(const QString& filtro);
