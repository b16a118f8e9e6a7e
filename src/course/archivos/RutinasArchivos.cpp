#include "course/archivos/RutinasArchivos.h"

#include "course/archivos/LectorArchivo.h"
#include "course/archivos/RelojArena.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "db/Recordset.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QVector>
#include <array>
#include <cmath>
#include <memory>

using namespace RutinasCursos;
using RutinasBaseDatos::ConexionPrincipal;

namespace RutinasArchivos {

namespace {

const QString kFinLinea = QStringLiteral("\r\n");
const QString kPregunta = QStringLiteral("\nDesea Continuar?");

using RutinasBaseDatos::GuardaTransaccion;
namespace Operaciones = RutinasBaseDatos::Operaciones;

// A file is replaced only once all its lines were written.
bool EscribeArchivo(const QString& archivo, const QString& texto) {
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = texto.toUtf8();
    if (f.write(bytes) != bytes.size())
        return false;
    return f.commit();
}

// The students of a period ordered by registration.
void LeeAlumnosOrdenados(Recordset& rs, const ClavePeriodo& p) {
    QString sql = "SELECT * FROM ALUMNOS" + CondicionClave(p.ano, p.crl, p.nro) +
                  " ORDER BY ANO, CRL, NRO, REGISTRO";
    RutinasBaseDatos::AbreRecordset(rs, sql);
}

// Periods compare by the value of year and number, and by the kind as written when asked.
double Valor(QStringView texto) {
    return ParteNumerica(texto.trimmed().toString());
}
bool MismoValor(QStringView archivo, const QString& pantalla) {
    // Written alike is the same value, without reading either (every line of a usual file).
    return archivo.trimmed() == QStringView(pantalla).trimmed() ||
           Valor(archivo) == Valor(pantalla);
}
bool MismoPeriodo(const ClavePeriodo& pantalla, QStringView ano, const QStringView* crl,
                  QStringView nro) {
    return MismoValor(ano, pantalla.ano) && MismoValor(nro, pantalla.nro) &&
           (!crl || crl->trimmed() == QStringView(pantalla.crl).trimmed());
}

// Asks whether to go on past a record; false means stop the import.
bool Continua(const QString& texto, const QString& titulo) {
    return Pregunta(texto + kPregunta, titulo);
}
bool ContinuaOtroPeriodo(const QString& titulo) {
    return Continua(QStringLiteral("No Coincide el Período."), titulo);
}

// The marks of the columns of a row, in the order of CodigosNota().
std::array<double, 11> NotasDe(const Recordset& rs) {
    std::array<double, 11> n{};
    for (int i = 0; i < 11; ++i)
        n[static_cast<size_t>(i)] = rs.numero(CodigosNota()[i]);
    return n;
}
void PoneNotas(RegAlumno& a, const std::array<double, 11>& n) {
    a.t1 = n[0], a.t2 = n[1], a.t3 = n[2], a.tr = n[3];
    a.p1 = n[4], a.p2 = n[5], a.p3 = n[6], a.pr = n[7];
    a.m1 = n[8], a.m2 = n[9], a.m3 = n[10];
}

void PoneClave(RegAlumno& a, const ClavePeriodo& p) {
    a.ano = p.ano.trimmed();
    a.crl = p.crl.trimmed();
    a.nro = p.nro.trimmed();
}

QString RegistroSeis(const QString& registro) {
    return (QStringLiteral("000000") + registro.trimmed()).right(6);
}

// A registration as written, without what cutting or padding to six cannot change: "001234"
// and "1234" are the same student, "1001234" is another one.
QString RegistroCompleto(const QString& registro) {
    double v = 0;
    const QString t = registro.trimmed();
    if (!t.isEmpty() && LectorArchivo::LeeNumero(t, v) && v >= 0 && v < 1e15 && v == std::floor(v))
        return QString::number(static_cast<qint64>(v));
    QString sinCeros = t;
    while (sinCeros.size() > 1 && sinCeros.startsWith(QLatin1Char('0')))
        sinCeros.remove(0, 1);
    return sinCeros;
}

// Registrations keep six characters, so one written longer is cut to its last six. Two
// different registrations that meet after the cut are different students: the import asks
// about the second one instead of taking it for the first.
class CorteRegistros {
public:
    // The registrations already in the period (six characters).
    void agregaExistente(const QString& seis) { vistos_.insert(seis, seis); }
    // Notes a registration of the file; false when it collides with another one.
    bool admite(const QString& original, const QString& seis, QString& otro) {
        const QString completo = RegistroCompleto(original);
        const auto it = vistos_.constFind(seis);
        if (it != vistos_.cend() && RegistroCompleto(*it) != completo &&
            (completo.size() > 6 || RegistroCompleto(*it).size() > 6)) {
            otro = *it;
            return false;
        }
        if (it == vistos_.cend())
            vistos_.insert(seis, completo.size() > 6 ? completo : seis);
        return true;
    }

private:
    QHash<QString, QString> vistos_; // six characters -> the registration as written
};

// Asks about a registration that collides with another after the cut; false means stop.
bool ContinuaColision(const QString& otro, const QString& original, const QString& titulo) {
    return Continua("Los Registros " + otro.trimmed() + " y " + original.trimmed() +
                        " coinciden al recortarlos a 6 dígitos.",
                    titulo);
}

// The registrations a period holds, read once per import and kept up to date as students
// go in: a list of thousands is checked without a query per line. The insert of the import's
// students is compiled once too.
class RegistrosDelPeriodo {
public:
    explicit RegistrosDelPeriodo(const ClavePeriodo& p) : alta_(SentenciaAlta()) {
        Recordset rs;
        LeeAlumnos(rs, p.ano, p.crl, p.nro, QString());
        registros_.reserve(rs.cantidad());
        for (; !rs.eof(); rs.siguiente()) {
            registros_.insert(rs.texto("REGISTRO").trimmed());
            corte_.agregaExistente(rs.texto("REGISTRO").trimmed());
        }
    }
    bool contiene(const QString& registro) const { return registros_.contains(registro); }
    void agrega(const QString& registro) { registros_.insert(registro); }
    CorteRegistros& corte() { return corte_; }
    RutinasBaseDatos::SentenciaRepetida& alta() { return *alta_; }

private:
    QSet<QString> registros_;
    CorteRegistros corte_;
    std::unique_ptr<RutinasBaseDatos::SentenciaRepetida> alta_;
};

// Inserts a student unless the period has it already (then asks). 'original' is the
// registration as the file writes it. Gives false when the import must stop; 'insertado'
// says whether the row went in.
bool InsertaNuevo(RegAlumno& a, const QString& original, RegistrosDelPeriodo& existentes,
                  const QString& titulo, bool& insertado) {
    insertado = false;
    const QString registro = a.registro.recortado();
    QString otro;
    if (!existentes.corte().admite(original, registro, otro))
        return ContinuaColision(otro, original, titulo);
    if (existentes.contiene(registro))
        return Continua("Ya Existe el Registro " + registro + ".", titulo);
    if (!AltaAlumno(a, existentes.alta()))
        return false;
    existentes.agrega(registro);
    insertado = true;
    return true;
}

using Campos = QList<QStringView>;

// Every record of a file in turn: false on a line that is not such a record, when the file
// cannot be read, or when 'fila' says stop.
template <class Fila> bool PorRegistro(LectorArchivo::LectorRegistros& lector, Fila fila) {
    while (lector.siguiente())
        if (!fila(lector.campos()))
            return false;
    return !lector.error();
}

// The line a reader stopped at; 0 when the file itself could not be read.
int LineaMala(const LectorArchivo::LectorRegistros& lector) {
    return lector.linea();
}

int LineaMala(const LectorArchivo::LectorLineas& lector) {
    return lector.fallo() ? 0 : lector.numero();
}

// Every line of the file is checked ('recorre') before anything is stored, so that a bad line
// anywhere stores nothing; then the reader is back at the first line to store it. A file that
// fails the check is told, naming the line: the teacher chose it and would otherwise see
// nothing happen.
template <class Lector, class Recorre>
bool Revisado(Lector& lector, const QString& archivo, const QString& titulo, Recorre recorre) {
    int linea = 0;
    if (lector.abre(archivo)) {
        if (!recorre())
            linea = LineaMala(lector);
        else if (lector.reinicia())
            return true;
    }
    const QString nombre = QFileInfo(archivo).fileName();
    Aviso((linea > 0
               ? "La línea " + QString::number(linea) + " del archivo " + nombre + " no es válida."
               : "No se pudo leer el archivo " + nombre + ".") +
              "\nNo se importó nada.",
          titulo, Icono::Exclamacion);
    return false;
}

template <class Revisa>
bool AbreRevisado(LectorArchivo::LectorRegistros& lector, const QString& archivo,
                  const QString& titulo, Revisa revisa) {
    return Revisado(lector, archivo, titulo, [&] { return PorRegistro(lector, revisa); });
}

// A student of file P.
struct AlumnoArchivo {
    QStringView ano, crl, nro;
    QStringView registro; // as written in the file
    RegAlumno reg;
};

bool NotasArchivo(const Campos& c, std::array<double, 11>& notas) {
    for (int i = 0; i < 11; ++i)
        if (!LectorArchivo::LeeNota(c[11 + i], notas[static_cast<size_t>(i)]))
            return false;
    return true;
}

bool LeeAlumnoArchivo(const Campos& c, AlumnoArchivo& a) {
    std::array<double, 11> notas{};
    if (!NotasArchivo(c, notas))
        return false;
    a.ano = c[0];
    a.crl = c[1];
    a.nro = c[2];
    a.registro = c[3];
    a.reg = RegAlumno();
    a.reg.registro = RegistroSeis(c[3].toString());
    a.reg.nombre = c[4].toString();
    a.reg.observ = c[5].toString();
    a.reg.email = c[6].toString();
    a.reg.ficha = c[7].toString();
    a.reg.panel = c[8].toString();
    a.reg.notaFinal = c[9].toString();
    a.reg.nota = c[10].toString();
    PoneNotas(a.reg, notas);
    return true;
}

// The columns of an institution list (CSV) that the import reads.
enum ColumnaLista { kListaNro = 8, kListaAno = 10, kListaRegistro = 29, kListaNombre = 30 };

QString SinComillas(QStringView campo) {
    const QStringView t = campo.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return t.sliced(1, t.size() - 2).toString();
    return t.toString();
}

// A line of an institution list in the TXT layout: registration, tab, name.
bool LeeLineaTexto(QStringView l, QString& original, QString& registro, QString& nombre) {
    const qsizetype tab = l.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return false;
    original = SinComillas(l.first(tab));
    if (!LectorArchivo::LeeRegistroNumerico(original, registro))
        return false;
    nombre = SinComillas(l.sliced(tab + 1));
    return true;
}

// Every non-blank line of a TXT list in turn, as PorRegistro.
template <class Linea> bool PorLinea(LectorArchivo::LectorLineas& lector, Linea linea) {
    QString l;
    while (lector.siguiente(l))
        if (!QStringView(l).trimmed().isEmpty() && !linea(QStringView(l)))
            return false;
    return !lector.fallo();
}

// A mark of file N.
struct NotaArchivo {
    QStringView ano, crl, nro, registro;
    QString codigo;
    double valor = 0;
};

bool LeeNotaArchivo(const Campos& c, NotaArchivo& n) {
    n.ano = c[0];
    n.crl = c[1];
    n.nro = c[2];
    n.registro = c[3];
    n.codigo = c[5].trimmed().toString();
    n.valor = 0;
    // A record of another mark is skipped, whatever its value says.
    return !CodigosNota().contains(n.codigo) || LectorArchivo::LeeNota(c[6], n.valor);
}

// The lines of a mark file whose student is not in the period, the first twenty named.
void AvisaSinAlumno(const QStringList& lineas) {
    constexpr int kNombradas = 20;
    QString lista = lineas.mid(0, kNombradas).join(QStringLiteral(", "));
    if (lineas.size() > kNombradas)
        lista += " y " + QString::number(lineas.size() - kNombradas) + " más";
    Aviso(QString(lineas.size() == 1 ? "La línea " : "Las líneas ") + lista +
              (lineas.size() == 1 ? " no corresponde" : " no corresponden") +
              " a ningún Alumno del Período; no se importaron.",
          "Importar Notas", Icono::Exclamacion);
}

QString ArchivoElegido(const QString& titulo, const QString& filtro) {
    return interaccion().archivoAbrir(titulo, CarpetaPrograma(), filtro);
}

} // namespace

QString WString(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString ArchivoAlumnos(const ClavePeriodo& p) {
    return CarpetaPrograma() + "P" + p.ano.trimmed() + p.crl.trimmed() + p.nro.trimmed() + ".TXT";
}

QString ArchivoNota(const ClavePeriodo& p, const QString& codigoNota) {
    return CarpetaPrograma() + "N" + p.ano.trimmed() + p.crl.trimmed() + p.nro.trimmed() +
           codigoNota.trimmed() + ".TXT";
}

const QStringList& CodigosNota() {
    static const QStringList c = {"T1", "T2", "T3", "TR", "P1", "P2", "P3", "PR", "M1", "M2", "M3"};
    return c;
}

int Exportar(const ClavePeriodo& periodo) {
    int cantidad = 0;
    {
        RelojArena reloj;
        Recordset rs;
        LeeAlumnosOrdenados(rs, periodo);
        QString texto;
        for (; !rs.eof(); rs.siguiente(), ++cantidad) {
            QStringList campos;
            for (const char* c : {"ANO", "CRL", "NRO", "REGISTRO", "NOMBRE", "OBSERV", "EMAIL",
                                  "FICHA", "PANEL", "FINAL", "NOTA"})
                campos << WString(rs.texto(QLatin1String(c)));
            for (const double n : NotasDe(rs))
                campos << TextoNumero(n);
            texto += campos.join(QLatin1Char(',')) + kFinLinea;
        }
        if (cantidad > 0 && !EscribeArchivo(ArchivoAlumnos(periodo), texto))
            return -1;
    }
    Aviso("Se Exportaron " + QString::number(cantidad) + " Alumnos.", "Exportar",
          Icono::Informacion);
    return cantidad;
}

int ExportarNota(const ClavePeriodo& periodo, const QString& codigoNota) {
    if (!Pregunta("Se debe Seleccionar un Tipo de Nota antes de ejecutar la Opción." + kPregunta,
                  "Exportar Nota"))
        return -1;
    const QString codigo = codigoNota.trimmed();
    if (!CodigosNota().contains(codigo)) {
        Aviso("Se debe Seleccionar un Tipo de Nota.", "Exportar Nota", Icono::Informacion);
        return -1;
    }
    int cantidad = 0;
    {
        RelojArena reloj;
        Recordset rs;
        LeeAlumnosOrdenados(rs, periodo);
        const bool hayAlumnos = !rs.eof();
        QString texto;
        for (; !rs.eof(); rs.siguiente()) {
            const double nota = rs.numero(codigo);
            if (nota == 0)
                continue;
            QStringList campos;
            for (const char* c : {"ANO", "CRL", "NRO", "REGISTRO", "NOMBRE"})
                campos << WString(rs.texto(QLatin1String(c)));
            campos << WString(codigo) << TextoNumero(nota);
            texto += campos.join(QLatin1Char(',')) + kFinLinea;
            ++cantidad;
        }
        if (hayAlumnos && !EscribeArchivo(ArchivoNota(periodo, codigo), texto))
            return -1;
    }
    Aviso("Se Exportaron " + QString::number(cantidad) + " Alumnos (Notas).", "Exportar Notas",
          Icono::Informacion);
    return cantidad;
}

int Importar(const ClavePeriodo& periodo, const QString& titulo) {
    const QString archivo = ArchivoElegido("Importar", "Archivos P*.TXT |P*.TXT");
    if (archivo.isEmpty())
        return -1;
    int cantidad = 0;
    {
        RelojArena reloj;
        LectorArchivo::LectorRegistros lector(22);
        std::array<double, 11> notas{};
        if (!AbreRevisado(lector, archivo, "Importar",
                          [&](const Campos& c) { return NotasArchivo(c, notas); }))
            return -1;
        GuardaTransaccion t(Operaciones::ImportaAlumnos);
        RegistrosDelPeriodo existentes(periodo);
        AlumnoArchivo a;
        const bool completo = PorRegistro(lector, [&](const Campos& c) {
            if (!LeeAlumnoArchivo(c, a))
                return false;
            if (!MismoPeriodo(periodo, a.ano, &a.crl, a.nro))
                return ContinuaOtroPeriodo(titulo);
            PoneClave(a.reg, periodo);
            bool insertado = false;
            if (!InsertaNuevo(a.reg, a.registro.toString(), existentes, titulo, insertado))
                return false;
            cantidad += insertado ? 1 : 0;
            return true;
        });
        if (!completo)
            return -1;
        t.confirma();
    }
    Aviso("Se Importaron " + QString::number(cantidad) + " Alumnos.", "Importar",
          Icono::Informacion);
    return cantidad;
}

int ImportarCSV(const ClavePeriodo& periodo, const QString& titulo) {
    const QString archivo = ArchivoElegido(
        "Importar CSV", "Archivos CSV (*.CSV)|*.CSV|Archivos de texto (*.TXT)|*.TXT");
    if (archivo.isEmpty())
        return -1;
    int cantidad = 0;
    {
        RelojArena reloj;
        const bool texto = archivo.right(3).toUpper() == "TXT";
        QString original, registro, nombre;
        // One student of the list: stored unless the period has it; false means stop.
        RegAlumno a;
        const auto inserta = [&](RegistrosDelPeriodo& existentes) {
            a = RegAlumno();
            PoneClave(a, periodo);
            a.registro = registro;
            a.nombre = nombre;
            a.ficha = "N";
            a.observ = a.email = a.panel = a.nota = a.notaFinal = QString();
            bool insertado = false;
            if (!InsertaNuevo(a, original, existentes, titulo, insertado))
                return false;
            cantidad += insertado ? 1 : 0;
            return true;
        };
        if (texto) {
            LectorArchivo::LectorLineas lector;
            const auto lee = [&](QStringView l) {
                return LeeLineaTexto(l, original, registro, nombre);
            };
            if (!Revisado(lector, archivo, "Importar CSV", [&] { return PorLinea(lector, lee); }))
                return -1;
            GuardaTransaccion t(Operaciones::ImportaLista);
            RegistrosDelPeriodo existentes(periodo);
            if (!PorLinea(lector, [&](QStringView l) { return lee(l) && inserta(existentes); }))
                return -1;
            t.confirma();
        } else {
            LectorArchivo::LectorRegistros lector(32);
            const auto lee = [&](const Campos& c) {
                original = c[kListaRegistro].toString();
                return LectorArchivo::LeeRegistroNumerico(original, registro);
            };
            if (!AbreRevisado(lector, archivo, "Importar CSV", lee))
                return -1;
            GuardaTransaccion t(Operaciones::ImportaLista);
            RegistrosDelPeriodo existentes(periodo);
            const bool completo = PorRegistro(lector, [&](const Campos& c) {
                if (!lee(c))
                    return false;
                if (!MismoPeriodo(periodo, c[kListaAno], nullptr, c[kListaNro]))
                    return ContinuaOtroPeriodo(titulo);
                nombre = c[kListaNombre].toString();
                return inserta(existentes);
            });
            if (!completo)
                return -1;
            t.confirma();
        }
    }
    Aviso("Se Importaron " + QString::number(cantidad) + " Alumnos.", "Importar CSV",
          Icono::Informacion);
    return cantidad;
}

int ImportarNota(const ClavePeriodo& periodo, const QString& titulo) {
    const QString archivo = ArchivoElegido("Importar Nota", "Archivos N*.TXT |N*.TXT");
    if (archivo.isEmpty())
        return -1;
    int cantidad = 0;
    QStringList sinAlumno; // "line (registration)" of the lines that matched no student
    {
        RelojArena reloj;
        LectorArchivo::LectorRegistros lector(7);
        NotaArchivo n;
        if (!AbreRevisado(lector, archivo, "Importar Notas",
                          [&](const Campos& c) { return LeeNotaArchivo(c, n); }))
            return -1;
        GuardaTransaccion t(Operaciones::ImportaNotas);
        // A registration cut to six that lands on a student of the period is asked about.
        RegistrosDelPeriodo existentes(periodo);
        CorteRegistros& corte = existentes.corte();
        // One statement per mark column, compiled once.
        QHash<QString, std::shared_ptr<RutinasBaseDatos::SentenciaRepetida>> actualiza;
        const bool completo = PorRegistro(lector, [&](const Campos& c) {
            if (!LeeNotaArchivo(c, n))
                return false;
            if (!MismoPeriodo(periodo, n.ano, &n.crl, n.nro))
                return ContinuaOtroPeriodo(titulo);
            if (!CodigosNota().contains(n.codigo))
                return true;
            // Registrations are read as the other imports read them: 1000 is student 001000.
            const QString original = n.registro.toString();
            const QString registro = RegistroSeis(original);
            QString otro;
            if (!corte.admite(original, registro, otro))
                return ContinuaColision(otro, original, titulo);
            auto& sentencia = actualiza[n.codigo];
            if (!sentencia)
                // The column is one of the eleven codes; the values are bound.
                sentencia = std::make_shared<RutinasBaseDatos::SentenciaRepetida>(
                    "UPDATE ALUMNOS SET " + n.codigo + " = ?" + CondicionClaveMarcas(),
                    QStringLiteral("Actualizando Alumno"));
            const QVariantList valores =
                QVariantList{NumeroSQL(n.valor)} +
                ValoresClave(periodo.ano, periodo.crl, periodo.nro, registro);
            const auto textoSQL = [&] {
                return "UPDATE ALUMNOS SET " + n.codigo + " = " + TextoNumero(n.valor) +
                       CondicionClave(periodo.ano, periodo.crl, periodo.nro, registro);
            };
            if (!sentencia->ejecuta(valores, textoSQL))
                return false;
            // Only rows really stored count; a line of a student the period lacks is told.
            const int filas = RutinasBaseDatos::FilasAfectadas();
            if (filas == 0)
                sinAlumno << QString::number(lector.linea()) + " (" + original.trimmed() + ")";
            cantidad += filas < 0 ? 1 : filas;
            return true;
        });
        if (!completo)
            return -1;
        t.confirma();
    }
    Aviso("Se Importaron " + QString::number(cantidad) + " Alumnos (Notas).", "Importar Notas",
          Icono::Informacion);
    if (!sinAlumno.isEmpty())
        AvisaSinAlumno(sinAlumno);
    return cantidad;
}

bool Copia(const ClavePeriodo& origen, RegPeriodo destino, const QString& titulo) {
    Recordset rs;
    if (LeePeriodos(rs, destino.ano.recortado(), destino.crl.recortado(),
                    destino.nro.recortado())) {
        Aviso(QStringLiteral("Período Existente."), titulo, Icono::Informacion);
        return false;
    }
    RelojArena reloj;
    const ClavePeriodo clave{destino.ano.recortado(), destino.crl.recortado(),
                             destino.nro.recortado()};
    GuardaTransaccion t(Operaciones::CopiaPeriodo);
    Recordset alumnos;
    LeeAlumnosOrdenados(alumnos, origen);
    for (; !alumnos.eof(); alumnos.siguiente()) {
        RegAlumno a;
        PoneClave(a, clave);
        a.registro = alumnos.texto("REGISTRO");
        a.nombre = alumnos.texto("NOMBRE");
        a.observ = alumnos.texto("OBSERV");
        a.ficha = alumnos.texto("FICHA");
        a.panel = alumnos.texto("PANEL");
        PoneNotas(a, NotasDe(alumnos));
        a.email = alumnos.texto("EMAIL");
        a.nota = alumnos.texto("NOTA");
        a.notaFinal = alumnos.texto("FINAL");
        if (!OperaAlumno(rs, a, OperacionRegistro::Inserta))
            return false;
    }
    destino.ano = clave.ano;
    if (!OperaPeriodo(rs, destino, OperacionRegistro::Inserta))
        return false;
    t.confirma();
    return true;
}

} // namespace RutinasArchivos
