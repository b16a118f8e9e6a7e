/*
 * Keeps the terminal's settings in an INI file through QSettings; each call opens the store that
 * ArchivoRegistro names at that moment, so a change of $TVR1_REGISTRO applies from the next call
 * on. Grupo turns section names into QSettings groups, and Ruta joins group and key into the one
 * path that every read, write and delete uses.
 */
#include "shell/Registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace Registry {
namespace {
// Backslashes become the slashes QSettings nests by, and trailing ones go: "Ventas\Juan\" becomes
// "Ventas/Juan", and a section of only slashes becomes empty, the root.
QString Grupo(const QString& seccion) {
    QString g = seccion;
    g.replace('\\', '/');
    while (g.endsWith('/'))
        g.chop(1);
    return g;
}

QString Ruta(const QString& seccion, const QString& clave) {
    const QString g = Grupo(seccion);
    // An empty group puts the key at the top level, not under a leading "/".
    return g.isEmpty() ? clave : g + "/" + clave;
}
} // namespace

QString ArchivoRegistro() {
    const QString env = qEnvironmentVariable("TVR1_REGISTRO");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Veltrano Software/TVR1.ini";
}

QString LeeRegistro(const QString& seccion, const QString& clave) {
    QSettings s(ArchivoRegistro(), QSettings::IniFormat);
    const QVariant v = s.value(Ruta(seccion, clave));
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    default:
        return {}; // missing, or a value of another kind
    }
}

void GrabaRegistro(const QString& seccion, const QString& clave, const QString& texto) {
    QSettings s(ArchivoRegistro(), QSettings::IniFormat);
    s.setValue(Ruta(seccion, clave), texto);
}

void GrabaRegistro(const QString& seccion, const QList<QPair<QString, QString>>& valores) {
    QSettings s(ArchivoRegistro(), QSettings::IniFormat);
    for (const auto& [clave, texto] : valores)
        s.setValue(Ruta(seccion, clave), texto);
}

void BorraValorRegistro(const QString& seccion, const QString& clave) {
    // A value that reads as empty, whether missing or of another kind, is left in place.
    if (LeeRegistro(seccion, clave).isEmpty())
        return;
    QSettings s(ArchivoRegistro(), QSettings::IniFormat);
    s.remove(Ruta(seccion, clave));
}

void BorraClaveRegistro(const QString& seccion) {
    const QString g = Grupo(seccion);
    if (g.isEmpty())
        return; // never the whole store
    QSettings s(ArchivoRegistro(), QSettings::IniFormat);
    s.remove(g);
}
} // namespace Registry
