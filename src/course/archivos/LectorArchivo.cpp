#include "course/archivos/LectorArchivo.h"

#include "shell/Codificacion.h"

#include <QFile>
#include <QLocale>
#include <cmath>

namespace LectorArchivo {

bool LeeLineas(const QString& archivo, QStringList& lineas) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    QString texto = Codificacion::Decodifica(bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    lineas = texto.split(QLatin1Char('\n'));
    for (QString& l : lineas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // The line end of the last line leaves an empty piece behind it.
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return true;
}

bool SeparaCampos(const QString& linea, QStringList& campos) {
    campos.clear();
    const qsizetype n = linea.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && (linea[i] == ' ' || linea[i] == '\t'))
            ++i;
        QString campo;
        if (i < n && linea[i] == '"') {
            ++i;
            bool cerrado = false;
            while (i < n) {
                if (linea[i] == '"') {
                    if (i + 1 < n && linea[i + 1] == '"') {
                        campo += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    cerrado = true;
                    break;
                }
                campo += linea[i++];
            }
            if (!cerrado)
                return false;
            // Anything between the closing quote and the comma belongs to the field.
            const qsizetype coma = linea.indexOf(QLatin1Char(','), i);
            const qsizetype fin = coma < 0 ? n : coma;
            campo += linea.mid(i, fin - i).trimmed();
            i = fin;
        } else {
            const qsizetype coma = linea.indexOf(QLatin1Char(','), i);
            const qsizetype fin = coma < 0 ? n : coma;
            campo = linea.mid(i, fin - i).trimmed();
            i = fin;
        }
        campos.append(campo);
        if (i >= n)
            return true;
        ++i; // the comma
    }
}

bool LeeRegistros(const QString& archivo, int cantidad, QVector<Registro>& registros,
                  int* lineaErronea) {
    registros.clear();
    if (lineaErronea)
        *lineaErronea = 0;
    QStringList lineas;
    if (!LeeLineas(archivo, lineas))
        return false;
    registros.reserve(lineas.size());
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (lineas[i].trimmed().isEmpty())
            continue;
        Registro r;
        r.linea = static_cast<int>(i + 1);
        if (!SeparaCampos(lineas[i], r.campos) || r.campos.size() != cantidad) {
            if (lineaErronea)
                *lineaErronea = r.linea;
            registros.clear();
            return false;
        }
        registros.append(std::move(r));
    }
    return true;
}

bool LeeNumero(const QString& campo, double& valor) {
    const QString t = campo.trimmed();
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    static const QLocale invariante = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    bool ok = false;
    const double v = invariante.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

bool LeeNota(const QString& campo, double& valor) {
    double v = 0;
    if (!LeeNumero(campo, v) || v < 0 || v > 10)
        return false;
    valor = v;
    return true;
}

bool LeeRegistroNumerico(const QString& campo, QString& registro) {
    double v = 0;
    if (campo.trimmed().isEmpty() || !LeeNumero(campo, v) || v < 0 || v >= 1e15 ||
        v != std::floor(v))
        return false;
    registro = (QStringLiteral("000000") + QString::number(static_cast<qint64>(v))).right(6);
    return true;
}

} // namespace LectorArchivo
