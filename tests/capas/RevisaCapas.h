#pragma once
// The layer rule read from the sources: outside a ui/ folder and the program's main(), no file
// includes a widget header, neither Qt's (QtWidgets, QtPrintSupport) nor one of a ui/ folder.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct Infraccion {
    QString archivo; // relative to the root searched
    int linea = 0;
    QString inclusion;
};

// Header names of the given Qt folders that no logic module (QtCore, QtGui, QtSql, QtNetwork
// beside them) also offers: QtWidgets still carries forwarding headers such as qaction.h.
QSet<QString> CabecerasPantalla(const QStringList& carpetas);

// True for a file that may include widget headers: inside a ui/ folder, or app/main.cpp.
bool PuedeUsarPantallas(const QString& archivoRelativo);

// True when the text between the include's quotes or brackets names a widget header.
bool EsInclusionDePantalla(const QString& inclusion, const QSet<QString>& cabeceras);

// Every widget include of the .h and .cpp files under 'raiz' that may not use screens.
QList<Infraccion> RevisaCapas(const QString& raiz, const QSet<QString>& cabeceras);
