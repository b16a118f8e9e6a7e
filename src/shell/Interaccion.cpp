#include "shell/Interaccion.h"

#include "shell/Ganchos.h"

#include <QTextStream>
#include <cstdlib>

namespace {
// Used by command-line runs: tells on standard error, answers every question with its default.
class InteraccionConsola final : public Interaccion {
public:
    // Without a preselected answer, the console takes the first affirmative button of the set, for
    // example Si for SiNo and Aceptar for a single button.
    Respuesta mensaje(const QString& texto, const QString& titulo, Icono, Botones botones,
                      std::optional<Respuesta> porDefecto) override {
        QTextStream(stderr) << titulo << ": " << texto << '\n';
        if (porDefecto)
            return *porDefecto;
        switch (botones) {
        case Botones::SiNo:
        case Botones::SiNoCancelar:
            return Respuesta::Si;
        case Botones::ReintentarCancelar:
            return Respuesta::Reintentar;
        case Botones::AnularReintentarOmitir:
            return Respuesta::Anular;
        default:
            return Respuesta::Aceptar;
        }
    }
    // An empty name reads as a cancelled dialog, so file operations stop in console runs.
    QString archivoAbrir(const QString&, const QString&, const QString&) override { return {}; }
    QString archivoGuardar(const QString&, const QString&, const QString&) override { return {}; }
    void procesaEventos() override {}
    void relojArena(bool) override {}
    void ventanaEnvio(bool) override {}
    std::optional<QString> pideContrasena(const QString&) override { return std::nullopt; }
    [[noreturn]] void terminaPrograma(int codigo) override { std::exit(codigo); }
};

Interaccion* actual = nullptr;
} // namespace

// The console implementation is used until one is installed, and again after a reset.
Interaccion& interaccion() {
    static InteraccionConsola consola;
    return actual ? *actual : consola;
}

void InstalaInteraccion(Interaccion* i) {
    // The static initializer registers the reset only on the first install, so repeated installs
    // add no duplicate callbacks. ReiniciaGanchos then puts back the console.
    static const bool reinicio = (RegistraReinicio([] { actual = nullptr; }), true);
    (void)reinicio;
    actual = i;
}
