/*
 * A fake installed printer that keeps every setting the writer changes in public fields and
 * appends each document start, printed line, vertical move, page feed and document end to
 * registro. A test can then compare the writer's output as a plain list of strings. Each getter
 * returns its field, and each setter stores the value and reports success. Tests can preset fields
 * such as pagina and alto to steer when the writer breaks pages.
 */
#pragma once
// An installed-printer object of the tests' own: it records what the writer asks of it.

#include "output/ImpresoraSistema.h"

#include <QStringList>

class ImpresoraPrueba final : public RutinasImpresion::ImpresoraSistema {
public:
    // instaladas reports exactly this list, but selecciona accepts any name, listed or not.
    QStringList nombres = {"Cola1", "Cola2"};
    QString actual = "Cola1", orient = "P", letra = "Arial";
    int fuenteBandeja = 1, tamanoPapel = 9;
    double puntos = 10;
    bool negrita = false;
    // Twips are 1440 per inch, so 15840 is 11 inches; altoTexto returns alto for every string.
    double pagina = 15840; // 11 inches
    double alto = 200;     // height of a line of text, twips
    QStringList registro;  // what was printed and done, in order

    QStringList instaladas() const override { return nombres; }
    QString dispositivo() const override { return actual; }
    QString puerto() const override { return "USB1"; }
    bool selecciona(const QString& d) override {
        actual = d;
        return true;
    }
    QString orientacion() const override { return orient; }
    bool poneOrientacion(const QString& o) override {
        orient = o;
        return true;
    }
    int bandeja() const override { return fuenteBandeja; }
    bool poneBandeja(int b) override {
        fuenteBandeja = b;
        return true;
    }
    int papel() const override { return tamanoPapel; }
    bool ponePapel(int p) override {
        tamanoPapel = p;
        return true;
    }
    QString fuente() const override { return letra; }
    bool poneFuente(const QString& n) override {
        letra = n;
        return true;
    }
    double tamano() const override { return puntos; }
    bool poneTamano(double p) override {
        puntos = p;
        return true;
    }
    bool poneNegrita(bool n) override {
        negrita = n;
        return true;
    }
    bool iniciaDocumento() override {
        registro << "inicio";
        return true;
    }
    double altoPagina() override { return pagina; }
    double altoTexto(const QString&) override { return alto; }
    bool imprime(const QString& l) override {
        // Each printed line is stored with the current font name and size, e.g. "Arial/10:Total",
        // so a font or size change shows in the log; negrita does not appear there.
        registro << letra + "/" + QString::number(puntos) + ":" + l;
        return true;
    }
    // The distance is kept as given, e.g. baja(200) records "baja 200".
    void baja(double t) override { registro << "baja " + QString::number(t); }
    bool nuevaPagina() override {
        registro << "pagina";
        return true;
    }
    bool finDocumento() override {
        registro << "fin";
        return true;
    }
};
