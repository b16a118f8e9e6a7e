/*
 * Builds the statement, the clause and the captions of the change history table, keeps its
 * retention in years in the tables store under "HISTORIAL", deletes rows older than that
 * retention, and exports filtered rows to a delimited UTF-8 file. kColumnas fixes one column order
 * that SentenciaHistorial, TitulosHistorial and the export's value loop all follow, so a column
 * added there needs its caption at the same place.
 */
#include "historial/ConsultaHistorial.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "db/Historial.h"
#include "db/TextoSQL.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "tablas/RutinasTablas.h"

#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace RutinasHistorial {
using namespace RutinasBaseDatos;

namespace {
const QString kClave = QStringLiteral("HISTORIAL");
// What changed first, then who changed it; the group and the change's number last.
const QStringList kColumnas = {"FECHA",     "OPERACION", "ANO",   "CRL",    "NRO",   "REGISTRO",
                               "CAMPO",     "ANTERIOR",  "NUEVO", "ACCION", "TABLA", "USUARIO",
                               "USUARIOPC", "EQUIPO",    "GRUPO", "ID"};

// The date as quoted SQL text in year-month-day form.
QString DiaSQL(const QDate& d) {
    return TextoSQL(d.toString("yyyy-MM-dd"));
}
} // namespace

QString SentenciaHistorial() {
    return "SELECT " + kColumnas.join(", ") + " FROM HISTORIAL";
}

QString OrdenHistorial() {
    return QStringLiteral(" ORDER BY ID DESC");
}

QStringList TitulosHistorial() {
    return {
        QStringLiteral("Fecha"),      QString::fromUtf8("Operación"), QString::fromUtf8("Año"),
        QStringLiteral("CRL"),        QStringLiteral("Nro"),          QStringLiteral("Registro"),
        QStringLiteral("Campo"),      QStringLiteral("Anterior"),     QStringLiteral("Nuevo"),
        QString::fromUtf8("Acción"),  QStringLiteral("Tabla"),        QStringLiteral("Usuario"),
        QStringLiteral("Usuario PC"), QStringLiteral("Equipo"),       QStringLiteral("Grupo"),
        QStringLiteral("Nro.Cambio")};
}

QString ClausulaHistorial(const FiltroHistorial& f) {
    QStringList c;
    // Each non-blank value is trimmed and compared by equality. All conditions are joined with
    // AND, and nothing at all gives an empty clause.
    const auto igual = [&c](const char* campo, const QString& valor) {
        if (!valor.trimmed().isEmpty())
            c << QString::fromLatin1(campo) + " = " + TextoSQL(valor.trimmed());
    };
    igual("ANO", f.ano);
    igual("CRL", f.crl);
    igual("NRO", f.nro);
    igual("REGISTRO", f.registro);
    igual("OPERACION", f.operacion);
    if (!f.usuario.trimmed().isEmpty()) {
        const QString u = TextoSQL(f.usuario.trimmed());
        // The user text matches the user, the PC user or the machine column.
        c << "(USUARIO = " + u + " OR USUARIOPC = " + u + " OR EQUIPO = " + u + ")";
    }
    // Whole days: from the first moment of 'desde' to before the day after 'hasta'.
    if (f.desde.isValid())
        c << "FECHA >= " + DiaSQL(f.desde);
    if (f.hasta.isValid())
        c << "FECHA < " + DiaSQL(f.hasta.addDays(1));
    return c.isEmpty() ? QString() : " WHERE " + c.join(" AND ");
}

QStringList OperacionesHistorial() {
    namespace O = Operaciones;
    return {O::Pantalla,     O::CargaNotas,   O::ImportaNotas, O::ImportaAlumnos,
            O::ImportaLista, O::CopiaPeriodo, O::CopiaAlumno,  O::GrabaNotas,
            O::Eliminacion,  O::Consola,      O::Deshacer,     O::Otra};
}

