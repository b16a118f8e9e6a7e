#pragma once
// The program's icon, in the sizes window systems ask for (16 to 256 pixels, each drawn for its
// size). Its pictures are read the first time something shows the icon, not while the program
// starts: a start whose window system never asks for them does not decode seven images.

#include <QIcon>

QIcon IconoPrograma();
