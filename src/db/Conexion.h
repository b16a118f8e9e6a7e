#pragma once
// The two database connections of the run and the dialect they speak.

#include <QString>
#include <functional>

namespace RutinasBaseDatos {
// Qt SQL connection names.
inline const QString ConexionPrincipal = QStringLiteral("ConexionPrincipal");
inline const QString ConexionGrillas = QStringLiteral("ConexionGrillas");

// Reads TVR1Base.ini, fills DialectoSQL, opens both connections (asking for the password while
// the database refuses it) and then runs 'alConectar' (the caller loads the general data
// there). Returns only with both connections open; otherwise it ends the program.
void AbreBaseDatos(const std::function<void()>& alConectar = {});

// Opens one connection: 0 open, 1 failed, 2 the database refused the credentials.
int AbreConexion(const QString& conexion, QString proveedor, QString servidor, QString base,
                 QString usuario, QString clave, QString cadena, const QString& descripcion,
                 const QString& sistema);

void CierraConexion(const QString& conexion);
void CierraConexiones();
void Desconecta();

// The Qt driver an INI provider and engine select ("QSQLITE", "QPSQL", ...), or empty when
// this platform cannot open that engine (Jet database files).
QString DriverDe(const QString& proveedor, const QString& motor, const QString& cadena);

// The ODBC connection string of a connection: the user's own string, or the data source the
// server names, followed by the user, password, server and database that are not empty.
QString CadenaODBC(const QString& cadena, const QString& servidor, const QString& base,
                   const QString& usuario, const QString& clave);
} // namespace RutinasBaseDatos
