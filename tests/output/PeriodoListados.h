#pragma once
// The listings' fixture: period 2024-C-1 (three theory tests, two practical, two assignments,
// weights 40/40/20) with 60 students covering every selection, grade band, absent mark,
// make-up case and panel change; some of them also enrolled in 2023-C-2 and 2023-L-1; one
// student of 2023-C-2 only.

#include "db/Conexion.h"
#include "shell/Estado.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <gtest/gtest.h>

namespace PeriodoListados {

struct Fila {
    QString ano, crl, nro, registro, nombre;
    QVariant ficha, panel, email;
    std::array<double, 11> notas; // T1 T2 T3 TR P1 P2 P3 PR M1 M2 M3
    QVariant nota, notaFinal;
};

inline const QVariant Nulo = QVariant(QMetaType(QMetaType::QString));

inline void Inserta(const Fila& f) {
    QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
    q.prepare("INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO, NOMBRE, FICHA, PANEL, EMAIL, T1, T2, "
              "T3, TR, P1, P2, P3, PR, M1, M2, M3, NOTA, FINAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QVariant& v : {QVariant(f.ano), QVariant(f.crl), QVariant(f.nro),
                              QVariant(f.registro), QVariant(f.nombre), f.ficha, f.panel, f.email})
        q.addBindValue(v);
    for (double n : f.notas)
        q.addBindValue(n);
    q.addBindValue(f.nota);
    q.addBindValue(f.notaFinal);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

inline void InsertaPeriodo(const char* ano, const char* crl, const char* nro, const char* t,
                           const char* p, const char* m, int pt, int pp, int pm) {
    QSqlQuery q(QSqlDatabase::database(RutinasBaseDatos::ConexionPrincipal));
    q.prepare("INSERT INTO PERIODOS (ANO, CRL, NRO, OBSERV, TEORICOS, PRACTICOS, TRABAJOS, "
              "PTEORICOS, PPRACTICOS, PTRABAJOS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QVariant& v :
         {QVariant(ano), QVariant(crl), QVariant(nro), QVariant("Prueba"), QVariant(t), QVariant(p),
          QVariant(m), QVariant(pt), QVariant(pp), QVariant(pm)})
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

inline QString Registro(int i) {
    return QString::number(240000 + i);
}

// Students 1 to 20 are the cases the listings tell apart; 21 to 60 have marks of every kind
// from a fixed sequence.
inline QList<Fila> Alumnos() {
    static const QStringList apellidos = {
        "Acosta",     "Benítez",   "Cabrera",  "Castro",  "Díaz",
        "Echeverría", "Fernández", "Giménez",  "Herrera", "Ibáñez",
        "Juárez",     "Kramer",    "López",    "Medina",  "Molina",
        "Núñez",      "Ortiz",     "O'Connor", "Pereyra", "Quiroga",
        "Romero",     "Rojas",     "Sosa",     "Torres",  "Urquiza Larrañaga",
        "Vega",       "Wagner",    "Yáñez",    "Zárate",  "Ávalos"};
    static const QStringList nombres = {"Ana María", "Juan Pablo"};
    // T1 T2 T3 TR P1 P2 P3 PR M1 M2 M3, NOTA, FINAL
    struct Caso {
        std::array<double, 11> n;
        const char* nota;
        const char* fin;
    };
    static const Caso casos[20] = {
        {{8, 7.5, 9, 0, 7, 8, 0, 0, 9, 8, 0}, "08", nullptr},      // promoted
        {{3, 7, 6, 0, 6, 7, 0, 0, 7, 6, 0}, nullptr, nullptr},     // one theory failed: make-up due
        {{2, 7, 6, 5, 6, 7, 0, 0, 8, 0, 0}, "06", "07"},           // make-up passed, final taken
        {{2, 7, 6, 3, 6, 7, 0, 0, 5, 5, 0}, "03", nullptr},        // make-up failed
        {{2, 3, 6, 0, 6, 7, 0, 0, 0, 0, 0}, "A", nullptr},         // two theory failed
        {{7, 7, 7, 0, 3, 6, 0, 0, 6, 6, 0}, nullptr, nullptr},     // one practical: make-up due
        {{7, 7, 7, 0, 3, 6, 0, 6.5, 7, 7, 0}, "07", nullptr},      // practical make-up passed
        {{3, 7, 7, 0, 3, 6, 0, 0, 6, 6, 0}, "04", "A"},            // one of each, both due
        {{3, 7, 7, 0, 2, 1, 0, 0, 6, 6, 0}, "02", nullptr},        // one theory due, two practical
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr, nullptr},     // nothing taken
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "A", "A"},             // absent
        {{4, 5, 4.5, 0, 5, 4, 0, 0, 5, 6, 0}, "04", "A"},          // regular, final absent
        {{5, 6, 5, 0, 6, 5, 0, 0, 4, 6, 0}, "05", nullptr},        // regular, final not taken
        {{10, 10, 10, 0, 10, 10, 0, 0, 10, 10, 0}, "10", nullptr}, // ten
        {{1, 2, 1, 0, 2, 1, 0, 0, 1, 0, 0}, "00", nullptr},        // zero
        {{6.25, 4.75, 5.5, 0, 7.25, 6.75, 0, 0, 8.5, 9.25, 0}, "06", "09"},
        {{7, 8, 9, 0, 9, 8, 0, 0, 10, 9, 0}, "09", "04"}, // final kept, not regular
        {{6, 6, 6, 0, 6, 6, 0, 0, 6, 6, 0}, "06", "05"},
        {{9.5, 8.25, 7, 0, 8, 7.5, 0, 0, 0, 0, 0}, "07", nullptr}, // assignments not handed in
        {{5, 5, 5, 0, 4, 4, 0, 0, 4, 4, 0}, "05", "06"},
    };
    QList<Fila> filas;
    quint32 semilla = 12345;
    auto azar = [&semilla](int n) {
        semilla = semilla * 1103515245u + 12345u;
        return static_cast<int>((semilla >> 16) % static_cast<quint32>(n));
    };
    for (int i = 1; i <= 60; ++i) {
        Fila f;
        f.ano = "2024";
        f.crl = "C";
        f.nro = "1";
        f.registro = Registro(i);
        f.nombre = apellidos[(i - 1) % 30] + ", " + nombres[(i - 1) / 30];
        f.ficha = i % 7 == 0 ? Nulo : QVariant(i % 3 == 0 ? "N" : "S");
        f.panel =
            i % 11 == 0 ? Nulo : QVariant(QString::number(1 + (i * 7) % 4).rightJustified(2, '0'));
        f.email = i % 9 == 0 ? Nulo
                             : QVariant(apellidos[(i - 1) % 30].left(3).toLower() + "." +
                                        QString::number(i) + "@alumnos.facultad.unrc.edu.ar");
        if (i <= 20) {
            const Caso& c = casos[i - 1];
            f.notas = c.n;
            f.nota = c.nota ? QVariant(c.nota) : Nulo;
            f.notaFinal = c.fin ? QVariant(c.fin) : Nulo;
        } else {
            for (double& n : f.notas)
                n = azar(6) == 0 ? 0 : azar(41) / 4.0;
            f.notas[3] = f.notas[3] < 4 ? 0 : f.notas[3]; // make-ups mostly not needed
            f.notas[10] = 0;                              // the period has two assignments
            static const char* const notas[] = {nullptr, "A",  "02", "03", "04", "05",
                                                "06",    "07", "08", "09", "10"};
            const char* n = notas[azar(11)];
            f.nota = n ? QVariant(n) : Nulo;
            const int fin = azar(4);
            f.notaFinal = fin == 0   ? Nulo
                          : fin == 1 ? QVariant("A")
                                     : QVariant(QString::number(azar(11)).rightJustified(2, '0'));
        }
        filas << f;
    }
    return filas;
}

