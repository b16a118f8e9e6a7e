#pragma once
// The installed printers through Qt Print Support: the current printer of the program (the one
// the grade sheet prints on too), the PDF printer included.

#include "output/ImpresoraSistema.h"

#include <QFont>
#include <QPainter>

namespace RutinasImpresion {

class ImpresoraQt final : public ImpresoraSistema {
public:
    QStringList instaladas() const override;
    QString dispositivo() const override;
    QString puerto() const override;
    bool selecciona(const QString& dispositivo) override;
    QString orientacion() const override;
    bool poneOrientacion(const QString& orientacion) override;
    int bandeja() const override;
    bool poneBandeja(int bandeja) override;
    int papel() const override;
    bool ponePapel(int papel) override;
    QString fuente() const override { return fuente_; }
    bool poneFuente(const QString& nombre) override;
    double tamano() const override { return tamano_; }
    bool poneTamano(double puntos) override;
    bool poneNegrita(bool negrita) override;

    bool iniciaDocumento() override;
    double altoPagina() override;
    double altoTexto(const QString& texto) override;
    bool imprime(const QString& linea) override;
    void baja(double twips) override;
    bool nuevaPagina() override;
    bool finDocumento() override;
    QString falloDocumento() const override { return fallo_; }

private:
    QFont letra() const;
    double aTwips(double puntosDispositivo) const;
    bool comienza();

    // The printer object's font, as the platform's printer keeps it between runs.
    QString fuente_ = QStringLiteral("Courier New");
    double tamano_ = 10;
    bool negrita_ = false;
    QPainter pintor_;
    double y_ = 0;                 // print position, in device points from the top of the page
    bool paginaPendiente_ = false; // a new page is started only when something follows
    QString fallo_;                // why the last document was not printed
};

// Installs the printer object and the viewer for the writer (at start-up).
void InstalaSalidaPantallas();

} // namespace RutinasImpresion
