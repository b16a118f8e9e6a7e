#pragma once
// The file-copy animation of the export dialogs: "FileCopy.gif" from the program's folder; a
// missing file shows nothing.

class QLabel;
class QMovie;

QMovie* CargaAnimacion(QLabel* donde);
