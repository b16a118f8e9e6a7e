#pragma once
// A fixed-width text field of a record image: a value is cut to the width and padded with
// blanks when it is stored, as in a file of records.

#include <QString>

template <int Ancho> class TextoFijo {
public:
    TextoFijo() : valor_(Ancho, QChar(' ')) {}
    TextoFijo(const QString& valor) { asigna(valor); } // NOLINT: converts like an assignment
    TextoFijo(const char* valor) { asigna(QString::fromUtf8(valor)); }
    TextoFijo& operator=(const QString& valor) {
        asigna(valor);
        return *this;
    }
    TextoFijo& operator=(const char* valor) {
        asigna(QString::fromUtf8(valor));
        return *this;
    }

    // Always exactly Ancho characters.
    const QString& texto() const { return valor_; }
    operator const QString&() const { return valor_; }
    // Without the padding: the value as it is written into SQL.
    QString recortado() const { return valor_.trimmed(); }
    static constexpr int ancho = Ancho;

    bool operator==(const TextoFijo&) const = default;

private:
    void asigna(const QString& valor) {
        qsizetype largo = qMin<qsizetype>(valor.size(), Ancho);
        // Never keep half of a character outside the basic plane.
        if (largo < valor.size() && largo > 0 && valor.at(largo - 1).isHighSurrogate())
            --largo;
        valor_ = valor.left(largo) + QString(Ancho - largo, QChar(' '));
    }
    QString valor_;
};
