// Saves a picture of the whole screen: tvr_captura <file.png>. Used to look at the program
// running under Xvfb.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: tvr_captura archivo.png\n");
        return 2;
    }
    QScreen* pantalla = QGuiApplication::primaryScreen();
    if (!pantalla)
        return 1;
    return pantalla->grabWindow(0).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
