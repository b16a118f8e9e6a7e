// The csv, prn and txt outputs of the spreadsheet export, written by the program itself.
#include "grid/export/DestinoExcel.h"
#include "grid/export/ErrorArchivo.h"
#include "grid/export/TextoRegional.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"

#include <QFile>
#include <QSaveFile>

namespace RutinasExportacion {
namespace {

// Quotes doubled; the item enclosed when a reader would otherwise split it: it holds the list
// separator, the file's own separator, a quote or a line break. Appended to the line.
void AgregaItem(QString& linea, QStringView texto, const QString& separador) {
    const QString& lista = estado().regional.lista;
    bool encierra = false;
    if (lista.size() <= 1 && separador.size() == 1) {
        // The usual one-character separators: one look at each character.
        const QChar l = lista.isEmpty() ? QChar(u'"') : lista[0];
        for (const QChar c : texto)
            if (c == l || c == separador[0] || c == u'"' || c == u'\r' || c == u'\n') {
                encierra = true;
                break;
            }
    } else {
        encierra = (!lista.isEmpty() && texto.contains(lista)) || texto.contains(separador) ||
                   texto.contains(u'"') || texto.contains(u'\r') || texto.contains(u'\n');
    }
    if (encierra)
        linea += u'"';
    if (texto.contains(u'"')) {
        QString t = texto.toString();
        linea += t.replace(u'"', QStringLiteral("\"\""));
    } else {
        linea += texto;
    }
    if (encierra)
        linea += u'"';
}

QStringView SinBlancosFinales(QStringView t) {
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == u' ')
        --n;
    return t.first(n);
}

class Texto final : public DestinoExcel {
public:
    Texto(const QString& archivo, const QString& separador, bool marcaOrden, bool ultimoExportado,
          const QString& titulo)
        : archivo_(archivo), separador_(separador), marcaOrden_(marcaOrden),
          ultimoExportado_(ultimoExportado), titulo_(titulo), salida_(archivo) {}

    bool abre() override {
        // Written aside and put in place at the end, so that a failure leaves no half file.
        if (!salida_.open(QIODevice::WriteOnly))
            return falla();
        if (marcaOrden_ && salida_.write("\xEF\xBB\xBF") != 3)
            return falla();
        return true;
    }

    bool encabezados(const QStringList& titulos) override {
        linea_.truncate(0);
        for (qsizetype i = 0; i < titulos.size(); ++i)
            agrega(titulos[i], i + 1 == titulos.size());
        return terminaLinea();
    }

    bool fila(const QList<QVariant>& valores) override {
        linea_.truncate(0);
        for (qsizetype i = 0; i < valores.size(); ++i)
            agrega(SinBlancosFinales(TextoRegional(valores[i])), i + 1 == valores.size());
        return terminaLinea();
    }

    bool cierra(bool cancelado) override {
        if (fallo_)
            return false;
        if (!cancelado && !bytes_.isEmpty() && !vuelca())
            return false;
        if (cancelado) {
            // The user confirmed replacing the old file before the run: nothing is left.
            salida_.cancelWriting();
            QFile::remove(archivo_);
            return true;
        }
        if (!salida_.commit())
            return falla();
        guardado_ = true;
        return true;
    }

    QString guardadoEn() const override { return guardado_ ? archivo_ : QString(); }

private:
    void agrega(QStringView item, bool ultimo) {
        AgregaItem(linea_, item, separador_);
        if (!ultimo || !ultimoExportado_)
            linea_ += separador_;
    }

    // The line goes out unless it has no text; the bytes are written in blocks.
    bool terminaLinea() {
        if (linea_.isEmpty())
            return true;
        linea_ += u"\r\n";
        bytes_ += linea_.toUtf8();
        return bytes_.size() < kBloque || vuelca();
    }

    bool vuelca() {
        const bool ok = salida_.write(bytes_) == bytes_.size();
        bytes_.truncate(0);
        return ok || falla();
    }

    bool falla() {
        fallo_ = true;
        Aviso(MensajeErrorArchivo(salida_), titulo_, Icono::Error);
        salida_.cancelWriting();
        return false;
    }

    QString archivo_, separador_;
    bool marcaOrden_, ultimoExportado_;
    QString titulo_;
    bool fallo_ = false;
    bool guardado_ = false;
    QSaveFile salida_;
    static constexpr qsizetype kBloque = 1 << 16;
    QString linea_;    // the line being built, its capacity kept from line to line
    QByteArray bytes_; // lines not yet written
};

} // namespace

std::unique_ptr<DestinoExcel> DestinoTexto(const QString& archivo, const QString& separador,
                                           bool marcaOrden, bool ultimoExportado,
                                           const QString& titulo) {
    return std::make_unique<Texto>(archivo, separador, marcaOrden, ultimoExportado, titulo);
}

} // namespace RutinasExportacion
