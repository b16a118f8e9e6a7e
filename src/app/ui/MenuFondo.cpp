/*
 * Builds the "&Fondo" menu entries, passes each choice to the CMdiBackground painter and saves it
 * under the "Varios" registry section. The constructor adds the picture, position and fill entries
 * and the empty colour submenus. CargaColores then fills both colour submenus from
 * RutinasInicio::EntradasColor, and it must run before AplicaRegistro: with empty colour lists
 * AplicaRegistro cannot check a colour and gives the painter none. Each group is exclusive, so
 * checking one entry by index unchecks the others, and an entry's index in its list is the number
 * saved in the registry.
 */
#include "app/ui/MenuFondo.h"

#include "app/RutinasInicio.h"
#include "app/ui/CMdiBackground.h"
#include "shell/Interaccion.h"
#include "shell/Registry.h"

#include <QActionGroup>
#include <QImage>
#include <QMenu>

using Registry::GrabaRegistro;
using Registry::LeeRegistro;
using RutinasInicio::Val;

namespace {
const QString kVarios = "Varios";
// Registry keys, indexed by 'cual': 0 for the top colour, 1 for the bottom colour.
const char* const kClaveColor[2] = {"Top Color", "Bottom Color"};
// Indices into EntradasColor that CargaColores checks by default.
constexpr int kAzul = 1;
constexpr int kNegro = 0;

// Adds the texts as checkable entries in the given order, so list index equals position; the
// exclusive group belongs to 'dueno'.
QList<QAction*> Grupo(QMenu* menu, const QStringList& textos, QObject* dueno) {
    auto* grupo = new QActionGroup(dueno);
    grupo->setExclusive(true);
    QList<QAction*> entradas;
    for (const QString& t : textos) {
        QAction* a = menu->addAction(t);
        a->setCheckable(true);
        grupo->addAction(a);
        entradas << a;
    }
    return entradas;
}
} // namespace

MenuFondo::MenuFondo(QMenu* menu, CMdiBackground* fondo, QObject* parent)
    : QObject(parent), fondo_(fondo) {
    seleccionar_ = menu->addAction(QString::fromUtf8("Seleccionar &Gráfico"));
    connect(seleccionar_, &QAction::triggered, this, &MenuFondo::SeleccionaGrafico);
    menu->addSeparator();
    posiciones_ = Grupo(menu,
                        {"&Sin Fondo Grafico", QString::fromUtf8("Gráfico &Centrado"),
                         "Grafico en &Mosaico", QString::fromUtf8("&Estirar Gráfico")},
                        this);
    for (int i = 0; i < posiciones_.size(); ++i)
        connect(posiciones_[i], &QAction::triggered, this, [this, i] { EligePosicion(i); });
    menu->addSeparator();
    rellenos_ = Grupo(menu, {QString::fromUtf8("&Relleno Sólido"), "Relleno &Degradado"}, this);
    for (int i = 0; i < rellenos_.size(); ++i)
        connect(rellenos_[i], &QAction::triggered, this, [this, i] { EligeRelleno(i); });
    menu->addSeparator();
    menusColor_[0] = menu->addMenu("&Top Color");
    menusColor_[1] = menu->addMenu("&Bottom Color");
    menusColor_[0]->setObjectName("mnuTopColor");
    menusColor_[1]->setObjectName("mnuBottomColor");
    // Only the position group starts checked; no fill is checked until CargaColores.
    posiciones_[0]->setChecked(true);
}

void MenuFondo::CargaColores() {
    QStringList nombres;
    for (const auto& e : RutinasInicio::EntradasColor())
        nombres << e.nombre;
    for (int cual = 0; cual < 2; ++cual) {
        colores_[cual] = Grupo(menusColor_[cual], nombres, this);
        for (int i = 0; i < colores_[cual].size(); ++i) {
            // The colour value is kept in each entry's data, so AplicaRegistro can read it from
            // whichever entry ends up checked.
            colores_[cual][i]->setData(QString::number(RutinasInicio::EntradasColor()[i].valor));
            connect(colores_[cual][i], &QAction::triggered, this,
                    [this, cual, i] { EligeColor(cual, i); });
        }
    }
    // Defaults that the stored values in AplicaRegistro may replace.
    marca(colores_[0], kAzul);
    marca(colores_[1], kNegro);
    marca(rellenos_, 1);
    muestraColores(true);
}

