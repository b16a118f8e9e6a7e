// The layer rule on the real sources, and the checker shown to catch what it must.
#include "RevisaCapas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QSet<QString> Cabeceras() {
    // The macro holds the widget header folders joined by '|'.
    return CabecerasPantalla(QString(TVR_CABECERAS_PANTALLA).split('|'));
}

std::string Lista(const QList<Infraccion>& l) {
    std::string s;
    for (const Infraccion& i : l)
        s += (i.archivo + ":" + QString::number(i.linea) + " includes " + i.inclusion + "\n")
                 .toStdString();
    return s;
}

void Escribe(const QString& raiz, const QString& rel, const QByteArray& texto) {
    const QString ruta = raiz + "/" + rel;
    // Parent folders are created first, so nested paths such as grid/ui can be written.
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

} // namespace

TEST(Capas, NoLogicFileIncludesAWidgetHeader) {
    const QSet<QString> cab = Cabeceras();
    // The header folders were found, or the check below would pass on nothing.
    ASSERT_TRUE(cab.contains("QWidget"));
    ASSERT_TRUE(cab.contains("QPrinter"));
    const QList<Infraccion> halladas = RevisaCapas(TVR_FUENTES, cab);
    EXPECT_TRUE(halladas.isEmpty()) << Lista(halladas);
}

TEST(Capas, TheCheckerFindsEveryKindOfWidgetInclude) {
    QTemporaryDir dir;
    const QString r = dir.path();
    Escribe(r, "grid/Malo.cpp",
            "#include \"grid/Bueno.h\"\n"
            "#include <QWidget>\n"
            "  #  include <QtWidgets/QDialog>\n"
            "#include <QtPrintSupport>\n"
            "#include <qwidget.h>\n"
            "#include \"grid/ui/Grilla.h\"\n"
            "#include <QPrinter>\n");
    // None of these may be flagged: QAction and qaction.h are also offered by a logic module, and
    // the last line is only a comment.
    Escribe(r, "db/Bien.h",
            "#include <QAction>\n#include <qaction.h>\n#include <QPainter>\n#include <QSqlQuery>\n"
            "#include \"shell/Interaccion.h\"\n#include <QString>\n"
            "// #include <QWidget> is only mentioned here\n");
    Escribe(r, "grid/ui/Grilla.cpp", "#include <QTableView>\n");
    Escribe(r, "app/ui/MDIMenuPrincipal.cpp", "#include <QMainWindow>\n");
    Escribe(r, "app/main.cpp", "#include <QApplication>\n");
    // Outside ui/ and not app/main.cpp, so even QApplication is flagged here.
    Escribe(r, "app/RutinasInicio.cpp", "#include <QApplication>\n");
    // A .txt file is never scanned.
    Escribe(r, "build/notas.txt", "#include <QWidget>\n");

    const QList<Infraccion> h = RevisaCapas(r, Cabeceras());
    QStringList vistas;
    for (const Infraccion& i : h)
        vistas << i.archivo + ":" + QString::number(i.linea) + ":" + i.inclusion;
    // The order follows the sorted paths: app/ before grid/, then line numbers within a file.
    EXPECT_EQ(vistas, QStringList({"app/RutinasInicio.cpp:1:QApplication",
                                   "grid/Malo.cpp:2:QWidget", "grid/Malo.cpp:3:QtWidgets/QDialog",
                                   "grid/Malo.cpp:4:QtPrintSupport", "grid/Malo.cpp:5:qwidget.h",
                                   "grid/Malo.cpp:6:grid/ui/Grilla.h", "grid/Malo.cpp:7:QPrinter"}))
        << Lista(h);
}
