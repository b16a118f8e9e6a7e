// Where the program keeps its files when run from its build folder. The installed program's
// rules (user's data folder, share/tavrino) are checked on the real package by
// scripts/instalacion.sh.
#include "Entorno.h"

#include "shell/Carpetas.h"
#include "shell/Estado.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class Carpetas : public Entorno {
protected:
    void TearDown() override {
        qunsetenv("XDG_DATA_HOME");
        Entorno::TearDown();
    }
    const QString ejecutable = QCoreApplication::applicationDirPath() + "/";
};

TEST_F(Carpetas, ABuildFolderIsTheProgramFolderUnlessTVR1HomeNamesAnother) {
    EXPECT_EQ(CarpetaPrograma(), carpeta());
    qunsetenv("TVR1_HOME");
    ReiniciaEstado();
    EXPECT_EQ(CarpetaInstalada(), "");
    EXPECT_EQ(CarpetaPrograma(), ejecutable);
    EXPECT_EQ(CarpetaRecursos(), ejecutable);
}

TEST_F(Carpetas, TheUsersDataFolderFollowsXdgAndIsMade) {
    QTemporaryDir datos;
    qputenv("XDG_DATA_HOME", datos.path().toUtf8());
    EXPECT_EQ(CarpetaDatosUsuario(), datos.path() + "/Tavrino");
    EXPECT_TRUE(QFileInfo(datos.path() + "/Tavrino").isDir());
}

TEST_F(Carpetas, AResourceOfTheProgramFolderComesBeforeTheShippedOne) {
    const QString nombre =
        "recurso-de-prueba-" + QString::number(QCoreApplication::applicationPid());
    // Only the shipped one: it is read from the resources folder.
    QFile enviado(ejecutable + nombre);
    ASSERT_TRUE(enviado.open(QIODevice::WriteOnly));
    enviado.close();
    EXPECT_EQ(ArchivoRecurso(nombre), ejecutable + nombre);
    // The program folder's own copy wins.
    escribe(nombre, "propio");
    EXPECT_EQ(ArchivoRecurso(nombre), ruta(nombre));
    QFile::remove(ejecutable + nombre);
    // Neither: the program folder's name, so that a message names where it was looked for.
    EXPECT_EQ(ArchivoRecurso("no-existe.gif"), ruta("no-existe.gif"));
}
