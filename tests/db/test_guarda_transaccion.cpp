// The transaction guard: a block that leaves without ending its transaction rolls it back.
#include "Entorno.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"

#include <QSqlDatabase>

using namespace RutinasBaseDatos;

class GuardaTransaccionTest : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        escribe("TVR1Base.ini", "[DATOS]\r\nE-MAIL=NULL\r\n");
        AbreBaseDatos();
    }
    void TearDown() override {
        CierraConexiones();
        Entorno::TearDown();
    }
    // Inserts a key inside a guarded block that ends as 'fin' says (-1: left without ending).
    bool bloque(const QString& clave, int fin) {
        GuardaTransaccion t;
        if (!EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('" + clave + "','x')", "x"))
            return false;
        if (fin < 0)
            return true; // an early return
        return t.termina(fin == 1);
    }
    QString claves() {
        Recordset rs;
        QString sql = "SELECT CLAVE FROM TABLASC ORDER BY CLAVE";
        QStringList c;
        for (AbreRecordset(rs, sql); !rs.eof(); rs.siguiente())
            c << rs.texto("CLAVE");
        return c.join(',');
    }
};

TEST_F(GuardaTransaccionTest, OnlyWhatTheBlockCommitsStays) {
    EXPECT_TRUE(bloque("A", 1));
    EXPECT_FALSE(bloque("B", 0));
    EXPECT_TRUE(bloque("C", -1));
    EXPECT_EQ(claves(), "A");
    // The guard left no transaction open: a later one begins and commits normally.
    EXPECT_TRUE(bloque("D", 1));
    EXPECT_EQ(claves(), "A,D");
    {
        GuardaTransaccion t;
        ASSERT_TRUE(EjecutaSQL("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('E','x')", "x"));
        t.confirma();
        t.termina(false); // ended already: nothing more happens
    }
    EXPECT_EQ(claves(), "A,D,E");
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

// The statements that begin and end transactions are kept per connection: a connection closed
// and opened again under the same name, even behind the program's back, gets its own.
TEST_F(GuardaTransaccionTest, AConnectionOpenedAgainUnderTheSameNameKeepsItsTransactions) {
    EXPECT_TRUE(bloque("A", 1));
    const QString archivo = QSqlDatabase::database(ConexionPrincipal).databaseName();
    for (int vez = 0; vez < 2; ++vez) {
        {
            QSqlDatabase db = QSqlDatabase::database(ConexionPrincipal);
            db.close();
        }
        QSqlDatabase::removeDatabase(ConexionPrincipal);
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", ConexionPrincipal);
        db.setDatabaseName(archivo);
        ASSERT_TRUE(db.open());
        EXPECT_FALSE(bloque("B" + QString::number(vez), 0));
        EXPECT_TRUE(bloque("C" + QString::number(vez), 1));
    }
    EXPECT_EQ(claves(), "A,C0,C1");
    EXPECT_TRUE(ui.mensajes.isEmpty());
}
