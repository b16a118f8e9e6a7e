// The student listings on real SQLite and PostgreSQL: each listing written to a txt file and
// compared byte for byte with its reference, the selections, the range, the period marks
// computed and stored, and how a run ends.
#include "Descomprime.h"
#include "Entorno.h"
#include "PeriodoListados.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "grid/export/ProcesoExcel.h"
#include "output/AlumnoListado.h"
#include "output/ListadoAlumnos.h"
#include "output/RutinasImpresion.h"
#include "shell/Estado.h"
#include "shell/RutinasGenerales.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <memory>

using namespace RutinasListados;
using namespace RutinasBaseDatos;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {
const QString kPatrones = QStringLiteral(TVR_PATRONES_LISTADOS);

QByteArray LeeArchivo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The registrations of the student rows of a txt listing, in order.
QStringList Registros(const QByteArray& txt) {
    QStringList r;
    static const QRegularExpression fila(QStringLiteral("^ (\\d{6})  "));
    for (const QString& l : QString::fromUtf8(txt).split("\r\n")) {
        const QRegularExpressionMatch m = fila.match(l);
        if (m.hasMatch())
            r << m.captured(1);
    }
    return r;
}

QByteArray PrimerasLineas(const QByteArray& texto, int n) {
    qsizetype fin = 0;
    for (int i = 0; i < n && fin >= 0; ++i)
        fin = texto.indexOf("\r\n", fin) + 2;
    return texto.left(fin);
}

QStringList De(std::initializer_list<int> casos) {
    QStringList r;
    for (int i : casos)
        r << PeriodoListados::Registro(i);
    return r;
}
} // namespace

class Listados : public Entorno, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Entorno::SetUp();
        if (QString(GetParam()) == "POSTGRESQL") {
            REQUIERE_POSTGRES();
            base = std::make_unique<BasePG>();
            base->escribeIni(ArchivoIni(),
                             RutinasGenerales::CodificaPassword(base->servidor().clave, 1));
        }
        AbreBaseDatos();
        ASSERT_EQ(estado().DialectoSQL.motor, GetParam());
        PeriodoListados::Carga();
        estado().DatosGenerales.profesor = "Prof. Marta Giménez";
        estado().DatosGenerales.redondeo = 0.5;
        temporal = ruta("tmp");
        QDir().mkpath(temporal);
        tmpAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporal.toUtf8());
    }
    void TearDown() override {
        qputenv("TMPDIR", tmpAnterior);
        CierraConexiones();
        base.reset();
        Entorno::TearDown();
    }

    static PedidoListado Pedido(int listado) {
        PedidoListado p;
        p.ano = "2024";
        p.crl = "C";
        p.nro = "1";
        p.listado = listado;
        return p;
    }
    RegSalida Opciones(Destino d, const QString& nombre) {
        RegSalida o;
        o.destino = d;
        o.archivo = ruta(nombre);
        o.fechaListado = "01/12/2024";
        return o;
    }
    // The listing written to a txt file; its bytes (empty when no file was left).
    QByteArray Texto(const PedidoListado& p, bool* ok = nullptr) {
        QFile::remove(ruta("listado.txt"));
        estado().OpcionesSalida = Opciones(Destino::ArchivoTexto, "listado.txt");
        RegSalida s;
        const bool r = CorreListado(p, s);
        if (ok)
            *ok = r;
        return lee("listado.txt");
    }
    QString nota(const QString& registro) {
        QSqlQuery q(QSqlDatabase::database(ConexionPrincipal));
        q.exec("SELECT NOTA FROM ALUMNOS WHERE ANO = '2024' AND REGISTRO = '" + registro + "'");
        return q.next() ? (q.isNull(0) ? "NULL" : q.value(0).toString()) : "none";
    }

    std::unique_ptr<BasePG> base;
    QString temporal;
    QByteArray tmpAnterior;
};

INSTANTIATE_TEST_SUITE_P(Motores, Listados, ::testing::Values("SQLITE", "POSTGRESQL"));

// Each listing to a txt file, as its reference holds it (TVR_GRABA_PATRONES=1 writes them).
TEST_P(Listados, CadaListadoComoSuPatron) {
    struct Caso {
        const char* archivo;
        int listado;
        const char* orden;
        bool calcula;
    };
    const Caso casos[] = {
        {"listado1.txt", Alumnos, "R", false},       {"listado2.txt", Paneles, "P", false},
        {"listado3.txt", Asistencia, "A", false},    {"listado4.txt", SinFicha, "R", false},
        {"listado5.txt", NotasParciales, "R", true}, {"listado6.txt", NotasFinales, "R", false},
        {"listado7.txt", Estadisticas, "R", false},  {"listado8.txt", Antecedentes, "R", false},
    };
    for (const Caso& c : casos) {
        PedidoListado p = Pedido(c.listado);
        p.orden = c.orden;
        p.calculaNotas = c.calcula;
        bool ok = false;
        const QByteArray texto = Texto(p, &ok);
        EXPECT_TRUE(ok) << c.archivo;
        if (qEnvironmentVariable("TVR_GRABA_PATRONES") == "1" && QString(GetParam()) == "SQLITE") {
            QFile f(kPatrones + c.archivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto);
        }
        EXPECT_EQ(texto, LeeArchivo(kPatrones + c.archivo)) << c.archivo;
    }
    EXPECT_EQ(ui.textos(), QStringList());
    EXPECT_EQ(nota(PeriodoListados::Registro(2)), "NULL") << "computed, never stored";
}

