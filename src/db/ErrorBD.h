#pragma once
// A database failure as the program reports it: number, description, source, SQL state and
// native error, taken from the driver's error.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

struct ErrorBD {
    long numero = 0;
    QString descripcion;
    QString origen;
    QString estadoSQL;
    QString nativo;
    bool delProveedor = false; // the engine itself reported it (state and native lines shown)
    QString driver;            // the Qt driver that reported it

    static ErrorBD De(const QSqlError& e, const QString& driver);
    static ErrorBD Propio(long numero, const QString& descripcion, const QString& origen);
    // The engine's own error when a statement reached it (a connection dropped on the way
    // reports why), else the failure of a connection that is not open.
    static ErrorBD DeConexion(const QSqlDatabase& db, const QSqlError& e);
    // The engine's name as a source ("PostgreSQL") for the Qt driver that speaks it.
    static QString Origen(const QString& driver);

    // What the engine that reported it says of it (see Motor): records locked by another
    // terminal, terminals waiting for each other, a refused user name or password.
    bool esBloqueo() const;
    bool esInterbloqueo() const;
    bool esCredencial() const;
    // The failure message shown to the user (lines end in CR LF).
    QString mensaje() const;
};
