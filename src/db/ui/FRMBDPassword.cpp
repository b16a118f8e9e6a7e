/*
 * Asks for a database password twice in a modal dialog and hands it back only when both entries
 * match. Pide builds the dialog, runs it and then reads aceptado_ and password_. CMDAceptar sets
 * both just before accept(), so Cancelar, Escape or closing leaves aceptado_ false and Pide gives
 * nullopt.
 */
#include "db/ui/FRMBDPassword.h"

#include "shell/Interaccion.h"
#include "shell/ui/RutinasFormulario.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FRMBDPassword::FRMBDPassword(const QString& nombreBase, QWidget* parent) : QDialog(parent) {
    interaccion().relojArena(true);
    setWindowTitle("Contraseña de la Base de Datos de " + nombreBase);
    // Only the title bar is requested, so the window has no close, minimise or maximise buttons;
    // Cancelar or Escape is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    TXTPassword1 = new QLineEdit(this);
    TXTPassword2 = new QLineEdit(this);
    for (QLineEdit* t : {TXTPassword1, TXTPassword2}) {
        t->setEchoMode(QLineEdit::Password);
        t->setMaxLength(64);
    }
    TXTPassword1->setObjectName("TXTPassword1");
    TXTPassword2->setObjectName("TXTPassword2");
    auto* form = new QFormLayout;
    auto* l1 = new QLabel("&Contraseña", this);
    auto* l2 = new QLabel("C&onfirmar Contraseña", this);
    l1->setBuddy(TXTPassword1);
    l2->setBuddy(TXTPassword2);
    form->addRow(l1, TXTPassword1);
    form->addRow(l2, TXTPassword2);
    auto* aceptar = new QPushButton("&Aceptar", this);
    auto* cancelar = new QPushButton("&Cancelar", this);
    aceptar->setObjectName("CMDAceptar");
    cancelar->setObjectName("CMDCancelar");
    // With no auto-default button, the keyPressEvent override alone decides what Enter does.
    aceptar->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    connect(aceptar, &QPushButton::clicked, this, &FRMBDPassword::CMDAceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botones);
    adjustSize();
    RutinasFormulario::PreparaFormulario(this);
    interaccion().relojArena(false);
}

void FRMBDPassword::keyPressEvent(QKeyEvent* e) {
    // Enter moves to the next field, as on every screen of the program.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e); // Escape cancels
}

void FRMBDPassword::CMDAceptar() {
    // On a mismatch the dialog stays open, nothing is stored, and both fields keep what was typed.
    if (TXTPassword1->text() != TXTPassword2->text()) {
        Aviso("No coinciden las contraseñas", windowTitle(), Icono::Informacion);
        TXTPassword1->setFocus();
        return;
    }
    password_ = TXTPassword1->text();
    aceptado_ = true;
    accept();
}

std::optional<QString> FRMBDPassword::Pide(const QString& nombreBase) {
    FRMBDPassword d(nombreBase);
    // The result of exec is ignored; aceptado_, set only in CMDAceptar, tells acceptance apart.
    d.exec();
    if (!d.aceptado())
        return std::nullopt;
    return d.password();
}
