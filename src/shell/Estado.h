#pragma once
// The program-wide state of a run, kept in one place so that tests can reset it.

#include "shell/RegSalida.h"

#include <QString>
#include <QStringList>
#include <array>

// Dialect of one connection: what the statements built for it must look like.
struct DialectoConexion {
    QString comodin = "%";               // LIKE wildcard
    QString fecha = "#";                 // date delimiter
    QString formatoFecha = "MM/DD/YYYY"; // date literal pattern, or "TO_DATE", "TS", empty
    QString concatenacion = "+";
    int ubicacionCursor = 2; // 2 server, 3 client
};

struct Dialecto {
    QString motor = "ACCESS"; // ACCESS, SQL SERVER, ORACLE, MYSQL, POSTGRESQL, INTERBASE, SQLITE
    DialectoConexion principal;
    DialectoConexion grillas;
    QString deleteFrom = "DELETE * FROM";
    bool transacciones = true;
};

// Regional separators in force for the run.
struct Separadores {
    QString decimal = ",";
    QString miles = ".";
    QString lista = ";";
    QString moneda = "$";
    bool ceroIzquierda = true;
};

// General settings of the database, loaded from TABLASC at start-up.
struct DatosGeneralesT {
    QString profesor;     // 40
    double redondeo = 0;  // 0 to 0.50
    QString anoPred;      // 4
    QString crlPred;      // 1
    QString nroPred;      // 1
    QString imagen = "D"; // D, G or P
    QString marcarFicha;  // S / N
    QString asignatura;   // 35
    QString departamento; // 20
    QString materia;      // 3
    QString curso;        // 3
    int decimalesImporte = 0;
    QString formatoImporte = "#############";
    int excelVersion = 0;
    int wordVersion = 0;
};

struct Estado {
    QString UsuarioActual; // eight characters, blank padded
    QString OpcionMenu;    // code of the last popup entry chosen
    bool ExisteRegistro = false;
    Dialecto DialectoSQL;
    QString MarcaConsulta; // "ConsultaSQL", "F" or empty
    DatosGeneralesT DatosGenerales;
    Separadores regional;
    QString verificaLongitud; // first character of "MaxLength"
    QString carpetaPrograma;  // with a trailing separator; computed on first use
    // Output runs: the options chosen for the next run, the shared status text ("ACEPTAR",
    // "X", "C", "FIN" or the letters a report allows) and the cells of the current line,
    // Celdas[1] to Celdas[25] ([0] unused).
    RegSalida OpcionesSalida;
    QString EstadoSalida;
    std::array<QString, 26> Celdas;
};

Estado& estado();
void ReiniciaEstado();

// The program folder, ending in '/'; where it is and why: see shell/Carpetas.h.
QString CarpetaPrograma();
// The executable's name without extension (names the error log).
QString NombreEjecutable();
// The INI file of the program folder.
QString ArchivoIni();
