#include "grid/GrabaCelda.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "db/TextoSQL.h"
#include "shell/Interaccion.h"

#include <QSqlDatabase>
#include <QSqlIndex>
#include <QStringList>

namespace RutinasGrilla {
namespace {
QString Literal(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid())
        return QStringLiteral("NULL");
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Fifteen significant digits and a point, whatever the locale.
        return QString::number(valor.toDouble(), 'g', 15);
    default:
        return RutinasBaseDatos::TextoSQL(valor.toString());
    }
}
} // namespace

QString SentenciaCelda(const QString& tabla, const QString& campo, const QVariant& valor,
                       const QList<QPair<QString, QVariant>>& clave) {
    if (tabla.trimmed().isEmpty() || campo.trimmed().isEmpty() || clave.isEmpty())
        return {};
    QStringList condiciones;
    for (const auto& [nombre, v] : clave)
        condiciones << nombre + (v.isNull() ? QStringLiteral(" IS NULL") : " = " + Literal(v));
    return "UPDATE " + tabla + " SET " + campo + " = " + Literal(valor) + " WHERE " +
           condiciones.join(QStringLiteral(" AND "));
}

QStringList ClavePrimaria(const QString& tabla, const QString& conexion) {
    const QSqlDatabase db = QSqlDatabase::database(conexion, false);
    if (!db.isOpen())
        return {};
    QSqlIndex indice = db.primaryIndex(tabla);
    if (indice.isEmpty())
        indice = db.primaryIndex(tabla.toLower());
    QStringList campos;
    for (int i = 0; i < indice.count(); ++i)
        campos << indice.fieldName(i).toUpper();
    return campos;
}

ResultadoCelda GrabaCelda(const QString& sentencia, const QString& operacion,
                          const QString& grupo) {
    using namespace RutinasBaseDatos;
    const QString titulo = QStringLiteral("Actualiza Grilla");
    GuardaTransaccion t(operacion, grupo);
    if (!EjecutaSQL(sentencia, titulo)) {
        t.termina(false);
        return ResultadoCelda::Fallo;
    }
    // A row another terminal deleted meanwhile matches nothing: that is a failure, not a save.
    if (FilasAfectadas() == 0) {
        t.termina(false);
        Aviso(QStringLiteral("La fila ya no existe: otra terminal la eliminó."), titulo,
              Icono::Exclamacion);
        return ResultadoCelda::FilaInexistente;
    }
    return t.termina(true) ? ResultadoCelda::Grabada : ResultadoCelda::Fallo;
}
} // namespace RutinasGrilla
