/*
 * Checks that logic sources include no widget headers. CabecerasPantalla builds the set of bare
 * header names that only widget folders offer. RevisaCapas walks every .h and .cpp file under a
 * root and skips those PuedeUsarPantallas allows. It matches each #include line and asks
 * EsInclusionDePantalla whether the included text is a widget header, reporting file, line and
 * text.
 */
#include "RevisaCapas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

QSet<QString> CabecerasPantalla(const QStringList& carpetas) {
    QSet<QString> nombres;
    QSet<QString> deLogica;
    for (const QString& c : carpetas) {
        const QDir d(c);
        for (const QString& n : d.entryList(QDir::Files))
            nombres.insert(n);
        // arriba is the parent of each given folder, so for …/QtWidgets the logic modules are
        // looked up as …/QtCore and so on.
        QDir arriba(c);
        arriba.cdUp();
        for (const char* m : {"QtCore", "QtGui", "QtSql", "QtNetwork"})
            for (const QString& n : QDir(arriba.filePath(m)).entryList(QDir::Files))
                deLogica.insert(n);
    }
    // Names that a logic module also offers are dropped, so a forwarding header such as qaction.h
    // is not taken for a widget header.
    return nombres - deLogica;
}

bool PuedeUsarPantallas(const QString& archivoRelativo) {
    const QStringList partes = archivoRelativo.split('/');
    // Only folder parts count: "grid/ui/Grilla.cpp" splits into grid, ui, Grilla.cpp and is
    // allowed, while "app/RutinasInicio.cpp" is not.
    return partes.mid(0, partes.size() - 1).contains("ui") || archivoRelativo == "app/main.cpp";
}

bool EsInclusionDePantalla(const QString& inclusion, const QSet<QString>& cabeceras) {
    const QStringList partes = inclusion.split('/');
    const QString modulo = partes.first();
    // A path or bare name starting with QtWidgets or QtPrintSupport is always a widget include.
    if (modulo == "QtWidgets" || modulo == "QtPrintSupport")
        return true;
    if (partes.size() == 1)
        return cabeceras.contains(inclusion);
    // A path is a widget include only through a ui folder part, as in "grid/ui/Grilla.h".
    return partes.mid(0, partes.size() - 1).contains("ui");
}

QList<Infraccion> RevisaCapas(const QString& raiz, const QSet<QString>& cabeceras) {
    // The pattern is anchored at line start and allows spaces around '#', so "// #include" text is
    // not matched.
    static const QRegularExpression include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    QList<Infraccion> halladas;
    const QDir base(raiz);
    QDirIterator it(raiz, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    QStringList archivos;
    while (it.hasNext())
        archivos << base.relativeFilePath(it.next());
    // Sorting gives a fixed order of findings by relative path, which the checker test compares
    // exactly.
    archivos.sort();
    for (const QString& rel : archivos) {
        if (PuedeUsarPantallas(rel))
            continue;
        QFile f(base.filePath(rel));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            halladas.append({rel, 0, "(no se pudo leer)"});
            continue;
        }
        QTextStream in(&f);
        int n = 0;
        while (!in.atEnd()) {
            const QString linea = in.readLine();
            ++n;
            const auto m = include.match(linea);
            if (m.hasMatch() && EsInclusionDePantalla(m.captured(1), cabeceras))
                halladas.append({rel, n, m.captured(1)});
        }
    }
    return halladas;
}
