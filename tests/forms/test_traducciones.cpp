// Qt's own dialogs speak Spanish once the program has loaded the toolkit's translations.
#include "shell/ui/TraduccionesQt.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TraduccionesQt, LosDialogosDeQtHablanCastellano) {
    // Loaded before the dialogs below are built, so they are created with the Spanish texts.
    ASSERT_TRUE(CargaTraduccionesQt(*qApp));
    QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The mnemonic '&' is stripped, so the check holds wherever the translation places it.
    EXPECT_EQ(botones.button(QDialogButtonBox::Cancel)->text().remove('&'), "Cancelar");

    QFileDialog archivo(nullptr, QString(), QString(), "*.txt");
    // A non-native dialog is made of Qt widgets, so its `QLabel` children can be searched.
    archivo.setOption(QFileDialog::DontUseNativeDialog);
    QStringList etiquetas;
    for (const QLabel* l : archivo.findChildren<QLabel*>())
        etiquetas << l->text();
    // On failure, lists every label text found, joined by '|'.
    EXPECT_TRUE(etiquetas.contains(QString::fromUtf8("&Nombre de fichero:")))
        << etiquetas.join("|").toStdString();

    QColorDialog color;
    color.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_EQ(color.windowTitle(), QString::fromUtf8("Selecciona color"));
}
