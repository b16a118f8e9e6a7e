// A program killed in the middle of an import leaves neither part of the rows nor part of their
// history: the import and its history die together with the transaction.
#include "BaseHistorial.h"

#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>

using namespace RutinasBaseDatos;

namespace {
QByteArray LineaAlumno(int registro, const QByteArray& nro = "1") {
    return "\"2024\",\"C\",\"" + nro + "\",\"" +
           QByteArray::number(registro).rightJustified(6, '0') + "\",\"Apellido" +
           QByteArray::number(registro) +
           ", Nombre\",\"\",\"\",\"S\",\"\",\"\",\"\", 7, 6, 0, 0, 8, 9, 0, 0, 10, 0, 0\r\n";
}
QByteArray LineaNota(int registro, const QByteArray& nro = "1") {
    return "\"2024\",\"C\",\"" + nro + "\",\"" +
           QByteArray::number(registro).rightJustified(6, '0') + "\",\"Apellido\",\"T2\", " +
           QByteArray::number(1 + registro % 9) + "\r\n";
}
} // namespace

class ImportaDetenida : public BaseHistorial {
protected:
    // What the history and the students hold, to compare before and after.
    QStringList estado() { return filas("ALUMNOS") + historial(); }

    // What shows that the stopped import had written part of its rows: on SQLite the pages in
    // the write-ahead log, on PostgreSQL the tables another session holds rows of in a
    // transaction still open.
    QString archivoWal() {
        return QSqlDatabase::database(ConexionPrincipal).databaseName() + "-wal";
    }
    QMap<QString, QSet<QString>> tablasEscritasPorOtros() {
        QSqlQuery q(QSqlDatabase::database(ConexionPrincipal));
        EXPECT_TRUE(q.exec(
            "SELECT DISTINCT l.pid, c.relname FROM pg_locks l JOIN pg_class c ON c.oid = "
            "l.relation JOIN pg_stat_activity a ON a.pid = l.pid WHERE l.mode = "
            "'RowExclusiveLock' AND l.pid <> pg_backend_pid() AND a.datname = current_database() "
            "AND a.state = 'idle in transaction' AND c.relname IN ('alumnos', 'historial')"));
        QMap<QString, QSet<QString>> out;
        while (q.next())
            out[q.value(0).toString()] << q.value(1).toString();
        return out;
    }
    bool sesionViva(const QString& pid) {
        return valor("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = " + pid) != "0";
    }
};

TEST_P(ImportaDetenida, AKilledImportLeavesNeitherRowsNorHistory) {
    if (GetParam())
        REQUIERE_POSTGRES();
    periodo("2024", "C", "1");
    opera(Operaciones::Pantalla, [] {
        QStringList s;
        for (int i = 1; i <= 300; ++i)
            s << "INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO, NOMBRE, T2) VALUES ('2024', 'C', "
                 "'1', '" +
                     QString::number(i).rightJustified(6, '0') + "', 'Alumno " +
                     QString::number(i) + "', 0)";
        return s;
    }());

    // Each import stores 300 rows, then asks a question in the middle of its file and is killed
    // there: marks over the period's students, then new students.
    struct Caso {
        const char* tipo;
        const char* archivo;
        QByteArray texto;
        const char* pregunta;
    };
    QByteArray notas, alumnos;
    for (int i = 1; i <= 300; ++i) {
        notas += LineaNota(i);
        alumnos += LineaAlumno(300 + i);
    }
    notas += LineaNota(1, "2") + LineaNota(2);
    alumnos += LineaAlumno(7) + LineaAlumno(900);
    const Caso casos[] = {{"notas", "N2024C1T2.TXT", notas,
                           "PREGUNTA No Coincide el Período.\nDesea Continuar?\nESPERA\n"},
                          {"alumnos", "P2024C1.TXT", alumnos,
                           "PREGUNTA Ya Existe el Registro 000007.\nDesea Continuar?\nESPERA\n"}};

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        escribe(c.archivo, c.texto);
        const QStringList antes = estado();
        ASSERT_EQ(antes.size(), 300 + 1 + 300); // the students, then their and the period's "A"
        const QString wal = GetParam() ? QString() : archivoWal();
        CierraConexiones();

        QProcess programa;
        programa.start(TVR_IMPORTA_DETENIDA, {c.tipo, ruta(c.archivo), "2024", "C", "1"});
        ASSERT_TRUE(programa.waitForStarted());
        QByteArray salida;
        while (!salida.endsWith("ESPERA\n") && programa.waitForReadyRead(60000))
            salida += programa.readAllStandardOutput();
        ASSERT_EQ(QString::fromUtf8(salida), QString::fromUtf8(c.pregunta))
            << programa.readAllStandardError().toStdString();

        // Waiting at the question, the import has written part of its work: on PostgreSQL rows
        // and history, on SQLite rows (an import's history waits in the connection's memory for
        // the commit) spilled to the file's log.
        AbreBaseDatos();
        QString sesion;
        if (GetParam()) {
            const auto escritas = tablasEscritasPorOtros();
            ASSERT_EQ(escritas.size(), 1);
            EXPECT_EQ(escritas.first(), QSet<QString>({"alumnos", "historial"}));
            sesion = escritas.firstKey();
        } else {
            // The log's header (32 bytes) and at least one page (24 + 4096) of the import.
            EXPECT_GE(QFileInfo(wal).size(), 32 + 24 + 4096) << "nothing of the import on disk";
        }
        CierraConexiones();

        programa.kill(); // SIGKILL: no destructor, no rollback of the program's own
        ASSERT_TRUE(programa.waitForFinished(30000));
        EXPECT_EQ(programa.exitStatus(), QProcess::CrashExit);

        AbreBaseDatos();
        if (GetParam()) {
            // The server ends the killed program's session, and its transaction with it.
            for (int i = 0; i < 100 && sesionViva(sesion); ++i)
                QThread::msleep(100);
            EXPECT_FALSE(sesionViva(sesion));
        } else {
            EXPECT_EQ(valor("PRAGMA integrity_check"), "ok");
        }
        EXPECT_EQ(estado(), antes);
        EXPECT_TRUE(ui.mensajes.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, ImportaDetenida, ::testing::Values(false, true), NombreMotor);
