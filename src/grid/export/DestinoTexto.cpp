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
// separator, the file's own separator, a quote or a line break.
QString Item(const QString& texto, const QString& separador) {
    QString t = texto;
    t.replace('"', "\"\"");
    const QString& lista = estado().regional.lista;
    if ((!lista.isEmpty() && t.contains(lista)) || t.contains(separador) || t.contains('"') ||
        t.contains('\r') || t.contains('\n'))
        t = '"' + t + '"';
    return t;
}

QString SinBlancosFinales(QString t) {
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == ' ')
        --n;
    t.truncate(n);
    return t;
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

    bool encabezados(const QStringList& titulos) override { return linea(titulos); }

    bool fila(const QList<QVariant>& valores) override {
        QStringList items;
        items.reserve(valores.size());
        for (const QVariant& v : valores)
            items << SinBlancosFinales(TextoRegional(v));
        return linea(items);
    }

    bool cierra(bool cancelado) override {
        if (fallo_)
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
    bool linea(const QStringList& items) {
        QString l;
        for (qsizetype i = 0; i < items.size(); ++i) {
            l += Item(items[i], separador_);
            if (i + 1 < items.size() || !ultimoExportado_)
                l += separador_;
        }
        if (l.isEmpty())
            return true;
        l += "\r\n";
        const QByteArray b = l.toUtf8();
        if (salida_.write(b) != b.size())
            return falla();
        return true;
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
};

} // namespace

std::unique_ptr<DestinoExcel> DestinoTexto(const QString& archivo, const QString& separador,
                                           bool marcaOrden, bool ultimoExportado,
                                           const QString& titulo) {
    return std::make_unique<Texto>(archivo, separador, marcaOrden, ultimoExportado, titulo);
}

} // namespace RutinasExportacion
