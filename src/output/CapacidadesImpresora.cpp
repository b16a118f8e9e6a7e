/*
 * Translates what the printing system reports about a printer into Windows-style paper-source and
 * paper codes with display names, lists a font's usable sizes, and finds local printer and serial
 * device files. NombresBandejas and NombresPapeles name the codes. CodigoBandeja and CodigoPapel
 * map source keywords and PWG sizes in hundredths of a millimetre onto those codes. Capacidades
 * queries one named destination for its driver, port, supported and default sources and sizes,
 * giving sorted lists without duplicates. The Entrada functions turn codes into "name;code"
 * display entries.
 */
#include "output/CapacidadesImpresora.h"

#include "output/Cups.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <memory>

namespace RutinasImpresion {

const QMap<int, QString>& NombresBandejas() {
    // Codes 12 and 13 have no name, so Entrada gives them the unrecognised form.
    static const QMap<int, QString> n = {{0, "Defecto"},
                                         {1, "Bandeja superior"},
                                         {2, "Bandeja inferior"},
                                         {3, "Bandeja intermedia"},
                                         {4, "Alimentación manual"},
                                         {5, "Alimentador de sobres"},
                                         {6, "Alimentador de sobres manual"},
                                         {7, "Predeterminado"},
                                         {8, "Alimentador por tracción"},
                                         {9, "Alimentador de papel pequeño"},
                                         {10, "Alimentador de papel grande"},
                                         {11, "Alimentador de gran capacidad"},
                                         {14, "Cartucho de cassette"}};
    return n;
}

const QMap<int, QString>& NombresPapeles() {
    static const QMap<int, QString> n = [] {
        // The position in this list sets the code, counting from 1: A4 is ninth, so code 9; the
        // list ends at 41. Inserting a name in the middle shifts every later code.
        const char* nombres[] = {"Carta, 8 ½ x 11 .",
                                 "Carta pequeña, 8 ½ x 11 .",
                                 "Tabloide, 11 x 17 .",
                                 "Libro, 17 x 11 .",
                                 "Legal, 8 ½ x 14 .",
                                 "Declaración, 5 ½ x 8 ½ .",
                                 "Ejecutivo, 7 ½ x 10 ½ .",
                                 "A3, 297 x 420 mm",
                                 "A4, 210 x 297 mm",
                                 "A4 pequeño, 210 x 297 mm",
                                 "A5, 148 x 210 mm",
                                 "B4, 250 x 354 mm",
                                 "B5, 182 x 257 mm",
                                 "Folio, 8 ½ x 13 .",
                                 "Cuarto, 215 x 275 mm",
                                 "10 x 14 .",
                                 "11 x 17 .",
                                 "Nota, 8 ½ x 11 .",
                                 "Sobre #9, 3 7/8 x 8 7/8 .",
                                 "Sobre #10, 4 1/8 x 9 ½ .",
                                 "Sobre #11, 4 ½ x 10 3/8 .",
                                 "Sobre #12, 4 ½ x 11 .",
                                 "Sobre #14, 5 x 11 ½ .",
                                 "Hoja tamaño C",
                                 "Hoja tamaño D",
                                 "Hoja tamaño E",
                                 "Sobre DL, 110 x 220 mm",
                                 "Sobre C5, 162 x 229 mm",
                                 "Sobre C3, 324 x 458 mm",
                                 "Sobre C4, 229 x 324 mm",
                                 "Sobre C6, 114 x 162 mm",
                                 "Sobre C65, 114 x 229 mm",
                                 "Sobre B4, 250 x 353 mm",
                                 "Sobre B5, 176 x 250 mm",
                                 "Sobre B6, 176 x 125 mm",
                                 "Sobre, 110 x 230 mm",
                                 "Sobre monarca, 3 7/8 x 7 ½ .",
                                 "Sobre, 3 5/8 x 6 ½ .",
                                 "Doblado estándar EE.UU., 14 7/8 x 11 .",
                                 "Doblado estándar alemán, 8 ½ x 12 .",
                                 "Doblado legal alemán, 8 ½ x 13 ."};
        QMap<int, QString> m{{0, "Defecto"}};
        int codigo = 1;
        for (const char* t : nombres)
            m.insert(codigo++, QString::fromUtf8(t));
        m.insert(256, "Definido por el usuario");
        m.insert(261, "Legal, 210 mm x 12 .");
        m.insert(263, "Legal, 8 ½ x 12 .");
        return m;
    }();
    return n;
}

int CodigoBandeja(const QString& fuente) {
    // The printing system's source keywords; several name the same Windows bin.
    static const QMap<QString, int> codigos = {{"top", 1},
                                               {"main", 1},
                                               {"bottom", 2},
                                               {"middle", 3},
                                               {"manual", 4},
                                               {"by-pass-tray", 4},
                                               {"envelope", 5},
                                               {"envelope-manual", 6},
                                               {"manual-envelope", 6},
                                               {"auto", 7},
                                               {"tractor", 8},
                                               {"small-format", 9},
                                               {"large-format", 10},
                                               {"large-capacity", 11},
                                               {"cassette", 14}};
    // " Top " and "main" both give 1; an unknown keyword gives -1.
    return codigos.value(fuente.trimmed().toLower(), -1);
}

int CodigoPapel(int ancho, int largo) {
    // Sizes arrive in hundredths of a millimetre: 21000 x 29700 becomes 210 x 297 mm, fuzzily
    // matched to A4, whose Windows id is 9.
    const QPageSize::PageSizeId id = QPageSize::id(QSizeF(ancho / 100.0, largo / 100.0),
                                                   QPageSize::Millimeter, QPageSize::FuzzyMatch);
    if (id == QPageSize::Custom)
        return -1;
    const int codigo = QPageSize::windowsId(id);
    // A Windows id without a name in NombresPapeles also gives -1.
    return codigo > 0 && NombresPapeles().contains(codigo) ? codigo : -1;
}

namespace {
QString Entrada(const QMap<int, QString>& nombres, int codigo, int digitos) {
    const QString c = QString::number(codigo).rightJustified(digitos, '0');
    const auto n = nombres.constFind(codigo);
    // Code 9 with 3 digits gives "A4, 210 x 297 mm;009". A code without a name gives
    // OtraNoReconocida followed by the padded code, e.g. "12".
    return n == nombres.constEnd() ? OtraNoReconocida + c : *n + ";" + c;
}

struct LiberaDestino {
    // getNamedDest returns a single destination, so one entry is freed.
    void operator()(cups_dest_t* d) const { Cups()->freeDests(1, d); }
};
struct LiberaInfo {
    void operator()(cups_dinfo_t* i) const { Cups()->freeDestInfo(i); }
};
} // namespace

QString EntradaBandeja(int codigo) {
    return Entrada(NombresBandejas(), codigo, 2);
}

QString EntradaPapel(int codigo) {
    return Entrada(NombresPapeles(), codigo, 3);
}

QStringList EntradasBandejas(const QList<int>& bandejas, int actual) {
    QStringList r;
    for (int b : bandejas)
        r << EntradaBandeja(b);
    // When no source was recognised, the list still holds one entry, for the current code.
    if (r.isEmpty())
        r << OtraNoReconocida + QString::number(actual).rightJustified(2, '0');
    return r;
}

QStringList EntradasPapeles(const QList<int>& papeles) {
    QStringList r;
    for (int p : papeles)
        r << EntradaPapel(p);
    return r;
}

CapacidadesDispositivo Capacidades(const QString& dispositivo) {
    CapacidadesDispositivo c;
    const QByteArray nombre = dispositivo.trimmed().toUtf8();
    // An empty name skips the printing system altogether; a null Cups() is handled the same way,
    // as no queue.
    const FuncionesCups* cups = nombre.isEmpty() ? nullptr : Cups();
    std::unique_ptr<cups_dest_t, LiberaDestino> destino(
        cups ? cups->getNamedDest(CUPS_HTTP_DEFAULT, nombre.constData(), nullptr) : nullptr);
    if (!destino) {
        // Not a queue: a file printer takes any size and has no paper source.
        for (auto p = NombresPapeles().constBegin(); p != NombresPapeles().constEnd(); ++p)
            if (p.key() > 0 && p.key() != 256 && QPageSize::id(p.key()) != QPageSize::Custom)
                c.papeles << p.key();
        return c;
    }
    c.cola = true;
    const auto opcion = [&](const char* n) {
        return QString::fromUtf8(cups->getOption(n, destino->num_options, destino->options));
    };
    c.driver = opcion("printer-make-and-model");
    c.puerto = opcion("device-uri");
    std::unique_ptr<cups_dinfo_t, LiberaInfo> info(
        cups->copyDestInfo(CUPS_HTTP_DEFAULT, destino.get()));
    // Without destination info, the result keeps the driver and port but lists no sources or
    // papers.
    if (!info)
        return c;
    const auto valores = [&](ipp_attribute_t* a) {
        QStringList r;
        // A null attribute gives an empty list.
        for (int i = 0; a && i < cups->ippGetCount(a); ++i)
            r << QString::fromUtf8(cups->ippGetString(a, i, nullptr));
        return r;
    };
    for (const QString& f : valores(cups->findDestSupported(CUPS_HTTP_DEFAULT, destino.get(),
                                                            info.get(), CUPS_MEDIA_SOURCE))) {
        const int b = CodigoBandeja(f);
        // Keywords that map to the same code (top and main) add it once; unknown ones are dropped.
        if (b >= 0 && !c.bandejas.contains(b))
            c.bandejas << b;
    }
    std::sort(c.bandejas.begin(), c.bandejas.end());
    const QStringList fuente = valores(
        cups->findDestDefault(CUPS_HTTP_DEFAULT, destino.get(), info.get(), CUPS_MEDIA_SOURCE));
    if (!fuente.isEmpty())
        c.bandejaPredeterminada = CodigoBandeja(fuente.first());
    for (const QString& m : valores(
             cups->findDestSupported(CUPS_HTTP_DEFAULT, destino.get(), info.get(), CUPS_MEDIA))) {
        // Borderless variants are the same sheet.
        if (m.contains("fullbleed") || m.contains("borderless"))
            continue;
        if (const pwg_media_t* pwg = cups->pwgMediaForPWG(m.toUtf8().constData())) {
            // CodigoPapel gives -1 for sizes with no code, so only positive codes are kept.
            const int p = CodigoPapel(pwg->width, pwg->length);
            if (p > 0 && !c.papeles.contains(p))
                c.papeles << p;
        }
    }
    std::sort(c.papeles.begin(), c.papeles.end());
    cups_size_t predeterminado;
    if (cups->getDestMediaDefault(CUPS_HTTP_DEFAULT, destino.get(), info.get(),
                                  CUPS_MEDIA_FLAGS_DEFAULT, &predeterminado))
        c.papelPredeterminado = CodigoPapel(predeterminado.width, predeterminado.length);
    return c;
}

QStringList FuentesImpresora() {
    return QFontDatabase::families();
}

QString TextoTamano(double puntos) {
    // Rounds to the nearest quarter point: 10.3 gives 10.25 and "10.25", 10.9 gives "11", 10.5
    // gives "10.50".
    const double cuartos = std::round(puntos * 4) / 4;
    return cuartos == std::floor(cuartos) ? QString::number(int(cuartos))
                                          : QString::number(cuartos, 'f', 2);
}

QStringList TamanosFuente(const QString& fuente) {
    // Measured at the printer's fineness (one dot a twip), so that a scalable font changes at
    // every quarter and a font of fixed sizes only where it really does.
    QStringList r;
    double anterior = -1;
    // Quarters 16 to 160 are sizes of 4 to 40 points in steps of 0.25.
    for (int cuartos = 16; cuartos <= 160; ++cuartos) {
        const double alto = AltoTextoTwips(fuente, cuartos / 4.0, QStringLiteral("A"));
        // A size is listed only when its height differs from the last listed one by half a twip or
        // more. anterior starts at -1, so the first positive height is always listed.
        if (alto <= 0 || std::abs(alto - anterior) < 0.5)
            continue;
        anterior = alto;
        r << TextoTamano(cuartos / 4.0);
    }
    return r;
}

double AltoTextoTwips(const QString& fuente, double puntos, const QString& texto) {
    // Measured on a surface of 1440 dots per inch: one dot is one twip.
    QImage superficie(1, 1, QImage::Format_Mono);
    // 1440 dots per inch is about 56693 dots per metre.
    superficie.setDotsPerMeterX(qRound(1440 / 0.0254));
    superficie.setDotsPerMeterY(qRound(1440 / 0.0254));
    QFont f(fuente);
    f.setPointSizeF(puntos);
    return QFontMetricsF(f, &superficie).size(Qt::TextSingleLine, texto).height();
}

Puertos PuertosEquipo(const QString& dispositivos) {
    const QDir dev(dispositivos);
    const auto busca = [&dev](const QString& carpeta, const QStringList& patrones) {
        QStringList r;
        const QDir d(dev.filePath(carpeta));
        // Device files are "system" entries; whether this user may write to them is told when
        // a run opens the port.
        for (const QString& n : d.entryList(patrones, QDir::System | QDir::Files))
            r << QDir::cleanPath(d.filePath(n));
        // lp2 before lp10: by name, then by the number that ends it.
        const auto clave = [](const QString& ruta) {
            // "/dev/lp10" gives the key ("/dev/lp", 10) and "/dev/lp2" gives ("/dev/lp", 2), so
            // lp2 sorts first, where plain text order would put lp10 first. A name with no
            // trailing digits gets 0.
            qsizetype i = ruta.size();
            while (i > 0 && ruta.at(i - 1).isDigit())
                --i;
            return std::make_pair(ruta.left(i), ruta.mid(i).toLongLong());
        };
        std::sort(r.begin(), r.end(),
                  [&](const QString& a, const QString& b) { return clave(a) < clave(b); });
        return r;
    };
    Puertos p;
    // Each call sorts only its own folder: the lp devices of the device folder come before those
    // under usb.
    p.impresora = busca(".", {"lp[0-9]*"}) + busca("usb", {"lp[0-9]*"});
    // ttyS devices come first; ttyUSB and ttyACM are then sorted together.
    p.serie = busca(".", {"ttyS[0-9]*"}) + busca(".", {"ttyUSB[0-9]*", "ttyACM[0-9]*"});
    return p;
}

} // namespace RutinasImpresion
