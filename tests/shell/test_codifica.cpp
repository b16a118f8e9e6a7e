/*
 * Checks the password scrambler and the text decoder from outside. CodificaPassword with 1 turns
 * each character into four digits, and with 0 turns such digits back. Codificacion::Decodifica
 * reports which of three encodings a byte string is in, and AWindows1252 encodes the other way.
 */
#include "Entorno.h"

#include "shell/Codificacion.h"
#include "shell/RutinasGenerales.h"

#include <QRegularExpression>

using RutinasGenerales::CodificaPassword;

TEST(CodificaPassword, ScramblesIntoFourDigitGroupsAndBack) {
    for (const QString& p : {QString("a"), QString("secreto"), QString("Contraseña 123"),
                             QString("x'y\\z"), QString(40, 'Z')}) {
        const QString c = CodificaPassword(p, 1);
        EXPECT_EQ(c.size(), p.size() * 4) << p.toStdString();
        EXPECT_TRUE(QRegularExpression("^[0-9]+$").match(c).hasMatch());
        // The first group must differ from the character's own code padded to four digits, so the
        // output is more than code points written out; for "a" that plain group would be 0097.
        EXPECT_NE(c.left(4), QString::number(p[0].unicode()).rightJustified(4, '0'));
        EXPECT_EQ(CodificaPassword(c, 0), p);
    }
}

TEST(CodificaPassword, EmptyStaysEmptyAndDamagedTextDoesNotCrash) {
    EXPECT_EQ(CodificaPassword("", 1), "");
    EXPECT_EQ(CodificaPassword("", 0), "");
    // Text whose length is not a multiple of four, or that holds non-digits, only has to return;
    // its result is not checked.
    CodificaPassword("12345", 0);
    CodificaPassword("abcdefgh", 0);
}

TEST(Codificacion, TellsUtf8From1252) {
    Codificacion::Tipo t;
    EXPECT_EQ(Codificacion::Decodifica("Pe\xf1" "a \x80", &t), QString::fromUtf8("Peña €"));
    EXPECT_EQ(t, Codificacion::Tipo::Windows1252);
    EXPECT_EQ(Codificacion::Decodifica("Pe\xc3\xb1" "a", &t), QString::fromUtf8("Peña"));
    EXPECT_EQ(t, Codificacion::Tipo::Utf8);
    EXPECT_EQ(Codificacion::Decodifica("\xEF\xBB\xBFok", &t), "ok");
    EXPECT_EQ(t, Codificacion::Tipo::Utf8ConBom);
    EXPECT_EQ(Codificacion::AWindows1252(QString::fromUtf8("ñ€✓")), QByteArray("\xf1\x80?"));
}
