#include "grid/CamposGrilla.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <algorithm>

namespace RutinasGrilla {
namespace {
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

// Declared types of a SQLite table's columns, by upper-cased name.
QHash<QString, QString> TiposSQLite(const QSqlDatabase& db, const QString& tabla) {
    QHash<QString, QString> tipos;
    QSqlQuery q(db);
    // The table name comes from the engine itself, but it is quoted all the same.
    QString t = tabla;
    t.replace('"', "\"\"");
    if (q.exec("PRAGMA table_info(\"" + t + "\")"))
        while (q.next())
            tipos.insert(q.value(1).toString().toUpper(), q.value(2).toString());
    return tipos;
}

// MySQL gives a text field's size in bytes of the connection's character set (four for each
// character in utf8mb4): the bytes one character can take, to turn it back into characters.
int BytesPorCaracter(const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (q.exec("SELECT MAXLEN FROM information_schema.CHARACTER_SETS WHERE CHARACTER_SET_NAME = "
               "@@character_set_results") &&
        q.next())
        return std::max(1, q.value(0).toInt());
    return 1;
}
} // namespace

TipoCampo TipoDeclarado(const QString& tipo, int* largo) {
    const QString t = tipo.trimmed().toUpper();
    if (largo) {
        static const QRegularExpression tam(R"(CHAR\s*\(\s*(\d+))");
        const auto m = tam.match(t);
        *largo = m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    if (t.contains("DATE") || t.contains("TIME"))
        return TipoCampo::Fecha;
    if (t.contains("CHAR") || t.contains("TEXT") || t.contains("CLOB"))
        return TipoCampo::Texto;
    for (const char* n : {"INT", "REAL", "FLOA", "DOUB", "NUM", "DEC", "MONEY", "BIT"})
        if (t.contains(n))
            return TipoCampo::Numero;
    return TipoCampo::Texto;
}

QVector<CampoGrilla> DescribeCampos(const QSqlRecord& registro, const QString& conexion) {
    QVector<CampoGrilla> campos;
    const QSqlDatabase db = QSqlDatabase::database(conexion, false);
    const bool sqlite = db.driverName() == "QSQLITE";
    const int bytes = db.driverName() == "QMYSQL" && db.isOpen() ? BytesPorCaracter(db) : 1;
    QHash<QString, QHash<QString, QString>> declarados;
    for (int i = 0; i < registro.count(); ++i) {
        const QSqlField f = registro.field(i);
        CampoGrilla c;
        c.nombre = f.name();
        c.tabla = f.tableName();
        c.tipo = TipoQt(f.metaType());
        c.largo = c.tipo == TipoCampo::Texto && f.length() > 0 ? f.length() / bytes : 0;
        if (sqlite && !c.tabla.isEmpty() && db.isOpen()) {
            if (!declarados.contains(c.tabla))
                declarados.insert(c.tabla, TiposSQLite(db, c.tabla));
            const QString tipo = declarados[c.tabla].value(c.nombre.toUpper());
            if (!tipo.isEmpty())
                c.tipo = TipoDeclarado(tipo, &c.largo);
        }
        campos.append(c);
    }
    return campos;
}

const CampoGrilla* BuscaCampo(const QVector<CampoGrilla>& campos, const QString& nombre) {
    const QString n = nombre.trimmed();
    for (const CampoGrilla& c : campos)
        if (c.nombre.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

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
