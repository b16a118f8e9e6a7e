#include "Entorno.h"

#include "shell/RutinasGenerales.h"

#include <QFile>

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

    escribe("u.ini", "[DATOS]\nNOMBRE=Pe\xc3\xb1"
                     "a\n");
    GrabaIni("DATOS", "PWD", "2", ruta("u.ini"));
    EXPECT_EQ(lee("u.ini"), QByteArray("[DATOS]\nNOMBRE=Pe\xc3\xb1"
                                       "a\nPWD=2\n"));
}

// A Windows-1252 file keeps every byte of the lines not written, the five bytes the encoding
// leaves undefined among them; only the written line is encoded again.
TEST_F(Ini, WritingAWindows1252FileKeepsEveryByteOfTheOtherKeys) {
    const QByteArray antes = "; \x81\x8d\x8f\x90\x9d sin definir\r\n[DATOS]\r\n"
                             "NOMBRE=Educaci\xf3n \x80 \x81\x9d\r\nPWD=viejo\r\nRARO=\x8f\x90\r\n"
                             "SIN_FIN=\xe9";
    escribe("a.ini", antes);
    GrabaIni("DATOS", "PWD", "0123", ruta("a.ini"));
    QByteArray esperado = antes;
    esperado.replace("PWD=viejo", "PWD=0123");
    EXPECT_EQ(lee("a.ini"), esperado + "\r\n");
    GrabaIni("DATOS", "NUEVA", QString::fromUtf8("Año €"), ruta("a.ini"));
    EXPECT_EQ(lee("a.ini"), esperado + "\r\nNUEVA=A\xf1o \x80\r\n");
    EXPECT_EQ(LeeIni("DATOS", "NOMBRE", ruta("a.ini")),
              QString::fromUtf8("Educación €") + " " + QChar(0x81) + QChar(0x9d));
}

// The last line keeps the end it has: only a last line without any end gets the file's, also
// when another line is added after it.
TEST_F(Ini, TheLastLineKeepsItsEndOrGetsTheFiles) {
    struct Caso {
        QByteArray antes, seccion, esperado;
    };
    const Caso casos[] = {
        {"[DATOS]\r\nPWD=x\r\nZ=9\n", "DATOS", "[DATOS]\r\nPWD=1\r\nZ=9\n"},
        {"[DATOS]\r\nPWD=x\r\nZ=9", "DATOS", "[DATOS]\r\nPWD=1\r\nZ=9\r\n"},
        {"[DATOS]\r\nZ=9", "DATOS", "[DATOS]\r\nZ=9\r\nPWD=1\r\n"},
        {"[A]\r\nZ=9", "DATOS", "[A]\r\nZ=9\r\n\r\n[DATOS]\r\nPWD=1\r\n"},
        {"[A]\nZ=9", "DATOS", "[A]\nZ=9\n\n[DATOS]\nPWD=1\n"},
    };
    for (const Caso& c : casos) {
        escribe("a.ini", c.antes);
        GrabaIni(c.seccion, "PWD", "1", ruta("a.ini"));
        EXPECT_EQ(lee("a.ini"), c.esperado) << c.antes.constData();
    }
}

// A file that holds a password (a PWD or PASSWORD key, or one in a connection string) is
// written readable by its owner only; others keep the usual permissions.
TEST_F(Ini, AFileHoldingAPasswordIsReadableByItsOwnerOnly) {
    const auto soloDueno = [this](const char* archivo) {
        return (QFile::permissions(ruta(archivo)) &
                (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)) ==
               QFile::Permissions();
    };
    escribe("a.ini", "[DATOS]\r\nBASE=POSTGRESQL\r\n");
    QFile::setPermissions(ruta("a.ini"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                             QFile::ReadOther);
    GrabaIni("DATOS", "SERVER", "127.0.0.1", ruta("a.ini"));
    EXPECT_FALSE(soloDueno("a.ini")) << "no secret: permissions kept";
    GrabaIni("DATOS", "PWD", "01234567", ruta("a.ini"));
    EXPECT_TRUE(soloDueno("a.ini"));

    GrabaIni("DATOS", "CONEXION", "DSN=Notas;UID=ana;Pwd = x", ruta("b.ini"));
    EXPECT_TRUE(soloDueno("b.ini"));
    GrabaIni("DATOS", "PASSWORD", "x", ruta("c.ini"));
    EXPECT_TRUE(soloDueno("c.ini"));
}

// What the scrambling gives back unchanged through the file can be kept there; anything else
// would come back as another password.
TEST(ClaveGuardable, SoloLaQueVuelveIgualDelArchivo) {
    using RutinasGenerales::PasswordGuardable;
    for (const QString& si : {QString(), QString("secreta"), QString::fromUtf8("ñandú €"),
                              QString(63, 'x'), QString("con blancos adentro")})
        EXPECT_TRUE(PasswordGuardable(si)) << si.toStdString();
    for (const QString& no :
         {QString(" secreta"), QString("secreta "), QString::fromUtf8("clave漢"), QString(64, 'x'),
          QString::fromUtf8("→")})
        EXPECT_FALSE(PasswordGuardable(no)) << no.toStdString();
}
