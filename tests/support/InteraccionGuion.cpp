/*
 * Answers each dialog from the queue that the test filled and records every request first. When a
 * queue is empty, it falls back to a fixed answer.
 */
#include "InteraccionGuion.h"

Respuesta InteraccionGuion::mensaje(const QString& texto, const QString& titulo, Icono icono,
                                    Botones botones, std::optional<Respuesta> porDefecto) {
    // Recorded before answering, so tests also see messages that received a default answer.
    mensajes.append({texto, titulo, icono, botones});
    if (!respuestas.empty()) {
        const Respuesta r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    if (porDefecto)
        return *porDefecto;
    // With no queued answer and no porDefecto, each button set gets its declining choice; for
    // example, SiNoCancelar yields No, not Cancelar.
    switch (botones) {
    case Botones::SiNo:
    case Botones::SiNoCancelar:
        return Respuesta::No;
    case Botones::ReintentarCancelar:
        return Respuesta::Cancelar;
    case Botones::AnularReintentarOmitir:
        return Respuesta::Anular;
    default:
        return Respuesta::Aceptar;
    }
}

QString InteraccionGuion::archivoAbrir(const QString& titulo, const QString& inicial,
                                       const QString& filtro) {
    // The request is logged even when the empty queue answers with an empty string, as a cancelled
    // dialog would.
    dialogos << titulo + "|" + inicial + "|" + filtro;
    if (archivos.empty())
        return {};
    QString a = archivos.front();
    archivos.pop_front();
    return a;
}

QString InteraccionGuion::archivoGuardar(const QString& t, const QString& i, const QString& f) {
    return archivoAbrir(t, i, f);
}

std::optional<QString> InteraccionGuion::pideContrasena(const QString& nombreBase) {
    contrasenasPedidas << nombreBase;
    if (contrasenas.empty())
        return std::nullopt;
    // A queued nullopt consumes one entry and answers as a cancelled dialog; an empty queue
    // answers the same way without consuming anything.
    const bool acepta = contrasenas.front().has_value();
    const QString c = contrasenas.front().value_or(QString());
    contrasenas.pop_front();
    if (!acepta)
        return std::nullopt;
    return c;
}

QStringList InteraccionGuion::textos() const {
    QStringList t;
    for (const auto& m : mensajes)
        t << m.texto;
    return t;
}