// Rows in other periods: the same registrations in 2023-C-2 and 2023-L-1.
inline QList<Fila> OtrosPeriodos() {
    QList<Fila> filas;
    const QList<Fila> alumnos = Alumnos();
    const auto otro = [&](int i, const char* ano, const char* crl, const char* nro,
                          std::array<double, 11> n, const char* nota, const char* fin) {
        Fila f = alumnos[i - 1];
        f.ano = ano;
        f.crl = crl;
        f.nro = nro;
        f.notas = n;
        f.nota = nota ? QVariant(nota) : Nulo;
        f.notaFinal = fin ? QVariant(fin) : Nulo;
        f.panel = "07";
        f.ficha = "S";
        filas << f;
    };
    otro(1, "2023", "C", "2", {5, 6, 0, 0, 7, 5, 0, 0, 0, 0, 0}, "05", "A");
    otro(3, "2023", "C", "2", {2, 2, 0, 0, 3, 1, 0, 0, 0, 0, 0}, "A", nullptr);
    otro(3, "2023", "L", "1", {4.5, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0}, "05", "03");
    otro(12, "2023", "C", "2", {8, 9, 0, 0, 7.25, 8, 0, 0, 0, 0, 0}, "08", nullptr);
    otro(13, "2023", "L", "1", {3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0}, nullptr, nullptr);
    otro(13, "2023", "C", "2", {6, 4, 0, 0, 5, 5, 0, 0, 0, 0, 0}, "05", "06");
    otro(40, "2023", "C", "2", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "A", "A");
    Fila solo = alumnos[0];
    solo.registro = "239999";
    solo.nombre = "Bravo, Solo Anterior";
    solo.ano = "2023";
    solo.nro = "2";
    filas << solo;
    return filas;
}

// The three periods and all their students, on the open main connection.
inline void Carga() {
    InsertaPeriodo("2024", "C", "1", "3", "2", "2", 40, 40, 20);
    InsertaPeriodo("2023", "C", "2", "2", "2", "0", 50, 50, 0);
    InsertaPeriodo("2023", "L", "1", "1", "1", "0", 50, 50, 0);
    for (const Fila& f : Alumnos())
        Inserta(f);
    for (const Fila& f : OtrosPeriodos())
        Inserta(f);
}

} // namespace PeriodoListados
