#pragma once
// A result set: the rows of a query read at once (a static snapshot), with fields by name.

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

class Recordset {
public:
    bool abierto() const { return abierto_; }
    bool eof() const { return !abierto_ || pos_ >= filas_.size(); }
    bool bof() const { return !abierto_ || pos_ < 0 || filas_.isEmpty(); }

    void siguiente();
    void anterior();
    void primero();
    void ultimo();
    void mueve(qsizetype n);
    qsizetype posicion() const { return pos_; }

    // Field of the current row; a null QVariant for a null field or no current row.
    QVariant valor(const QString& campo) const;
    // The column of a field (any case), -1 when there is none; and a field of the current row
    // by column, for readers that look their columns up once.
    int indice(const QString& campo) const;
    QVariant valor(int columna) const;
    // The field as text: null reads as empty text.
    QString texto(const QString& campo) const;
    double numero(const QString& campo) const;

    qsizetype cantidad() const { return filas_.size(); }
    // Names, types and sizes of the columns.
    const QSqlRecord& campos() const { return campos_; }
    void cierra();

    // Filled by AbreRecordset.
    void carga(const QSqlRecord& campos, QVector<QVector<QVariant>> filas);

private:
    bool abierto_ = false;
    QSqlRecord campos_;
    QVector<QVector<QVariant>> filas_;
    qsizetype pos_ = 0;
};
