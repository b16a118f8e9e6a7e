// The console's lists read from the catalog and its commands run in one transaction, on
// SQLite and on PostgreSQL.
#include "BaseConsola.h"

#include "db/Conexion.h"
#include "shell/Estado.h"
#include "sqlconsole/ListasCatalogo.h"
#include "sqlconsole/SentenciaSQL.h"

#include <QSqlQuery>

using namespace RutinasConsulta;

class Catalogo : public BaseConsola {};

TEST_P(Catalogo, ListsTablesFieldsWithTheirTypesAndIndicesOfAlumnos) {
    // DTPROPERTIES is created only to show that the table list leaves it out: the count stays at
    // the program's four tables.
    ejecuta("CREATE TABLE DTPROPERTIES (ID INTEGER)"); // the catalog's own, never listed
    // A second index with two columns gives the index list rows from two indices to order and
    // mark.
    ejecuta("CREATE INDEX IX_NOMBRE ON ALUMNOS (NOMBRE, REGISTRO)");

    const ListaCatalogo tablas = CargoTablas();
    // arreglo holds one column per shown column of the list; the table list has a single column of
    // names, in the case the engine keeps them.
    EXPECT_EQ(tablas.arreglo, QVector<QStringList>({{nombre("ALUMNOS"), nombre("HISTORIAL"),
                                                     nombre("PERIODOS"), nombre("TABLASC")}}));
    EXPECT_EQ(tablas.etiqueta, "4 Tablas");

    const ListaCatalogo campos = CargoCampos(nombre("ALUMNOS"));
    // The field list has three columns: name, type and size. The label counts 22 fields, but only
    // the first nine names and the last one are checked by position.
    ASSERT_EQ(campos.arreglo.size(), 3);
    EXPECT_EQ(campos.etiqueta, "22 Campos");
    const QStringList esperados = {"ANO",    "CRL",   "NRO",   "REGISTRO", "NOMBRE",
                                   "OBSERV", "FICHA", "PANEL", "T1"};
    for (qsizetype i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(campos.arreglo[0][i], nombre(esperados[i]));
    // Looks a field up by name and returns its type and size, or an empty list when it is absent,
    // so a missing field fails the comparison instead of indexing out of range.
    const auto fila = [&](const QString& campo) {
        const qsizetype i = campos.arreglo[0].indexOf(nombre(campo));
        return i < 0 ? QStringList() : QStringList{campos.arreglo[1][i], campos.arreglo[2][i]};
    };
    EXPECT_EQ(fila("ANO"), QStringList({"Alfanumerico", "4"}));
    EXPECT_EQ(fila("NOMBRE"), QStringList({"Alfanumerico", "30"}));
    EXPECT_EQ(fila("T1"), QStringList({QString::fromUtf8("Doble precisión"), "8"}));
    EXPECT_EQ(fila("FINAL"), QStringList({"Alfanumerico", "2"}));
    EXPECT_EQ(campos.arreglo[0].last(), nombre("FINAL"));

    const ListaCatalogo indices = CargoIndices(nombre("ALUMNOS"));
    EXPECT_EQ(indices.etiqueta, "2 Indices");
    // The primary key's index name differs by engine: PostgreSQL names it after the table, MariaDB
    // calls it PRIMARY and SQLite names its automatic index.
    const QString pk = esPG() ? "alumnos_pkey" : esMy() ? "PRIMARY" : "sqlite_autoindex_ALUMNOS_1";
    const QString ix = nombre("IX_NOMBRE");
    // By index name; name and "Si"/"No" on each index's first row only.
    const QVector<QStringList> pkPrimero = {{pk, "", "", "", ix, ""},
                                            {nombre("ANO"), nombre("CRL"), nombre("NRO"),
                                             nombre("REGISTRO"), nombre("NOMBRE"),
                                             nombre("REGISTRO")},
                                            {"Si", "", "", "", "No", ""}};
    const QVector<QStringList> ixPrimero = {{ix, "", pk, "", "", ""},
                                            {nombre("NOMBRE"), nombre("REGISTRO"), nombre("ANO"),
                                             nombre("CRL"), nombre("NRO"), nombre("REGISTRO")},
                                            {"No", "", "Si", "", "", ""}};
    // Rows come ordered by index name, so the expected layout depends on the engine:
    // "alumnos_pkey" sorts before "ix_nombre", while "PRIMARY" and "sqlite_autoindex_ALUMNOS_1"
    // sort after "IX_NOMBRE" because 'P' and 's' come after 'I'.
    EXPECT_EQ(indices.arreglo, pk < ix ? pkPrimero : ixPrimero);
    EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
}

TEST_P(Catalogo, AnEmptyTableShowsNoFieldsOnPostgreSQLOnly) {
    const ListaCatalogo campos = CargoCampos(nombre("PERIODOS"));
    if (esPG()) {
        // On PostgreSQL the empty PERIODOS gives three empty columns and no label; the other
        // engines list its ten fields.
        EXPECT_EQ(campos.arreglo, QVector<QStringList>(3));
        EXPECT_EQ(campos.etiqueta, "");
    } else {
        EXPECT_EQ(campos.arreglo[0].size(), 10);
        EXPECT_EQ(campos.etiqueta, "10 Campos");
    }
    // A table that is not there lists nothing, and says nothing.
    EXPECT_EQ(CargoCampos("NO_EXISTE").arreglo, QVector<QStringList>(3));
    EXPECT_EQ(CargoIndices("NO_EXISTE").etiqueta, "0 Indices");
    EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
}

TEST_P(Catalogo, ACatalogThatCannotBeReadIsToldUnderItsList) {
    // Passing false keeps database() from reopening the connection, so all three catalog reads
    // fail.
    QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal, false).close();
    const ListaCatalogo tablas = CargoTablas();
    EXPECT_EQ(tablas.arreglo, QVector<QStringList>(1));
    EXPECT_EQ(tablas.etiqueta, "");
    CargoCampos("ALUMNOS");
    CargoIndices("ALUMNOS");
    // Each failure gives one error message titled after its list, whose text starts with "Error
    // Nº: -" and runs over more than one line with "\r\n".
    ASSERT_EQ(ui.mensajes.size(), 3);
    const QStringList titulos = {"Cargando Tablas", "Cargando Campos", "Cargando Indices"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ui.mensajes[i].titulo, titulos[i]);
        EXPECT_EQ(ui.mensajes[i].icono, Icono::Error);
        EXPECT_TRUE(ui.mensajes[i].texto.startsWith(QString::fromUtf8("Error Nº: -")))
            << ui.mensajes[i].texto.toStdString();
        EXPECT_TRUE(ui.mensajes[i].texto.contains("\r\n"));
    }
}

