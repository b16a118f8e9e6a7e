#pragma once
// Text of PDF pages as poppler's tools give it.

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Page 'pagina' of the file as laid-out text.
inline QString TextoPagina(const QString& pdf, int pagina) {
    QProcess p;
    const QString n = QString::number(pagina);
    p.start("pdftotext", {"-layout", "-f", n, "-l", n, pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int Paginas(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    const auto m =
        QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Where a word last stands on its page: the middle of its box and the page width, in points.
struct PosicionPalabra {
    double centro = -1;
    double anchoPagina = 0;
};
inline PosicionPalabra Posicion(const QString& pdf, int pagina, const QString& palabra) {
    QProcess p;
    const QString n = QString::number(pagina);
    p.start("pdftotext", {"-bbox", "-f", n, "-l", n, pdf, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    PosicionPalabra r;
    const auto pag = QRegularExpression(R"re(<page width="([0-9.]+)")re").match(html);
    if (pag.hasMatch())
        r.anchoPagina = pag.captured(1).toDouble();
    auto w = QRegularExpression(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" )re"
                                R"re(xMax="([0-9.]+)" yMax="[0-9.]+">)re" +
                                QRegularExpression::escape(palabra) + "</word>")
                 .globalMatch(html);
    // The last one: the page number comes after every cell.
    QRegularExpressionMatch m;
    while (w.hasNext())
        m = w.next();
    if (m.hasMatch())
        r.centro = (m.captured(1).toDouble() + m.captured(2).toDouble()) / 2;
    return r;
}

// Width and height of the first page, in points.
inline QSizeF TamanoPagina(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(R"(Page size:\s+([0-9.]+) x ([0-9.]+))")
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}
