#pragma once
// A record open in new, modify or copy mode: what its fields held when the editing began, so
// that closing the screen can tell whether the teacher would lose typed changes.

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

class EdicionPendiente {
public:
    // Notes what the fields hold now: the record shown for editing.
    void comienza(const QList<QWidget*>& campos);
    // The record was written or its editing cancelled.
    void termina() { campos_.clear(); }
    bool enCurso() const { return !campos_.isEmpty(); }
    // Whether some field holds something other than when the editing began.
    bool hayCambios() const;
    // When there are changes, asks whether to close and lose them (No preselected); true when
    // the screen may close. On No the screen comes back to the front with the focus on the
    // first changed field.
    bool permiteCerrar(QWidget* pantalla, const QString& registro, const QString& titulo) const;

private:
    static QVariant valor(const QWidget* campo);
    QWidget* primerCambio() const;

    QList<QPair<QPointer<QWidget>, QVariant>> campos_;
};
