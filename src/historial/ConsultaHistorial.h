#pragma once
// What the history screen reads: its statement, the condition of its filters, the operations
// it offers, how long the history is kept, and its export to a file.

#include <QDate>
#include <QString>
#include <QStringList>

namespace RutinasHistorial {
// The screen's filters; an empty field filters nothing.
struct FiltroHistorial {
    QString ano, crl, nro; // the period
    QString registro;      // the student
    QString operacion;
    QString usuario; // the login, the computer's user or the computer's name
    QDate desde, hasta;
};

// "SELECT ... FROM HISTORIAL": the columns the screen shows, newest first by its order.
QString SentenciaHistorial();
QString OrdenHistorial();
// " WHERE ..." of the filters (values quoted: a filter never changes the statement), or empty.
QString ClausulaHistorial(const FiltroHistorial& f);
// The operations a change can be kept under, in the order the screen lists them.
QStringList OperacionesHistorial();
// The captions of the screen's columns, in the statement's order.
QStringList TitulosHistorial();

// How many years the history is kept (TABLASC key "HISTORIAL"); 0: for ever, the default.
int AniosRetencion();
void GrabaRetencion(int anios);
// Deletes the history older than the years kept, counted back from 'hoy'; the rows deleted
// (0 when it is kept for ever), -1 when it failed (reported).
int AplicaRetencion(const QDate& hoy = QDate::currentDate());

// Writes the history the filters select to a CSV file (UTF-8 with byte-order mark, the
// regional list separator, the screen's captions on the first line), oldest first, read a
// block of rows at a time. The rows written; -1 when the file could not be written (told).
qint64 ExportaHistorial(const QString& archivo, const FiltroHistorial& f);
} // namespace RutinasHistorial
