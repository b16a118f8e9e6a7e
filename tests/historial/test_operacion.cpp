// Each transaction's changes carry the operation and group named for it, however operations
// follow one another on the connection, and changes after an operation ended carry none.
#include "BaseHistorial.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace RutinasBaseDatos;

class Operacion : public BaseHistorial {
protected:
    void SetUp() override {
        BaseHistorial::SetUp();
        curso({Alumno("000001", "Pérez, Ana")});
    }
    // Sets the student's FICHA in a transaction of 'operacion' within 'grupo'.
    void ficha(const QString& valor, const QString& operacion, const QString& grupo) {
        GuardaTransaccion t(operacion, grupo);
        ASSERT_TRUE(EjecutaSQL(
            "UPDATE ALUMNOS SET FICHA = '" + valor + "' WHERE REGISTRO = '000001'", "x"));
        t.confirma();
    }
    // "OPERACION|GRUPO|NUEVO" of the rows after 'desde'.
    QStringList operaciones(qint64 desde) {
        QSqlQuery q(QSqlDatabase::database(ConexionPrincipal));
        EXPECT_TRUE(q.exec("SELECT OPERACION, GRUPO, NUEVO FROM HISTORIAL WHERE ID > " +
                           QString::number(desde) + " ORDER BY ID"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + "|" + q.value(1).toString() + "|" +
                       q.value(2).toString();
        return out;
    }
};

TEST_P(Operacion, EachTransactionKeepsTheOperationAndGroupNamedForIt) {
    if (GetParam())
        REQUIERE_POSTGRES();
    const qint64 antes = ultimo();
    ficha("A", Operaciones::Pantalla, "grupo-1");
    ficha("B", Operaciones::CargaNotas, "grupo-2");
    ficha("C", Operaciones::Pantalla, "grupo-1");
    {
        // A transaction begun inside an operation is part of it, and ending it ends nothing of
        // the operation: the change after it still belongs there.
        OperacionHistorial fuera(Operaciones::ImportaNotas, ConexionPrincipal, "grupo-3");
        ficha("D", Operaciones::Eliminacion, "grupo-4");
        ASSERT_TRUE(EjecutaSQL("UPDATE ALUMNOS SET FICHA = 'E' WHERE REGISTRO = '000001'", "x"));
    }
    ASSERT_TRUE(EjecutaSQL("UPDATE ALUMNOS SET FICHA = 'F' WHERE REGISTRO = '000001'", "x"));
    QStringList filas = operaciones(antes);
    ASSERT_EQ(filas.size(), 6);
    // Outside any operation: "Otra", in a group of the engine's own.
    const QStringList otra = filas.takeLast().split('|');
    EXPECT_EQ(otra[0], "Otra");
    EXPECT_FALSE(otra[1].isEmpty());
    EXPECT_FALSE(otra[1].startsWith("grupo-"));
    EXPECT_EQ(otra[2], "F");
    EXPECT_EQ(filas, QStringList({"Edición en pantalla|grupo-1|A", "Carga de notas|grupo-2|B",
                                  "Edición en pantalla|grupo-1|C", "Importación de notas|grupo-3|D",
                                  "Importación de notas|grupo-3|E"}));
    EXPECT_TRUE(ui.mensajes.isEmpty());
}
// On SQLite the program writes the moment of the change (the local clock when its transaction
// first changed something); on a server it is the server's own.
class OperacionSQLite : public Operacion {};

TEST_P(OperacionSQLite, TheMomentIsTheLocalTimeOfTheChangeToTheMillisecond) {
    const QDateTime antes = QDateTime::currentDateTime();
    const qint64 desde = ultimo();
    ficha("A", Operaciones::Pantalla, "grupo-1");
    const QDateTime despues = QDateTime::currentDateTime();
    const QString fecha = valor("SELECT FECHA FROM HISTORIAL WHERE ID > " + QString::number(desde));
    EXPECT_TRUE(
        QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}$)").match(fecha).hasMatch())
        << fecha.toStdString();
    const QDateTime momento = QDateTime::fromString(fecha, "yyyy-MM-dd HH:mm:ss.zzz");
    ASSERT_TRUE(momento.isValid()) << fecha.toStdString();
    EXPECT_LE(antes, momento);
    EXPECT_LE(momento, despues);
}

INSTANTIATE_TEST_SUITE_P(Motores, Operacion, ::testing::Values(false, true), NombreMotor);
INSTANTIATE_TEST_SUITE_P(Motores, OperacionSQLite, ::testing::Values(false), NombreMotor);
