#include "shell/RutinasGenerales.h"

#include "shell/Codificacion.h"
#include "shell/Estado.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

namespace RutinasGenerales {
namespace {
constexpr int kMaxValor = 254; // the 255-character buffer of the profile functions

struct ArchivoPerfil {
    QStringList lineas;       // decoded, without line ends
    QList<QByteArray> crudas; // the same lines as the file holds them, a CR kept
    QString finLinea = "\r\n";
    Codificacion::Tipo tipo = Codificacion::Tipo::Windows1252;
    bool existe = false;
};

ArchivoPerfil Carga(const QString& archivo) {
    ArchivoPerfil p;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return p;
    p.existe = true;
    const QByteArray bytes = f.readAll();
    const QString texto = Codificacion::Decodifica(bytes, &p.tipo);
    if (!texto.contains("\r\n") && texto.contains('\n'))
        p.finLinea = "\n";
    // A line feed is one byte in both encodings and inside no other character, so the lines
    // of the text and of the bytes correspond one to one.
    p.lineas = texto.split('\n');
    p.crudas = bytes.split('\n');
    for (QString& l : p.lineas)
        if (l.endsWith('\r'))
            l.chop(1);
    if (!p.lineas.isEmpty() && p.lineas.last().isEmpty()) {
        p.lineas.removeLast(); // the file's last line end
        p.crudas.removeLast();
    } else if (!p.crudas.isEmpty() && p.finLinea == "\r\n" && !p.crudas.last().endsWith('\r')) {
        // A last line without any end gets the file's when written, wherever it ends up; one
        // that ends in a bare line feed keeps it.
        p.crudas.last() += '\r';
    }
    return p;
}

// A password kept in the file: a PWD or PASSWORD key, or one inside a connection string.
bool TieneSecreto(const QStringList& lineas) {
    static const QRegularExpression enCadena(QStringLiteral("\\b(?:PWD|PASSWORD)\\s*=\\s*[^;\\s]"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QString& l : lineas) {
        const qsizetype igual = l.indexOf('=');
        if (igual < 0)
            continue;
        const QString clave = l.left(igual).trimmed().toUpper();
        if (((clave == "PWD" || clave == "PASSWORD") && !l.mid(igual + 1).trimmed().isEmpty()) ||
            l.mid(igual + 1).contains(enCadena))
            return true;
    }
    return false;
}

// Name of the section a line opens, or a null string when it opens none.
QString SeccionDe(const QString& linea) {
    const QString t = linea.trimmed();
    if (!t.startsWith('['))
        return {};
    const qsizetype fin = t.indexOf(']');
    return (fin < 0 ? t.mid(1) : t.mid(1, fin - 1)).trimmed();
}

bool EsComentario(const QString& linea) {
    return linea.trimmed().startsWith(';');
}

// Key of a "key=value" line, or a null string.
QString ClaveDe(const QString& linea) {
    if (EsComentario(linea))
        return {};
    const qsizetype igual = linea.indexOf('=');
    if (igual < 0)
        return {};
    return linea.left(igual).trimmed();
}

bool Iguales(const QString& a, const QString& b) {
    return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Index of the section's header line, or -1.
qsizetype BuscaSeccion(const QStringList& lineas, const QString& seccion) {
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QString s = SeccionDe(lineas[i]);
        if (!s.isNull() && Iguales(s, seccion))
            return i;
    }
    return -1;
}

// Index of the key's line inside the section that starts at 'inicio', or -1; 'fin' receives
// the index just past the section's last line.
qsizetype BuscaClave(const QStringList& lineas, qsizetype inicio, const QString& clave,
                     qsizetype* fin) {
    qsizetype i = inicio + 1;
    qsizetype encontrada = -1;
    for (; i < lineas.size() && SeccionDe(lineas[i]).isNull(); ++i) {
        const QString k = ClaveDe(lineas[i]);
        if (encontrada < 0 && !k.isNull() && Iguales(k, clave))
            encontrada = i;
    }
    if (fin)
        *fin = i;
    return encontrada;
}
} // namespace

QString LeeIni(const QString& seccion, const QString& clave, const QString& archivo) {
    const ArchivoPerfil p = Carga(archivo);
    const qsizetype s = BuscaSeccion(p.lineas, seccion);
    if (s < 0)
        return {};
    const qsizetype k = BuscaClave(p.lineas, s, clave, nullptr);
    if (k < 0)
        return {};
    const QString& linea = p.lineas[k];
    QString valor = linea.mid(linea.indexOf('=') + 1).trimmed();
    if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') &&
        valor.back() == valor.front())
        valor = valor.mid(1, valor.size() - 2);
    return valor.left(kMaxValor);
}

void GrabaIni(const QString& seccion, const QString& clave, const QString& valor,
              const QString& archivo) {
    ArchivoPerfil p = Carga(archivo);
    if (!p.existe)
        p.tipo = Codificacion::Tipo::Windows1252;
    // Only the line written is encoded again: every other line keeps its bytes, also those
    // that the file's encoding does not define.
    const QByteArray cr = p.finLinea == "\r\n" ? QByteArray("\r") : QByteArray();
    const auto bytes = [&p](const QString& texto) {
        return Codificacion::Codifica(
            texto, p.tipo == Codificacion::Tipo::Utf8ConBom ? Codificacion::Tipo::Utf8 : p.tipo);
    };
    const auto inserta = [&](qsizetype donde, const QString& linea) {
        p.lineas.insert(donde, linea);
        p.crudas.insert(donde, bytes(linea) + cr);
    };
    const QString nueva = clave + "=" + valor;
    const qsizetype s = BuscaSeccion(p.lineas, seccion);
    if (s < 0) {
        if (!p.lineas.isEmpty() && !p.lineas.last().trimmed().isEmpty())
            inserta(p.lineas.size(), QString());
        inserta(p.lineas.size(), "[" + seccion + "]");
        inserta(p.lineas.size(), nueva);
    } else {
        qsizetype fin = 0;
        const qsizetype k = BuscaClave(p.lineas, s, clave, &fin);
        if (k >= 0) {
            p.lineas[k] = p.lineas[k].left(p.lineas[k].indexOf('=') + 1) + valor;
            QByteArray& cruda = p.crudas[k];
            const bool conCR = cruda.endsWith('\r');
            cruda = cruda.left(cruda.indexOf('=') + 1) + bytes(valor) + (conCR ? "\r" : "");
        } else {
            // After the section's last non-blank line, so blank separators stay in place.
            qsizetype donde = fin;
            while (donde > s + 1 && p.lineas[donde - 1].trimmed().isEmpty())
                --donde;
            inserta(donde, nueva);
        }
    }
    QByteArray salida;
    for (const QByteArray& l : p.crudas)
        salida += l + '\n';
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly))
        return; // a write that fails is lost, as with the profile functions
    // A file that holds a password is readable by its owner only.
    if (TieneSecreto(p.lineas))
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(salida);
    f.commit();
}

