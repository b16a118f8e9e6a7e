#include "Entorno.h"

#include "shell/RutinasGenerales.h"

using RutinasGenerales::GrabaIni;
using RutinasGenerales::LeeIni;

class Ini : public Entorno {};

TEST_F(Ini, ReadsAWindowsFileWithItsRules) {
    escribe("a.ini", "; comentario\r\n[Otra]\r\nPWD=no\r\n[datos]\r\n  Pwd = 1234 \r\n"
                     ";BASE=ORACLE\r\nbase=\"POSTGRESQL\"\r\nVACIO=\r\nCOMA=a;b,c\r\n"
                     "ACENTO=Educaci\xf3n\r\n");
    const QString f = ruta("a.ini");
    EXPECT_EQ(LeeIni("DATOS", "PWD", f), "1234");
    EXPECT_EQ(LeeIni("DATOS", "BASE", f), "POSTGRESQL");
    EXPECT_EQ(LeeIni("DATOS", "VACIO", f), "");
    EXPECT_EQ(LeeIni("DATOS", "COMA", f), "a;b,c");
    EXPECT_EQ(LeeIni("DATOS", "ACENTO", f), QString::fromUtf8("Educación"));
    EXPECT_EQ(LeeIni("DATOS", "FALTA", f), "");
    EXPECT_EQ(LeeIni("NADA", "PWD", f), "");
    EXPECT_EQ(LeeIni("DATOS", "PWD", ruta("no-existe.ini")), "");
}

TEST_F(Ini, LongValuesReadAsTheirFirst254Characters) {
    escribe("a.ini", "[DATOS]\nLARGO=" + QByteArray(300, 'x') + "\n");
    EXPECT_EQ(LeeIni("DATOS", "LARGO", ruta("a.ini")), QString(254, 'x'));
}

TEST_F(Ini, WritingKeepsEveryOtherLineAndTheLineEnds) {
    escribe("a.ini", "; cabecera\r\n[DATOS]\r\nBASE=ACCESS\r\npwd=viejo\r\n\r\n[OTRA]\r\nX=1\r\n");
    GrabaIni("DATOS", "PWD", "0123", ruta("a.ini"));
    GrabaIni("DATOS", "NUEVA", "v", ruta("a.ini"));
    GrabaIni("TERCERA", "K", "z", ruta("a.ini"));
    EXPECT_EQ(lee("a.ini"), QByteArray("; cabecera\r\n[DATOS]\r\nBASE=ACCESS\r\npwd=0123\r\n"
                                       "NUEVA=v\r\n\r\n[OTRA]\r\nX=1\r\n\r\n[TERCERA]\r\nK=z\r\n"));
}

TEST_F(Ini, WritingCreatesTheFileAndKeepsUtf8Files) {
    GrabaIni("DATOS", "PWD", "1", ruta("n.ini"));
    EXPECT_EQ(lee("n.ini"), QByteArray("[DATOS]\r\nPWD=1\r\n"));

    escribe("u.ini", "[DATOS]\nNOMBRE=Pe\xc3\xb1" "a\n");
    GrabaIni("DATOS", "PWD", "2", ruta("u.ini"));
    EXPECT_EQ(lee("u.ini"), QByteArray("[DATOS]\nNOMBRE=Pe\xc3\xb1" "a\nPWD=2\n"));
}
