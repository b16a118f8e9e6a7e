/*
 * Maps paper-size and paper-tray numbers to display names, and paper sizes to their dimensions in
 * twips. Both lookups use two fixed tables indexed from 1. An unknown number gets a fallback entry
 * instead of failing.
 */
#include "gradesheet/TablasImpresora.h"

#include "gradesheet/ModPreview.h"

#include <QStringList>

namespace {
// Name, width and height in millimetres, by paper number from 1.
const char* const Papeles[] = {
    "Carta;216;279",
    "Carta Pequeña;216;279",
    "Tabloide;279;432",
    "Doble Carta;432;280",
    "Oficio;216;356",
    "Estamento;140;216",
    "Ejecutivo;190;354",
    "A3;297;420",
    "A4;210;297",
    "A4 Pequeño;210;297",
    "A5;184;210",
    "B4;250;354",
    "B5;182;257",
    "Folio;216;330",
    "Cuarto;215;275",
    "10x14;254;356",
    "11x17;279;431",
    "Nota;216;279",
    "Sobre Nº9;98;255",
    "Sobre Nº10;105;241",
    "Sobre Nº11;114;264",
    "Sobre Nº12;114;279",
    "Sobre Nº14;127;292",
    "Hoja Tamaño C;;",
    "Hoja Tamaño D;;",
    "Hoja Tamaño E;;",
    "Sobre DL;110;220",
    "Sobre C3;324;458",
    "Sobre C4;229;324",
    "Sobre C5;162;229",
    "Sobre C6;114;162",
    "Sobre C65;224;229",
    "Sobre B4;250;353",
    "Sobre B5;176;250",
    "Sobre B6;176;125",
    "Sobre;110;230",
    "Sobre Monarca;98;190",
    "Sobre 6 3/4;92;165",
    "Cont. USA Est.;310;280",
    "Cont. Alemán Est.;216;305",
    "Cont. Alemán Of.;216;330",
};
// The length comes from the array itself, so the range checks follow any added entries.
constexpr int CantidadPapeles = int(sizeof(Papeles) / sizeof(Papeles[0]));

// Null entries are numbers without a name; NombreBandeja treats them as unknown.
const char* const Bandejas[] = {
    "Bandeja Superior",
    "Bandeja Inferior",
    "Bandeja Intemedia",
    "Inserción Manual",
    "Alimentador de Sobres",
    "Alimentador de Sobres Manual",
    "Bandeja Predeterminada",
    "Alimentador por Tracción",
    "Bandeja Papel Pequeño",
    "Bandeja Papel Grande",
    "Bandeja de Gran Capacidad",
    nullptr,
    nullptr,
    "Cartucho de Cassette Adjunto",
    "Bandeja de Entrada de Papel",
};
constexpr int CantidadBandejas = int(sizeof(Bandejas) / sizeof(Bandejas[0]));
} // namespace

Papel TamanoPapel(int codigo) {
    // A number out of range, including 0 and negatives, takes the fallback entry of 216 by 356 mm.
    const QString entrada = QString::fromUtf8(
        codigo >= 1 && codigo <= CantidadPapeles ? Papeles[codigo - 1] : "Desconocido;216;356");
    const QStringList partes = entrada.split(';');
    Papel p;
    p.nombre = partes.value(0);
    // Millimetres become twips by dividing by millimetres per twip: 210 mm gives about 11905.5
    // twips. Empty fields, as in the "Hoja Tamaño" entries, give 0.
    p.ancho = partes.value(1).toDouble() / ModPreview::FactorMilimetro;
    p.alto = partes.value(2).toDouble() / ModPreview::FactorMilimetro;
    return p;
}

QString NombreBandeja(int codigo) {
    // A number out of range and a null entry both fall to the fallback name.
    if (codigo >= 1 && codigo <= CantidadBandejas && Bandejas[codigo - 1])
        return QString::fromUtf8(Bandejas[codigo - 1]);
    return QStringLiteral("Alimentación Desconocida");
}