TEST_P(Catalogo, CommandsRunInOneTransactionAndAFailureUndoesThemAll) {
    // The commands run with the mark set to the value the console holds during its own runs.
    estado().MarcaConsulta = "ConsultaSQL";
    // The second fails: the first is undone with it.
    EXPECT_FALSE(EjecutoComandos("@@UPDATE ALUMNOS SET NOTA = '09' WHERE REGISTRO = '000001';\r\n"
                                 "@@UPDATE ALUMNOS SET NO_HAY = 1"));
    // The failing second UPDATE takes the first one back with it, so all three grades are still
    // '04'.
    EXPECT_EQ(valores("SELECT NOTA FROM ALUMNOS ORDER BY REGISTRO"),
              QStringList({"04", "04", "04"}));
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].titulo, "Consultas SQL");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);

    // Both succeed: both are kept, also across a line break inside a statement.
    EXPECT_TRUE(
        EjecutoComandos("@@UPDATE ALUMNOS SET NOTA = '09' WHERE REGISTRO = '000001';\r\n"
                        "@@UPDATE ALUMNOS\r\nSET OBSERV = 'A;B' WHERE REGISTRO = '000002'"));
    EXPECT_EQ(valores("SELECT NOTA FROM ALUMNOS ORDER BY REGISTRO"),
              QStringList({"09", "04", "04"}));
    // The ";" inside the quoted 'A;B' and the line break after "ALUMNOS" did not split the second
    // command.
    EXPECT_EQ(valores("SELECT OBSERV FROM ALUMNOS WHERE REGISTRO = '000002'"),
              QStringList({"A;B"}));
    // The connection is left without a transaction: a later change is kept at once.
    EXPECT_TRUE(EjecutoComandos("@@DELETE FROM ALUMNOS WHERE REGISTRO = '000003'"));
    // Closing and reopening shows the DELETE was committed: a change left in an open transaction
    // would be lost, and the count would still be 3.
    RutinasBaseDatos::CierraConexiones();
    RutinasBaseDatos::AbreBaseDatos();
    EXPECT_EQ(valores("SELECT COUNT(*) FROM ALUMNOS"), QStringList({"2"}));
    // Only the first failure gave a message; the successful runs add none.
    EXPECT_EQ(ui.mensajes.size(), 1);
}

TEST_P(Catalogo, VersionReportsTheEngineAsTheServerTellsIt) {
    // Each engine is asked its version with its own query; value(0) gives an empty string if no
    // row came back, which the next assertion catches.
    const QString version = valores(esPG()   ? "SHOW server_version"
                                    : esMy() ? "SELECT VERSION()"
                                             : "SELECT sqlite_version()")
                                .value(0);
    ASSERT_FALSE(version.isEmpty());
    const QString motor = esPG() ? "PostgreSQL" : esMy() ? "MariaDB" : "SQLite";
    const QString driver = esPG() ? "QPSQL" : esMy() ? "QMYSQL" : "QSQLITE";
    const QString qt = QString::fromLatin1(qVersion());
    // VersionADO joins five "name: value" lines, each ended by "\r"; both the ADO and provider
    // versions are the running Qt version.
    EXPECT_EQ(VersionADO(), QString::fromUtf8("ADO Versión: ") + qt + "\r" + "DBMS Nombre: " +
                                motor + "\r" + QString::fromUtf8("DBMS Versión: ") + version +
                                "\r" + "Nombre Proveedor: " + driver + "\r" +
                                QString::fromUtf8("Versión Proveedor: ") + qt + "\r");
}

// Each TEST_P runs once per engine and is named after its parameter by NombreMotor.
INSTANTIATE_TEST_SUITE_P(Motores, Catalogo, ::testing::Values("SQLITE", "POSTGRESQL", "MYSQL"),
                         NombreMotor);
