// Record routines of periods and students on real SQLite, PostgreSQL and MariaDB databases.
#include "Entorno.h"
#include "NumerosConComa.h"
#include "ServidorMariaDB.h"

#include "course/RutinasCursos.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "db/Recordset.h"
#include "shell/Estado.h"
#include "shell/RutinasGenerales.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <array>
#include <clocale>
#include <functional>
#include <memory>

// Failures show the text itself.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace RutinasBaseDatos;
using namespace RutinasCursos;

namespace {
// Holds an apostrophe, backslashes, a semicolon and double quotes, so a round trip through each
// engine shows such text is stored and read back as typed.
const QString Observacion = QStringLiteral("Dijo 'no' en C:\\temp\\x; \"ok\"");

// Key 2024-C-1 with two theory and two practical tests weighted 50 and 50 and no work tests. The
// expected SQL texts and the CalculaNota cases rely on these values.
RegPeriodo Periodo() {
    RegPeriodo p;
    p.ano = "2024";
    p.crl = "C";
    p.nro = "1";
    p.observ = "Primer cuatrimestre";
    p.teoricos = "2";
    p.practicos = "2";
    p.trabajos = "0";
    p.pTeoricos = 50;
    p.pPracticos = 50;
    return p;
}

// These marks appear verbatim in the expected statements, and the record cuts the registration to
// six characters, as the image test shows.
RegAlumno Alumno(const QString& registro) {
    RegAlumno a;
    a.ano = "2024";
    a.crl = "C";
    a.nro = "1";
    a.registro = registro;
    a.nombre = "Pérez, Ana María";
    a.ficha = "S";
    a.panel = "03";
    a.t1 = 7.5;
    a.t2 = 8;
    a.p1 = 6.25;
    a.p2 = 9;
    a.nota = "08";
    return a;
}
} // namespace

// Runs each test once per engine named by the parameter. For PostgreSQL and MariaDB a reachable
// server is required, and the ini with the encoded password is written before the database is
// opened. SQLite takes no extra setup here.
class Cursos : public Entorno, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Entorno::SetUp();
        if (QString(GetParam()) == "POSTGRESQL") {
            REQUIERE_POSTGRES();
            base = std::make_unique<BasePG>();
            base->escribeIni(ArchivoIni(),
                             RutinasGenerales::CodificaPassword(base->servidor().clave, 1));
        }
        if (QString(GetParam()) == "MYSQL") {
            REQUIERE_MARIADB();
            my = std::make_unique<BaseMy>();
            my->escribeIni(ArchivoIni(),
                           RutinasGenerales::CodificaPassword(my->servidor().clave, 1));
        }
        AbreBaseDatos();
        // Stops the test when the opened dialect is not the engine under test, so no case runs
        // against another engine.
        ASSERT_EQ(estado().DialectoSQL.motor, GetParam());
    }
    // Some tests switch the regional number settings, so the Qt default and the C locale both go
    // back to C. Then the connections close, and only after that are the server holders released.
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
        CierraConexiones();
        base.reset();
        my.reset();
        Entorno::TearDown();
    }

    // A write as the screens make it: inside its own transaction.
    template <class Reg, class Opera> bool graba(Reg reg, const char* codigo, Opera opera) {
        // The record arrives by value, so setting the letter leaves the caller's record unchanged.
        // The transaction commits on success and rolls back on failure.
        reg.operacion = codigo;
        Transaccion(ConexionPrincipal, "B", true);
        const bool ok = opera(rs, reg);
        Transaccion(ConexionPrincipal, ok ? "C" : "R", true);
        return ok;
    }
    bool alumno(const RegAlumno& a, const char* codigo) {
        return graba(a, codigo, [](Recordset& r, RegAlumno& x) { return OperaAlumno(r, x); });
    }
    bool periodo(const RegPeriodo& p, const char* codigo) {
        return graba(p, codigo, [](Recordset& r, RegPeriodo& x) { return OperaPeriodo(r, x); });
    }
    // The columns of the first row of a query, straight from the database.
    QSqlRecord fila(const QString& sql) {
        // A bare query on the main connection, outside Recordset, so checks see the stored values
        // themselves with NULLs included. With no row it returns an empty record.
        QSqlQuery q(QSqlDatabase::database(ConexionPrincipal));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.record() : QSqlRecord();
    }
    int cuenta(const QString& tabla) {
        return fila("SELECT COUNT(*) FROM " + tabla).value(0).toInt();
    }

    // Only one of base and my is set, by the engine parameter, and SQLite uses neither.
    std::unique_ptr<BasePG> base;
    std::unique_ptr<BaseMy> my;
    // One Recordset reused by every call in a test, so each check reads what the latest operation
    // left in it.
    Recordset rs;
};

