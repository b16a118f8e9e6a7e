/*
 * Builds the filter dialog for one grid column. It chooses a pair of number, date or text fields
 * by the column's field type, and falls back to text when the field is not found. Both fields
 * start with the current row's value. Aceptar writes the result to the grid through
 * ponTextoFiltro: the value alone when "Desde" equals "Hasta", otherwise "desde | hasta".
 * "&Filtrar Ahora" sets filtrarAhora_ before accepting, "A&nular Filtro" writes an empty filter,
 * and the caller reads filtrarAhora() and tipo() afterwards.
 */
#include "grid/ui/FRMFiltro.h"

#include "grid/CriterioBusqueda.h"
#include "grid/ui/Grilla.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/ui/CampoFecha.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/Convenciones.h"
#include "shell/ui/RutinasFormulario.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using RutinasGrilla::TipoCampo;

namespace {
// Texts without a defined size still get a bound that holds every text beginning alike.
constexpr int kLargoSinDefinir = 50;

// Uses up to 15 significant digits and then the regional decimal sign. With ',' as the sign,
// 1234.5 becomes "1234,5"; very large values come out in exponent form such as "1e+20".
QString TextoNumero(double v) {
    return QString::number(v, 'g', 15).replace('.', estado().regional.decimal);
}
} // namespace

FRMFiltro::FRMFiltro(Grilla& grilla, int col, QWidget* parent)
    : QDialog(parent), grilla_(grilla), col_(col) {
    setObjectName("FRMFiltro");
    setWindowTitle("Filtrado por " + grilla.titulo(col));
    const RutinasGrilla::CampoGrilla* campo =
        RutinasGrilla::BuscaCampo(grilla.campos(), grilla.campo(col));
    // Without a field, tipo_ stays Texto and largo_ stays 0.
    if (campo) {
        tipo_ = campo->tipo;
        largo_ = campo->largo;
    }
    const auto boton = [this](const QString& t, const char* n) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(n);
        b->setAutoDefault(false);
        return b;
    };
    CMDAceptar = boton("&Aceptar", "CMDAceptar");
    CMDFiltrar = boton("&Filtrar Ahora", "CMDFiltrar");
    CMDAnular = boton("A&nular Filtro", "CMDAnular");
    CMDCancelar = boton("&Cancelar", "CMDCancelar");

    const int fila = grilla.filaActual();
    // With no current row, the value is an empty QVariant, so the fields start at 0 or empty text
    // and the date fields stay unset.
    const QVariant valor = fila >= 0 ? grilla.valor(fila, col) : QVariant();
    QWidget* desde = nullptr;
    QWidget* hasta = nullptr;
    switch (tipo_) {
    case TipoCampo::Numero:
        TXTDesdeN = new CampoMoneda(this);
        TXTHastaN = new CampoMoneda(this);
        TXTDesdeN->ponValor(valor.toDouble());
        TXTHastaN->ponValor(valor.toDouble());
        // Double-clicking "Hasta" copies "Desde" into it and moves on to the next field.
        connect(TXTHastaN, &CampoMoneda::dobleClic, this, [this] {
            TXTHastaN->ponValor(TXTDesdeN->valor());
            RutinasFormulario::ProximoCampo(this);
        });
        desde = TXTDesdeN;
        hasta = TXTHastaN;
        break;
    case TipoCampo::Fecha: {
        TXTDesdeF = new CampoFecha(this);
        TXTHastaF = new CampoFecha(this);
        const QDate f = RutinasGrilla::FechaDeValor(valor);
        if (f.isValid()) {
            TXTDesdeF->ponFecha(f);
            TXTHastaF->ponFecha(f);
        }
        for (CampoFecha* c : {TXTDesdeF, TXTHastaF}) {
            // Removing the column's filter needs no date.
            c->ponAviso("Fecha Invalida", Icono::Informacion);
            c->dejaSalirPor(CMDAnular);
            // Double-clicking either date sets it to today and moves on.
            connect(c, &CampoFecha::dobleClic, this, [this, c] {
                c->ponFecha(QDate::currentDate());
                RutinasFormulario::ProximoCampo(this);
            });
        }
        desde = TXTDesdeF;
        hasta = TXTHastaF;
        break;
    }
    case TipoCampo::Texto:
        TXTDesdeT = new CampoTexto(this);
        TXTHastaT = new CampoTexto(this);
        TXTDesdeT->ponLongitudMaxima(largo_);
        TXTHastaT->ponLongitudMaxima(largo_);
        TXTDesdeT->setText(valor.toString().trimmed());
        TXTHastaT->setText(valor.toString().trimmed());
        // Double-clicking "Desde" fills "Hasta" so that the range covers every text beginning with
        // "Desde", and applies the filter at once through "&Filtrar Ahora".
        connect(TXTDesdeT, &CampoTexto::dobleClic, this, [this] {
            TXTHastaT->setText(hastaConZetas());
            CMDFiltrar->click();
        });
        connect(TXTHastaT, &CampoTexto::dobleClic, this, [this] {
            TXTHastaT->setText(hastaConZetas());
            RutinasFormulario::ProximoCampo(this);
        });
        desde = TXTDesdeT;
        hasta = TXTHastaT;
        break;
    }
    desde->setObjectName(tipo_ == TipoCampo::Numero  ? "TXTDesdeN"
                         : tipo_ == TipoCampo::Fecha ? "TXTDesdeF"
                                                     : "TXTDesdeT");
    hasta->setObjectName(tipo_ == TipoCampo::Numero  ? "TXTHastaN"
                         : tipo_ == TipoCampo::Fecha ? "TXTHastaF"
                                                     : "TXTHastaT");
    auto* etiquetaDesde = new QLabel("&Desde", this);
    etiquetaDesde->setBuddy(desde);
    auto* etiquetaHasta = new QLabel("&Hasta", this);
    etiquetaHasta->setBuddy(hasta);

    auto* l = new QGridLayout(this);
    l->addWidget(etiquetaDesde, 0, 0);
    l->addWidget(desde, 0, 1);
    l->addWidget(etiquetaHasta, 1, 0);
    l->addWidget(hasta, 1, 1);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {CMDAceptar, CMDFiltrar, CMDAnular, CMDCancelar})
        botones->addWidget(b);
    l->addLayout(botones, 2, 0, 1, 2);
    // Numbers and dates need short fields: the dialog narrows.
    if (tipo_ != TipoCampo::Texto)
        setFixedWidth(4215 / 15);

    // With no field found, only "A&nular Filtro" and "&Cancelar" stay usable.
    if (!campo) {
        CMDAceptar->setEnabled(false);
        CMDFiltrar->setEnabled(false);
    }
    connect(CMDAceptar, &QPushButton::clicked, this, &FRMFiltro::Aceptar);
    connect(CMDFiltrar, &QPushButton::clicked, this, [this] {
        filtrarAhora_ = true;
        Aceptar();
    });
    // An empty filter text removes the column's condition; filtrarAhora_ is left as it was.
    connect(CMDAnular, &QPushButton::clicked, this, [this] {
        grilla_.ponTextoFiltro(col_, QString());
        accept();
    });
    connect(CMDCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* convenciones = new Convenciones(this);
    convenciones->campos({desde, hasta, CMDAceptar, CMDFiltrar, CMDAnular, CMDCancelar})
        .cancelar(CMDCancelar);
    convenciones->prepara();
}

