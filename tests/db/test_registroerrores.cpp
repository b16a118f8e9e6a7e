#include "Entorno.h"

#include "db/RegistroErrores.h"
#include "shell/Estado.h"

#include <QBuffer>
#include <QRegularExpression>

using namespace RutinasBaseDatos;

TEST(GrabaLog, WritesThreeLinesAndTheSqlWhenThereIsOne) {
    ReiniciaEstado();
    estado().UsuarioActual = "PROFE   X";
    QBuffer b;
    b.open(QIODevice::WriteOnly);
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
