// The program's icon: read when first shown, it must give what the seven picture files give.
#include "app/ui/IconoPrograma.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {
// The icon as the picture files make it when they are all read at once.
QIcon DeLosArchivos() {
    QIcon icono;
    for (int t : {16, 24, 32, 48, 64, 128, 256})
        icono.addFile(QString(":/icono/tavrino-%1.png").arg(t), QSize(t, t));
    return icono;
}

QImage Pintado(const QIcon& icono, const QSize& lienzo, const QRect& donde, QIcon::Mode modo) {
    QImage imagen(lienzo, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    icono.paint(&p, donde, Qt::AlignCenter, modo);
    return imagen;
}
} // namespace

TEST(IconoPrograma, ShowsTheSamePicturesAsItsFiles) {
    const QIcon archivos = DeLosArchivos();
    ASSERT_EQ(archivos.availableSizes().size(), 7); // the files are in the program
    const QIcon icono = IconoPrograma();
    EXPECT_FALSE(icono.isNull());
    EXPECT_EQ(icono.availableSizes(), archivos.availableSizes());
    // Sizes of their own, sizes between them (drawn from the next larger), beyond the largest,
    // and not square; in every mode a widget draws an icon in.
    const QList<QSize> tamanos = {{16, 16},   {24, 24}, {48, 48},   {256, 256}, {20, 20},
                                  {100, 100}, {8, 8},   {512, 512}, {40, 20}};
    for (const QIcon::Mode modo : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        for (const QSize& t : tamanos) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << modo << ", " << t.width() << "x" << t.height());
            EXPECT_EQ(icono.actualSize(t, modo), archivos.actualSize(t, modo));
            const QImage visto = icono.pixmap(t, modo).toImage();
            EXPECT_FALSE(visto.isNull());
            EXPECT_EQ(visto, archivos.pixmap(t, modo).toImage());
            const QRect donde(3, 5, t.width(), t.height());
            EXPECT_EQ(Pintado(icono, t + QSize(10, 10), donde, modo),
                      Pintado(archivos, t + QSize(10, 10), donde, modo));
        }
    // A copy of the icon, as a window keeps one, shows the same.
    const QIcon copia = icono;
    EXPECT_EQ(copia.pixmap(QSize(32, 32)).toImage(), archivos.pixmap(QSize(32, 32)).toImage());
}
