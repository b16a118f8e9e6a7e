#pragma once
// Everything the logic layer asks or tells the user goes through this interface. The screens
// install the Qt implementation; tests install a scripted one.

#include <QString>
#include <optional>

enum class Icono { Ninguno, Informacion, Pregunta, Exclamacion, Error };
enum class Botones {
    Aceptar,
    AceptarCancelar,
    SiNo,
    SiNoCancelar,
    ReintentarCancelar,
    AnularReintentarOmitir
};
enum class Respuesta { Aceptar, Cancelar, Si, No, Reintentar, Anular, Omitir };

class Interaccion {
public:
    virtual ~Interaccion() = default;

    // A message box; questions pass their buttons and the preselected one.
    virtual Respuesta mensaje(const QString& texto, const QString& titulo, Icono icono,
                              Botones botones = Botones::Aceptar,
                              std::optional<Respuesta> porDefecto = std::nullopt) = 0;
    // File dialogs; an empty result means the user cancelled.
    virtual QString archivoAbrir(const QString& titulo, const QString& inicial,
                                 const QString& filtro) = 0;
    virtual QString archivoGuardar(const QString& titulo, const QString& inicial,
                                   const QString& filtro) = 0;
    // Lets pending window events run (long runs call it between lines).
    virtual void procesaEventos() = 0;
    // Hourglass pointer on or off.
    virtual void relojArena(bool activo) = 0;
    // The sending window shown while a message is handed to the mail program.
    virtual void ventanaEnvio(bool visible) = 0;
    // The database password dialog; nullopt when the user cancels.
    virtual std::optional<QString> pideContrasena(const QString& nombreBase) = 0;
    // Ends the program at once. Never returns.
    [[noreturn]] virtual void terminaPrograma(int codigo) = 0;
};

// The implementation in force; a silent default until the screens or a test install one.
Interaccion& interaccion();
void InstalaInteraccion(Interaccion* i);

// Shorthand for the usual one-button message.
inline void Aviso(const QString& texto, const QString& titulo, Icono icono) {
    interaccion().mensaje(texto, titulo, icono, Botones::Aceptar);
}
// A Yes/No question with No preselected, as every question of the program.
inline bool Pregunta(const QString& texto, const QString& titulo, Icono icono = Icono::Pregunta) {
    return interaccion().mensaje(texto, titulo, icono, Botones::SiNo, Respuesta::No) ==
           Respuesta::Si;
}
