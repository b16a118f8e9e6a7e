// How each engine keeps the history of changes to periods and students: triggers that write a
// row of HISTORIAL per changed value in the transaction of the change, reading the operation,
// its group and the computer's user and name from the connection's session.
#include "db/Conexion.h"
#include "db/Esquema.h"
#include "db/Historial.h"
#include "db/HistorialReunido.h"
#include "db/Motores.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <sqlite3.h>
#include <unordered_map>

namespace RutinasBaseDatos::Motores {
namespace {
// What a trigger writes besides the change itself, as SQL expressions of one engine.
struct Contexto {
    QString fecha, usuario, usuarioPC, equipo, operacion, grupo;
    QString texto;    // "CAST(%1 AS ...)": a value as text
    QString numero;   // a number as text, as short as its value allows ("7", "7.5")
    QString distinto; // "%1 IS NOT %2": two values differ (NULLs included)
    QString sinTabla; // what a SELECT without a table needs to take a WHERE
};

const QString kColumnas = QStringLiteral(
    "FECHA, USUARIO, USUARIOPC, EQUIPO, OPERACION, GRUPO, TABLA, ACCION, ANO, CRL, NRO, "
    "REGISTRO, CAMPO, ANTERIOR, NUEVO");

// "INSERT INTO ... SELECT " of a trigger's statement.
const QString kInserta = "INSERT INTO HISTORIAL (" + kColumnas + ") SELECT ";

QString Cabeza(const Contexto& c, const QString& tabla, const QString& accion,
               const QString& fila) {
    const bool alumnos = tabla == "ALUMNOS";
    return c.fecha + ", " + c.usuario + ", " + c.usuarioPC + ", " + c.equipo + ", " + c.operacion +
           ", " + c.grupo + ", " + "'" + tabla + "', '" + accion + "', " + fila + ".ANO, " + fila +
           ".CRL, " + fila + ".NRO, " + (alumnos ? fila + ".REGISTRO" : c.texto.arg("NULL"));
}

// The statement a trigger runs when a row is inserted or deleted (updates keep each changed
// column on its own: SentenciaColumna).
QString SentenciaDisparador(const Contexto& c, const QString& tabla, const QString& evento) {
    const QString& inserta = kInserta;
    const QString nulo = c.texto.arg("NULL");
    if (evento == "INSERT") // a new row: its key says it all, undoing it is deleting it
        return inserta + Cabeza(c, tabla, "A", "NEW") + ", " + nulo + ", " + nulo + ", " + nulo +
               c.sinTabla;
    // A deleted row: its mark, then every value it held, to put it back.
    QStringList ramas = {"SELECT " + nulo + " AS CAMPO, " + nulo + " AS ANTERIOR, " + nulo +
                         " AS NUEVO" + c.sinTabla};
    for (const ColumnaCurso& col : ColumnasCurso(tabla)) {
        const QString viejo = "OLD." + col.nombre;
        const QString& comoTexto = col.numero ? c.numero : c.texto;
        if (!col.clave)
            ramas << "SELECT '" + col.nombre + "' AS CAMPO, " + comoTexto.arg(viejo) +
                         " AS ANTERIOR, " + nulo + " AS NUEVO" + c.sinTabla + " WHERE " + viejo +
                         " IS NOT NULL";
    }
    return inserta + Cabeza(c, tabla, "B", "OLD") + ", V.CAMPO, V.ANTERIOR, V.NUEVO FROM (" +
           ramas.join(" UNION ALL ") + ") V";
}

// The statement of a trigger that keeps the change of one column (its trigger fires only when
// the value differs).
QString SentenciaColumna(const Contexto& c, const QString& tabla, const ColumnaCurso& col) {
    const QString& comoTexto = col.numero ? c.numero : c.texto;
    return kInserta + Cabeza(c, tabla, "M", "NEW") + ", '" + col.nombre + "', " +
           comoTexto.arg("OLD." + col.nombre) + ", " + comoTexto.arg("NEW." + col.nombre) +
           c.sinTabla;
}

// The body of a server's update trigger: one insert per column whose value changed, each
// behind its own test, so that an update of one mark writes one row without building the
// changes of every column first.
QString CuerpoActualizacion(const Contexto& c, const QString& tabla) {
    QString cuerpo;
    for (const ColumnaCurso& col : ColumnasCurso(tabla))
        cuerpo += "IF " + c.distinto.arg("OLD." + col.nombre, "NEW." + col.nombre) + " THEN " +
                  SentenciaColumna(c, tabla, col) + "; END IF; ";
    return cuerpo;
}

// A statement with bound values.
bool EjecutaCon(QSqlDatabase& db, const QString& sql, const QVariantList& valores,
                QSqlError& error) {
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok)
        error = q.lastError();
    return ok;
}

int Cuenta(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// SQLite: the triggers are TEMP ones of each connection of the program, and the operation
// lives in the program's memory, read by a function registered on the connection; setting it
// costs no statement. Other programs opening the file record nothing: their connections have
// neither the triggers nor the function, and no change of theirs fails for want of them.
// A text of the session as the program sets it, turned into UTF-8 only when a trigger reads it,
// and once for as long as it stays the same: a column of marks sets the same operation and group
// for every cell, and without the history nothing reads them.
class TextoSesion {
public:
    void pon(const QString& texto) { texto_ = texto; }
    const QString& texto() const { return texto_; }
    const QByteArray& utf8() {
        if (texto_ != convertido_) {
            convertido_ = texto_;
            utf8_ = texto_.toUtf8();
        }
        return utf8_;
    }

private:
    QString texto_, convertido_;
    QByteArray utf8_;
};

struct SesionSQLite {
    sqlite3* base = nullptr;
    TextoSesion operacion, grupo;
    QByteArray implicito, usuario, equipo;
    QByteArray momento; // of the transaction's first change, as PostgreSQL keeps its start
    // A bulk operation's transaction gathers its history in the program's memory and writes it
    // in one go before the commit.
    HistorialReunido reunido;
};

// The operations whose transactions write thousands of changes, all of them program-driven
// (no statement of the user's runs inside them).
bool EsMasiva(const QString& operacion) {
    namespace O = Operaciones;
    for (const QString* o :
         {&O::ImportaNotas, &O::ImportaAlumnos, &O::ImportaLista, &O::CopiaPeriodo})
        if (operacion == *o)
            return true;
    return false;
}

// The local clock as "yyyy-MM-dd HH:mm:ss.zzz", written digit by digit: QDateTime::toString
// reads its format anew each time, and a transaction of one mark would spend more on that than
// on the rest of its history.
QByteArray MomentoActual() {
    const QDateTime ahora = QDateTime::currentDateTime();
    const QDate d = ahora.date();
    const QTime t = ahora.time();
    char texto[] = "0000-00-00 00:00:00.000";
    const auto pon = [&texto](int desde, int cifras, int valor) {
        for (int i = desde + cifras - 1; i >= desde; --i, valor /= 10)
            texto[i] = char('0' + valor % 10);
    };
    pon(0, 4, d.year());
    pon(5, 2, d.month());
    pon(8, 2, d.day());
    pon(11, 2, t.hour());
    pon(14, 2, t.minute());
    pon(17, 2, t.second());
    pon(20, 3, t.msec());
    return QByteArray(texto, qsizetype(sizeof texto) - 1);
}

const QByteArray& Momento(SesionSQLite* s) {
    // Read once per transaction: the local clock read for every row of an import of thousands
    // would cost more than the row.
    if (s->momento.isEmpty())
        s->momento = MomentoActual();
    return s->momento;
}

std::unordered_map<sqlite3*, SesionSQLite*>& SesionesSQLite() {
    static std::unordered_map<sqlite3*, SesionSQLite*> s;
    return s;
}

sqlite3* BaseSQLite(const QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

void Resultado(sqlite3_context* ctx, const QByteArray& valor) {
    sqlite3_result_text(ctx, valor.constData(), int(valor.size()), SQLITE_TRANSIENT);
}

const QByteArray& Operacion(SesionSQLite* s) {
    static const QByteArray otra("Otra");
    return s->operacion.texto().isEmpty() ? otra : s->operacion.utf8();
}

const QByteArray& Grupo(SesionSQLite* s) {
    if (!s->grupo.texto().isEmpty())
        return s->grupo.utf8();
    // Changes outside a named operation: one group per transaction.
    if (s->implicito.isEmpty())
        s->implicito = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    return s->implicito;
}

// tvr_contexto(n): 0 the operation, 1 its group, 2 the user, 3 the computer, 4 the moment.
void FuncionContexto(sqlite3_context* ctx, int, sqlite3_value** args) {
    auto* s = static_cast<SesionSQLite*>(sqlite3_user_data(ctx));
    switch (sqlite3_value_int(args[0])) {
    case 0:
        return Resultado(ctx, Operacion(s));
    case 1:
        return Resultado(ctx, Grupo(s));
    case 2:
        return Resultado(ctx, s->usuario);
    case 4:
        return Resultado(ctx, Momento(s));
    default:
        return Resultado(ctx, s->equipo);
    }
}

int FinTransaccion(void* p) {
    auto* s = static_cast<SesionSQLite*>(p);
    // Gathered history not written yet: the commit would keep the changes without it, so it
    // is turned into a rollback (the caller sees the commit fail).
    const bool sinHistorial = s->reunido.pendiente();
    s->reunido.termina();
    s->implicito.clear();
    s->momento.clear();
    return sinHistorial ? 1 : 0;
}

void FinTransaccionAnulada(void* s) {
    FinTransaccion(s);
}

void OlvidaSesion(void* p) {
    auto* s = static_cast<SesionSQLite*>(p);
    auto& sesiones = SesionesSQLite();
    const auto it = sesiones.find(s->base);
    if (it != sesiones.end() && it->second == s)
        sesiones.erase(it);
    delete s;
}

const Contexto& ContextoSQLite() {
    static const Contexto c{
        "tvr_contexto(4)",  "tvr_contexto(2)",
        "tvr_contexto(2)",  "tvr_contexto(3)",
        "tvr_contexto(0)",  "tvr_contexto(1)",
        "CAST(%1 AS TEXT)", "CASE WHEN %1 IS NULL THEN NULL ELSE printf('%.15g', %1) END",
        "%1 IS NOT %2",     ""};
    return c;
}

const QStringList kTablasCurso = {"ALUMNOS", "PERIODOS"};
const QStringList kEventos = {"INSERT", "UPDATE", "DELETE"};

// Refuses, while a statement is compiled, any change to a period or a student.
int SinCambiosDeCurso(void*, int accion, const char* tabla, const char*, const char*, const char*) {
    const bool cambia =
        accion == SQLITE_INSERT || accion == SQLITE_UPDATE || accion == SQLITE_DELETE;
    if (cambia && tabla &&
        (sqlite3_stricmp(tabla, "ALUMNOS") == 0 || sqlite3_stricmp(tabla, "PERIODOS") == 0))
        return SQLITE_DENY;
    return SQLITE_OK;
}
} // namespace

QString SQLite::tipoIdentidad() const {
    return "INTEGER PRIMARY KEY";
}

QString SQLite::tipoFechaHora() const {
    return "TIMESTAMP";
}

bool SQLite::preparaHistorial(QSqlDatabase& db, const QString& usuarioPC, const QString& equipo,
                              QSqlError& error) const {
    sqlite3* base = BaseSQLite(db);
    if (!base) {
        error = QSqlError("No se pudo registrar el historial de cambios", {},
                          QSqlError::ConnectionError);
        return false;
    }
    // A connection prepared before keeps its function (SQLite refuses to replace one while
    // statements of the connection are still open).
    const auto hay = SesionesSQLite().find(base);
    if (hay != SesionesSQLite().end()) {
        hay->second->usuario = usuarioPC.toUtf8();
        hay->second->equipo = equipo.toUtf8();
    } else {
        auto* sesion = new SesionSQLite;
        sesion->base = base;
        sesion->usuario = usuarioPC.toUtf8();
        sesion->equipo = equipo.toUtf8();
        if (sqlite3_create_function_v2(base, "tvr_contexto", 1, SQLITE_UTF8, sesion,
                                       &FuncionContexto, nullptr, nullptr,
                                       &OlvidaSesion) != SQLITE_OK) {
            error =
                QSqlError(QString::fromUtf8(sqlite3_errmsg(base)), {}, QSqlError::ConnectionError);
            return false; // SQLite destroyed the session already
        }
        SesionesSQLite()[base] = sesion;
        if (!sesion->reunido.registra(base)) {
            error =
                QSqlError(QString::fromUtf8(sqlite3_errmsg(base)), {}, QSqlError::ConnectionError);
            return false;
        }
        sqlite3_commit_hook(base, &FinTransaccion, sesion);
        sqlite3_rollback_hook(base, &FinTransaccionAnulada, sesion);
    }
    // The grids' connection only lends its settings to the connection each grid reads on
    // (grillaConConexionPropia) and changes nothing: instead of triggers that every start would
    // compile for nobody, it refuses any change to periods and students, so that none can ever
    // be made on it unrecorded. Any other connection refuses them too until its triggers exist
    // (creaDisparadores), so that no change slips in before they do.
    sqlite3_set_authorizer(base, &SinCambiosDeCurso, nullptr);
    return true;
}

bool SQLite::creaDisparadores(QSqlDatabase& db, QSqlError& error) const {
    sqlite3* base = BaseSQLite(db);
    if (!base || db.connectionName() == ConexionGrillas)
        return true;
    // Temporary objects made inside a transaction would go with its rollback.
    if (!sqlite3_get_autocommit(base)) {
        error = QSqlError("No se pudo registrar el historial de cambios", {},
                          QSqlError::TransactionError);
        return false;
    }
    // SQLite compiles a table's triggers into every statement that fires them, and the
    // program's statements are compiled one by one: an update gets one small trigger per
    // column, and a statement compiles only those of the columns it sets.
    // The connection's temporary storage (where TEMP triggers live) in memory: on a file, every
    // statement that fires them wrote about a dozen pages to a temporary file, more than the
    // change itself. Set before the triggers: changing it drops what the temporary schema holds.
    if (!Ejecuta(db, {"PRAGMA temp_store = MEMORY"}, error))
        return false;
    // Inserted rows and changed numbers, what imports and copies write by the thousand, are
    // handed to the program while a bulk operation gathers them (HistorialReunido): tvr_reune
    // in the trigger's WHEN takes them and the trigger then writes nothing.
    // The insert triggers step aside while a bulk operation gathers (the rows it adds are then
    // told by their rowid), and are made again before it writes.
    QStringList sentencias, altas;
    for (int n = 0; n < kTablasCurso.size(); ++n) {
        const QString& t = kTablasCurso[n];
        const QString reune = "tvr_reune(" + QString::number(n) +
                              ", %1, NEW.ANO, NEW.CRL, NEW.NRO, " +
                              (t == "ALUMNOS" ? "NEW.REGISTRO" : "NULL") + "%2) = 0";
        altas << "CREATE TEMP TRIGGER IF NOT EXISTS TVR_HIST_" + t + "_I AFTER INSERT ON main." +
                     t + " WHEN " + reune.arg("-1", "") + " BEGIN " +
                     SentenciaDisparador(ContextoSQLite(), t, "INSERT") + "; END";
        sentencias << altas.last()
                   << "CREATE TEMP TRIGGER IF NOT EXISTS TVR_HIST_" + t +
                          "_D AFTER DELETE ON main." + t + " BEGIN " +
                          SentenciaDisparador(ContextoSQLite(), t, "DELETE") + "; END";
        int numero = 0;
        for (const ColumnaCurso& col : ColumnasCurso(t)) {
            const QString entrega = col.numero
                                        ? " AND " + reune.arg(numero++).arg(", OLD." + col.nombre +
                                                                            ", NEW." + col.nombre)
                                        : QString();
            sentencias << "CREATE TEMP TRIGGER IF NOT EXISTS TVR_HIST_" + t + "_U_" + col.nombre +
                              " AFTER UPDATE OF " + col.nombre + " ON main." + t + " WHEN OLD." +
                              col.nombre + " IS NOT NEW." + col.nombre + entrega + " BEGIN " +
                              SentenciaColumna(ContextoSQLite(), t, col) + "; END";
        }
    }
    // All of them in one call and one transaction: one by one through the driver, each in a
    // transaction of its own, they cost every start about a quarter more.
    const QByteArray lote =
        ("SAVEPOINT tvr_historial; " + sentencias.join("; ") + "; RELEASE tvr_historial").toUtf8();
    char* mensaje = nullptr;
    if (sqlite3_exec(base, lote.constData(), nullptr, nullptr, &mensaje) == SQLITE_OK) {
        sqlite3_set_authorizer(base, nullptr, nullptr); // every change is recorded from now on
        const auto sesion = SesionesSQLite().find(base);
        if (sesion != SesionesSQLite().end())
            sesion->second->reunido.altas(altas.join("; ").toUtf8());
        return true;
    }
    error = QSqlError(QString::fromUtf8(mensaje ? mensaje : sqlite3_errmsg(base)), {},
                      QSqlError::StatementError);
    sqlite3_free(mensaje);
    sqlite3_exec(base, "ROLLBACK TO tvr_historial; RELEASE tvr_historial", nullptr, nullptr,
                 nullptr);
    return false;
}

void SQLite::difiereHistorial(QSqlDatabase& db) const {
    const auto it = SesionesSQLite().find(BaseSQLite(db));
    if (it == SesionesSQLite().end() || sqlite3_get_autocommit(it->first))
        return; // no transaction: every statement commits itself, nothing could write it later
    SesionSQLite* s = it->second;
    if (EsMasiva(s->operacion.texto()) && s->reunido.comienza())
        Momento(s); // the transaction's start, as on PostgreSQL
}

bool SQLite::vuelcaHistorial(QSqlDatabase& db, QSqlError& error) const {
    const auto it = SesionesSQLite().find(BaseSQLite(db));
    if (it == SesionesSQLite().end())
        return true;
    SesionSQLite* s = it->second;
    if (!s->reunido.activo() && !s->reunido.pendiente())
        return true;
    QByteArray mensaje;
    if (s->reunido.escribe({Momento(s), s->usuario, s->equipo, Operacion(s), Grupo(s)}, mensaje))
        return true;
    error = QSqlError(QString::fromUtf8(mensaje), {}, QSqlError::TransactionError);
    return false; // still pending: a commit now is refused
}

bool SQLite::poneOperacion(QSqlDatabase& db, const QString& operacion, const QString& grupo,
                           QSqlError&) const {
    const auto it = SesionesSQLite().find(BaseSQLite(db));
    if (it != SesionesSQLite().end()) {
        it->second->operacion.pon(operacion);
        it->second->grupo.pon(grupo);
    }
    return true;
}

// PostgreSQL: the triggers belong to the database, so every client's changes are kept; the
// operation is a setting of the session, and the user is the one the server logged in.
namespace {
const Contexto& ContextoPG() {
    static const Contexto c{
        "LOCALTIMESTAMP",
        "session_user",
        "current_setting('tavrino.usuariopc', true)",
        "current_setting('tavrino.equipo', true)",
        "COALESCE(NULLIF(current_setting('tavrino.operacion', true), ''), 'Otra')",
        "COALESCE(NULLIF(current_setting('tavrino.grupo', true), ''), 'T' || txid_current())",
        "CAST(%1 AS TEXT)",
        "CAST(%1 AS TEXT)",
        "%1 IS DISTINCT FROM %2",
        ""};
    return c;
}
} // namespace

QString PostgreSQL::tipoIdentidad() const {
    return "BIGSERIAL PRIMARY KEY";
}

QString PostgreSQL::tipoFechaHora() const {
    return "TIMESTAMP(3)";
}

bool PostgreSQL::preparaHistorial(QSqlDatabase& db, const QString& usuarioPC, const QString& equipo,
                                  QSqlError& error) const {
    QStringList sentencias;
    for (const QString& t : kTablasCurso) {
        const QString f = "TVR_HISTORIAL_" + t;
        if (Cuenta(db, "SELECT COUNT(*) FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                       "WHERE t.tgname = '" +
                           f.toLower() + "' AND c.relname = '" + t.toLower() +
                           "' AND pg_table_is_visible(c.oid)") > 0)
            continue;
        QString cuerpo;
        for (const QString& e : kEventos)
            cuerpo += QString(e == "INSERT" ? "IF" : "ELSIF") + " TG_OP = '" + e + "' THEN " +
                      (e == "UPDATE" ? CuerpoActualizacion(ContextoPG(), t)
                                     : SentenciaDisparador(ContextoPG(), t, e) + "; ");
        sentencias << "CREATE OR REPLACE FUNCTION " + f +
                          "() RETURNS trigger LANGUAGE plpgsql AS $tvr$ BEGIN " + cuerpo +
                          "END IF; RETURN NULL; END $tvr$"
                   << "CREATE TRIGGER " + f + " AFTER INSERT OR UPDATE OR DELETE ON " + t +
                          " FOR EACH ROW EXECUTE FUNCTION " + f + "()";
    }
    if (!Ejecuta(db, sentencias, error))
        return false;
    return EjecutaCon(db,
                      "SELECT set_config('tavrino.usuariopc', ?, false), "
                      "set_config('tavrino.equipo', ?, false)",
                      {usuarioPC, equipo}, error);
}

bool PostgreSQL::poneOperacion(QSqlDatabase& db, const QString& operacion, const QString& grupo,
                               QSqlError& error) const {
    return EjecutaCon(db,
                      "SELECT set_config('tavrino.operacion', ?, false), "
                      "set_config('tavrino.grupo', ?, false)",
                      {operacion, grupo}, error);
}

// MySQL and MariaDB: triggers of the database, the operation in session variables.
namespace {
const Contexto& ContextoMySQL() {
    static const Contexto c{
        "NOW(3)",
        "SUBSTRING_INDEX(USER(), '@', 1)",
        "@tvr_usuariopc",
        "@tvr_equipo",
        "COALESCE(NULLIF(@tvr_operacion, ''), 'Otra')",
        "COALESCE(NULLIF(@tvr_grupo, ''), CONCAT('C', CONNECTION_ID(), '-', UNIX_TIMESTAMP()))",
        "CAST(%1 AS CHAR)",
        "CAST(%1 AS CHAR)",
        "NOT (%1 <=> %2)",
        " FROM DUAL"};
    return c;
}
} // namespace

QString MySQL::tipoIdentidad() const {
    return "BIGINT AUTO_INCREMENT PRIMARY KEY";
}

QString MySQL::tipoFechaHora() const {
    return "DATETIME(3)";
}

bool MySQL::preparaHistorial(QSqlDatabase& db, const QString& usuarioPC, const QString& equipo,
                             QSqlError& error) const {
    QStringList nombres;
    for (const QString& t : kTablasCurso)
        for (const QString& e : kEventos)
            nombres << "'TVR_HIST_" + t + "_" + e.left(1) + "'";
    const int hay = Cuenta(db, "SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE "
                               "TRIGGER_SCHEMA = DATABASE() AND TRIGGER_NAME IN (" +
                                   nombres.join(", ") + ")");
    if (hay < nombres.size()) {
        QStringList sentencias;
        for (const QString& t : kTablasCurso)
            for (const QString& e : kEventos) {
                const QString nombre = "TVR_HIST_" + t + "_" + e.left(1);
                const QString cuerpo =
                    e == "UPDATE" ? "BEGIN " + CuerpoActualizacion(ContextoMySQL(), t) + "END"
                                  : SentenciaDisparador(ContextoMySQL(), t, e);
                sentencias << "DROP TRIGGER IF EXISTS " + nombre
                           << "CREATE TRIGGER " + nombre + " AFTER " + e + " ON " + t +
                                  " FOR EACH ROW " + cuerpo;
            }
        if (!Ejecuta(db, sentencias, error))
            return false;
    }
    return EjecutaCon(db, "SET @tvr_usuariopc = ?, @tvr_equipo = ?", {usuarioPC, equipo}, error);
}

bool MySQL::poneOperacion(QSqlDatabase& db, const QString& operacion, const QString& grupo,
                          QSqlError& error) const {
    return EjecutaCon(db, "SET @tvr_operacion = ?, @tvr_grupo = ?", {operacion, grupo}, error);
}
} // namespace RutinasBaseDatos::Motores
