#pragma once
// Periods and students: their record images and the routines that read and write one row.
// Every write runs inside the caller's transaction (GuardaTransaccion).

#include "course/ReglasNotas.h"
#include "course/TextoFijo.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class Recordset;
namespace RutinasBaseDatos {
class SentenciaRepetida;
}

namespace RutinasCursos {

// Record image of a period.
struct RegPeriodo {
    TextoFijo<1> operacion; // code letter of the operation (LetraOperacion)
    TextoFijo<4> ano;
    TextoFijo<1> crl;
    TextoFijo<1> nro;
    TextoFijo<50> observ;
    TextoFijo<1> teoricos;
    TextoFijo<1> practicos;
    TextoFijo<1> trabajos;
    qint16 pTeoricos = 0;
    qint16 pPracticos = 0;
    qint16 pTrabajos = 0;
};

// Record image of a student of a period.
struct RegAlumno {
    TextoFijo<1> operacion;
    TextoFijo<4> ano;
    TextoFijo<1> crl;
    TextoFijo<1> nro;
    TextoFijo<6> registro;
    TextoFijo<30> nombre;
    TextoFijo<50> observ;
    TextoFijo<1> ficha;
    TextoFijo<2> panel;
    double t1 = 0, t2 = 0, t3 = 0, tr = 0;
    double p1 = 0, p2 = 0, p3 = 0, pr = 0;
    double m1 = 0, m2 = 0, m3 = 0;
    TextoFijo<2> nota;
    TextoFijo<2> notaFinal; // FINAL
    TextoFijo<50> email;
};

// The condition every query on one period or student uses:
// " WHERE ANO = '2024' AND CRL = 'C' AND NRO = '1'" (+ " AND REGISTRO = '000123'" when a
// registration is given). Values are trimmed and quoted, so a key can never change the
// statement.
QString CondicionClave(const QString& ano, const QString& crl, const QString& nro);
QString CondicionClave(const QString& ano, const QString& crl, const QString& nro,
                       const QString& registro);

// Open 'rs' on the rows of a period (or the whole table when 'ano' is empty); true when a row
// exists.
bool LeePeriodos(Recordset& rs, const QString& ano, const QString& crl, const QString& nro);
// The same on the students of a period, narrowed to one registration when it is not empty.
bool LeeAlumnos(Recordset& rs, const QString& ano, const QString& crl, const QString& nro,
                const QString& registro);

// What OperaPeriodo and OperaAlumno do with an image.
enum class OperacionRegistro {
    Limpia,    // "L": every text blank, every number 0; no table touched
    Inserta,   // "I"
    Actualiza, // "U"
    Lee,       // "R": 'rs' opened on the row with the image's key
    Borra,     // "D"
};
// The image's code letter of an operation, and back (none for an unknown code).
QString LetraOperacion(OperacionRegistro operacion);
std::optional<OperacionRegistro> OperacionDeLetra(const QString& letra);

// Performs the operation on the image and keeps its letter in the image's code. False for a
// failed command or a missing row; an update or delete that finds its row gone (another
// terminal deleted it) says so to the user. With 'leido', the image as the screen read it, an
// update writes only the columns whose value changed, so that what another terminal stored
// meanwhile in the others is kept.
bool OperaPeriodo(Recordset& rs, RegPeriodo& reg, OperacionRegistro operacion,
                  const RegPeriodo* leido = nullptr);
bool OperaAlumno(Recordset& rs, RegAlumno& reg, OperacionRegistro operacion,
                 const RegAlumno* leido = nullptr);
// The operation named by the image's code; false, touching nothing, for an unknown code.
bool OperaPeriodo(Recordset& rs, RegPeriodo& reg, const RegPeriodo* leido = nullptr);
bool OperaAlumno(Recordset& rs, RegAlumno& reg, const RegAlumno* leido = nullptr);

// After an UPDATE or DELETE of one row by key: false, with the message that the student (or
// the period) no longer exists, when the command touched no row.
bool AlumnoPresente(const QString& ano, const QString& crl, const QString& nro,
                    const QString& registro, const QString& titulo);
bool PeriodoPresente(const QString& ano, const QString& crl, const QString& nro,
                     const QString& titulo);

// Inserts a student as OperaAlumno's "I" does, with a statement made by SentenciaAlta() that an
// import keeps for all its rows: compiled once, each row binds its values. A failure reports
// the same statement text as OperaAlumno.
std::unique_ptr<RutinasBaseDatos::SentenciaRepetida> SentenciaAlta();
bool AltaAlumno(const RegAlumno& reg, RutinasBaseDatos::SentenciaRepetida& alta);

// The key condition of a student with '?' marks, and its values trimmed as CondicionClave
// trims them: for statements that bind their values.
QString CondicionClaveMarcas();
QList<QVariant> ValoresClave(const QString& ano, const QString& crl, const QString& nro,
                             const QString& registro);
// The number a statement's text carries for 'valor' (fifteen significant digits), to bind.
double NumeroSQL(double valor);

// Screen values as the image keeps them: the panel in two digits ("3" -> "03") or empty;
// NOTA and FINAL empty, "A" or a whole number in two digits; the card "S" or "N".
QString PanelRegistro(const QString& panel);
QString NotaRegistro(const QString& nota);
QString FichaRegistro(bool entregada);

// The period mark of a student, from the open PERIODOS row 'periodo' and the general data's
// rounding value; see the other overload.
QString CalculaNota(const Recordset& periodo, double t1, double t2, double t3, double tr, double p1,
                    double p2, double p3, double pr, double m1, double m2, double m3,
                    double& ponderada);
// The rules of the period on the current row of an open PERIODOS result set.
ReglasPeriodo ReglasDe(const Recordset& periodo);

} // namespace RutinasCursos
