#include "grid/GrabaCelda.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "db/TextoSQL.h"
#include "shell/Interaccion.h"

#include <QSqlDatabase>
#include <QSqlIndex>

namespace RutinasGrilla {
namespace {
bool EsNumero(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool EsNulo(const QVariant& valor) {
    return valor.isNull() || !valor.isValid();
}

// Fifteen significant digits and a point, whatever the locale.
QString TextoNumerico(const QVariant& valor) {
    return QString::number(valor.toDouble(), 'g', 15);
}

QString Literal(const QVariant& valor) {
    if (EsNulo(valor))
        return QStringLiteral("NULL");
    if (EsNumero(valor))
        return TextoNumerico(valor);
    return RutinasBaseDatos::TextoSQL(valor.toString());
}

// The value to bind for what Literal writes: the same number (a whole one as an integer, as
// its literal would be read), the same text, NULL where it writes NULL.
QVariant ValorLiteral(const QVariant& valor, bool nulo) {
    if (nulo)
        return QVariant(QMetaType::fromType<QString>());
    if (valor.typeId() == QMetaType::QString)
        return RutinasBaseDatos::ValorSQL(*static_cast<const QString*>(valor.constData()));
    if (!EsNumero(valor))
        return RutinasBaseDatos::ValorSQL(valor.toString());
    const QString t = TextoNumerico(valor);
    bool entero = false;
    const qlonglong n = t.toLongLong(&entero);
    return entero ? QVariant(n) : QVariant(t.toDouble());
}

// "UPDATE table SET field = v WHERE key1 = k1 AND ...", each value written by 'escribe' (a null
// key value compares with IS NULL).
template <class Escribe>
QString Actualizacion(const QString& tabla, const QString& campo, const QVariant& valor,
                      const ClaveFila& clave, Escribe escribe) {
    QStringList condiciones;
    for (const auto& [nombre, v] : clave)
        condiciones << nombre + (EsNulo(v) ? QStringLiteral(" IS NULL") : " = " + escribe(v));
    return "UPDATE " + tabla + " SET " + campo + " = " + escribe(valor) + " WHERE " +
           condiciones.join(QStringLiteral(" AND "));
}

// The statement with '?' for each value: the same for every row of a column.
QString Molde(const QString& tabla, const QString& campo, const ClaveFila& clave) {
    return Actualizacion(tabla, campo, {}, clave,
                         [](const QVariant&) { return QStringLiteral("?"); });
}

// What tells one column's statement from another's, far cheaper to build than the statement (a
// column of marks looks it up once per cell): the table, the field and the key's fields, each
// marked by whether its value is null (a null compares with IS NULL, and has no '?').
QString Forma(const QString& tabla, const QString& campo, const ClaveFila& clave) {
    QString forma;
    forma.reserve(tabla.size() + campo.size() + 16 * (clave.size() + 1));
    forma += tabla;
    forma += u'\n';
    forma += campo;
    for (const auto& [nombre, v] : clave) {
        forma += EsNulo(v) ? u'\n' : u'\t';
        forma += nombre;
    }
    return forma;
}

// Whether a key gives the Forma of the last statement: the same fields, null in the same places.
bool MismaForma(const ClaveFila& clave, const QList<bool>& nulos, const QStringList& campos,
                const QList<bool>& camposNulos) {
    if (clave.size() != campos.size() || nulos != camposNulos)
        return false;
    for (qsizetype i = 0; i < clave.size(); ++i)
        if (clave[i].first != campos[i])
            return false;
    return true;
}
} // namespace

QString SentenciaCelda(const QString& tabla, const QString& campo, const QVariant& valor,
                       const ClaveFila& clave) {
    if (tabla.trimmed().isEmpty() || campo.trimmed().isEmpty() || clave.isEmpty())
        return {};
    return Actualizacion(tabla, campo, valor, clave, Literal);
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

GrabadorCeldas::GrabadorCeldas() = default;
GrabadorCeldas::~GrabadorCeldas() = default;

const QStringList& GrabadorCeldas::clavePrimaria(const QString& tabla, const QString& conexion) {
    // A column of marks asks for the same table cell after cell: the engine is asked once.
    if (hayUltimaClave_ && ultimaLlave_.second == tabla && ultimaLlave_.first == conexion)
        return ultimaClave_;
    const auto llave = std::make_pair(conexion, tabla);
    auto it = claves_.find(llave);
    if (it == claves_.end())
        it = claves_.insert(llave, ClavePrimaria(tabla, conexion));
    ultimaLlave_ = llave;
    ultimaClave_ = *it;
    hayUltimaClave_ = true;
    return ultimaClave_;
}

ResultadoCelda GrabadorCeldas::graba(const QString& tabla, const QString& campo,
                                     const QVariant& valor, const ClaveFila& clave,
                                     const QString& operacion, const QString& grupo) {
    using namespace RutinasBaseDatos;
    const QString titulo = QStringLiteral("Actualiza Grilla");
    // Which key values are null, asked once: a null compares with IS NULL and has no '?'.
    nulos_.resize(clave.size());
    for (qsizetype i = 0; i < clave.size(); ++i)
        nulos_[i] = EsNulo(clave[i].second);
    SentenciaRepetida& sentencia = sentenciaDe(tabla, campo, clave, titulo);
    QVariantList valores;
    valores.reserve(clave.size() + 1);
    valores << ValorLiteral(valor, EsNulo(valor));
    for (qsizetype i = 0; i < clave.size(); ++i)
        if (!nulos_[i])
            valores << ValorLiteral(clave[i].second, false);
    GuardaTransaccion t(operacion, grupo);
    if (!sentencia.ejecuta(valores, [&] { return SentenciaCelda(tabla, campo, valor, clave); })) {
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

RutinasBaseDatos::SentenciaRepetida& GrabadorCeldas::sentenciaDe(const QString& tabla,
                                                                 const QString& campo,
                                                                 const ClaveFila& clave,
                                                                 const QString& titulo) {
    if (ultima_.sentencia && ultima_.campo == campo && ultima_.tabla == tabla &&
        MismaForma(clave, nulos_, ultima_.campos, ultima_.nulos))
        return *ultima_.sentencia;
    // One statement per column and per places of the key's nulls.
    auto& sentencia = sentencias_[Forma(tabla, campo, clave)];
    if (!sentencia)
        sentencia = std::make_shared<RutinasBaseDatos::SentenciaRepetida>(
            Molde(tabla, campo, clave), titulo);
    QStringList campos;
    for (const auto& [nombre, v] : clave)
        campos << nombre;
    ultima_ = {tabla, campo, campos, nulos_, sentencia.get()};
    return *sentencia;
}

void GrabadorCeldas::olvida() {
    claves_.clear();
    sentencias_.clear();
    hayUltimaClave_ = false;
    ultimaClave_.clear();
    ultima_ = {};
}
} // namespace RutinasGrilla