// With a size of 0, the bound is 50. "AB" becomes "AB" followed by 48 "z". A "Desde" text already
// at or over the size gets no "z" at all.
QString FRMFiltro::hastaConZetas() const {
    const QString d = TXTDesdeT->text();
    const int largo = largo_ > 0 ? largo_ : kLargoSinDefinir;
    return d + QString(std::max<qsizetype>(0, largo - d.size()), 'z');
}

// Only one pair of fields is ever created, so the first non-null pointer decides the kind and text
// is the remaining case.
QString FRMFiltro::textoDesde() const {
    if (TXTDesdeN)
        return TextoNumero(TXTDesdeN->valor());
    if (TXTDesdeF)
        return TXTDesdeF->texto();
    return TXTDesdeT->text().trimmed();
}

QString FRMFiltro::textoHasta() const {
    if (TXTHastaN)
        return TextoNumero(TXTHastaN->valor());
    if (TXTHastaF)
        return TXTHastaF->texto();
    return TXTHastaT->text().trimmed();
}

void FRMFiltro::Aceptar() {
    // Dates must both be filled: the first missing one gets a notice and the focus, and the filter
    // is left unchanged. Numbers and texts need no such check.
    if (tipo_ == TipoCampo::Fecha) {
        for (CampoFecha* c : {TXTDesdeF, TXTHastaF}) {
            if (c->vacia() || c->texto().isEmpty()) {
                Aviso(c == TXTDesdeF ? "Falta ingresar la fecha desde."
                                     : "Falta ingresar la fecha hasta.",
                      windowTitle(), Icono::Informacion);
                c->setFocus();
                return;
            }
        }
    }
    const QString d = textoDesde();
    const QString h = textoHasta();
    // "10" and "20" give "10 | 20", while "10" and "10" give "10".
    grilla_.ponTextoFiltro(col_, d == h ? d : d + " | " + h);
    accept();
}
