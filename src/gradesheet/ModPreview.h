#pragma once
// The drawing operations of the paged reports: units, fonts and texts placed in millimetres on
// a QPainter whose coordinates are twips, so that one page routine draws the preview, a printer
// and a PDF alike.

#include <QList>
#include <QString>
#include <array>

class QFontMetricsF;
class QPainter;

namespace ModPreview {

// One unit of measure: its name, units per twip and display format.
struct Unidad {
    QString nombre;
    double factor = 1;
    QString formato;
};

// Entries 1 to 7 as below; entry 0 is the current unit, a copy of millimetres (6).
extern std::array<Unidad, 8> TablaUnidades;
void IniciaUnidades();
// Fills the table when no report form has yet.
void AseguraUnidades();

enum IndiceUnidad { Actual = 0, Twips = 1, Pulgadas = 5, Milimetros = 6, Centimetros = 7 };

// Millimetres per twip.
constexpr double FactorMilimetro = 25.4 / 1440;
constexpr double TwipsPorPulgada = 1440;

inline double Mayor(double a, double b) {
    return a > b ? a : b;
}
inline double Menor(double a, double b) {
    return a < b ? a : b;
}

// A value in the given unit written with that unit's format ("####0.0" for millimetres) and
// the regional decimal separator.
QString FormatoUnidad(double valor, int unidad = Actual);

// Sets up a painter so that its coordinates are twips of the device (the preview's pixels are
// 15 twips at 96 dots per inch; a printer's dots follow its resolution).
void PreparaDestino(QPainter& destino);

// Horizontal and vertical alignment codes of ImprimeTexto.
enum AlineacionH { Izquierda = 0, Derecha = 1, Centrado = 2 };
enum AlineacionV { Arriba = 0, Abajo = 1, Medio = 2 };

// Sets the target's font; the size in points is Mayor(tamano x zoom / 100, 1).
void PoneFuente(QPainter& destino, int zoom, const QString& fuente, double tamano, bool negrita,
                bool cursiva, bool subrayado);

// The trimmed text cut to 'ancho' twips: characters go from the end (left alignment), from the
// start (right) or, when centred, from the end while the length is even and from the start
// while it is odd.
QString RecortaTexto(const QFontMetricsF& medidas, const QString& texto, int alineacion,
                     double ancho);

// Writes one text aligned in the box (x, y, ancho, alto), all in millimetres; 'escala' is
// twips per millimetre at the current zoom. A width of 0 neither aligns nor cuts. x and y
// receive the position after the text, in millimetres.
void ImprimeTexto(QPainter& destino, double escala, const QString& texto, int alineacionH,
                  int alineacionV, double& x, double& y, double ancho, double alto);
// The same when the caller does not need the position after the text.
void Texto(QPainter& destino, double escala, const QString& texto, int alineacionH, double x,
           double y, double ancho = 0, double alto = 0);

// The pen of line width n: Mayor(1, floor(n x zoom / 100 + 0.5)) device dots, black.
void AnchoLinea(QPainter& destino, int ancho, int zoom);
// A line from (x, y) to (x + dx, y + dy), in millimetres.
void Linea(QPainter& destino, double escala, double x, double y, double dx, double dy);
// A box outlined with the pen and filled with the brush in force.
void Caja(QPainter& destino, double escala, double x, double y, double ancho, double alto);

// Zoom: the list as it reads top to bottom, its limits and the two buttons.
constexpr int ZoomMinimo = 20;
constexpr int ZoomMaximo = 400;
const QList<int>& ListaZoom();
// "Zoom Alejar": the first entry from the top below 'mostrado', or 20.
int ZoomAlejar(int mostrado);
// "Zoom Acercar": the first entry from the bottom above 'mostrado', or 400.
int ZoomAcercar(int mostrado);

} // namespace ModPreview
