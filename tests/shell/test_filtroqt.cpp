/*
 * Checks that FiltroQt turns a "name|patterns" list, with patterns split by semicolons, into Qt's
 * dialog form: the patterns separated by spaces in parentheses, and the entries joined by ";;".
 */
#include "shell/ui/InteraccionQt.h"

#include <gtest/gtest.h>

TEST(FiltroQt, EveryPatternOfTheListReachesTheDialog) {
    EXPECT_EQ(FiltroQt(QString::fromUtf8(
                  "Todas las imágenes(*.bmp;*.jpg;*.gif;*.wmf) |*.bmp;*.jpg;*.gif;*.wmf")),
              QString::fromUtf8("Todas las imágenes (*.bmp *.jpg *.gif *.wmf)"));
    EXPECT_EQ(FiltroQt("Archivos de textos (*.txt)|*.txt|Todos los archivos (*.*)|*.*"),
              "Archivos de textos (*.txt);;Todos los archivos (*.*)");
    EXPECT_EQ(FiltroQt("Excel|*.xlsx"), "Excel (*.xlsx)");
}
