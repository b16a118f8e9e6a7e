/*
 * Keeps twenty statement rows in memory, reads them from and writes them to the user's section of
 * the settings store, and keeps the editor's last text beside them. Guarda fills rows and Elimina
 * empties them. Carga and Graba move the rows between memory and the store, where each row has a
 * key built from its number.
 */
#include "sqlconsole/HistorialSQL.h"

#include "shell/Registry.h"
#include "shell/RutinasGenerales.h"

namespace {
QString Valor(int fila) {
    // Row 0 is stored under "1Sentencia", row 19 under "20Sentencia".
    return QString::number(fila + 1) + "Sentencia";
}

bool EsComando(const QString& s) {
    return s.trimmed().startsWith("@@");
}
} // namespace

HistorialSQL::HistorialSQL() {
    // Twenty empty rows from the start, so Carga and the indexed accesses always find their row.
    for (int i = 0; i < Filas; ++i)
        filas_ << QString();
}

QString HistorialSQL::sentencia(int fila) const {
    return fila >= 0 && fila < Filas ? filas_[fila] : QString();
}

bool HistorialSQL::Guarda(const QString& texto) {
    const QString s = texto.trimmed();
    if (s.isEmpty())
        return false;
    for (const QString& f : filas_)
        if (f.trimmed().compare(s, Qt::CaseInsensitive) == 0)
            return false;
    const qsizetype vacia = filas_.indexOf(QString());
    if (vacia >= 0) {
        filas_[vacia] = s;
    } else {
        // With every row taken, row 19 is dropped, the others move down one, and the new statement
        // enters at row 0.
        filas_.removeLast();
        filas_.prepend(s);
    }
    return true;
}

void HistorialSQL::Elimina(int fila) {
    if (fila >= 0 && fila < Filas)
        filas_[fila].clear();
}

QVector<QStringList> HistorialSQL::arreglo() const {
    QStringList numeros;
    for (int i = 1; i <= Filas; ++i)
        numeros << QString::number(i);
    return {numeros, filas_};
}

void HistorialSQL::Carga() {
    for (int i = 0; i < Filas; ++i)
        filas_[i] = Registry::LeeRegistro(Seccion(), Valor(i)).trimmed();
}

void HistorialSQL::Graba(const QString& ultima) const {
    const QString seccion = Seccion();
    // The section is cleared first so that rows emptied since the last save do not come back on
    // the next Carga.
    Registry::BorraClaveRegistro(seccion);
    for (int i = 0; i < Filas; ++i)
        if (!filas_[i].isEmpty() && !EsComando(filas_[i]))
            Registry::GrabaRegistro(seccion, Valor(i), filas_[i]);
    const QString u = ultima.trimmed();
    if (!u.isEmpty() && !EsComando(u))
        Registry::GrabaRegistro(seccion, "Ultima", u);
}

QString HistorialSQL::Ultima() {
    return Registry::LeeRegistro(Seccion(), "Ultima").trimmed();
}

QString HistorialSQL::Seccion() {
    return RutinasGenerales::SeccionUsuario("Consultas Sql");
}
