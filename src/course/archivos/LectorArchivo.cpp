#include "course/archivos/LectorArchivo.h"

#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace LectorArchivo {
namespace {
const QByteArray kBom("\xEF\xBB\xBF");
constexpr qint64 kTrozo = 1 << 16;

// Which encoding the whole file is in, read in pieces: a byte-order mark or valid UTF-8 says
// UTF-8, else Windows-1252 (the rule of Codificacion::Detecta, without the file in memory).
// Each piece ends at a line end, which is never inside a UTF-8 sequence, so that pieces are
// checked on their own and a sequence cut short at the end of the file still counts.
bool DetectaTipo(QFile& f, Codificacion::Tipo& tipo) {
    QByteArray trozo;
    qsizetype pendiente = 0; // bytes after the last line end, checked with the next piece
    QString descartado;
    const auto valido = [&](QByteArrayView b) {
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        descartado = dec(b);
        return !dec.hasError();
    };
    tipo = Codificacion::Tipo::Utf8;
    for (bool primero = true;; primero = false) {
        trozo.resize(pendiente + kTrozo);
        const qint64 n = f.read(trozo.data() + pendiente, kTrozo);
        if (n < 0)
            return false;
        trozo.resize(pendiente + n);
        if (primero && trozo.startsWith(kBom)) {
            tipo = Codificacion::Tipo::Utf8ConBom;
            break;
        }
        if (n == 0) {
            if (!valido(trozo))
                tipo = Codificacion::Tipo::Windows1252;
            break;
        }
        const qsizetype fin = trozo.lastIndexOf('\n') + 1;
        if (!valido(QByteArrayView(trozo).first(fin))) {
            tipo = Codificacion::Tipo::Windows1252;
            break;
        }
        trozo.remove(0, fin);
        pendiente = trozo.size();
    }
    return f.seek(0);
}
} // namespace

bool LectorLineas::abre(const QString& archivo) {
    archivo_.close();
    archivo_.setFileName(archivo);
    numero_ = 0;
    fallo_ = false;
    if (!archivo_.open(QIODevice::ReadOnly) || !DetectaTipo(archivo_, tipo_)) {
        fallo_ = true;
        return false;
    }
    return reinicia();
}

bool LectorLineas::reinicia() {
    numero_ = 0;
    fallo_ = !archivo_.seek(tipo_ == Codificacion::Tipo::Utf8ConBom ? kBom.size() : 0);
    return !fallo_;
}

// The bytes of the next line, its line end included when it has one.
bool LectorLineas::leeBytes() {
    constexpr qint64 kLinea = 4096;
    bytes_.resize(0);
    for (;;) {
        const qsizetype antes = bytes_.size();
        bytes_.resize(antes + kLinea + 1);
        const qint64 n = archivo_.readLine(bytes_.data() + antes, kLinea + 1);
        bytes_.resize(antes + std::max<qint64>(n, 0));
        if (n <= 0) { // the end of the file, or a read error
            fallo_ = archivo_.error() != QFileDevice::NoError;
            return antes > 0 && !fallo_;
        }
        if (bytes_.endsWith('\n') || archivo_.atEnd())
            return true;
    }
}

bool LectorLineas::siguiente(QString& linea) {
    if (fallo_ || !leeBytes())
        return false;
    QByteArrayView b(bytes_);
    if (b.endsWith('\n'))
        b.chop(1);
    if (b.endsWith('\r'))
        b.chop(1);
    linea = tipo_ == Codificacion::Tipo::Windows1252
                ? Codificacion::DesdeWindows1252(b.toByteArray())
                : QString::fromUtf8(b);
    if (numero_ == 0 && linea.startsWith(QChar(0xFEFF)))
        linea.remove(0, 1);
    ++numero_;
    return true;
}

bool LectorRegistros::siguiente() {
    error_ = false;
    while (lineas_.siguiente(linea_)) {
        if (QStringView(linea_).trimmed().isEmpty())
            continue;
        if (!SeparaCampos(linea_, campos_, aparte_) || campos_.size() != cantidad_) {
            error_ = true;
            return false;
        }
        return true;
    }
    error_ = lineas_.fallo();
    return false;
}