// Which students each selection lists, among the twenty cases of the fixture.
TEST_P(Listados, SeleccionesPorFallasYNota) {
    const QList<std::pair<const char*, QStringList>> casos = {
        {"TO", De({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})},
        {"IT", De({2, 3, 4, 5, 8, 9, 10, 11, 15})},
        {"IP", De({6, 7, 8, 9, 10, 11, 15})},
        {"IN", De({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15})},
        {"RE", De({2, 3, 6, 7, 8})},
        {"RG", De({3, 8, 12, 13, 16, 18, 20})},
        {"CN", De({1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})},
        {"SN", De({2, 6, 10})},
    };
    for (const auto& [seleccion, esperados] : casos) {
        PedidoListado p = Pedido(Alumnos);
        p.seleccion = seleccion;
        p.desde = "240001";
        p.hasta = "240020";
        EXPECT_EQ(Registros(Texto(p)), esperados) << seleccion;
    }
}

// An empty "Hasta" lists from "Desde" on; bounds are compared as text and included; a quote
// typed in a bound stays inside its literal.
TEST_P(Listados, RangoDeRegistros) {
    PedidoListado p = Pedido(Alumnos);
    p.desde = "240055";
    EXPECT_EQ(Registros(Texto(p)), De({55, 56, 57, 58, 59, 60}));
    p.desde = "";
    p.hasta = "240003";
    EXPECT_EQ(Registros(Texto(p)), De({1, 2, 3}));
    p.desde = "24005'";
    p.hasta = "";
    EXPECT_EQ(Registros(Texto(p)), De({50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60}));
}

// Listing 4 lists the cards not marked "S" (never marked included); listing 8 only students
// enrolled in another period.
TEST_P(Listados, SinFichaYAntecedentesEligenSusAlumnos) {
    QStringList sinFicha;
    for (const PeriodoListados::Fila& f : PeriodoListados::Alumnos())
        if (f.ficha.toString() != "S")
            sinFicha << f.registro;
    EXPECT_EQ(Registros(Texto(Pedido(SinFicha))), sinFicha);
    EXPECT_EQ(Registros(Texto(Pedido(Antecedentes))), De({1, 3, 12, 13, 40}));
}

