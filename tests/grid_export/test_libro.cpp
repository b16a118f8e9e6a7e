// The spreadsheet output of "Exportar a Excel": an .xlsx the user keeps or discards.
#include "Descomprime.h"
#include "Entorno.h"
#include "TablaPrueba.h"

#include "grid/export/ProcesoExcel.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace RutinasExportacion;

namespace {
const QString kTitulo = "Exportación de datos a Microsoft Excel";

// The cells of a sheet as "A1 s=1 t=s v=0", one per cell, in order.
QStringList Celdas(const QByteArray& hoja) {
    QStringList r;
    static const QRegularExpression c(
        R"re(<c r="([A-Z]+[0-9]+)"( s="([0-9]+)")?( t="([a-z]+)")?(/>|><v>([^<]*)</v></c>))re");
    for (auto m = c.globalMatch(QString::fromUtf8(hoja)); m.hasNext();) {
        const auto x = m.next();
        r << x.captured(1) + " s=" + x.captured(3) + " t=" + x.captured(5) + " v=" + x.captured(7);
    }
    return r;
}
} // namespace

class ExportaLibro : public Entorno {
protected:
    TablaPrueba datos{{
        {"000101", "Peña", 7.5, "al día"},
        {"000102", "Suárez", QVariant(), QVariant()},
    }};
    QStringList abiertos;
    QStringList estados;
    QString codigo;

    void SetUp() override {
        Entorno::SetUp();
        AbreDocumento() = [this](const QString& a) {
            abiertos << a;
            return true;
        };
    }
    void TearDown() override {
        AbreDocumento() = nullptr;
        Entorno::TearDown();
    }
    FinExportacion exporta(const QStringList& marcados) {
        PedidoExcel p;
        p.marcados = marcados;
        p.salida = "E";
        p.titulo = kTitulo;
        Seguimiento s;
        s.estado = [this](const QString& t) { estados << t; };
        s.codigo = [this] { return codigo; };
        return ProcesoExcel(datos.tabla, p, s);
    }
};