bool LeeLineas(const QString& archivo, QStringList& lineas) {
    lineas.clear();
    LectorLineas l;
    if (!l.abre(archivo))
        return false;
    QString linea;
    while (l.siguiente(linea))
        lineas << linea;
    return !l.fallo();
}

bool SeparaCampos(QStringView linea, QList<QStringView>& campos, QString& aparte) {
    campos.clear();
    // A field kept apart is never longer than the line: with this room the views into 'aparte'
    // stay valid while the line is split.
    aparte.resize(0);
    aparte.reserve(linea.size());
    const qsizetype n = linea.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && (linea[i] == u' ' || linea[i] == u'\t'))
            ++i;
        if (i < n && linea[i] == u'"') {
            ++i;
            const qsizetype inicio = i;
            qsizetype cierre = -1;
            bool doblada = false;
            while (i < n) {
                if (linea[i] == u'"') {
                    if (i + 1 < n && linea[i + 1] == u'"') {
                        doblada = true;
                        i += 2;
                        continue;
                    }
                    cierre = i++;
                    break;
                }
                ++i;
            }
            if (cierre < 0)
                return false;
            // Anything between the closing quote and the comma belongs to the field.
            const qsizetype coma = linea.indexOf(u',', i);
            const qsizetype fin = coma < 0 ? n : coma;
            const QStringView resto = linea.sliced(i, fin - i).trimmed();
            const QStringView dentro = linea.sliced(inicio, cierre - inicio);
            if (!doblada && resto.isEmpty()) {
                campos.append(dentro);
            } else {
                const qsizetype desde = aparte.size();
                for (qsizetype k = 0; k < dentro.size(); ++k) {
                    aparte += dentro[k];
                    if (dentro[k] == u'"')
                        ++k; // the second of a doubled quote
                }
                aparte += resto;
                campos.append(QStringView(aparte).sliced(desde));
            }
            i = fin;
        } else {
            const qsizetype coma = linea.indexOf(u',', i);
            const qsizetype fin = coma < 0 ? n : coma;
            campos.append(linea.sliced(i, fin - i).trimmed());
            i = fin;
        }
        if (i >= n)
            return true;
        ++i; // the comma
    }
}

bool SeparaCampos(const QString& linea, QStringList& campos) {
    QList<QStringView> vistas;
    QString aparte;
    campos.clear();
    if (!SeparaCampos(QStringView(linea), vistas, aparte))
        return false;
    for (const QStringView v : vistas)
        campos << v.toString();
    return true;
}

bool LeeRegistros(const QString& archivo, int cantidad, QVector<Registro>& registros,
                  int* lineaErronea) {
    registros.clear();
    if (lineaErronea)
        *lineaErronea = 0;
    LectorRegistros l(cantidad);
    if (!l.abre(archivo))
        return false;
    while (l.siguiente()) {
        Registro r;
        r.linea = l.linea();
        for (const QStringView c : l.campos())
            r.campos << c.toString();
        registros.append(std::move(r));
    }
    if (l.error()) {
        if (lineaErronea)
            *lineaErronea = l.linea();
        registros.clear();
        return false;
    }
    return true;
}

bool LeeNumero(QStringView campo, double& valor) {
    const QStringView t = campo.trimmed();
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    // Plain digits (registrations, whole marks) are read without the locale: the same value.
    if (t.size() <= 15 &&
        std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; })) {
        qint64 n = 0;
        for (const QChar c : t)
            n = n * 10 + (c.unicode() - '0');
        valor = double(n);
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

bool LeeNota(QStringView campo, double& valor) {
    double v = 0;
    if (!LeeNumero(campo, v) || v < 0 || v > 10)
        return false;
    valor = v;
    return true;
}

bool LeeRegistroNumerico(QStringView campo, QString& registro) {
    double v = 0;
    if (campo.trimmed().isEmpty() || !LeeNumero(campo, v) || v < 0 || v >= 1e15 ||
        v != std::floor(v))
        return false;
    registro = (QStringLiteral("000000") + QString::number(static_cast<qint64>(v))).right(6);
    return true;
}

} // namespace LectorArchivo