bool PasswordGuardable(const QString& clave) {
    const QString codificada = CodificaPassword(clave, 1);
    return codificada.size() <= kMaxValor && CodificaPassword(codificada, 0) == clave;
}

QString ProperName(const QString& texto) {
    QString s = texto.trimmed().toLower();
    bool inicio = true;
    for (QChar& c : s) {
        if (c.isLetter()) {
            if (inicio)
                c = c.toUpper();
            inicio = false;
        } else {
            inicio = c.isSpace() || c == '-' || c == '.' || c == '\'';
        }
    }
    return s;
}

QString SeccionUsuario(const QString& base) {
    const QString usuario = ProperName(estado().UsuarioActual.left(8));
    return usuario.isEmpty() ? base : base + "\\" + usuario;
}

namespace {
// Factors and offset of the scrambling: the largest group is
// 255*7 + 99*3 + 255*11 + 255*13 + 1000 = 9202, so a group always fits four digits.
constexpr int kF1 = 7, kF2 = 3, kF3 = 11, kF4 = 13, kDesplazamiento = 1000;

int Resto(int posicion, int siguiente, int segundo) {
    return (posicion % 100) * kF2 + siguiente * kF3 + segundo * kF4 + kDesplazamiento;
}

// Exchanges the digit at every even position k (1-based) with the one at length + 1 - k.
void Intercambia(QString& d) {
    const qsizetype n = d.size();
    for (qsizetype k = 2; k <= n; k += 2) {
        const qsizetype otra = n + 1 - k;
        if (otra < 1 || otra == k)
            continue;
        const QChar t = d[k - 1];
        d[k - 1] = d[otra - 1];
        d[otra - 1] = t;
    }
}
} // namespace

QString CodificaPassword(const QString& texto, int direccion) {
    if (texto.isEmpty())
        return {};
    if (direccion == 1) {
        const QByteArray c = Codificacion::AWindows1252(texto) + "  ";
        const qsizetype n = c.size() - 2;
        QString d;
        for (qsizetype i = 0; i < n; ++i) {
            const auto code = [&](qsizetype j) { return static_cast<unsigned char>(c[j]); };
            const int g = code(i) * kF1 + Resto(int(i + 1), code(i + 1), code(i + 2));
            d += QString::number(g).rightJustified(4, '0');
        }
        Intercambia(d);
        return d;
    }
    QString d = texto;
    Intercambia(d);
    const qsizetype grupos = (d.size() + 3) / 4;
    QByteArray c(grupos + 2, ' ');
    for (qsizetype i = grupos - 1; i >= 0; --i) {
        const int g = d.mid(i * 4, 4).toInt();
        const int resto = Resto(int(i + 1), static_cast<unsigned char>(c[i + 1]),
                                static_cast<unsigned char>(c[i + 2]));
        const int code = (g - resto) / kF1;
        c[i] = static_cast<char>(code >= 0 && code <= 255 ? code : '?');
    }
    return Codificacion::DesdeWindows1252(c.left(grupos)).trimmed();
}
} // namespace RutinasGenerales
