// The file dialogs list a folder without opening the files in it: a database the program has
// open there stays marked as in use for the other terminals that share it.
#include "shell/ui/InteraccionQt.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Whether another process sees a lock on the bytes SQLite locks while a database is in use.
bool OtroProcesoLaVeEnUso(const QString& archivo) {
    const QByteArray ruta = archivo.toLocal8Bit();
    const pid_t hijo = fork();
    if (hijo == 0) {
        const int fd = ::open(ruta.constData(), O_RDONLY);
        struct flock f = {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        f.l_start = 0x40000000; // SQLite's lock bytes
        f.l_len = 512;
        const bool bloqueada = fd >= 0 && fcntl(fd, F_GETLK, &f) == 0 && f.l_type != F_UNLCK;
        _exit(bloqueada ? 1 : 0);
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 1;
}
} // namespace

TEST(DialogoArchivos, ListingAFolderKeepsAnOpenDatabaseMarkedInUse) {
    QTemporaryDir dir;
    const QString base = dir.filePath("TVR1.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "dialogo");
        db.setDatabaseName(base);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("PRAGMA journal_mode=WAL"));
        ASSERT_TRUE(q.exec("CREATE TABLE T (A)"));
        ASSERT_TRUE(q.exec("INSERT INTO T VALUES (1)"));
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM T") && q.next());
    }
    ASSERT_TRUE(OtroProcesoLaVeEnUso(base));

    for (const bool guardar : {false, true}) {
        SCOPED_TRACE(guardar ? "save" : "open");
        // The dialog is closed once it has listed the folder with each file's kind.
        int listados = 0;
        QStringList propuesto;
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* modelo = dialogo ? dialogo->findChild<QFileSystemModel*>() : nullptr;
            if (!modelo)
                return;
            const QModelIndex fila = modelo->index(base);
            const QString tipo = modelo->index(fila.row(), 2, fila.parent()).data().toString();
            propuesto = dialogo->selectedFiles();
            if (fila.isValid() && !tipo.isEmpty() && ++listados > 5)
                dialogo->reject();
        });
        espera.start(50);
        InteraccionQt ui;
        const QString elegido =
            guardar ? ui.archivoGuardar("Exportar", dir.filePath("ALUMNOS.CSV"),
                                        "Todos los archivos|*.*")
                    : ui.archivoAbrir("Importar", dir.path() + "/", "Todos los archivos|*.*");
        EXPECT_EQ(elegido, QString());
        EXPECT_GT(listados, 5);
        // A save proposes the name it was given, in its folder.
        if (guardar) {
            EXPECT_EQ(propuesto, QStringList{dir.filePath("ALUMNOS.CSV")});
        }
        EXPECT_TRUE(OtroProcesoLaVeEnUso(base));
    }
    QSqlDatabase::database("dialogo", false).close();
    QSqlDatabase::removeDatabase("dialogo");
    EXPECT_FALSE(OtroProcesoLaVeEnUso(base));
}