// "Calc&ula Notas" with "&Graba Notas" stores what the listing prints, two digits; students
// waiting for a make-up keep their mark. A failed update is undone and told; the run goes on.
TEST_P(Listados, GrabaNotasAlmacenaLoQueMuestra) {
    QSqlQuery q(QSqlDatabase::database(ConexionPrincipal));
    const bool pg = QString(GetParam()) == "POSTGRESQL";
    ASSERT_TRUE(q.exec(pg ? "ALTER TABLE ALUMNOS ADD CONSTRAINT nota_fija CHECK (REGISTRO <> "
                            "'240004' OR NOTA = 'zz') NOT VALID"
                          : "CREATE TRIGGER nota_fija BEFORE UPDATE OF NOTA ON ALUMNOS WHEN "
                            "NEW.REGISTRO = '240004' BEGIN SELECT RAISE(ABORT, 'fija'); END"));
    PedidoListado p = Pedido(NotasParciales);
    p.calculaNotas = true;
    p.grabaNotas = true;
    bool ok = false;
    const QByteArray texto = Texto(p, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(texto, LeeArchivo(kPatrones + "listado5.txt")) << "the listing went on whole";

    ASSERT_EQ(ui.mensajes.size(), 2) << ui.textos().join("\n").toStdString();
    EXPECT_EQ(ui.mensajes[0].titulo, "Actualizando Alumno");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
    EXPECT_TRUE(ui.mensajes[1].texto.startsWith("Desea enviar el error por mail"));
    EXPECT_EQ(nota("240004"), "03");

    // Every other student holds the mark printed in its row, with two digits.
    const QStringList lineas = QString::fromUtf8(texto).split("\r\n");
    int vistos = 0;
    for (const QString& l : lineas) {
        const QString reg = l.mid(1, 6);
        if (!QRegularExpression("^ \\d{6}  ").match(l).hasMatch() || reg == "240004")
            continue;
        ++vistos;
        QString impresa = l.mid(114, 2).trimmed();
        if (reg == "240002" || reg == "240006" || reg == "240008") {
            EXPECT_EQ(nota(reg), reg == "240008" ? "04" : "NULL") << "make-up still due";
            continue;
        }
        if (impresa != "A")
            impresa = impresa.rightJustified(2, '0');
        EXPECT_EQ(nota(reg), impresa) << reg.toStdString();
    }
    EXPECT_EQ(vistos, 59);
    // No transaction was left open: a later write commits.
    ASSERT_TRUE(EjecutaSQL("UPDATE ALUMNOS SET NOTA = '01' WHERE REGISTRO = '240001'", "x"));
    CierraConexiones();
    AbreBaseDatos();
    EXPECT_EQ(nota("240001"), "01");
}

// The user's extra condition narrows the period and never widens it; a faulty one is told
// and the run ends as cancelled without a file, the program going on.
TEST_P(Listados, SqlAdicional) {
    PedidoListado p = Pedido(Alumnos);
    p.sqlAdicional = "  PANEL = '03' OR PANEL = '01' ";
    QStringList esperados;
    for (const PeriodoListados::Fila& f : PeriodoListados::Alumnos())
        if (f.panel.toString() == "03" || f.panel.toString() == "01")
            esperados << f.registro;
    EXPECT_EQ(Registros(Texto(p)), esperados);
    EXPECT_FALSE(esperados.contains("239999"));

    p.sqlAdicional = "PANEL = = 3";
    bool ok = true;
    EXPECT_EQ(Texto(p, &ok), QByteArray());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(QFile::exists(ruta("listado.txt")));
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(ui.mensajes[0].texto, "Error en la sintaxis de SQL Adic.");
    EXPECT_EQ(ui.mensajes[0].titulo, "Listados de Alumnos");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Exclamacion);
    EXPECT_EQ(estado().EstadoSalida, "FIN");
}

// A run that selects nobody writes nothing and ends as cancelled; one that reaches the last
// sheet asked for keeps what it wrote; the user's cancel is asked and can be taken back.
TEST_P(Listados, ComoTerminaUnaCorrida) {
    PedidoListado p = Pedido(NotasParciales);
    p.desde = "240014";
    p.hasta = "240014";
    p.seleccion = "SN"; // the one student in range has a mark
    bool ok = true;
    EXPECT_EQ(Texto(p, &ok), QByteArray());
    EXPECT_FALSE(ok);
    EXPECT_EQ(estado().EstadoSalida, "FIN");

    const QByteArray todo = LeeArchivo(kPatrones + "listado5.txt");
    p = Pedido(NotasParciales);
    p.calculaNotas = true;
    estado().OpcionesSalida = Opciones(Destino::ArchivoTexto, "hoja1.txt");
    estado().OpcionesSalida.hojaFinal = 1;
    RegSalida s;
    EXPECT_TRUE(CorreListado(p, s));
    EXPECT_EQ(lee("hoja1.txt"), PrimerasLineas(todo, 66)) << "the first sheet, kept";

    for (Respuesta r : {Respuesta::Si, Respuesta::No}) {
        ui.mensajes.clear();
        ui.respuestas = {r};
        QFile::remove(ruta("listado.txt"));
        estado().OpcionesSalida = Opciones(Destino::ArchivoTexto, "listado.txt");
        RegSalida s2 = estado().OpcionesSalida;
        RutinasImpresion::InicioSalida(s2);
        CorridaListado c(Pedido(Alumnos), s2);
        c.cancelar = true;
        EXPECT_EQ(c.corre(), r == Respuesta::No);
        ASSERT_EQ(ui.mensajes.size(), 1);
        EXPECT_EQ(ui.mensajes[0].texto, "Está seguro que desea\nCancelar el Listado?");
        EXPECT_EQ(ui.mensajes[0].botones, Botones::SiNo);
        EXPECT_EQ(QFile::exists(ruta("listado.txt")), r == Respuesta::No);
        if (r == Respuesta::No) {
            EXPECT_EQ(lee("listado.txt"), LeeArchivo(kPatrones + "listado1.txt"));
        }
    }
}

