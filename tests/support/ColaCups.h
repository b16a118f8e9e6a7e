#pragma once
// A CUPS queue of the tests' own, served by a throwaway scheduler, whose device is a PDF file:
// what is printed goes through the same path as to a printer on the desk. The print library
// keeps the scheduler it first met for the whole process: each queue points it at its own
// scheduler while it lives, and back to the machine's when it goes, so that any number of
// queues can follow one another in one test process.
//
//     ColaCups cola;
//     if (!cola.inicia()) ... // cola.error() says why; tests fail under CI, skip elsewhere
//     ... print on ColaCups::Cola ...
//     QString pdf = cola.impreso(); // once the queue has no job left

#include "InteraccionGuion.h"

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class ColaCups {
public:
    static inline const QString Cola = QStringLiteral("TavrinoPrueba");

    ColaCups() = default;
    ~ColaCups();
    ColaCups(const ColaCups&) = delete;
    ColaCups& operator=(const ColaCups&) = delete;

    // Starts the scheduler and adds the queue; false (with error()) when it cannot.
    bool inicia();
    const QString& error() const { return error_; }

    // Adds another queue of the same scheduler, with its own printer description, writing to
    // 'salida'. False (with error()) when the scheduler refuses it.
    bool agregaCola(const QString& nombre, const QString& ppd, const QString& salida);
    // A printer description of the tests' own: the generic PDF printer with paper sources
    // (input slots) of the given names, written in 'carpeta'. Empty when it cannot be made.
    static QString PpdConBandejas(const QString& carpeta, const QStringList& bandejas);
    // The scheduler's own folder, readable by the printing backends.
    QString carpeta() const { return base_ ? base_->path() : QString(); }

    // The queue takes jobs or stops taking them (the scheduler then answers that it does not
    // accept them); false (with error()) when the scheduler refuses the order.
    bool aceptaTrabajos(bool acepta);
    // The scheduler goes away, as when its service is stopped; the queue stays defined.
    void detiene();

    // The printed file once the queue has no job left.
    QString impreso();

    // The ways a queue fails to take a job, in this order: the queue refusing jobs, then its
    // scheduler gone (which does not come back). 'provoca' brings the failure about (false,
    // with error(), when it cannot); 'motivo' is how the reason the user is given begins.
    struct Falla {
        const char* caso;
        std::function<bool(ColaCups&)> provoca;
        QString motivo;
    };
    static QList<Falla> Fallas();

private:
    bool falla(const QString& e);

    std::unique_ptr<QTemporaryDir> base_;
    QProcess servidor_;
    QString socket_, salida_, error_;
};

// Checks the message the user is given when a queue refuses a job: its title and icon, the
// scheduler's reason (beginning with 'motivo', as a Falla gives it) and the printer it names.
void EsperaAvisoRechazo(const MensajeVisto& m, const QString& motivo, const QString& impresora);

// Fails under CI and skips elsewhere when the machine has no CUPS scheduler.
#define REQUIERE_CUPS(cola)                                                                        \
    do {                                                                                           \
        if (!(cola).inicia()) {                                                                    \
            if (qEnvironmentVariable("CI") == "true")                                              \
                FAIL() << (cola).error().toStdString();                                            \
            GTEST_SKIP() << (cola).error().toStdString();                                          \
        }                                                                                          \
    } while (0)