TEST_P(Cursos, UnAlumnoSeGrabaSeLeeSeActualizaYSeElimina) {
    ASSERT_TRUE(periodo(Periodo(), "I"));
    RegAlumno a = Alumno("001234");
    a.observ = Observacion;
    ASSERT_TRUE(alumno(a, "I"));

    // Empty texts are NULL in the table and read back as empty.
    QSqlRecord r = fila("SELECT * FROM ALUMNOS");
    EXPECT_EQ(r.value("OBSERV").toString(), Observacion);
    EXPECT_EQ(r.value("NOMBRE").toString(), "Pérez, Ana María");
    EXPECT_DOUBLE_EQ(r.value("T1").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(r.value("P1").toDouble(), 6.25);
    EXPECT_EQ(r.value("NOTA").toString(), "08");
    // Never set on the record, so both are NULL after the insert.
    for (const char* vacio : {"EMAIL", "FINAL"})
        EXPECT_TRUE(r.isNull(vacio)) << vacio;

    RegAlumno leido = Alumno("001234");
    leido.operacion = "R";
    // The R operation looks the key up and leaves the row in rs, where NULL columns read as empty
    // text.
    ASSERT_TRUE(OperaAlumno(rs, leido));
    EXPECT_EQ(rs.texto("OBSERV"), Observacion);
    EXPECT_EQ(rs.texto("EMAIL"), "");
    EXPECT_EQ(rs.texto("PANEL"), "03");
    EXPECT_DOUBLE_EQ(rs.numero("T2"), 8);

    // Emptying OBSERV in an update sets the column back to NULL, checked below.
    a.observ = "";
    a.email = "ana@example.com";
    a.t3 = 4.25;
    a.nota = "A";
    a.notaFinal = "07";
    ASSERT_TRUE(alumno(a, "U"));
    r = fila("SELECT * FROM ALUMNOS");
    EXPECT_TRUE(r.isNull("OBSERV"));
    EXPECT_EQ(r.value("EMAIL").toString(), "ana@example.com");
    EXPECT_DOUBLE_EQ(r.value("T3").toDouble(), 4.25);
    EXPECT_EQ(r.value("NOTA").toString(), "A");
    EXPECT_EQ(r.value("FINAL").toString(), "07");

    ASSERT_TRUE(alumno(a, "D"));
    EXPECT_EQ(cuenta("ALUMNOS"), 0);
    // A missing key is a false return, not an error: rs stays open at its end. Deleting the
    // student leaves its period, and the whole flow shows no message.
    EXPECT_FALSE(OperaAlumno(rs, leido)) << "R of a key that does not exist";
    EXPECT_TRUE(rs.abierto());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(cuenta("PERIODOS"), 1);
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_P(Cursos, UnPeriodoSeGrabaSeLeeSeActualizaYSeElimina) {
    RegPeriodo p = Periodo();
    p.observ = Observacion;
    ASSERT_TRUE(periodo(p, "I"));
    // LeePeriodos leaves rs on the period's row and returns whether one was found.
    EXPECT_TRUE(LeePeriodos(rs, "2024", "C", "1"));
    EXPECT_EQ(rs.texto("OBSERV"), Observacion);
    EXPECT_EQ(rs.numero("PTEORICOS"), 50);
    EXPECT_EQ(rs.texto("TRABAJOS"), "0");

    p.observ = "";
    p.trabajos = "1";
    p.pTeoricos = 40;
    p.pPracticos = 30;
    p.pTrabajos = 30;
    ASSERT_TRUE(periodo(p, "U"));
    p.operacion = "R";
    ASSERT_TRUE(OperaPeriodo(rs, p));
    EXPECT_EQ(rs.texto("OBSERV"), "");
    EXPECT_EQ(rs.texto("TRABAJOS"), "1");
    EXPECT_EQ(rs.numero("PTRABAJOS"), 30);
    EXPECT_TRUE(fila("SELECT OBSERV FROM PERIODOS").isNull(0));

    ASSERT_TRUE(periodo(p, "D"));
    // After the delete the key finds nothing, so the read returns false.
    EXPECT_FALSE(LeePeriodos(rs, "2024", "C", "1"));
    EXPECT_FALSE(LeePeriodos(rs, "", "", "")) << "the whole table, now empty";
}

// Marks go into SQL with a point whatever the regional decimal separator is.
TEST_P(Cursos, NotasConPuntoDecimalConSeparadorRegionalComa) {
    // Comma as decimal and point as thousands separator, yet the marks read back as 7.5, 0.25 and
    // 9.75, so the statements carry a point.
    estado().regional.decimal = ",";
    estado().regional.miles = ".";
    ASSERT_TRUE(PoneNumerosConComa());
    ASSERT_TRUE(periodo(Periodo(), "I"));
    RegAlumno a = Alumno("000007");
    a.t1 = 7.5;
    a.m3 = 0.25;
    ASSERT_TRUE(alumno(a, "I"));
    const QSqlRecord r = fila("SELECT T1, M3 FROM ALUMNOS");
    EXPECT_DOUBLE_EQ(r.value("T1").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(r.value("M3").toDouble(), 0.25);
    a.t1 = 9.75;
    ASSERT_TRUE(alumno(a, "U"));
    EXPECT_DOUBLE_EQ(fila("SELECT T1 FROM ALUMNOS").value(0).toDouble(), 9.75);
}

TEST_P(Cursos, BlancosAlrededorDeLaClaveEncuentranLaMismaFila) {
    ASSERT_TRUE(periodo(Periodo(), "I"));
    RegAlumno a = Alumno(" 1234"); // stored with its blanks trimmed
    ASSERT_TRUE(alumno(a, "I"));
    EXPECT_EQ(fila("SELECT REGISTRO FROM ALUMNOS").value(0).toString(), "1234");

    // Each key part is trimmed before it goes into the condition, so blanks on either side still
    // find the row stored as 1234.
    EXPECT_TRUE(LeeAlumnos(rs, " 2024 ", " C ", " 1 ", "  1234  "));
    EXPECT_EQ(rs.cantidad(), 1);
    EXPECT_TRUE(LeePeriodos(rs, "2024 ", " C", "1 "));
    RegAlumno b = Alumno("1234  ");
    b.operacion = "R";
    EXPECT_TRUE(OperaAlumno(rs, b));
    EXPECT_TRUE(LeeAlumnos(rs, "2024", "C", "1", "")) << "the whole period";
    // Period 2 has no students, so the read returns false.
    EXPECT_FALSE(LeeAlumnos(rs, "2024", "C", "2", ""));
}

// A key typed by the user or read from a file can never change what a statement does.
TEST_P(Cursos, UnApostrofoEnLaClaveEsUnCaracterMas) {
    ASSERT_TRUE(periodo(Periodo(), "I"));
    ASSERT_TRUE(alumno(Alumno("000001"), "I"));
    ASSERT_TRUE(alumno(Alumno("O'B"), "I"));
    // The doubled apostrophe in this literal matches a stored O'B, showing the key reached the
    // table with the apostrophe as one more character.
    EXPECT_EQ(fila("SELECT COUNT(*) FROM ALUMNOS WHERE REGISTRO = 'O''B'").value(0).toInt(), 1);

    RegAlumno b = Alumno("O'B");
    b.operacion = "R";
    EXPECT_TRUE(OperaAlumno(rs, b));
    EXPECT_EQ(rs.cantidad(), 1);
    EXPECT_TRUE(LeeAlumnos(rs, "2024", "C", "1", "O'B"));
    EXPECT_EQ(rs.cantidad(), 1);

    // Each text is compared as one whole literal key, so no row matches and both reads return
    // false.
    EXPECT_FALSE(LeeAlumnos(rs, "2024", "C", "1", "x' OR '1'='1"));
    EXPECT_FALSE(LeePeriodos(rs, "2024", "C", "1' OR '1'='1"));
    // Placed between apostrophes as it stands, this key would read REGISTRO = '' OR '1'.
    // It runs and deletes nothing: there is no such student, and the user is told.
    EXPECT_FALSE(alumno(Alumno("'OR'1"), "D"));
    EXPECT_EQ(cuenta("ALUMNOS"), 2);
    EXPECT_TRUE(alumno(Alumno("O'B"), "D"));
    EXPECT_EQ(cuenta("ALUMNOS"), 1);
    // Only the failed delete told the user anything; the two failed reads add no message.
    EXPECT_EQ(ui.textos(), QStringList{"El Alumno 'OR'1 ya no existe en el Período 2024-C-1."});
}

// A command the database refuses: false, the message titled with the operation, the image
// unchanged.
TEST_P(Cursos, UnComandoRechazadoDevuelveFalsoConElTituloDeLaOperacion) {
    ASSERT_TRUE(periodo(Periodo(), "I"));
    ASSERT_TRUE(alumno(Alumno("000001"), "I"));
    RegAlumno a = Alumno("000001");
    // The database refuses an existing key and an existing period. Each call returns false, and
    // its message is titled with the operation.
    EXPECT_FALSE(alumno(a, "I")) << "the same key twice";
    EXPECT_FALSE(periodo(Periodo(), "I"));
    QStringList titulos;
    for (const MensajeVisto& m : ui.mensajes)
        titulos << m.titulo;
    EXPECT_TRUE(titulos.contains("Graba Alumno"));
    EXPECT_TRUE(titulos.contains("Graba Período"));
    EXPECT_EQ(a.registro.texto(), "000001");
    // The refused insert was rolled back, and the first row remains.
    EXPECT_EQ(cuenta("ALUMNOS"), 1);
}

// A period or student that has nothing but its key: every empty text is NULL in the table,
// also after an update, and reads back as empty.
TEST_P(Cursos, TextosVaciosSeGrabanComoNullYSeLeenVacios) {
    // Only the key is set, so every text field of both records is empty.
    RegPeriodo p;
    p.ano = "2024";
    p.crl = "C";
    p.nro = "1";
    RegAlumno a;
    a.ano = "2024";
    a.crl = "C";
    a.nro = "1";
    a.registro = "000001";
    const struct {
        const char* tabla;
        QStringList columnas;
    } casos[] = {
        {"PERIODOS", {"OBSERV", "TEORICOS", "PRACTICOS", "TRABAJOS"}},
        {"ALUMNOS", {"NOMBRE", "OBSERV", "FICHA", "PANEL", "EMAIL", "NOTA", "FINAL"}},
    };
    // Insert first, then update with the same records, so an update must also write empty texts as
    // NULL.
    for (const char* codigo : {"I", "U"}) {
        SCOPED_TRACE(codigo);
        ASSERT_TRUE(periodo(p, codigo));
        ASSERT_TRUE(alumno(a, codigo));
        for (const auto& c : casos) {
            SCOPED_TRACE(c.tabla);
            const QSqlRecord r = fila(QStringLiteral("SELECT * FROM ") + c.tabla);
            for (const QString& columna : c.columnas)
                EXPECT_TRUE(r.isNull(columna)) << columna.toStdString();
            // The same columns, read back through Recordset, must then be empty text.
            ASSERT_TRUE(QString(c.tabla) == "PERIODOS"
                            ? LeePeriodos(rs, "2024", "C", "1")
                            : LeeAlumnos(rs, "2024", "C", "1", "000001"));
            for (const QString& columna : c.columnas)
                EXPECT_EQ(rs.texto(columna), "") << columna.toStdString();
        }
    }
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

// The period mark from the period's row as each engine returns it (counts as texts, weights
// as whatever number type the engine gives), with the general rounding value.
TEST_P(Cursos, CalculaNotaConLaFilaDelPeriodo) {
    RegPeriodo p = Periodo(); // 2 theory and 2 practical tests, 50 and 50
    ASSERT_TRUE(periodo(p, "I"));
    p.ano = "2025";
    p.teoricos = "2";
    p.practicos = "0";
    p.trabajos = "1";
    p.pTeoricos = 70;
    p.pPracticos = 0;
    p.pTrabajos = 30;
    // The 2025 period has two theory tests and one work test weighted 70 and 30, and no practical
    // tests.
    ASSERT_TRUE(periodo(p, "I"));
    const struct {
        const char* ano;
        double redondeo;
        std::array<double, 11> notas; // T1 T2 T3 TR P1 P2 P3 PR M1 M2 M3
        const char* nota;
        double ponderada;
    } casos[] = {
        {"2024", 0.5, {7, 8, 0, 0, 6, 9, 0, 0, 0, 0, 0}, "8", 7.5},
        {"2024", 0, {7, 8, 0, 0, 6, 9, 0, 0, 0, 0, 0}, "7", 7.5},
        {"2024", 0.5, {2, 8, 0, 9, 6, 9, 0, 0, 0, 0, 0}, "8", 8},
        {"2024", 0.5, {2, 3, 0, 9, 6, 9, 0, 0, 0, 0, 0}, "3", 6.75},
        {"2024", 0.5, {7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "A", -1},
        {"2025", 0.5, {8, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "9", 8.5},
        {"2025", 0.5, {8, 9, 0, 0, 0, 0, 0, 0, 5, 0, 0}, "7", 7.45},
    };
    // In case one, 7 and 8 average 7.5 and 6 and 9 average 7.5, giving 7.5; the cases fit adding
    // redondeo and dropping the fraction, so 8 with 0.5 and 7 with 0. TR 9 replaces the lower
    // theory 2, giving 8.5 and a weighted 8; with T2 3 the theory is 6, the weighted value 6.75
    // and the mark 3. Without practical marks the mark is A and w is -1. For 2025, M1 0 leaves
    // 8.5, while M1 5 gives 0.7·8.5 + 0.3·5 = 7.45, which becomes 7.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano + QString::number(c.ponderada).toStdString());
        ASSERT_TRUE(LeePeriodos(rs, c.ano, "C", "1"));
        // CalculaNota takes the rounding value from global state, so it is set for each case.
        estado().DatosGenerales.redondeo = c.redondeo;
        const auto& n = c.notas;
        double w = -1;
        EXPECT_EQ(
            CalculaNota(rs, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], n[10], w),
            c.nota);
        EXPECT_DOUBLE_EQ(w, c.ponderada);
    }
}

// Another terminal on the same database: a connection of its own, committing each statement.
class OtraTerminal {
public:
    // Clones the main connection's settings under its own name, so its statements run outside the
    // main connection's transactions.
    OtraTerminal() {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(ConexionPrincipal, kNombre);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    // The handle from database() is a temporary that is gone before removeDatabase, so no copy of
    // the connection is left when its name is removed.
    ~OtraTerminal() {
        QSqlDatabase::database(kNombre, false).close();
        QSqlDatabase::removeDatabase(kNombre);
    }
    // Copying is deleted because two objects would close and remove the same connection name.
    OtraTerminal(const OtraTerminal&) = delete;
    OtraTerminal& operator=(const OtraTerminal&) = delete;
    void ejecuta(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(kNombre));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    }

private:
    // With a fixed name, only one instance can exist at a time.
    static constexpr const char* kNombre = "OtraTerminal";
};

// Two terminals edit the same student: each save writes only the fields its user changed, so
// what the other stored meanwhile in other fields stays, and on one field the last one wins.
TEST_P(Cursos, DosTerminalesGuardanCadaUnaSoloLoQueCambioSuUsuario) {
    ASSERT_TRUE(periodo(Periodo(), "I"));
    ASSERT_TRUE(alumno(Alumno("000001"), "I"));
    const RegAlumno leido = Alumno("000001"); // what this terminal's screen shows
    OtraTerminal otra;
    otra.ejecuta("UPDATE ALUMNOS SET T2 = 4, M1 = 6, NOMBRE = 'Pérez, Ana', EMAIL = 'a@b.c'");

    RegAlumno cambiado = leido;
    cambiado.t1 = 9;
    cambiado.observ = "Recuperó";
    cambiado.nota = "09";
    // Passing the read image as base makes OperaAlumno compare it with the record and write only
    // the fields that differ.
    const auto guarda = [&](RegAlumno reg, const RegAlumno& base) {
        reg.operacion = "U";
        Transaccion(ConexionPrincipal, "B", true);
        const bool ok = OperaAlumno(rs, reg, &base);
        Transaccion(ConexionPrincipal, ok ? "C" : "R", true);
        return ok;
    };
    ASSERT_TRUE(guarda(cambiado, leido));
    const auto notas = [this] {
        const QSqlRecord r =
            fila("SELECT T1, T2, M1, NOMBRE, OBSERV, EMAIL, NOTA, P1 FROM ALUMNOS");
        QStringList v;
        for (int i = 0; i < r.count(); ++i)
            v << r.value(i).toString();
        return v.join('|');
    };
    // T1, OBSERV and NOTA come from this save. T2, M1, NOMBRE and EMAIL keep the other terminal's
    // values, and P1 keeps its inserted 6.25.
    EXPECT_EQ(notas(), "9|4|6|Pérez, Ana|Recuperó|a@b.c|09|6.25");

    // Both change T1: the last save wins on that field, and only there.
    otra.ejecuta("UPDATE ALUMNOS SET T1 = 2, P1 = 3");
    RegAlumno otraVez = cambiado;
    otraVez.t1 = 10;
    // With cambiado as base only T1 differs (9 to 10), so T1 is overwritten while the other
    // terminal's P1 of 3 stays.
    ASSERT_TRUE(guarda(otraVez, cambiado));
    EXPECT_EQ(notas(), "10|4|6|Pérez, Ana|Recuperó|a@b.c|09|3");

    // A save that changed nothing writes nothing.
    otra.ejecuta("UPDATE ALUMNOS SET T1 = 1");
    // The record equals its base, so nothing is written, T1 keeps the other terminal's 1, and the
    // call still succeeds.
    ASSERT_TRUE(guarda(otraVez, otraVez));
    EXPECT_EQ(notas(), "1|4|6|Pérez, Ana|Recuperó|a@b.c|09|3");
    EXPECT_TRUE(ui.mensajes.isEmpty()) << ui.textos().join('/').toStdString();

    // The other terminal deleted the student: a save or a delete is a failure, and says why.
    otra.ejecuta("DELETE FROM ALUMNOS");
    // Once the row is gone, an update fails even with nothing to write, and so does the delete,
    // each with the same message.
    EXPECT_FALSE(guarda(otraVez, cambiado));
    EXPECT_FALSE(guarda(otraVez, otraVez));
    EXPECT_FALSE(alumno(otraVez, "D"));
    const QString falta = "El Alumno 000001 ya no existe en el Período 2024-C-1.";
    EXPECT_EQ(ui.textos(), (QStringList{falta, falta, falta}));
    ASSERT_EQ(ui.mensajes.size(), 3);
    EXPECT_EQ(ui.mensajes[0].titulo, "Actualiza Alumno");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Exclamacion);
    EXPECT_EQ(ui.mensajes[2].titulo, "Eliminar Alumno");
    EXPECT_EQ(cuenta("ALUMNOS"), 0) << "nothing was inserted in its place";
}

TEST_P(Cursos, DosTerminalesEnUnPeriodoYUnPeriodoEliminadoPorLaOtra) {
    const RegPeriodo leido = Periodo();
    ASSERT_TRUE(periodo(leido, "I"));
    OtraTerminal otra;
    otra.ejecuta("UPDATE PERIODOS SET OBSERV = 'De la otra', TRABAJOS = '1'");
    RegPeriodo cambiado = leido;
    cambiado.pTeoricos = 60;
    cambiado.pPracticos = 40;
    cambiado.operacion = "U";
    // Opened and closed by hand, because graba has no base image to pass.
    Transaccion(ConexionPrincipal, "B", true);
    ASSERT_TRUE(OperaPeriodo(rs, cambiado, &leido));
    Transaccion(ConexionPrincipal, "C", true);
    // Only PTEORICOS and PPRACTICOS changed, so the other terminal's OBSERV and TRABAJOS remain.
    const QSqlRecord r = fila("SELECT OBSERV, TRABAJOS, PTEORICOS, PPRACTICOS FROM PERIODOS");
    EXPECT_EQ(r.value(0).toString(), "De la otra");
    EXPECT_EQ(r.value(1).toString(), "1");
    EXPECT_EQ(r.value(2).toInt(), 60);
    EXPECT_EQ(r.value(3).toInt(), 40);

    otra.ejecuta("DELETE FROM PERIODOS");
    Transaccion(ConexionPrincipal, "B", true);
    // The failed update is rolled back before the delete is tried.
    EXPECT_FALSE(OperaPeriodo(rs, cambiado, &leido));
    Transaccion(ConexionPrincipal, "R", true);
    EXPECT_FALSE(periodo(cambiado, "D"));
    const QString falta = "El Período 2024-C-1 ya no existe.";
    EXPECT_EQ(ui.textos(), (QStringList{falta, falta}));
    EXPECT_EQ(ui.mensajes[0].titulo, "Actualiza Período");
    EXPECT_EQ(ui.mensajes[1].titulo, "Eliminar Período");
    EXPECT_EQ(cuenta("PERIODOS"), 0);
}

// The screens name the operation; the image then carries its letter, as if they had set it.
TEST_P(Cursos, LaOperacionNombradaDejaSuLetraEnLaImagen) {
    RegPeriodo p = Periodo();
    // X shows that the named operation overrides whatever letter the record held.
    p.operacion = "X";
    {
        // Each write runs under a GuardaTransaccion, and termina receives the result that is
        // asserted.
        GuardaTransaccion t(true);
        ASSERT_TRUE(t.termina(OperaPeriodo(rs, p, OperacionRegistro::Inserta)));
    }
    EXPECT_EQ(p.operacion.texto(), "I");
    EXPECT_EQ(cuenta("PERIODOS"), 1);

    RegPeriodo leido = Periodo();
    EXPECT_TRUE(OperaPeriodo(rs, leido, OperacionRegistro::Lee));
    EXPECT_EQ(leido.operacion.texto(), "R");
    EXPECT_EQ(rs.texto("OBSERV"), "Primer cuatrimestre");

    RegAlumno a = Alumno("001234");
    {
        GuardaTransaccion t(true);
        ASSERT_TRUE(t.termina(OperaAlumno(rs, a, OperacionRegistro::Inserta)));
    }
    a.nombre = "Otro";
    {
        GuardaTransaccion t(true);
        ASSERT_TRUE(t.termina(OperaAlumno(rs, a, OperacionRegistro::Actualiza)));
    }
    EXPECT_EQ(a.operacion.texto(), "U");
    EXPECT_EQ(fila("SELECT NOMBRE FROM ALUMNOS").value(0).toString(), "Otro");
    {
        GuardaTransaccion t(true);
        // With &&, the period delete is tried only after the student delete succeeds, student
        // first.
        ASSERT_TRUE(t.termina(OperaAlumno(rs, a, OperacionRegistro::Borra) &&
                              OperaPeriodo(rs, p, OperacionRegistro::Borra)));
    }
    EXPECT_EQ(a.operacion.texto(), "D");
    EXPECT_EQ(cuenta("ALUMNOS") + cuenta("PERIODOS"), 0);
    EXPECT_FALSE(OperaPeriodo(rs, leido, OperacionRegistro::Lee));

    // Clearing keeps the letter of the operation that cleared.
    EXPECT_TRUE(OperaAlumno(rs, a, OperacionRegistro::Limpia));
    EXPECT_EQ(a.operacion.texto(), "L");
    // Cleared to six blanks, the width of the registration field.
    EXPECT_EQ(a.registro.texto(), QString(6, ' '));
}

// Each Cursos test runs on the three engines, and the two server engines depend on the REQUIERE
// checks in SetUp.
INSTANTIATE_TEST_SUITE_P(Motores, Cursos, ::testing::Values("SQLITE", "POSTGRESQL", "MYSQL"));

// The exact commands: with the tables gone each one fails, and the error log keeps its text.
class TextosCursos : public Entorno {
protected:
    // The statement of the last failure in the error log.
    QString ultimoSQL() {
        QString sql;
        // Log lines end in CRLF. The last line with the SQL prefix wins, and mid(12) drops that
        // twelve-character prefix.
        for (const QString& l : QString::fromUtf8(lee(NombreEjecutable() + ".log")).split("\r\n"))
            if (l.startsWith("       SQL: "))
                sql = l.mid(12);
        return sql;
    }
};

TEST_F(TextosCursos, LosComandosSonLosDeSiempre) {
    escribe("TVR1Base.ini", "[DATOS]\r\nE-MAIL=NULL\r\n");
    AbreBaseDatos();
    QSqlQuery q(QSqlDatabase::database(ConexionPrincipal));
    // With both tables dropped every write fails, so each statement ends up in the log.
    ASSERT_TRUE(q.exec("DROP TABLE ALUMNOS"));
    ASSERT_TRUE(q.exec("DROP TABLE PERIODOS"));

    Recordset rs;
    RegPeriodo p = Periodo();
    p.observ = "O'Brien";
    // Negative values show the number format: a leading blank when not negative and a minus
    // otherwise, so 50 is written " 50" and -1 as -1.
    p.pTrabajos = -1;
    RegAlumno a = Alumno("001234");
    a.observ = "O'Brien";
    a.tr = -0.5;
    // Period then student for each letter, which sets the order of the expected list.
    for (const char* codigo : {"I", "U", "D"}) {
        p.operacion = codigo;
        EXPECT_FALSE(OperaPeriodo(rs, p));
        a.operacion = codigo;
        EXPECT_FALSE(OperaAlumno(rs, a));
    }
    QStringList sql, titulos;
    for (const QString& l : QString::fromUtf8(lee(NombreEjecutable() + ".log")).split("\r\n"))
        if (l.startsWith("       SQL: "))
            sql << l.mid(12);
    for (const MensajeVisto& m : ui.mensajes)
        titulos << m.titulo;
    const QString clave = " WHERE ANO = '2024' AND CRL = 'C' AND NRO = '1'";
    // Inserts and updates start with a blank and deletes do not. Empty EMAIL and FINAL are written
    // as NULL, apostrophes are doubled, and an update with no base image sets every field.
    const QStringList esperados = {
        " INSERT INTO PERIODOS (ANO,CRL,NRO,OBSERV,TEORICOS,PRACTICOS,TRABAJOS,PTEORICOS,"
        "PPRACTICOS,PTRABAJOS) VALUES ('2024','C','1','O''Brien','2','2','0', 50, 50,-1)",
        " INSERT INTO ALUMNOS (ANO,CRL,NRO,REGISTRO,NOMBRE,OBSERV,FICHA,PANEL,T1,T2,T3,TR,P1,P2,"
        "P3,PR,M1,M2,M3,EMAIL,NOTA,FINAL) VALUES ('2024','C','1','001234','Pérez, Ana María',"
        "'O''Brien','S','03', 7.5, 8, 0,-0.5, 6.25, 9, 0, 0, 0, 0, 0,NULL,'08',NULL)",
        " UPDATE PERIODOS SET OBSERV='O''Brien',TEORICOS='2',PRACTICOS='2',TRABAJOS='0',"
        "PTEORICOS= 50,PPRACTICOS= 50,PTRABAJOS=-1" +
            clave,
        " UPDATE ALUMNOS SET OBSERV='O''Brien',NOMBRE='Pérez, Ana María',FICHA='S',PANEL='03',"
        "T1= 7.5,T2= 8,T3= 0,TR=-0.5,P1= 6.25,P2= 9,P3= 0,PR= 0,M1= 0,M2= 0,M3= 0,EMAIL=NULL,"
        "NOTA='08',FINAL=NULL" +
            clave + " AND REGISTRO = '001234'",
        "DELETE FROM PERIODOS" + clave,
        "DELETE FROM ALUMNOS" + clave + " AND REGISTRO = '001234'",
    };
    EXPECT_EQ(sql, esperados);
    EXPECT_EQ(titulos, QStringList({"Graba Período", "Graba Alumno", "Actualiza Período",
                                    "Actualiza Alumno", "Eliminar Período", "Eliminar Alumno"}));

    // Reading a missing table ends the program, as every failed open does.
    p.operacion = "R";
    // A failed read does not return false: it throws ProgramaTerminado after logging its
    // statement.
    EXPECT_THROW(OperaPeriodo(rs, p), ProgramaTerminado);
    EXPECT_TRUE(QString::fromUtf8(lee(NombreEjecutable() + ".log"))
                    .contains("       SQL: SELECT * FROM PERIODOS" + clave + "\r\n"));
}

// The reads open exactly these statements; without a delete head the command starts with
// "DELETE * FROM".
TEST_F(TextosCursos, LecturasYCabezaDeDeleteVacia) {
    AbreBaseDatos();
    QSqlQuery q(QSqlDatabase::database(ConexionPrincipal));
    ASSERT_TRUE(q.exec("DROP TABLE ALUMNOS"));
    ASSERT_TRUE(q.exec("DROP TABLE PERIODOS"));

    Recordset rs;
    const QString clave = " WHERE ANO = '2024' AND CRL = 'C' AND NRO = '1'";
    // Reads put a blank after the table name, so a condition follows two blanks. LeePeriodos with
    // an empty year, and LeeAlumnos with an empty key even when a registration is given, read with
    // no condition. An empty registration reads the whole period, and OperaAlumno's read adds no
    // extra blank.
    const struct {
        std::function<bool()> lee;
        QString sql;
    } lecturas[] = {
        {[&] { return LeePeriodos(rs, "2024 ", " C ", "1"); }, "SELECT * FROM PERIODOS " + clave},
        {[&] { return LeePeriodos(rs, "", "C", "1"); }, "SELECT * FROM PERIODOS "},
        {[&] { return LeeAlumnos(rs, "2024", "C", "1", ""); }, "SELECT * FROM ALUMNOS " + clave},
        {[&] { return LeeAlumnos(rs, "2024", "C", "1", "001234 "); },
         "SELECT * FROM ALUMNOS " + clave + " AND REGISTRO = '001234'"},
        {[&] { return LeeAlumnos(rs, "", "", "", "001234"); }, "SELECT * FROM ALUMNOS "},
        {[&] {
             RegAlumno a = Alumno("001234");
             a.operacion = "R";
             return OperaAlumno(rs, a);
         },
         "SELECT * FROM ALUMNOS" + clave + " AND REGISTRO = '001234'"},
    };
    for (const auto& l : lecturas) {
        SCOPED_TRACE(l.sql.toStdString());
        // Each read throws because the table is gone, and the logged statement is then compared.
        EXPECT_THROW(l.lee(), ProgramaTerminado);
        EXPECT_EQ(ultimoSQL(), l.sql);
    }

    // The head comes from the dialect in global state.
    estado().DialectoSQL.deleteFrom.clear();
    RegPeriodo p = Periodo();
    p.operacion = "D";
    EXPECT_FALSE(OperaPeriodo(rs, p));
    EXPECT_EQ(ultimoSQL(), "DELETE * FROM PERIODOS" + clave);
    RegAlumno a = Alumno("001234");
    a.operacion = "D";
    EXPECT_FALSE(OperaAlumno(rs, a));
    EXPECT_EQ(ultimoSQL(), "DELETE * FROM ALUMNOS" + clave + " AND REGISTRO = '001234'");
}

TEST(ImagenesCursos, LosTextosSeCortanAlAnchoYLConLimpia) {
    // Texts have fixed widths: REGISTRO keeps 6 characters, NOMBRE 30, and EMAIL is padded with
    // blanks to 50. recortado gives the text without its padding.
    RegAlumno a = Alumno("1234567");
    a.nombre = QString(40, 'n');
    a.email = "x";
    EXPECT_EQ(a.registro.texto(), "123456");
    EXPECT_EQ(a.nombre.texto(), QString(30, 'n'));
    EXPECT_EQ(a.email.texto(), "x" + QString(49, ' '));
    EXPECT_EQ(a.ano.recortado(), "2024");

    Recordset rs;
    a.operacion = "L";
    // L resets every field: texts become blanks of their width, NOTA two blanks, and each mark 0.
    EXPECT_TRUE(OperaAlumno(rs, a));
    EXPECT_FALSE(rs.abierto()) << "L touches no table";
    const RegAlumno limpio;
    EXPECT_EQ(a.registro, limpio.registro);
    EXPECT_EQ(a.nombre.texto(), QString(30, ' '));
    EXPECT_EQ(a.nota.texto(), "  ");
    for (double n : {a.t1, a.t2, a.t3, a.tr, a.p1, a.p2, a.p3, a.pr, a.m1, a.m2, a.m3})
        EXPECT_EQ(n, 0);

    RegPeriodo p = Periodo();
    p.operacion = "L";
    EXPECT_TRUE(OperaPeriodo(rs, p));
    EXPECT_EQ(p.ano.texto(), "    ");
    EXPECT_EQ(p.observ.texto(), QString(50, ' '));
    EXPECT_EQ(p.pTeoricos + p.pPracticos + p.pTrabajos, 0);

    // Letters outside the known codes make both operations return false.
    p.operacion = "X";
    EXPECT_FALSE(OperaPeriodo(rs, p));
    a.operacion = " ";
    EXPECT_FALSE(OperaAlumno(rs, a));
}

TEST(ImagenesCursos, CadaOperacionTieneSuLetra) {
    const struct {
        OperacionRegistro operacion;
        const char* letra;
    } casos[] = {{OperacionRegistro::Limpia, "L"},
                 {OperacionRegistro::Inserta, "I"},
                 {OperacionRegistro::Actualiza, "U"},
                 {OperacionRegistro::Lee, "R"},
                 {OperacionRegistro::Borra, "D"}};
    // LetraOperacion and OperacionDeLetra map each of the five codes both ways.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.letra);
        EXPECT_EQ(LetraOperacion(c.operacion), c.letra);
        EXPECT_EQ(OperacionDeLetra(c.letra), c.operacion);
    }
    // Codes are exact: no other case, no blanks, one letter.
    for (const char* otra : {"", " ", "X", "i", "r", "IU", " I"})
        EXPECT_FALSE(OperacionDeLetra(otra).has_value()) << otra;
}

// The panel is the trimmed input padded on the left with 0 and cut to its last two characters, so
// 7.5 gives .5 and A gives 0A. The mark truncates a number to two digits and upper-cases a letter,
// so 7.5 gives 07 and a gives A. Empty or blank input gives empty text for both.
TEST(ImagenesCursos, ValoresDePantallaAlRegistro) {
    const struct {
        const char* entrada;
        const char* panel;
        const char* nota;
    } casos[] = {{"3", "03", "03"},   {" 12 ", "12", "12"}, {"", "", ""},
                 {"  ", "", ""},      {"07", "07", "07"},   {"A", "0A", "A"},
                 {"7.5", ".5", "07"}, {"10", "10", "10"},   {" a ", "0a", "A"}};
    for (const auto& c : casos) {
        EXPECT_EQ(PanelRegistro(c.entrada), c.panel) << c.entrada;
        EXPECT_EQ(NotaRegistro(c.entrada), c.nota) << c.entrada;
    }
    EXPECT_EQ(FichaRegistro(true), "S");
    EXPECT_EQ(FichaRegistro(false), "N");
}

// Each part is trimmed and apostrophes are doubled. REGISTRO is added only when given, and
// all-empty parts still make a condition with empty literals.
TEST(CondicionClave, TextoDeLaCondicion) {
    EXPECT_EQ(CondicionClave("2024 ", " C", " 1 "),
              " WHERE ANO = '2024' AND CRL = 'C' AND NRO = '1'");
    EXPECT_EQ(CondicionClave("2024", "C", "1", " 001234 "),
              " WHERE ANO = '2024' AND CRL = 'C' AND NRO = '1' AND REGISTRO = '001234'");
    EXPECT_EQ(CondicionClave("2024", "C", "1", "O'B"),
              " WHERE ANO = '2024' AND CRL = 'C' AND NRO = '1' AND REGISTRO = 'O''B'");
    EXPECT_EQ(CondicionClave("", "", ""), " WHERE ANO = '' AND CRL = '' AND NRO = ''");
}

// The period mark from a PERIODOS row read from the database, with the general rounding value.
TEST_F(TextosCursos, CalculaNotaLeeLasReglasDelPeriodo) {
    // Only theory and work tests, weighted 70 and 30. With no work mark the weighted value is the
    // theory average 8.5, which becomes 9 with redondeo 0.5 and 8 with 0.
    AbreBaseDatos();
    RegPeriodo p;
    p.operacion = "I";
    p.ano = "2024";
    p.crl = "C";
    p.nro = "1";
    p.teoricos = "2";
    p.trabajos = "1";
    p.pTeoricos = 70;
    p.pTrabajos = 30;
    Recordset rs;
    ASSERT_TRUE(OperaPeriodo(rs, p));
    ASSERT_TRUE(LeePeriodos(rs, "2024", "C", "1"));
    double w = -1;
    estado().DatosGenerales.redondeo = 0.5;
    EXPECT_EQ(CalculaNota(rs, 8, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, w), "9");
    EXPECT_DOUBLE_EQ(w, 8.5);
    estado().DatosGenerales.redondeo = 0;
    EXPECT_EQ(CalculaNota(rs, 8, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, w), "8");
}