// Spreadsheet and delimited outputs carry the cells: one title row, then a row per student.
TEST_P(Listados, CeldasEnCsvYXlsx) {
    PedidoListado p = Pedido(NotasParciales);
    p.hasta = "240003";
    estado().OpcionesSalida = Opciones(Destino::Csv, "notas.csv");
    RegSalida s;
    ASSERT_TRUE(CorreListado(p, s));
    if (qEnvironmentVariable("TVR_GRABA_PATRONES") == "1" && QString(GetParam()) == "SQLITE") {
        QFile f(kPatrones + "listado5.csv");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lee("notas.csv"));
    }
    EXPECT_EQ(lee("notas.csv"), LeeArchivo(kPatrones + "listado5.csv"));

    // The workbook: the title row, then numbers for the marks and texts for the rest.
    QStringList abiertos;
    RutinasExportacion::AbreDocumento() = [&abiertos](const QString& a) {
        abiertos << a;
        return true;
    };
    ui.archivos.push_back(ruta("notas"));
    estado().OpcionesSalida = Opciones(Destino::Excel, "");
    RegSalida libro;
    ASSERT_TRUE(CorreListado(p, libro));
    RutinasExportacion::AbreDocumento() = nullptr;
    EXPECT_EQ(abiertos, QStringList{ruta("notas.xlsx")});
    EXPECT_EQ(libro.fila, 4);
    const QString hoja =
        QString::fromUtf8(Descomprime(ruta("notas.xlsx"), "xl/worksheets/sheet1.xml"));
    QStringList fila2;
    static const QRegularExpression celda(
        R"re(<c r="([A-Z]+2)"( s="[0-9]+")?( t="([a-z]+)")?(/>|><v>([^<]*)</v></c>))re");
    for (auto m = celda.globalMatch(hoja); m.hasNext();) {
        const auto x = m.next();
        fila2 << x.captured(1) + "=" + x.captured(4) + ":" + x.captured(6);
    }
    EXPECT_EQ(fila2.mid(6, 6),
              QStringList({"G2=:8", "H2=:7.5", "I2=:9", "J2=:", "K2=:7", "L2=:8"}));
    const QString textos =
        QString::fromUtf8(Descomprime(ruta("notas.xlsx"), "xl/sharedStrings.xml"));
    for (const char* t :
         {"<t>Registro</t>", "<t>Año</t>", "<t>240003</t>", "<t>Cabrera, Ana María</t>"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

// Listings 79 wide print at normal pitch: the compressed font (or pitch codes) of a printer
// becomes the normal one; the wide ones keep it.
TEST_P(Listados, ListadosAngostosConLetraNormal) {
    for (int listado : {Alumnos, NotasFinales, Estadisticas, Asistencia, NotasParciales}) {
        estado().OpcionesSalida = Opciones(Destino::ArchivoTexto, "listado.txt");
        RegSalida s = estado().OpcionesSalida;
        RutinasImpresion::InicioSalida(s);
        s.fuenteNormal = "Normal";
        s.fuenteComprimida = "Comprimida";
        s.tamanoNormal = 12;
        s.tamanoComprimida = 8;
        CorridaListado c(Pedido(listado), s);
        EXPECT_TRUE(c.corre());
        const bool angosto = AnchoHoja(listado) < 80;
        EXPECT_EQ(s.fuenteComprimida, angosto ? "Normal" : "Comprimida") << listado;
        EXPECT_EQ(s.tamanoComprimida, angosto ? 12 : 8) << listado;
    }
}

TEST(ReglasListados, FallasYRecuperatoriosPendientes) {
    struct Caso {
        int teoricos, practicos;
        std::array<double, 11> n;
        int ft, fp;
        bool espera;
    };
    const Caso casos[] = {
        {3, 2, {8, 7, 9, 0, 7, 8, 0, 0, 0, 0, 0}, 0, 0, false},
        {3, 2, {3, 7, 6, 0, 6, 7, 0, 0, 0, 0, 0}, 1, 0, true},
        {3, 2, {3, 7, 6, 4, 6, 7, 0, 0, 0, 0, 0}, 1, 0, false},    // make-up passed at 4
        {3, 2, {3, 7, 6, 3.99, 6, 7, 0, 0, 0, 0, 0}, 2, 0, false}, // make-up failed
        {2, 2, {7, 7, 0, 0, 7, 7, 0, 0, 0, 0, 0}, 0, 0, false},    // T3 does not count
        {1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0, true},     // a test not taken fails
        {3, 2, {3, 7, 6, 0, 3, 1, 0, 0, 0, 0, 0}, 1, 2, false},    // two practical: no waiting
        {3, 2, {3, 7, 6, 0, 3, 7, 0, 0, 0, 0, 0}, 1, 1, true},
    };
    for (const Caso& c : casos) {
        AlumnoListado a;
        a.notas = c.n;
        RutinasCursos::ReglasPeriodo r;
        r.teoricos = c.teoricos;
        r.practicos = c.practicos;
        const Fallas f = CuentaFallas(a, r);
        EXPECT_EQ(f.teoricas, c.ft);
        EXPECT_EQ(f.practicas, c.fp);
        EXPECT_EQ(f.esperaRecuperatorio(), c.espera);
    }
}
