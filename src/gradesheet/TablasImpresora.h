#pragma once
// Names of paper sizes and paper trays by their Windows numbers, as the print dialog shows them.

#include <QString>

// A paper size: its name and its height and width in twips (0 when the size is not known).
struct Papel {
    QString nombre;
    double alto = 0;
    double ancho = 0;
};

// The paper of a Windows paper-size number (9 is A4); an unknown number is "Desconocido".
Papel TamanoPapel(int codigo);

// The name of a Windows paper-bin number; an unknown one is "Alimentación Desconocida".
QString NombreBandeja(int codigo);
