#include "db/HistorialReunido.h"

#include "db/Esquema.h"

#include <sqlite3.h>

#include <QList>
#include <algorithm>
#include <array>
#include <cstring>

namespace RutinasBaseDatos::Motores {
namespace {
const char* const kTablas[] = {"ALUMNOS", "PERIODOS"};

// The names of a table's number columns, in the order tvr_reune numbers them.
const QList<QByteArray>& Numeros(int tabla) {
    static const std::array<QList<QByteArray>, 2> numeros = [] {
        std::array<QList<QByteArray>, 2> n;
        for (int t = 0; t < 2; ++t)
            for (const ColumnaCurso& c : ColumnasCurso(QString::fromLatin1(kTablas[t])))
                if (c.numero)
                    n[size_t(t)] << c.nombre.toLatin1();
        return n;
    }();
    return numeros[size_t(tabla)];
}

// The SQL text starts with the keyword (after blanks).
bool Empieza(const char* sql, const char* palabra) {
    while (sql && (*sql == ' ' || *sql == '\t' || *sql == '\r' || *sql == '\n'))
        ++sql;
    return sql && sqlite3_strnicmp(sql, palabra, int(std::strlen(palabra))) == 0;
}

// A plain INSERT: it adds rows and changes none that exist (no REPLACE, no upsert), so the rows
// added before it keep their keys.
bool InsercionSimple(const char* sql) {
    if (!Empieza(sql, "INSERT"))
        return false;
    for (const char* p = sql; *p; ++p) {
        const char c = char(*p | 0x20); // lower case, for letters
        if ((c == 'r' && sqlite3_strnicmp(p, "REPLACE", 7) == 0) ||
            (c == 'c' && sqlite3_strnicmp(p, "CONFLICT", 8) == 0))
            return false;
    }
    return true;
}

void Toma(HistorialReunido::Valor& v, sqlite3_value* x) {
    v.tipo = sqlite3_value_type(x);
    if (v.tipo == SQLITE_INTEGER)
        v.entero = sqlite3_value_int64(x);
    else if (v.tipo == SQLITE_FLOAT)
        v.real = sqlite3_value_double(x);
    else if (v.tipo == SQLITE_TEXT)
        v.bytes.assign(reinterpret_cast<const char*>(sqlite3_value_text(x)),
                       size_t(sqlite3_value_bytes(x)));
    else if (v.tipo == SQLITE_BLOB)
        v.bytes.assign(static_cast<const char*>(sqlite3_value_blob(x)),
                       size_t(sqlite3_value_bytes(x)));
}

// The changes gathered, read as a table (eponymous, so it is listed nowhere) by the one
// statement that writes them.
struct Tabla : sqlite3_vtab {
    const HistorialReunido* reunido = nullptr;
};
struct Cursor : sqlite3_vtab_cursor {
    std::size_t fila = 0;
};

const HistorialReunido::Cambio& Actual(sqlite3_vtab_cursor* c) {
    const auto* t = static_cast<const Tabla*>(c->pVtab);
    return t->reunido->cambios()[static_cast<Cursor*>(c)->fila];
}

void Resultado(sqlite3_context* ctx, const HistorialReunido::Valor& v) {
    switch (v.tipo) {
    case SQLITE_INTEGER:
        return sqlite3_result_int64(ctx, v.entero);
    case SQLITE_FLOAT:
        return sqlite3_result_double(ctx, v.real);
    case SQLITE_TEXT:
        return sqlite3_result_text(ctx, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
    case SQLITE_BLOB:
        return sqlite3_result_blob(ctx, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
    default:
        return sqlite3_result_null(ctx);
    }
}

const sqlite3_module& Modulo() {
    static sqlite3_module m = [] {
        sqlite3_module n{};
        n.xConnect = [](sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** vt,
                        char**) {
            const int rc = sqlite3_declare_vtab(
                db, "CREATE TABLE x(TABLA, ACCION, ANO, CRL, NRO, REGISTRO, CAMPO, ANTERIOR, "
                    "NUEVO, FILA_ALUMNO, FILA_PERIODO)");
            if (rc != SQLITE_OK)
                return rc;
            auto* t = new Tabla;
            *static_cast<sqlite3_vtab*>(t) = {};
            t->reunido = static_cast<const HistorialReunido*>(aux);
            *vt = t;
            return SQLITE_OK;
        };
        n.xBestIndex = [](sqlite3_vtab*, sqlite3_index_info* info) {
            info->estimatedCost = 1e6;
            return SQLITE_OK;
        };
        n.xDisconnect = [](sqlite3_vtab* t) {
            delete static_cast<Tabla*>(t);
            return SQLITE_OK;
        };
        n.xOpen = [](sqlite3_vtab*, sqlite3_vtab_cursor** c) {
            auto* nuevo = new Cursor;
            *static_cast<sqlite3_vtab_cursor*>(nuevo) = {};
            *c = nuevo;
            return SQLITE_OK;
        };
        n.xClose = [](sqlite3_vtab_cursor* c) {
            delete static_cast<Cursor*>(c);
            return SQLITE_OK;
        };
        n.xFilter = [](sqlite3_vtab_cursor* c, int, const char*, int, sqlite3_value**) {
            static_cast<Cursor*>(c)->fila = 0;
            return SQLITE_OK;
        };
        n.xNext = [](sqlite3_vtab_cursor* c) {
            ++static_cast<Cursor*>(c)->fila;
            return SQLITE_OK;
        };
        n.xEof = [](sqlite3_vtab_cursor* c) {
            const auto* t = static_cast<const Tabla*>(c->pVtab);
            return static_cast<Cursor*>(c)->fila >= t->reunido->cambios().size() ? 1 : 0;
        };
        n.xColumn = [](sqlite3_vtab_cursor* c, sqlite3_context* ctx, int i) {
            const HistorialReunido::Cambio& k = Actual(c);
            if (i == 0)
                sqlite3_result_text(ctx, kTablas[k.tabla], -1, SQLITE_STATIC);
            else if (i == 1)
                sqlite3_result_text(ctx, k.columna < 0 ? "A" : "M", 1, SQLITE_STATIC);
            else if (i == 6 && k.columna >= 0)
                sqlite3_result_text(ctx, Numeros(k.tabla)[k.columna].constData(), -1,
                                    SQLITE_STATIC);
            else if (i == 6)
                sqlite3_result_null(ctx);
            else if (i >= 9 && k.porFila && k.tabla == i - 9)
                sqlite3_result_int64(ctx, k.fila); // the row whose key is read by the join
            else if (i >= 9)
                sqlite3_result_null(ctx);
            else
                Resultado(ctx, k.valores[i < 6 ? i - 2 : i - 3]);
            return SQLITE_OK;
        };
        n.xRowid = [](sqlite3_vtab_cursor* c, sqlite3_int64* fila) {
            *fila = sqlite3_int64(static_cast<Cursor*>(c)->fila);
            return SQLITE_OK;
        };
        return n;
    }();
    return m;
}
} // namespace

bool HistorialReunido::registra(sqlite3* base) {
    base_ = base;
    return sqlite3_create_function_v2(base, "tvr_reune", -1, SQLITE_UTF8, this, &Reune, nullptr,
                                      nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_module_v2(base, "tvr_historial_reunido", &Modulo(), this, nullptr) ==
               SQLITE_OK;
}

// 0: nothing can be gathered; 1: changed numbers can; 2: new rows too, by their rowid.
int HistorialReunido::puedeReunir() const {
    // The connection's own history triggers hand the changes over; without them there is
    // nothing to gather. New rows are told by their rowid only in tables that have one (SQLite
    // tells nothing of a row of a table without rowids) and never replace a row on a conflict
    // (that would take away, inside a plain INSERT, a row gathered by its rowid).
    sqlite3_stmt* q = nullptr;
    const char* sql =
        "SELECT (SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'trigger'), (SELECT "
        "COUNT(*) FROM temp.sqlite_master WHERE type = 'trigger' AND name LIKE 'TVR\\_HIST\\_%' "
        "ESCAPE '\\'), (SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'table' AND "
        "upper(name) IN ('ALUMNOS', 'PERIODOS') AND (upper(sql) LIKE '%CONFLICT%' OR "
        "upper(sql) LIKE '%WITHOUT%ROWID%'))";
    int puede = 0;
    if (sqlite3_prepare_v2(base_, sql, -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW && sqlite3_column_int(q, 0) == 0 &&
        sqlite3_column_int(q, 1) > 0)
        puede = sqlite3_column_int(q, 2) == 0 ? 2 : 1;
    sqlite3_finalize(q);
    return puede;
}

void HistorialReunido::quitaAltas() {
    if (creaAltas_.isEmpty())
        return;
    // Inside a savepoint: both dropped or neither (the triggers then hand the rows over).
    if (sqlite3_exec(base_,
                     "SAVEPOINT tvr_altas; DROP TRIGGER temp.TVR_HIST_ALUMNOS_I; DROP TRIGGER "
                     "temp.TVR_HIST_PERIODOS_I; RELEASE tvr_altas",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(base_, "ROLLBACK TO tvr_altas; RELEASE tvr_altas", nullptr, nullptr, nullptr);
        return;
    }
    sinAltas_ = porFilas_ = true;
    sqlite3_update_hook(base_, &Alta, this);
}

bool HistorialReunido::reponeAltas() {
    if (!sinAltas_)
        return true;
    sqlite3_update_hook(base_, nullptr, nullptr);
    if (sqlite3_exec(base_, creaAltas_.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return false; // still without them: a commit now is refused
    sinAltas_ = false;
    return true;
}

void HistorialReunido::Alta(void* p, int accion, const char* base, const char* tabla,
                            long long fila) {
    auto* r = static_cast<HistorialReunido*>(p);
    if (accion != SQLITE_INSERT || !r->activo_ || std::strcmp(base, "main") != 0)
        return;
    const int t = sqlite3_stricmp(tabla, kTablas[0]) == 0   ? 0
                  : sqlite3_stricmp(tabla, kTablas[1]) == 0 ? 1
                                                            : -1;
    if (t < 0)
        return;
    Cambio& c = r->cambios_.emplace_back();
    c.tabla = t;
    c.porFila = true;
    c.fila = fila;
}

bool HistorialReunido::leeClaves() {
    static const char* const kLee[] = {
        "SELECT ANO, CRL, NRO, REGISTRO FROM main.ALUMNOS WHERE rowid = ?",
        "SELECT ANO, CRL, NRO, NULL FROM main.PERIODOS WHERE rowid = ?"};
    sqlite3_stmt* q[2] = {nullptr, nullptr};
    leyendo_ = true; // its statements are no change of the transaction's
    bool ok = true;
    for (std::size_t i = conClave_; ok && i < cambios_.size(); ++i) {
        Cambio& c = cambios_[i];
        if (!c.porFila)
            continue;
        sqlite3_stmt*& s = q[c.tabla];
        if (!s)
            ok = sqlite3_prepare_v2(base_, kLee[c.tabla], -1, &s, nullptr) == SQLITE_OK;
        // A row no longer there cannot say its key.
        ok = ok && sqlite3_bind_int64(s, 1, c.fila) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW;
        for (int k = 0; ok && k < 4; ++k)
            Toma(c.valores[k], sqlite3_column_value(s, k));
        c.porFila = !ok;
        if (s)
            sqlite3_reset(s);
    }
    sqlite3_finalize(q[0]);
    sqlite3_finalize(q[1]);
    leyendo_ = false;
    if (!ok)
        dudoso_ = true;
    else
        conClave_ = cambios_.size();
    return ok;
}

bool HistorialReunido::comienza() {
    if (sinAltas_ && !reponeAltas())
        return false;
    termina();
    // A trigger of the database's own could change periods or students inside a statement
    // that reports no change of its own; the statement's failure could not be told apart.
    const int puede = base_ ? puedeReunir() : 0;
    if (puede == 0)
        return false;
    activo_ = true;
    if (puede == 2)
        quitaAltas();
    sqlite3_trace_v2(base_, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &Traza, this);
    return true;
}

void HistorialReunido::termina() {
    if (activo_)
        sqlite3_trace_v2(base_, 0, nullptr, nullptr);
    // At the transaction's end: a rollback brings the dropped triggers back with it (and a
    // commit without them is refused).
    if (sinAltas_)
        sqlite3_update_hook(base_, nullptr, nullptr);
    sinAltas_ = porFilas_ = false;
    activo_ = false;
    cambios_.clear();
    sentencia_ = nullptr;
    marca_ = 0;
    conClave_ = 0;
    dudoso_ = false;
}

void HistorialReunido::Reune(sqlite3_context* ctx, int n, sqlite3_value** args) {
    auto* r = static_cast<HistorialReunido*>(sqlite3_user_data(ctx));
    if (!r->activo_ || n < 6) {
        sqlite3_result_int(ctx, 0); // the trigger writes it
        return;
    }
    Cambio& c = r->cambios_.emplace_back();
    c.tabla = sqlite3_value_int(args[0]) == 1 ? 1 : 0;
    c.columna = sqlite3_value_int(args[1]);
    if (c.columna >= int(Numeros(c.tabla).size()))
        r->dudoso_ = true;
    for (int i = 2; i < n && i < 8; ++i) {
        Valor& v = c.valores[i - 2];
        sqlite3_value* x = args[i];
        if (i >= 6 && sqlite3_value_type(x) != SQLITE_NULL) {
            v.tipo = SQLITE_TEXT;
            v.bytes = r->textos_.texto(sqlite3_value_double(x));
            continue;
        }
        Toma(v, x);
    }
    sqlite3_result_int(ctx, 1);
}

int HistorialReunido::Traza(unsigned tipo, void* p, void* sentencia, void* x) {
    auto* r = static_cast<HistorialReunido*>(p);
    auto* s = static_cast<sqlite3_stmt*>(sentencia);
    if (r->leyendo_)
        return 0;
    if (tipo == SQLITE_TRACE_PROFILE) {
        r->finSentencia(s);
        return 0;
    }
    // The statement running again: one of its triggers begins.
    if (s == r->sentencia_)
        return 0;
    // Undoing part of the transaction would take changes away unseen.
    const char* sql = static_cast<const char*>(x);
    if (Empieza(sql, "ROLLBACK") && !r->cambios_.empty())
        r->dudoso_ = true;
    // A statement that may change or take away rows added before it: their keys are read
    // while they are still as added.
    if (r->conClave_ < r->cambios_.size() && !sqlite3_stmt_readonly(s) && !r->insercionSimple(sql))
        r->leeClaves();
    r->sentencia_ = s;
    r->marca_ = r->cambios_.size();
    return 0;
}

const char* HistorialReunido::TextosNumero::texto(double valor) {
    // The same number is the same text: the cache is keyed by its bits (0 and -0 differ).
    std::uint64_t bits = 0;
    std::memcpy(&bits, &valor, sizeof bits);
    Numero& n = cache_[(bits ^ (bits >> 29) ^ (bits >> 52)) % kCache];
    if (!n.lleno || n.bits != bits) {
        // As the trigger writes it: "printf('%.15g', x)", as short as its value allows.
        sqlite3_snprintf(sizeof n.texto, n.texto, "%.15g", valor);
        n.bits = bits;
        n.lleno = true;
    }
    return n.texto;
}

bool HistorialReunido::insercionSimple(const char* sql) {
    // An import runs the same statement for every row: the text is compared, not read again.
    if (!ultimaInsercion_.empty() && std::strcmp(sql, ultimaInsercion_.c_str()) == 0)
        return true;
    if (!InsercionSimple(sql))
        return false;
    ultimaInsercion_ = sql;
    return true;
}

void HistorialReunido::finSentencia(sqlite3_stmt* sentencia) {
    if (sentencia != sentencia_)
        return;
    sentencia_ = nullptr;
    // Only the statement's own rows hand changes over (the database has no triggers of its
    // own), so a statement that handed some over and reports no row changed was undone: SQLite
    // rolls back a failed statement.
    if (cambios_.size() > marca_ && sqlite3_changes64(base_) == 0) {
        cambios_.resize(marca_);
        conClave_ = std::min(conClave_, marca_);
    }
}

bool HistorialReunido::escribe(const Comun& comun, QByteArray& mensaje) {
    // Nothing else of the transaction is gathered: the triggers write from now on.
    if (activo_)
        sqlite3_trace_v2(base_, 0, nullptr, nullptr);
    activo_ = false;
    sentencia_ = nullptr;
    if (!reponeAltas()) {
        mensaje = sqlite3_errmsg(base_);
        return false;
    }
    if (dudoso_) {
        mensaje = "No se pudo registrar el historial de cambios";
        return false; // still pending: a commit now is refused
    }
    if (cambios_.empty())
        return true;
    sqlite3_stmt* q = nullptr;
    // New rows told by their rowid take their key from the row itself, as it is now: nothing
    // has changed it since it was added (leeClaves). One no longer there is not written, and
    // the count below then stops the commit. Without such rows (the tables may have no rowid)
    // every key was handed over.
    const char* sql =
        !porFilas_
            ? "INSERT INTO HISTORIAL (FECHA, USUARIO, USUARIOPC, EQUIPO, OPERACION, GRUPO, TABLA, "
              "ACCION, ANO, CRL, NRO, REGISTRO, CAMPO, ANTERIOR, NUEVO) SELECT ?1, ?2, ?2, ?3, ?4, "
              "?5, TABLA, ACCION, ANO, CRL, NRO, REGISTRO, CAMPO, ANTERIOR, NUEVO FROM "
              "tvr_historial_reunido"
            : "INSERT INTO HISTORIAL (FECHA, USUARIO, USUARIOPC, EQUIPO, OPERACION, GRUPO, TABLA, "
              "ACCION, ANO, CRL, NRO, REGISTRO, CAMPO, ANTERIOR, NUEVO) SELECT ?1, ?2, ?2, ?3, ?4, "
              "?5, r.TABLA, r.ACCION, CASE WHEN r.FILA_ALUMNO IS NOT NULL THEN a.ANO WHEN "
              "r.FILA_PERIODO IS NOT NULL THEN p.ANO ELSE r.ANO END, CASE WHEN r.FILA_ALUMNO IS "
              "NOT NULL THEN a.CRL WHEN r.FILA_PERIODO IS NOT NULL THEN p.CRL ELSE r.CRL END, "
              "CASE WHEN r.FILA_ALUMNO IS NOT NULL THEN a.NRO WHEN r.FILA_PERIODO IS NOT NULL "
              "THEN p.NRO ELSE r.NRO END, CASE WHEN r.FILA_ALUMNO IS NOT NULL THEN a.REGISTRO "
              "ELSE r.REGISTRO END, r.CAMPO, r.ANTERIOR, r.NUEVO FROM tvr_historial_reunido r "
              "LEFT JOIN main.ALUMNOS a ON a.rowid = r.FILA_ALUMNO LEFT JOIN main.PERIODOS p ON "
              "p.rowid = r.FILA_PERIODO WHERE (r.FILA_ALUMNO IS NULL OR a.rowid IS NOT NULL) AND "
              "(r.FILA_PERIODO IS NULL OR p.rowid IS NOT NULL)";
    int rc = sqlite3_prepare_v2(base_, sql, -1, &q, nullptr);
    int i = 0;
    for (const QByteArray* t :
         {&comun.fecha, &comun.usuario, &comun.equipo, &comun.operacion, &comun.grupo})
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(q, ++i, t->constData(), int(t->size()), SQLITE_STATIC);
    if (rc == SQLITE_OK && sqlite3_step(q) != SQLITE_DONE)
        rc = sqlite3_reset(q);
    if (rc != SQLITE_OK)
        mensaje = sqlite3_errmsg(base_);
    sqlite3_finalize(q);
    if (rc == SQLITE_OK && std::size_t(sqlite3_changes64(base_)) != cambios_.size()) {
        dudoso_ = true;
        mensaje = "No se pudo registrar el historial de cambios";
    }
    if (rc != SQLITE_OK || dudoso_)
        return false; // still pending: a commit now is refused
    cambios_.clear();
    return true;
}
} // namespace RutinasBaseDatos::Motores
