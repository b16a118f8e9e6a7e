// What a printer of this computer offers, read from a real CUPS queue, under the Windows codes
// and Spanish names that logical printers keep; fonts, sizes and ports of the machine.
#include "ColaCups.h"
#include "Entorno.h"

#include "output/CapacidadesImpresora.h"

#include <QTemporaryDir>

using namespace RutinasImpresion;

namespace {
std::string Texto(const QStringList& l) {
    return l.join(" | ").toStdString();
}
} // namespace

TEST(Capacidades, StoredCodesShowTheirNamesAndUnknownOnesAsOther) {
    const struct {
        int codigo;
        const char* bandeja;
        const char* papel;
    } casos[] = {
        {0, "Defecto;00", "Defecto;000"},
        {7, "Predeterminado;07", "Ejecutivo, 7 ½ x 10 ½ .;007"},
        {9, "Alimentador de papel pequeño;09", "A4, 210 x 297 mm;009"},
        {12, "Otra (No reconocido);12", "B4, 250 x 354 mm;012"},
        {14, "Cartucho de cassette;14", "Folio, 8 ½ x 13 .;014"},
        {28, "Otra (No reconocido);28", "Sobre C5, 162 x 229 mm;028"},
        {41, "Otra (No reconocido);41", "Doblado legal alemán, 8 ½ x 13 .;041"},
        {42, "Otra (No reconocido);42", "Otra (No reconocido);042"},
        {256, "Otra (No reconocido);256", "Definido por el usuario;256"},
        {263, "Otra (No reconocido);263", "Legal, 8 ½ x 12 .;263"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(EntradaBandeja(c.codigo).toStdString(), c.bandeja);
        EXPECT_EQ(EntradaPapel(c.codigo).toStdString(), c.papel);
    }
    EXPECT_EQ(NombresPapeles().size(), 45); // 0, 1 to 41, 256, 261, 263
    // A device with no source of the table offers its current one as unknown.
    EXPECT_EQ(Texto(EntradasBandejas({}, 7)), "Otra (No reconocido);07");
    EXPECT_EQ(Texto(EntradasBandejas({1, 4}, 7)), "Bandeja superior;01 | Alimentación manual;04");
}

TEST(Capacidades, SourceKeywordsAndSheetSizesMapToWindowsCodes) {
    const struct {
        const char* fuente;
        int codigo;
    } fuentes[] = {{"top", 1},     {"bottom", 2},          {"middle", 3},
                   {"manual", 4},  {"envelope", 5},        {"auto", 7},
                   {"tray-3", -1}, {"large-capacity", 11}, {"", -1}};
    for (const auto& f : fuentes)
        EXPECT_EQ(CodigoBandeja(f.fuente), f.codigo) << f.fuente;
    // Sizes in hundredths of a millimetre, as the printing system gives them.
    const struct {
        int ancho, largo, codigo;
    } hojas[] = {{21590, 27940, 1},  {20990, 29704, 9},  {21590, 35560, 5},  {14817, 20990, 11},
                 {18274, 25647, 13}, {16193, 22895, 28}, {10478, 14817, -1}, {12700, 33020, -1}};
    for (const auto& h : hojas)
        EXPECT_EQ(CodigoPapel(h.ancho, h.largo), h.codigo) << h.ancho << "x" << h.largo;
}

TEST(Capacidades, FontSizesGoByQuartersAndLineHeightsAreInTwips) {
    const QStringList tamanos = TamanosFuente("Liberation Mono");
    ASSERT_FALSE(tamanos.isEmpty());
    EXPECT_EQ(Texto(tamanos.mid(0, 5)), "4 | 4.25 | 4.50 | 4.75 | 5");
    EXPECT_EQ(tamanos.last().toStdString(), "40");
    EXPECT_EQ(tamanos.size(), 145);
    EXPECT_TRUE(FuentesImpresora().contains("Liberation Mono"));
    // A 10 point line of Liberation Mono is 11.33 points high: 226.6 twips, below a sixth of
    // an inch (240) and above an eighth (180).
    const double alto = AltoTextoTwips("Liberation Mono", 10, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_GT(alto, 180);
    EXPECT_LT(alto, 240);
    EXPECT_GT(AltoTextoTwips("Liberation Mono", 14, "A"), 240);
}

TEST(Capacidades, PortsAreThePrinterAndSerialDevicesPresent) {
    QTemporaryDir dev;
    QDir(dev.path()).mkdir("usb");
    for (const char* n :
         {"lp0", "lp10", "lp2", "usb/lp0", "ttyS1", "ttyUSB0", "ttyACM0", "null", "tty", "lpx"}) {
        QFile f(dev.path() + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << n;
    }
    const Puertos p = PuertosEquipo(dev.path());
    const QString d = dev.path() + "/";
    EXPECT_EQ(Texto(p.impresora), Texto({d + "lp0", d + "lp2", d + "lp10", d + "usb/lp0"}));
    EXPECT_EQ(Texto(p.serie), Texto({d + "ttyS1", d + "ttyACM0", d + "ttyUSB0"}));
    const Puertos ninguno = PuertosEquipo(dev.path() + "/no-existe");
    EXPECT_TRUE(ninguno.impresora.isEmpty() && ninguno.serie.isEmpty());
}

TEST(Capacidades, AQueueGivesItsSourcesSizesDriverAndDevice) {
    ColaCups cola;
    REQUIERE_CUPS(cola);
    const QString ppd =
        ColaCups::PpdConBandejas(cola.carpeta(), {"Upper", "Lower", "Manual", "Envelope", "Tray3"});
    ASSERT_FALSE(ppd.isEmpty());
    const QString salida = cola.carpeta() + "/salida/bandejas.pdf";
    ASSERT_TRUE(cola.agregaCola("Bandejas", ppd, salida)) << cola.error().toStdString();

    const CapacidadesDispositivo c = Capacidades("Bandejas");
    EXPECT_TRUE(c.cola);
    EXPECT_EQ(c.driver.toStdString(), "Generic PDF Printer");
    EXPECT_EQ(c.puerto.toStdString(), ("file://" + salida).toStdString());
    // "Tray3" has no Windows code and is left out.
    EXPECT_EQ(c.bandejas, QList<int>({1, 2, 4, 5}));
    EXPECT_EQ(Texto(EntradasPapeles(c.papeles)),
              "Carta, 8 ½ x 11 .;001 | Legal, 8 ½ x 14 .;005 | Declaración, 5 ½ x 8 ½ .;006 | "
              "Ejecutivo, 7 ½ x 10 ½ .;007 | A4, 210 x 297 mm;009 | A5, 148 x 210 mm;011 | "
              "B5, 182 x 257 mm;013 | Sobre #10, 4 1/8 x 9 ½ .;020 | "
              "Sobre DL, 110 x 220 mm;027 | Sobre C5, 162 x 229 mm;028 | "
              "Sobre C6, 114 x 162 mm;031 | Sobre monarca, 3 7/8 x 7 ½ .;037");
    EXPECT_EQ(c.papelPredeterminado, 1);

    // The queue without paper sources.
    const CapacidadesDispositivo simple = Capacidades(ColaCups::Cola);
    EXPECT_TRUE(simple.cola);
    EXPECT_TRUE(simple.bandejas.isEmpty());
    EXPECT_EQ(simple.papeles, c.papeles);

    // A printer that is no queue (the PDF file printer) takes every size the table names.
    const CapacidadesDispositivo archivo = Capacidades("Impresora PDF (archivo)");
    EXPECT_FALSE(archivo.cola);
    EXPECT_TRUE(archivo.bandejas.isEmpty());
    EXPECT_TRUE(archivo.papeles.contains(9));
    EXPECT_FALSE(archivo.papeles.contains(256));
}
