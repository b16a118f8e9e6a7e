#include "course/archivos/RutinasArchivos.h"

#include "course/archivos/LectorArchivo.h"
#include "course/archivos/RelojArena.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "db/Recordset.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"

#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QVector>
#include <array>
#include <cmath>
#include <optional>

using namespace RutinasCursos;
using LectorArchivo::Registro;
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
double Valor(const QString& texto) {
    return ParteNumerica(texto.trimmed());
}
bool MismoPeriodo(const ClavePeriodo& pantalla, const QString& ano, const QString* crl,
                  const QString& nro) {
    return Valor(ano) == Valor(pantalla.ano) && Valor(nro) == Valor(pantalla.nro) &&
           (!crl || crl->trimmed() == pantalla.crl.trimmed());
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
// go in: a list of thousands is checked without a query per line.
class RegistrosDelPeriodo {
public:
    explicit RegistrosDelPeriodo(const ClavePeriodo& p) {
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

private:
    QSet<QString> registros_;
    CorteRegistros corte_;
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
    Recordset rs;
    if (!OperaAlumno(rs, a, OperacionRegistro::Inserta))
        return false;
    existentes.agrega(registro);
    insertado = true;
    return true;
}

// A student of file P, read and checked before anything is stored.
struct AlumnoArchivo {
    QString ano, crl, nro;
    QString registro; // as written in the file
    RegAlumno reg;
};

std::optional<QVector<AlumnoArchivo>> LeeArchivoAlumnos(const QString& archivo) {
    QVector<Registro> registros;
    if (!LectorArchivo::LeeRegistros(archivo, 22, registros))
        return std::nullopt;
    QVector<AlumnoArchivo> alumnos;
    alumnos.reserve(registros.size());
    for (const Registro& r : registros) {
        const QStringList& c = r.campos;
        AlumnoArchivo a;
        a.ano = c[0];
        a.crl = c[1];
        a.nro = c[2];
        a.registro = c[3];
        a.reg.registro = RegistroSeis(c[3]);
        a.reg.nombre = c[4];
        a.reg.observ = c[5];
        a.reg.email = c[6];
        a.reg.ficha = c[7];
        a.reg.panel = c[8];
        a.reg.notaFinal = c[9];
        a.reg.nota = c[10];
        std::array<double, 11> notas{};
        for (int i = 0; i < 11; ++i)
            if (!LectorArchivo::LeeNota(c[11 + i], notas[static_cast<size_t>(i)]))
                return std::nullopt;
        PoneNotas(a.reg, notas);
        alumnos.append(std::move(a));
    }
    return alumnos;
}

// A student of an institution list.
struct AlumnoLista {
    QString ano, nro; // empty in the TXT layout: the screen's period
    QString registro;
    QString original; // the registration as written in the file
    QString nombre;
};

QString SinComillas(const QString& campo) {
    const QString t = campo.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return t.mid(1, t.size() - 2);
    return t;
}

std::optional<QVector<AlumnoLista>> LeeLista(const QString& archivo, bool texto) {
    QVector<AlumnoLista> alumnos;
    if (texto) {
        QStringList lineas;
        if (!LectorArchivo::LeeLineas(archivo, lineas))
            return std::nullopt;
        for (const QString& l : lineas) {
            if (l.trimmed().isEmpty())
                continue;
            const qsizetype tab = l.indexOf(QLatin1Char('\t'));
            AlumnoLista a;
            a.original = SinComillas(l.left(tab));
            if (tab < 0 || !LectorArchivo::LeeRegistroNumerico(a.original, a.registro))
                return std::nullopt;
            a.nombre = SinComillas(l.mid(tab + 1));
            alumnos.append(std::move(a));
        }
        return alumnos;
    }
    QVector<Registro> registros;
    if (!LectorArchivo::LeeRegistros(archivo, 32, registros))
        return std::nullopt;
    alumnos.reserve(registros.size());
    for (const Registro& r : registros) {
        AlumnoLista a;
        a.nro = r.campos[8];
        a.ano = r.campos[10];
        a.original = r.campos[29];
        if (!LectorArchivo::LeeRegistroNumerico(a.original, a.registro))
            return std::nullopt;
        a.nombre = r.campos[30];
        alumnos.append(std::move(a));
    }
    return alumnos;
}

// A mark of file N.
struct NotaArchivo {
    QString ano, crl, nro, registro, codigo;
    double valor = 0;
    int linea = 0;
};

std::optional<QVector<NotaArchivo>> LeeArchivoNotas(const QString& archivo) {
    QVector<Registro> registros;
    if (!LectorArchivo::LeeRegistros(archivo, 7, registros))
        return std::nullopt;
    QVector<NotaArchivo> notas;
    notas.reserve(registros.size());
    for (const Registro& r : registros) {
        NotaArchivo n{r.campos[0],           r.campos[1], r.campos[2], r.campos[3],
                      r.campos[5].trimmed(), 0,           r.linea};
        // A record of another mark is skipped, whatever its value says.
        if (CodigosNota().contains(n.codigo) && !LectorArchivo::LeeNota(r.campos[6], n.valor))
            return std::nullopt;
        notas.append(std::move(n));
    }
    return notas;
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
        auto alumnos = LeeArchivoAlumnos(archivo);
        if (!alumnos)
            return -1;
        GuardaTransaccion t(Operaciones::ImportaAlumnos);
        RegistrosDelPeriodo existentes(periodo);
        for (AlumnoArchivo& a : *alumnos) {
            if (!MismoPeriodo(periodo, a.ano, &a.crl, a.nro)) {
                if (!ContinuaOtroPeriodo(titulo))
                    return -1;
                continue;
            }
            PoneClave(a.reg, periodo);
            bool insertado = false;
            if (!InsertaNuevo(a.reg, a.registro, existentes, titulo, insertado))
                return -1;
            cantidad += insertado ? 1 : 0;
        }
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
        const auto alumnos = LeeLista(archivo, texto);
        if (!alumnos)
            return -1;
        GuardaTransaccion t(Operaciones::ImportaLista);
        RegistrosDelPeriodo existentes(periodo);
        for (const AlumnoLista& l : *alumnos) {
            if (!texto && !MismoPeriodo(periodo, l.ano, nullptr, l.nro)) {
                if (!ContinuaOtroPeriodo(titulo))
                    return -1;
                continue;
            }
            RegAlumno a;
            PoneClave(a, periodo);
            a.registro = l.registro;
            a.nombre = l.nombre;
            a.ficha = "N";
            a.observ = a.email = a.panel = a.nota = a.notaFinal = QString();
            bool insertado = false;
            if (!InsertaNuevo(a, l.original, existentes, titulo, insertado))
                return -1;
            cantidad += insertado ? 1 : 0;
        }
        t.confirma();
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
        const auto notas = LeeArchivoNotas(archivo);
        if (!notas)
            return -1;
        GuardaTransaccion t(Operaciones::ImportaNotas);
        // A registration cut to six that lands on a student of the period is asked about.
        RegistrosDelPeriodo existentes(periodo);
        CorteRegistros& corte = existentes.corte();
        for (const NotaArchivo& n : *notas) {
            if (!MismoPeriodo(periodo, n.ano, &n.crl, n.nro)) {
                if (!ContinuaOtroPeriodo(titulo))
                    return -1;
                continue;
            }
            if (!CodigosNota().contains(n.codigo))
                continue;
            // Registrations are read as the other imports read them: 1000 is student 001000.
            const QString registro = RegistroSeis(n.registro);
            QString otro;
            if (!corte.admite(n.registro, registro, otro)) {
                if (!ContinuaColision(otro, n.registro, titulo))
                    return -1;
                continue;
            }
            // The column is one of the eleven codes; the key is quoted by CondicionClave.
            const QString sql = "UPDATE ALUMNOS SET " + n.codigo + " = " + TextoNumero(n.valor) +
                                CondicionClave(periodo.ano, periodo.crl, periodo.nro, registro);
            if (!RutinasBaseDatos::EjecutaSQL(sql, QStringLiteral("Actualizando Alumno")))
                return -1;
            // Only rows really stored count; a line of a student the period lacks is told.
            const int filas = RutinasBaseDatos::FilasAfectadas();
            if (filas == 0)
                sinAlumno << QString::number(n.linea) + " (" + n.registro.trimmed() + ")";
            cantidad += filas < 0 ? 1 : filas;
        }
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
