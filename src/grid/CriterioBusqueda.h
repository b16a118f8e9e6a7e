#pragma once
// What the search dialog looks for: a field's value compared whole, by its first positions or
// anywhere in it. The comparison is made on the values read, never by running the typed value
// as SQL, so quotes and wildcards in it are searched for as they are.

#include "grid/CamposGrilla.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace RutinasGrilla {
enum ComparaBusqueda { TodoElCampo = 0, PrimerasPosiciones = 1, CualquierParte = 2 };

struct CriterioBusqueda {
    QString campo;
    TipoCampo tipo = TipoCampo::Texto;
    int compara = TodoElCampo; // dates and numbers always compare the whole field
    QString valor;             // text as typed (trimmed), or the number written with a point
    double numero = 0;
    QDate fecha;
    // False for a number field given a value that is not a number: nothing can match it.
    bool valido = true;
    // The condition as the dialect would write it (wildcard of the grid connection).
    QString texto() const;
};

// Builds the criterion. Numbers: empty reads as 0, then by the regional separators.
CriterioBusqueda ArmaCriterio(const QString& campo, TipoCampo tipo, int compara,
                              const QString& valor, const QDate& fecha = {});
// Whether a value typed for a number field reads as a number (empty reads as 0).
bool EsNumero(const QString& texto);
// Whether a field's value matches; texts compare without regard to case or trailing blanks.
bool Coincide(const CriterioBusqueda& c, const QVariant& valor);
// A date as the engines give it: QDate, QDateTime or ISO text ("2024-03-01...").
QDate FechaDeValor(const QVariant& valor);
// The same with its time of day, when the engine gives one (midnight otherwise).
QDateTime FechaHoraDeValor(const QVariant& valor);
} // namespace RutinasGrilla
