#include "db/HistorialReunido.h"

#include "db/Esquema.h"

#include <sqlite3.h>

#include <QList>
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
                    "NUEVO)");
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

bool HistorialReunido::puedeReunir() const {
    // The connection's own history triggers hand the changes over; without them there is
    // nothing to gather.
    sqlite3_stmt* q = nullptr;
    const char* sql =
        "SELECT (SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'trigger'), (SELECT "
        "COUNT(*) FROM temp.sqlite_master WHERE type = 'trigger' AND name LIKE 'TVR\\_HIST\\_%' "
        "ESCAPE '\\')";
    const bool ok = sqlite3_prepare_v2(base_, sql, -1, &q, nullptr) == SQLITE_OK &&
                    sqlite3_step(q) == SQLITE_ROW && sqlite3_column_int(q, 0) == 0 &&
                    sqlite3_column_int(q, 1) > 0;
    sqlite3_finalize(q);
    return ok;
}

bool HistorialReunido::comienza() {
    termina();
    // A trigger of the database's own could change periods or students inside a statement
    // that reports no change of its own; the statement's failure could not be told apart.
    if (!base_ || !puedeReunir())
        return false;
    activo_ = true;
    sqlite3_trace_v2(base_, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &Traza, this);
    return true;
}

void HistorialReunido::termina() {
    if (activo_)
        sqlite3_trace_v2(base_, 0, nullptr, nullptr);
    activo_ = false;
    cambios_.clear();
    sentencia_ = nullptr;
    marca_ = 0;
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
        v.tipo = sqlite3_value_type(x);
        if (i >= 6 && v.tipo != SQLITE_NULL) {
            // A number as the trigger writes it: "printf('%.15g', x)", as short as its value
            // allows.
            char texto[48];
            sqlite3_snprintf(sizeof texto, texto, "%.15g", sqlite3_value_double(x));
            v.tipo = SQLITE_TEXT;
            v.bytes = texto;
            continue;
        }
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
    sqlite3_result_int(ctx, 1);
}

int HistorialReunido::Traza(unsigned tipo, void* p, void* sentencia, void* x) {
    auto* r = static_cast<HistorialReunido*>(p);
    auto* s = static_cast<sqlite3_stmt*>(sentencia);
    if (tipo == SQLITE_TRACE_PROFILE) {
        r->finSentencia(s);
        return 0;
    }
    // The statement running again: one of its triggers begins.
    if (s == r->sentencia_)
        return 0;
    // Undoing part of the transaction would take changes away unseen.
    if (Empieza(static_cast<const char*>(x), "ROLLBACK") && !r->cambios_.empty())
        r->dudoso_ = true;
    r->sentencia_ = s;
    r->marca_ = r->cambios_.size();
    return 0;
}

void HistorialReunido::finSentencia(sqlite3_stmt* sentencia) {
    if (sentencia != sentencia_)
        return;
    sentencia_ = nullptr;
    // Only the statement's own rows hand changes over (the database has no triggers of its
    // own), so a statement that handed some over and reports no row changed was undone: SQLite
    // rolls back a failed statement.
    if (cambios_.size() > marca_ && sqlite3_changes64(base_) == 0)
        cambios_.resize(marca_);
}

bool HistorialReunido::escribe(const Comun& comun, QByteArray& mensaje) {
    // Nothing else of the transaction is gathered: the triggers write from now on.
    if (activo_)
        sqlite3_trace_v2(base_, 0, nullptr, nullptr);
    activo_ = false;
    sentencia_ = nullptr;
    if (dudoso_) {
        mensaje = "No se pudo registrar el historial de cambios";
        return false; // still pending: a commit now is refused
    }
    if (cambios_.empty())
        return true;
    sqlite3_stmt* q = nullptr;
    const char* sql = "INSERT INTO HISTORIAL (FECHA, USUARIO, USUARIOPC, EQUIPO, OPERACION, GRUPO, "
                      "TABLA, ACCION, ANO, CRL, NRO, REGISTRO, CAMPO, ANTERIOR, NUEVO) SELECT ?1, "
                      "?2, ?2, ?3, ?4, ?5, TABLA, ACCION, ANO, CRL, NRO, REGISTRO, CAMPO, "
                      "ANTERIOR, NUEVO FROM tvr_historial_reunido";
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
    if (rc != SQLITE_OK)
        return false; // still pending: a commit now is refused
    cambios_.clear();
    return true;
}
} // namespace RutinasBaseDatos::Motores
