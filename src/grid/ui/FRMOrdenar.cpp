/*
 * Offers the target grid's visible column titles on the left and builds a sort order on the right
 * as entries "title ASC" or "title DESC". agrega adds the current column once and advances, quita
 * removes an entry, and entradas turns the list back into (title, descending) pairs. The grid
 * itself is never changed here; the caller reads entradas after the dialog is accepted.
 */
#include "grid/ui/FRMOrdenar.h"

#include "grid/ui/Grilla.h"
#include "shell/ui/Convenciones.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A column that the sort dialog never offers.
const QString kExcluida = QString::fromUtf8("Descripción Materia Prima");

// Both suffixes are four characters, " ASC" and "DESC", and the trim removes the space left before
// DESC. Both "Fecha ASC" and "Fecha DESC" give "Fecha".
QString TituloDe(const QString& entrada) {
    return entrada.left(entrada.size() - 4).trimmed();
}
} // namespace

FRMOrdenar::FRMOrdenar(Grilla& grilla, QWidget* parent) : QDialog(parent) {
    setObjectName("FRMOrdenar");
    setWindowTitle("Ordenar");
    LSTColumnas = new QListWidget(this);
    LSTColumnas->setObjectName("LSTColumnas");
    LSTOrden = new QListWidget(this);
    LSTOrden->setObjectName("LSTOrden");
    const auto boton = [this](const QString& texto, const char* nombre) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        return b;
    };
    CMDAsc = boton("Asc >", "CMDAsc");
    CMDDes = boton("Des >", "CMDDes");
    CMDQuita = boton("<", "CMDQuita");
    CMDQuitaTodas = boton("<<", "CMDQuitaTodas");
    CMDAceptar = boton("&Aceptar", "CMDAceptar");
    CMDCancelar = boton("&Cancelar", "CMDCancelar");

    auto* medio = new QVBoxLayout;
    medio->addStretch();
    for (QPushButton* b : {CMDAsc, CMDDes, CMDQuita, CMDQuitaTodas})
        medio->addWidget(b);
    medio->addStretch();
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel("Columnas", this), 0, 0);
    l->addWidget(new QLabel("Orden", this), 0, 2);
    l->addWidget(LSTColumnas, 1, 0);
    l->addLayout(medio, 1, 1);
    l->addWidget(LSTOrden, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CMDAceptar);
    botones->addWidget(CMDCancelar);
    l->addLayout(botones, 2, 0, 1, 3);

    // Titles are added as they stand, so an untitled column appears as an empty item.
    for (int c : grilla.columnasVisibles())
        if (grilla.titulo(c) != kExcluida)
            LSTColumnas->addItem(grilla.titulo(c));
    // The first column is made current so "Asc >" works without a click.
    if (LSTColumnas->count() > 0)
        LSTColumnas->setCurrentRow(0);

    connect(CMDAsc, &QPushButton::clicked, this, [this] { agrega(false); });
    connect(CMDDes, &QPushButton::clicked, this, [this] { agrega(true); });
    connect(CMDQuita, &QPushButton::clicked, this, &FRMOrdenar::quita);
    connect(CMDQuitaTodas, &QPushButton::clicked, LSTOrden, &QListWidget::clear);
    connect(CMDAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(CMDCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(LSTColumnas, &QListWidget::itemDoubleClicked, this, [this] { agrega(false); });
    connect(LSTOrden, &QListWidget::itemDoubleClicked, this, &FRMOrdenar::quita);
    auto* convenciones = new Convenciones(this);
    convenciones
        ->campos({LSTColumnas, CMDAsc, CMDDes, CMDQuita, CMDQuitaTodas, LSTOrden, CMDAceptar,
                  CMDCancelar})
        .cancelar(CMDCancelar);
    // Enter on the column list acts as "Asc >", on the order list as "<".
    convenciones->teclas = [this](QWidget* activo, QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        if (activo == LSTColumnas)
            agrega(false);
        else if (activo == LSTOrden)
            quita();
        else
            return false;
        return true;
    };
    convenciones->prepara();
}

// A column already in the order is not added a second time, but the cursor still advances.
// Repeated presses therefore walk down the columns, adding each new one.
void FRMOrdenar::agrega(bool descendente) {
    QListWidgetItem* actual = LSTColumnas->currentItem();
    if (!actual)
        return;
    const QString titulo = actual->text();
    bool esta = false;
    for (int i = 0; i < LSTOrden->count() && !esta; ++i)
        esta = TituloDe(LSTOrden->item(i)->text()) == titulo.trimmed();
    if (!esta)
        LSTOrden->addItem(titulo + (descendente ? " DESC" : " ASC"));
    const int siguiente = LSTColumnas->currentRow() + 1;
    if (siguiente < LSTColumnas->count())
        LSTColumnas->setCurrentRow(siguiente);
}

// After a removal, the item now at the same row becomes current, or the last item when the removed
// one was at the end.
void FRMOrdenar::quita() {
    const int fila = LSTOrden->currentRow();
    if (fila < 0)
        return;
    delete LSTOrden->takeItem(fila);
    if (LSTOrden->count() > 0)
        LSTOrden->setCurrentRow(std::min(fila, LSTOrden->count() - 1));
}

// Keeps the order of the list. Only a final "DESC" marks a descending entry, so "Fecha ASC" gives
// ("Fecha", false).
QList<std::pair<QString, bool>> FRMOrdenar::entradas() const {
    QList<std::pair<QString, bool>> r;
    for (int i = 0; i < LSTOrden->count(); ++i) {
        const QString e = LSTOrden->item(i)->text();
        r.append({TituloDe(e), e.right(4).trimmed() == "DESC"});
    }
    return r;
}
