#pragma once
// A small report of the tests' own, run through the writer in the order every listing follows.

#include "output/RutinasImpresion.h"
#include "shell/Estado.h"

#include <QList>
#include <QString>
#include <QStringList>

struct LineaPrueba {
    QString texto;
    QStringList celdas; // cells 1, 2, ... ("" for a blank one)
};

// Runs the lines on the options given: a new sheet, headed by "Hoja n", whenever the line
// counter passes 'porHoja'; 'cancelaTras' ends the run as cancelled after that many lines.
inline RegSalida CorreInforme(RegSalida s, const QList<LineaPrueba>& lineas, int porHoja,
                              int cancelaTras = -1) {
    using namespace RutinasImpresion;
    InicioSalida(s);
    if (s.anula)
        return s;
    s.linea = 80;
    estado().EstadoSalida.clear();
    bool cancelado = false;
    int escritas = 0;
    for (const LineaPrueba& l : lineas) {
        if (escritas == cancelaTras) {
            cancelado = true;
            break;
        }
        if (!HojaIniciada(s) || s.linea > porHoja) {
            if (!CambiaHoja(s))
                break;
            s.texto = "Hoja " + QString::number(s.hojaActual);
            ImprimeLinea(s);
            if (s.anula)
                break;
        }
        s.texto = l.texto;
        for (qsizetype i = 0; i < l.celdas.size(); ++i)
            estado().Celdas[i + 1] = l.celdas[i];
        ImprimeLinea(s);
        if (s.anula)
            break;
        ++escritas;
    }
    TerminaSalida(s, cancelado);
    return s;
}

// Lines "Linea 1" to "Linea n", each with the same two cells.
inline QList<LineaPrueba> Lineas(int n) {
    QList<LineaPrueba> r;
    for (int i = 1; i <= n; ++i)
        r << LineaPrueba{"Linea " + QString::number(i) + "   ", {"$" + QString::number(i)}};
    return r;
}
