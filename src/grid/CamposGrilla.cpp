/*
 * Describes a query result's fields for the grid. Name, base table, kind and text size come first
 * from the driver's QSqlRecord. Where the connection is open and the field's table is known, the
 * column's declared type, asked once per table through the connection's Motor, replaces that kind
 * and size. TipoDeclarado reads a declared type by the words it contains, and BuscaCampo and
 * CalificoCampo look fields up by name, ignoring case, and prefix them with their table.
 */
#include "grid/CamposGrilla.h"

#include "db/Motor.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>

namespace RutinasGrilla {
namespace {
// Driver types not listed here, such as strings, bool or byte arrays, are read as Texto.
TipoCampo TipoQt(QMetaType t) {
    switch (t.id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return TipoCampo::Fecha;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TipoCampo::Numero;
    default:
        return TipoCampo::Texto;
    }
}

} // namespace

TipoCampo TipoDeclarado(const QString& tipo, int* largo) {
    const QString t = tipo.trimmed().toUpper();
    if (largo) {
        // The digits after "CHAR(" give the size: "VARCHAR(30)" gives 30, while "NUMERIC(10,2)"
        // has no CHAR and gives 0.
        static const QRegularExpression tam(R"(CHAR\s*\(\s*(\d+))");
        const auto m = tam.match(t);
        *largo = m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    // Dates are tested first, so "DATETIME" and "TIMESTAMP" are Fecha. Texts come before the
    // numeric fragments, so a type holding a text word and a numeric fragment reads as text.
    if (t.contains("DATE") || t.contains("TIME"))
        return TipoCampo::Fecha;
    if (t.contains("CHAR") || t.contains("TEXT") || t.contains("CLOB"))
        return TipoCampo::Texto;
    for (const char* n : {"INT", "REAL", "FLOA", "DOUB", "NUM", "DEC", "MONEY", "BIT"})
        if (t.contains(n))
            return TipoCampo::Numero;
    // Anything unrecognised, such as "BLOB" or a blank type, is Texto.
    return TipoCampo::Texto;
}

QVector<CampoGrilla> DescribeCampos(const QSqlRecord& registro, const QString& conexion) {
    QVector<CampoGrilla> campos;
    const QSqlDatabase db = QSqlDatabase::database(conexion, false);
    const RutinasBaseDatos::Motor& motor = RutinasBaseDatos::MotorDe(conexion);
    // The driver's length is divided by the engine's bytes per character; with 4 bytes, a length
    // of 120 gives 30. A closed connection uses 1, which leaves the length as it is.
    const int bytes = db.isOpen() ? motor.bytesPorCaracter(db) : 1;
    // Declared types cached by table, so each table is asked once per call.
    QHash<QString, QHash<QString, QString>> declarados;
    for (int i = 0; i < registro.count(); ++i) {
        const QSqlField f = registro.field(i);
        CampoGrilla c;
        c.nombre = f.name();
        c.tabla = f.tableName();
        c.tipo = TipoQt(f.metaType());
        c.largo = c.tipo == TipoCampo::Texto && f.length() > 0 ? f.length() / bytes : 0;
        if (!c.tabla.isEmpty() && db.isOpen()) {
            if (!declarados.contains(c.tabla))
                declarados.insert(c.tabla, motor.tiposDeclarados(db, c.tabla));
            // The field name is looked up upper-cased. A declared type found here replaces both
            // the kind and the size; the size becomes the CHAR size, or 0.
            const QString tipo = declarados[c.tabla].value(c.nombre.toUpper());
            if (!tipo.isEmpty())
                c.tipo = TipoDeclarado(tipo, &c.largo);
        }
        campos.append(c);
    }
    return campos;
}

// The first field whose trimmed name matches, ignoring case; when names repeat, the earliest wins.
const CampoGrilla* BuscaCampo(const QVector<CampoGrilla>& campos, const QString& nombre) {
    const QString n = nombre.trimmed();
    for (const CampoGrilla& c : campos)
        if (c.nombre.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// "nota" from table "alumnos" gives "ALUMNOS.NOTA", while "a.nota" is returned as "A.NOTA" with no
// lookup.
QString CalificoCampo(const QString& campo, const QVector<CampoGrilla>& campos) {
    const QString c = campo.trimmed().toUpper();
    if (c.contains('.'))
        return c;
    const CampoGrilla* f = BuscaCampo(campos, c);
    if (f && !f->tabla.trimmed().isEmpty())
        return (f->tabla.trimmed() + "." + c).toUpper();
    return c;
}
} // namespace RutinasGrilla
