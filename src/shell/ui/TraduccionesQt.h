#pragma once
// Qt's own dialogs (files, printing, print preview, colours, fonts) and standard buttons speak
// Spanish: the toolkit's Spanish translations are loaded when the program starts.

class QCoreApplication;

// Loads "qtbase_es" from Qt's translations folder (installed by the set-up script); false when
// it is not there, and then Qt's dialogs stay in English.
bool CargaTraduccionesQt(QCoreApplication& aplicacion);