int AniosRetencion() {
    // Blank, non-numeric or negative stored text gives 0.
    return std::max(0, RutinasTablas::LeeTablas(kClave).trimmed().toInt());
}

void GrabaRetencion(int anios) {
    RutinasTablas::GrabaTablas(kClave, QString::number(std::max(0, anios)));
}

int AplicaRetencion(const QDate& hoy) {
    const int anios = AniosRetencion();
    // Zero years turns retention off: nothing is deleted and 0 is returned.
    if (anios <= 0)
        return 0;
    GuardaTransaccion t;
    // Deletes rows dated before today minus the years, inside a transaction. On failure the result
    // depends on whether ending the transaction succeeds: 0 if it does, -1 otherwise.
    if (!EjecutaSQL(estado().DialectoSQL.deleteFrom + " HISTORIAL WHERE FECHA < " +
                        DiaSQL(hoy.addYears(-anios)),
                    QStringLiteral("Historial de Cambios")))
        return t.termina(false) ? 0 : -1;
    const int filas = FilasAfectadas();
    t.confirma();
    return std::max(0, filas);
}

qint64 ExportaHistorial(const QString& archivo, const FiltroHistorial& f) {
    const QString titulo = QStringLiteral("Exportar Historial");
    // QSaveFile replaces the file only on commit. cancelWriting on a failed read leaves any
    // earlier file as it was.
    QSaveFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly)) {
        Aviso("No se pudo crear el archivo " + archivo + ".", titulo, Icono::Exclamacion);
        return -1;
    }
    const QString sep =
        estado().regional.lista.isEmpty() ? QStringLiteral(";") : estado().regional.lista;
    // A value holding the separator, a quote or a line break is quoted with its quotes doubled:
    // a"b becomes "a""b".
    const auto campo = [&sep](const QString& v) {
        if (!v.contains(sep) && !v.contains('"') && !v.contains('\n') && !v.contains('\r'))
            return v;
        return '"' + QString(v).replace('"', "\"\"") + '"';
    };
    QStringList titulos;
    for (const QString& t : TitulosHistorial())
        titulos << campo(t);
    // A UTF-8 byte order mark comes first, then the caption line.
    salida.write("\xEF\xBB\xBF");
    salida.write((titulos.join(sep) + "\r\n").toUtf8());
    // A forward-only read of the main connection: a million rows are never held at once.
    QSqlQuery q(QSqlDatabase::database(ConexionPrincipal));
    q.setForwardOnly(true);
    // Rows are written oldest first by ID, unlike OrdenHistorial's descending order.
    if (!q.exec(SentenciaHistorial() + ClausulaHistorial(f) + " ORDER BY ID")) {
        salida.cancelWriting();
        Aviso("No se pudo leer el historial:\n" + q.lastError().text(), titulo, Icono::Error);
        return -1;
    }
    qint64 filas = 0;
    QByteArray bloque;
    while (q.next()) {
        QStringList valores;
        for (int i = 0; i < kColumnas.size(); ++i) {
            const QVariant v = q.value(i);
            QString t = v.isNull() ? QString() : v.toString();
            // A date-time in the first column is written with milliseconds, not in its default
            // text form.
            if (i == 0 && v.metaType().id() == QMetaType::QDateTime)
                t = v.toDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz");
            valores << campo(t);
        }
        bloque += (valores.join(sep) + "\r\n").toUtf8();
        // Every 4096 rows the buffer is written and events are processed. The returned count
        // excludes the caption line, and -1 means failure.
        if (++filas % 4096 == 0) {
            salida.write(bloque);
            bloque.clear();
            interaccion().procesaEventos();
        }
    }
    salida.write(bloque);
    if (!salida.commit()) {
        Aviso("No se pudo grabar el archivo " + archivo + ".", titulo, Icono::Exclamacion);
        return -1;
    }
    return filas;
}
} // namespace RutinasHistorial
