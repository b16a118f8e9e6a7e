#pragma once
// The settings table TABLASC (one text value per key, fixed-position fields) and the general
// data the program keeps in memory from it.

#include <QString>
#include <optional>

namespace RutinasTablas {
// Length of every fixed-layout value.
inline constexpr int LargoValor = 100;

// The value of a key, trimmed; empty text when there is no row.
QString LeeTablas(const QString& clave);
// The value padded with blanks to 100 characters; empty text when there is no row, so it also
// tells whether the key exists.
QString LeeTablasFijo(const QString& clave);
// Inserts or updates the key with the trimmed value; an empty value is stored as NULL.
void GrabaTablas(const QString& clave, const QString& valor);
// What one statement on TABLASC does with a key.
enum class ModoTablas {
    Inserta,     // a new row with the value
    Actualiza,   // the key's value
    Borra,       // the key's row
    BorraPrefijo // every row whose key begins with the given text
};
// The mode under its letter: "I", "U", "D", "L" (Borra is "D"); none for any other text.
std::optional<ModoTablas> ModoTablasDeLetra(const QString& letra);

// The statement of a mode and the title its failure messages carry. An empty value is NULL.
struct SentenciaTablas {
    QString sql;
    QString titulo;
};
SentenciaTablas ArmaSentenciaTablas(ModoTablas modo, const QString& clave, const QString& valor);

// Runs the mode's statement in a transaction of its own. False when it failed (already
// reported).
bool ActualizaTablas(ModoTablas modo, const QString& clave, const QString& valor);
// The same under the mode's letter; false, touching nothing, for an unknown letter.
bool ActualizaTablas(const QString& modo, const QString& clave, const QString& valor);

// Fills DatosGenerales from the "CG001" keys and the registry.
void CargaDatosGenerales();

// The text without its first "&".
QString SinAmpersand(const QString& texto);

// Fixed-position fields, counted from 1.
QString CampoFijo(const QString& valor, int desde, int ancho);
void PoneCampoFijo(QString& valor, int desde, int ancho, const QString& campo);
// A rounding value as kept in "CG00100": a point as decimal mark, no zero before it (".5").
QString TextoRedondeo(double valor);

// What the "Datos Generales" screen shows and saves.
struct FichaDatosGenerales {
    QString profesor, ano, crl, nro, imagen = "D";
    double redondeo = 0;
    bool marcarFicha = false;
    QString asignatura, departamento, materia, curso;
    int excelVersion = 0, wordVersion = 0;
    QString editor;
    bool multiplesInstancias = false;
};
FichaDatosGenerales LeeFichaDatosGenerales();
// Writes "CG00100" and "CG00121" (other positions keep what they held) and the registry values.
void GrabaFichaDatosGenerales(const FichaDatosGenerales& f);
} // namespace RutinasTablas