void MenuFondo::AplicaRegistro() {
    // Missing values read as 0; values out of range keep what CargaColores checked.
    for (int cual = 0; cual < 2; ++cual) {
        // The registry holds the index, not the colour. If a stored index is past the list, marca
        // ignores it and marcada still returns the default from CargaColores, so the painter gets
        // that default colour.
        marca(colores_[cual], Val(LeeRegistro(kVarios, kClaveColor[cual])));
        const int i = marcada(colores_[cual]);
        if (i >= 0)
            fondo_->setColor(cual, RutinasInicio::ColorWindows(
                                       colores_[cual][i]->data().toString().toLongLong()));
    }
    const int relleno = Val(LeeRegistro(kVarios, "Relleno"));
    marca(rellenos_, relleno);
    fondo_->setBackStyle(relleno);
    muestraColores(relleno != 0);

    // Out-of-range positions fall back to CMdiBackground::SinGrafico, so the checked entry and the
    // painter stay in step.
    int posicion = Val(LeeRegistro(kVarios, "Tipo Grafico"));
    if (posicion < 0 || posicion >= posiciones_.size())
        posicion = CMdiBackground::SinGrafico;
    marca(posiciones_, posicion);
    fondo_->setGraphicPosition(posicion);

    const QString archivo = LeeRegistro(kVarios, "Fondo");
    // "Ninguno" and an empty value both mean no picture; a file that does not load as an image
    // leaves the painter's picture as it was.
    if (archivo != "Ninguno" && !archivo.isEmpty()) {
        const QImage imagen(archivo);
        if (!imagen.isNull())
            fondo_->setGraphic(imagen);
    }
    // Runs only after every stored setting has reached the painter.
    fondo_->setAutoRefresh(true);
    fondo_->Refresh();
}

void MenuFondo::SeleccionaGrafico() {
    const QString archivo = interaccion().archivoAbrir(
        QString::fromUtf8("Seleccionar Gráfico"), LeeRegistro(kVarios, "Fondo"),
        QString::fromUtf8("Todas las imágenes(*.bmp;*.jpg;*.gif;*.wmf) "
                          "|*.bmp;*.jpg;*.gif;*.wmf"));
    // An empty name means the dialog returned no file.
    if (archivo.isEmpty())
        return;
    const QImage imagen(archivo);
    if (imagen.isNull())
        return; // not a picture: nothing changes
    fondo_->setGraphic(imagen);
    // Saved only after the image has loaded, so a file that does not load as a picture is never
    // written to the registry here.
    GrabaRegistro(kVarios, "Fondo", archivo);
}

void MenuFondo::EligePosicion(int indice) {
    marca(posiciones_, indice);
    fondo_->setGraphicPosition(indice);
    GrabaRegistro(kVarios, "Tipo Grafico", QString::number(indice));
}

void MenuFondo::EligeRelleno(int indice) {
    marca(rellenos_, indice);
    muestraColores(indice != 0);
    fondo_->setBackStyle(indice);
    GrabaRegistro(kVarios, "Relleno", QString::number(indice));
}

void MenuFondo::EligeColor(int cual, int indice) {
    marca(colores_[cual], indice);
    fondo_->setColor(cual,
                     RutinasInicio::ColorWindows(RutinasInicio::EntradasColor()[indice].valor));
    // Saves the index, which is what AplicaRegistro reads back.
    GrabaRegistro(kVarios, kClaveColor[cual], QString::number(indice));
}

// Solid fill (index 0) shows one colour menu titled "&Color" and hides the bottom one; any other
// fill shows both.
void MenuFondo::muestraColores(bool degradado) {
    menusColor_[0]->setTitle(degradado ? "&Top Color" : "&Color");
    menusColor_[1]->menuAction()->setVisible(degradado);
}

// An out-of-range index changes nothing, and the entry checked before stays checked.
void MenuFondo::marca(const QList<QAction*>& entradas, int indice) {
    if (indice >= 0 && indice < entradas.size())
        entradas[indice]->setChecked(true);
}

// Returns -1 when no entry is checked, including when the list is empty.
int MenuFondo::marcada(const QList<QAction*>& entradas) {
    for (int i = 0; i < entradas.size(); ++i)
        if (entradas[i]->isChecked())
            return i;
    return -1;
}
