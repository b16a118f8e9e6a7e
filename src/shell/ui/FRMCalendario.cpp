/*
 * Modal calendar dialog: Elige builds it on the stack, opens it on the starting date (today when
 * that date is invalid), runs it and hands back the selected day only when it is accepted.
 */
#include "shell/ui/FRMCalendario.h"

#include "shell/ui/BotonesDialogo.h"
#include "shell/ui/RutinasFormulario.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FRMCalendario::FRMCalendario(QWidget* parent) : QDialog(parent) {
    setObjectName("FRMCalendario");
    setWindowTitle("Calendario");
    calendario_ = new QCalendarWidget(this);
    calendario_->setGridVisible(true);
    // Passing true makes Enter press "&Aceptar".
    const BotonesDialogo botones = CreaBotonesDialogo(this, true);
    CMDAceptar = botones.aceptar;
    CMDCancelar = botones.cancelar;
    auto* l = new QVBoxLayout(this);
    l->addWidget(calendario_);
    l->addLayout(botones.fila);

    connect(CMDAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(CMDCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click (or Enter) on a day accepts it.
    connect(calendario_, &QCalendarWidget::activated, this, &QDialog::accept);
}

void FRMCalendario::ponInicio(const QDate& inicio) {
    const QDate f = inicio.isValid() ? inicio : QDate::currentDate();
    // Both the selection and the month shown follow the starting date.
    calendario_->setSelectedDate(f);
    calendario_->setCurrentPage(f.year(), f.month());
}

QDate FRMCalendario::fecha() const {
    return calendario_->selectedDate();
}

bool FRMCalendario::Elige(QWidget* parent, const QDate& inicio, QDate& elegida) {
    FRMCalendario d(parent);
    d.ponInicio(inicio);
    // The dialog takes its natural size before PreparaFormulario is applied to it.
    d.adjustSize();
    RutinasFormulario::PreparaFormulario(&d);
    if (d.exec() != QDialog::Accepted)
        return false;
    elegida = d.fecha();
    return true;
}
