/*
 * Checks the text GrabaLog writes into any QIODevice. It writes a header line with version, date,
 * time, user, PC name and network user, then an operation line and an origin line, each ending in
 * CRLF. The second test sets USER and USERNAME in turn, restoring them afterwards, to see where
 * the network user comes from.
 */
#include "Entorno.h"

#include "db/RegistroErrores.h"
#include "shell/Estado.h"

#include <QBuffer>
#include <QRegularExpression>
#include <pwd.h>
#include <unistd.h>

using namespace RutinasBaseDatos;

TEST(GrabaLog, WritesThreeLinesAndTheSqlWhenThereIsOne) {
    ReiniciaEstado();
    // The expected header shows "PROFE" followed by four spaces before "PC Name". That matches the
    // name cut to eight characters, "PROFE   ", plus one separating space.
    estado().UsuarioActual = "PROFE   X";
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    // The SQL argument is only spaces, so no SQL line is written, and the newline inside the
    // description becomes a space.
    GrabaLog(b, -2147217900, "falla\nen dos", "Transaccion", "  ", "PostgreSQL", "42601", "42601",
             3);
    const QStringList l = QString::fromUtf8(b.data()).split("\r\n");
    ASSERT_EQ(l.size(), 4); // three lines and the end of the last
    EXPECT_TRUE(QRegularExpression("^1\\.0\\.12 \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d "
                                   "Usuario: PROFE    PC Name: .+ Usuario de red: .+$")
                    .match(l[0])
                    .hasMatch())
        << l[0].toStdString();
    EXPECT_EQ(l[1],
              "       Operacion: Transaccion Error Nro.:-2147217900  Descripcion: falla en dos");
    EXPECT_EQ(l[2], "       Origen: PostgreSQL  Estado de SQL: 42601   Error nativo: 42601   "
                    "Reintentos:  3 ");
    EXPECT_EQ(l[3], "");
}

// The network user of the log (and of the history's records) comes from the session's
// variables, and from the password database when the session has none.
TEST(GrabaLog, TheNetworkUserIsTheSessionsOrThePasswordDatabasesOne) {
    // The effective user's entry in the password database gives the expected name when neither
    // variable is usable.
    const passwd* propio = getpwuid(geteuid());
    ASSERT_NE(propio, nullptr);
    struct Caso {
        const char *user, *username; // nullptr: not set
        QString esperado;
    };
    // USER wins over USERNAME, and a variable that is set but empty counts as missing.
    const QList<Caso> casos = {
        {"ana", "beto", "ana"},
        {nullptr, "beto", "beto"},
        {"", "beto", "beto"},
        {nullptr, nullptr, QString::fromLocal8Bit(propio->pw_name)},
        {"", "", QString::fromLocal8Bit(propio->pw_name)},
    };
    // The original values are saved so the environment can be restored after the loop.
    // Set-but-empty differs from unset, hence the separate flags.
    const QByteArray user = qgetenv("USER"), username = qgetenv("USERNAME");
    const bool hayUser = qEnvironmentVariableIsSet("USER"),
               hayUsername = qEnvironmentVariableIsSet("USERNAME");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        for (const auto& [nombre, valor] :
             {std::pair{"USER", c.user}, std::pair{"USERNAME", c.username}}) {
            if (valor)
                qputenv(nombre, valor);
            else
                qunsetenv(nombre);
        }
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        GrabaLog(b, 1, "falla", "Transaccion", "", "SQLite", "", "", 0);
        // Only the first line, the header, is checked.
        const QString primera = QString::fromUtf8(b.data()).section("\r\n", 0, 0);
        EXPECT_TRUE(primera.endsWith(" Usuario de red: " + c.esperado)) << primera.toStdString();
    }
    hayUser ? qputenv("USER", user) : qunsetenv("USER");
    hayUsername ? qputenv("USERNAME", username) : qunsetenv("USERNAME");
}