TEST_F(ExportaLibro, KeptWorkbookHasBoldHeadersSizeEightAndTextsAsText) {
    ui.archivos.push_back(ruta("notas")); // the save dialog's answer, without extension
    EXPECT_EQ(exporta({"Registro", "Nombre", "Nota"}), FinExportacion::Terminado);
    const QString libro = ruta("notas.xlsx");
    ASSERT_TRUE(QFile::exists(libro));
    EXPECT_EQ(abiertos, QStringList{libro});
    EXPECT_EQ(ui.textos(), QStringList{"Proceso Terminado\r\rArchivo: " + libro});
    EXPECT_EQ(ui.mensajes[0].titulo, "Pasaje a Excel");
    EXPECT_EQ(estados.first(), "Creando un objeto Microsoft Excel");
    EXPECT_EQ(estados[1], "Encabezando Columnas");
    EXPECT_EQ(estados.last(), "Grabando el objeto Microsoft Excel");

    // Texts are shared strings (the registration keeps its zeros), numbers are numbers, a null
    // cell is blank; style 1 is the header's, 2 the texts', 3 the numbers'.
    EXPECT_EQ(Celdas(Descomprime(libro, "xl/worksheets/sheet1.xml")),
              QStringList({"A1 s=1 t=s v=0", "B1 s=1 t=s v=1", "C1 s=1 t=s v=2", "A2 s=2 t=s v=3",
                           "B2 s=2 t=s v=4", "C2 s=3 t= v=7.5", "A3 s=2 t=s v=5", "B3 s=2 t=s v=6",
                           "C3 s=3 t= v="}));
    const QString textos = QString::fromUtf8(Descomprime(libro, "xl/sharedStrings.xml"));
    for (const char* t : {"<t>Registro</t>", "<t>Nombre</t>", "<t>Nota</t>", "<t>000101</t>",
                          "<t>Peña</t>", "<t>000102</t>", "<t>Suárez</t>"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;

    // Every font of the workbook's formats is named and size 8; the header's is bold.
    const QString estilos = QString::fromUtf8(Descomprime(libro, "xl/styles.xml"));
    static const QRegularExpression fuente("<font>(.*?)</font>");
    QStringList fuentes;
    for (auto m = fuente.globalMatch(estilos); m.hasNext();)
        fuentes << m.next().captured(1);
    ASSERT_EQ(fuentes.size(), 3) << estilos.toStdString(); // the default, bold, plain
    EXPECT_EQ(fuentes[1],
              R"(<b/><sz val="8"/><color theme="1"/><name val="Arial"/><family val="2"/>)");
    EXPECT_EQ(fuentes[2], R"(<sz val="8"/><color theme="1"/><name val="Arial"/><family val="2"/>)");
    static const QRegularExpression xf(R"re(<xf numFmtId="(\d+)" fontId="(\d+)")re");
    QStringList formatos;
    for (auto m = xf.globalMatch(estilos.mid(estilos.indexOf("<cellXfs"))); m.hasNext();) {
        const auto x = m.next();
        formatos << x.captured(1) + "/" + x.captured(2);
    }
    // 49 is the text number format "@".
    EXPECT_EQ(formatos.mid(0, 4), QStringList({"0/0", "49/1", "49/2", "0/2"}));
}

TEST_F(ExportaLibro, CancelledOrNotSavedLeavesNothing) {
    codigo = "C";
    EXPECT_EQ(exporta({"Registro"}), FinExportacion::Cancelado);
    EXPECT_EQ(ui.archivos.size(), 0u);
    codigo.clear();
    // The save dialog cancelled: nothing is kept and nothing is opened.
    EXPECT_EQ(exporta({"Registro"}), FinExportacion::Terminado);
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(ui.mensajes.isEmpty());
    EXPECT_EQ(QDir(carpeta()).entryList(QDir::Files), QStringList());
}

TEST_F(ExportaLibro, SavingIntoAMissingFolderGivesAMessage) {
    ui.archivos.push_back(ruta("no/existe/notas.xlsx"));
    EXPECT_EQ(exporta({"Registro"}), FinExportacion::Fallo);
    EXPECT_FALSE(QDir(ruta("no")).exists());
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(ui.textos(),
              QStringList{"Error Nº: 76\r   No se ha encontrado la ruta de acceso\r\r"});
}

TEST_F(ExportaLibro, ACellThatCannotBeWrittenAsksAbortRetryIgnore) {
    // A spreadsheet cell holds at most 32767 characters.
    datos.modelo->setData(datos.modelo->index(0, 1), QString(40000, 'x'));
    const QString error = "Error Nº: 21\r   String exceeds Excel's limit of 32,767 characters.\r\r"
                          "   (Origen: libxlsxwriter)\r";
    ui.respuestas = {Respuesta::Reintentar, Respuesta::Omitir};
    ui.archivos.push_back(ruta("notas.xlsx"));
    EXPECT_EQ(exporta({"Nombre"}), FinExportacion::Terminado);
    ASSERT_EQ(ui.mensajes.size(), 3);
    EXPECT_EQ(ui.mensajes[2].texto, "Proceso Terminado\r\rArchivo: " + ruta("notas.xlsx"));
    EXPECT_EQ(ui.mensajes[0].texto, error);
    EXPECT_EQ(ui.mensajes[0].titulo, kTitulo);
    EXPECT_EQ(ui.mensajes[0].botones, Botones::AnularReintentarOmitir);
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
    // Ignored: the cell stays empty and the rest is written.
    EXPECT_EQ(Celdas(Descomprime(ruta("notas.xlsx"), "xl/worksheets/sheet1.xml")),
              QStringList({"A1 s=1 t=s v=0", "A3 s=2 t=s v=1"}));

    // Abort ends the export: no save dialog, nothing kept.
    ui.mensajes.clear();
    QFile::remove(ruta("notas.xlsx"));
    ui.respuestas = {Respuesta::Anular};
    ui.archivos.push_back(ruta("notas.xlsx"));
    EXPECT_EQ(exporta({"Nombre"}), FinExportacion::Fallo);
    EXPECT_EQ(ui.mensajes.size(), 1);
    EXPECT_FALSE(QFile::exists(ruta("notas.xlsx")));
    EXPECT_EQ(ui.archivos.size(), 1u);
}
