/*
 * Drives one output run for every destination. InicioSalida resets the RegSalida and opens what
 * its destination needs; NuevaHoja and ImprimeLinea count sheets and lines and write them; FinHoja
 * and FinSalida close a sheet and then the whole run. The open writers live in a RecursosSalida
 * attached to the RegSalida, and each reset replaces it. Sheets below hojaInicial go through the
 * same counting, but nothing of them is written. estado().EstadoSalida carries "FIN" between the
 * routines to decide whether output is kept or shown. Printer details are handed to the
 * SalidaImpresora routines, and screens come in through hook functions that a registered reset
 * clears.
 */
#include "output/RutinasImpresion.h"

#include "grid/export/ProcesoExcel.h"
#include "output/CeldasSalida.h"
#include "output/RecursosSalida.h"
#include "output/SalidaImpresora.h"
#include "shell/Estado.h"
#include "shell/Ganchos.h"
#include "shell/Interaccion.h"
#include "shell/Registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>

namespace RutinasImpresion {

namespace {

// The stop marker in estado().EstadoSalida. FinSalida reads it to discard the output and skip the
// final showing.
const QString kFin = QStringLiteral("FIN");
const QString kTituloError = QStringLiteral("Error en Salida");

// These destinations take each line from estado().Celdas instead of s.texto.
bool EsDeCeldas(Destino d) {
    return d == Destino::Excel || d == Destino::Csv || d == Destino::Prn || d == Destino::Tabulado;
}

// True while the current sheet comes before the first requested one. For example, with hojaInicial
// 3, sheets 1 and 2 are counted but not written.
bool Omitida(const RegSalida& s) {
    return s.hojaActual < s.hojaInicial;
}

} // namespace

// Everything reset here belongs to the printer or the run's counters. Destination, file name,
// sheet range and the other option fields are left as the options screen set them.
void ReiniciaSalida(RegSalida& s) {
    s.impresora = s.dispositivo = QStringLiteral("Inexistente");
    s.puerto = QStringLiteral("LPT1");
    s.bandeja = 0;
    s.tipoImpresora = TipoImpresora::Windows;
    s.formaLetra.clear();
    s.orientacion = QStringLiteral("P");
    s.saltoFinal = QStringLiteral("N");
    s.carro = QStringLiteral("A");
    s.saltoRenglon.clear();
    s.fuenteNormal = s.fuenteComprimida = QStringLiteral("Courier New");
    s.tamanoNormal = s.tamanoComprimida = 0;
    s.resaltadaOn.clear();
    s.resaltadaOff.clear();
    s.salto8.clear();
    s.salto6.clear();
    s.marca.clear();
    s.modelo.clear();
    s.puntoVenta = QStringLiteral("0000");
    s.comprobante.clear();
    s.recuadro = 0;
    s.papel = 0;
    s.linea = 0;
    // This is the default sheet length. InicioSalida sets 66 for a txt file, and loading a printer
    // sets its own value.
    s.lineasHoja = 72;
    s.numeroArchivo = 0;
    s.hojasPantalla = 0;
    s.fila = 0;
    s.texto.clear();
    s.anula = 0;
    s.hojaIniciada = false;
    // A new RecursosSalida drops any writer or port that an earlier run left behind.
    s.recursos = std::make_shared<RecursosSalida>();
}

namespace {

// A failure while writing a line: Retry repeats the step, Cancel leaves the abort flag.
bool Reintenta(RegSalida& s, const std::function<bool()>& paso,
               const std::function<RutinasExportacion::ErrorNumerado()>& error) {
    // Loops until the step succeeds. Any answer other than Retry ends the loop, and Cancel is the
    // default button.
    for (;;) {
        if (paso())
            return true;
        const RutinasExportacion::ErrorNumerado e = error();
        QString m = "Error Nº: " + QString::number(e.numero) + "\r\n" + e.descripcion;
        // Only a text-mode printer writes through a named port, so only then are the printer and
        // port added to the message.
        if (s.destino == Destino::Impresora && s.tipoImpresora == TipoImpresora::Texto)
            m += "\r\nImpresora: " + s.impresora.trimmed() + "\r\nPuerto: " + s.puerto.trimmed();
        if (interaccion().mensaje(m, kTituloError, Icono::Error, Botones::ReintentarCancelar,
                                  Respuesta::Cancelar) != Respuesta::Reintentar) {
            // -1 is the abort value that callers test through s.anula.
            s.anula = -1;
            return false;
        }
    }
}

void FallaEncabezado(RegSalida& s, const RutinasExportacion::ErrorNumerado& e) {
    Aviso("Error Nº: " + QString::number(e.numero) + "\r\n" + e.descripcion,
          QStringLiteral("Encabezado Impresión"), Icono::Error);
    s.anula = -1;
}

// Opens the text file the run writes its lines to ('aparte' and 'nuevo' as ArchivoLineas takes
// them); a failure is told as the header's error and cancels the run.
bool AbreLineas(RegSalida& s, RecursosSalida& r, const QString& archivo, bool aparte,
                bool nuevo = false) {
    // Replaces any lines file the run already held.
    r.lineas = std::make_unique<ArchivoLineas>(archivo, aparte, nuevo);
    if (!r.lineas->abre()) {
        const RutinasExportacion::ErrorNumerado e{r.lineas->numeroError(),
                                                  r.lineas->descripcionError()};
        // Dropping the failed writer lets later routines see that no file is open, so they skip
        // writing to it.
        r.lineas.reset();
        FallaEncabezado(s, e);
        return false;
    }
    // A value of 1 marks an open output; FinSalida sets it back to 0.
    s.numeroArchivo = 1;
    return true;
}

void CierraHojaPantalla(RecursosSalida& r) {
    if (r.lineas) {
        // Uses the same argument that FinSalida passes to a txt file on a normal end.
        r.lineas->cierra(true);
        r.lineas.reset();
    }
}

void RehusaProducto(RegSalida& s, const QString& producto) {
    AvisaProductoAusente(producto);
    s.anula = -1;
}

} // namespace

// Creates the resources on first use when the RegSalida arrives without them, for example when it
// was copied from OpcionesSalida before any reset.
RecursosSalida& Recursos(RegSalida& s) {
    if (!s.recursos)
        s.recursos = std::make_shared<RecursosSalida>();
    return *s.recursos;
}

void AvisaProductoAusente(const QString& producto) {
    Aviso("Para utilizar esta opción debe tener instalado " + producto + " en su máquina" +
              " y debe agregar en el registro del sistema que versión esta utilizando.",
          "Salida a " + producto, Icono::Informacion);
}

// Any value other than "0", including an empty or missing setting, leaves the destination enabled.
bool ExcelHabilitado() {
    return Registry::LeeRegistro("Varios", "ExcelVersion").trimmed() != "0";
}

bool WordHabilitado() {
    return Registry::LeeRegistro("Varios", "WordVersion").trimmed() != "0";
}

QString SeparadorCampos(Destino d) {
    return d == Destino::Tabulado ? QStringLiteral("\t") : estado().regional.lista;
}

QString ExtensionDestino(Destino d) {
    switch (d) {
    case Destino::ArchivoTexto:
    case Destino::Tabulado:
        return QStringLiteral("txt");
    case Destino::Csv:
        return QStringLiteral("csv");
    case Destino::Prn:
        return QStringLiteral("prn");
    default:
        return {};
    }
}

// Each case returns. Falling past the switch means a destino value that none of the cases handle.
void InicioSalida(RegSalida& s) {
    ReiniciaSalida(s);
    switch (s.destino) {
    case Destino::Pantalla:
        // Reserves the name of the first sheet file now. NuevaHoja opens the sheet files one by
        // one.
        s.archivo = ArchivoTemporal();
        return;
    case Destino::Excel: {
        if (!ExcelHabilitado())
            return RehusaProducto(s, QStringLiteral("Excel"));
        auto libro = RutinasExportacion::DestinoLibro(kTituloError, nullptr);
        // On failure the run is cancelled here without a message of its own.
        if (!libro->abre()) {
            s.anula = -1;
            return;
        }
        Recursos(s).celdas = std::move(libro);
        s.numeroArchivo = 1;
        return;
    }
    case Destino::Word:
        if (!WordHabilitado())
            return RehusaProducto(s, QStringLiteral("Word"));
        // The document is built in memory in r.documento. Only FinSalida saves it, so nothing is
        // opened here.
        s.numeroArchivo = 1;
        return;
    case Destino::Csv:
    case Destino::Prn:
    case Destino::Tabulado:
        return; // the file opens with the first written sheet
    case Destino::ArchivoTexto:
        s.lineasHoja = 66;
        return;
    case Destino::Impresora:
        AbreSalidaImpresora(s);
        return;
    }
    Aviso("Tipo de salida [" + QString(LetraDestino(s.destino)) + "] erroneo.",
          QStringLiteral("Leer Tabla Impresora"), Icono::Informacion);
    s.anula = -1;
}

// Processes pending events so that the screen stays responsive between sheets.
void NuevaHoja(RegSalida& s) {
    interaccion().procesaEventos();
    // Clears the abort value that the previous sheet's end may have left.
    s.anula = 0;
    ++s.hojaActual;
    s.linea = 1;
    s.hojaIniciada = true;
    RecursosSalida& r = Recursos(s);
    if (!Omitida(s)) {
        switch (s.destino) {
        case Destino::Pantalla: {
            CierraHojaPantalla(r);
            ++s.hojasPantalla;
            // The first sheet's name was taken by ArchivoTemporal; the later ones are new files.
            if (!AbreLineas(s, r, ArchivoHoja(s.archivo, s.hojasPantalla), false,
                            s.hojasPantalla > 1))
                return;
            break;
        }
        case Destino::Impresora:
            // Any failure inside the printer routine leaves s.anula set, and the date line is then
            // skipped.
            NuevaHojaImpresora(s);
            if (s.anula)
                return;
            break;
        case Destino::ArchivoTexto:
            // The txt file opens at its first written sheet and stays open for every later sheet.
            if (!r.lineas && !AbreLineas(s, r, s.archivo, true))
                return;
            break;
        case Destino::Csv:
        case Destino::Prn:
        case Destino::Tabulado:
            // A single delimited file serves the whole run. It opens at the first written sheet.
            if (!r.celdas) {
                // The file writer of the grid export: its own message tells a failure.
                auto archivo =
                    RutinasExportacion::DestinoTexto(s.archivo, SeparadorCampos(s.destino),
                                                     s.destino == Destino::Csv, true, kTituloError);
                if (!archivo->abre()) {
                    s.anula = -1;
                    return;
                }
                r.celdas = std::move(archivo);
                s.numeroArchivo = 1;
            }
            break;
        default:
            break;
        }
    }
    // The date line counts on sheets that are not written too, so that they break alike.
    if (s.fechaUsuario == 1) {
        s.texto = "Fecha y Hora Actual : " +
                  QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm:ss") +
                  " Usuario : " + estado().UsuarioActual.left(8);
        ImprimeLinea(s);
    }
}

// Writes one line to the destination and counts it. Any failure returns before linea grows, so a
// cancelled line is never counted.
void ImprimeLinea(RegSalida& s) {
    interaccion().procesaEventos();
    s.anula = 0;
    RecursosSalida& r = Recursos(s);
    int ultima = 0;
    if (EsDeCeldas(s.destino)) {
        // A line of blank cells is no row and no line, on written and skipped sheets alike.
        ultima = UltimaCelda();
        if (ultima == 0) {
            VaciaCeldas();
            return;
        }
    }
    if (Omitida(s)) {
        // Counted but not written; the cells go, as they would after a written line.
        VaciaCeldas();
        ++s.linea;
        return;
    }
    switch (s.destino) {
    case Destino::Pantalla:
    case Destino::ArchivoTexto:
        if (r.lineas && !Reintenta(
                            s, [&] { return r.lineas->escribe(s.texto); },
                            [&] {
                                return RutinasExportacion::ErrorNumerado{
                                    r.lineas->numeroError(), r.lineas->descripcionError()};
                            }))
            return;
        break;
    case Destino::Impresora:
        // Negative margins count as 0. For example, margin 4 and "Total   " become "    Total"
        // before going to the printer.
        s.texto = QString(qMax(0, s.margenIzquierdo), ' ') + SinBlancosFinales(s.texto);
        if (!Reintenta(
                s, [&] { return LineaImpresora(s); }, [&] { return ErrorPuerto(s); }))
            return;
        break;
    case Destino::Word:
        r.documento.agrega(SinBlancosFinales(s.texto));
        break;
    case Destino::Excel:
    case Destino::Csv:
    case Destino::Prn:
    case Destino::Tabulado: {
        // Collects the cell values up to the last non-blank one. The flag tells the routine when
        // the values are for a workbook.
        const QList<QVariant> valores = ValoresCeldas(ultima, s.destino == Destino::Excel);
        VaciaCeldas();
        // The writers of the grid export ask the user themselves when a write fails.
        if (!r.celdas || !r.celdas->fila(valores)) {
            s.anula = -1;
            return;
        }
        // fila counts workbook rows only. The delimited destinations do not use it.
        if (s.destino == Destino::Excel)
            ++s.fila;
        break;
    }
    }
    VaciaCeldas(); // the text destinations leave them unused; the next line starts clean
    // Reached only after a successful write or a skipped line.
    ++s.linea;
}

void FinHoja(RegSalida& s) {
    // Cleared first, so that afterwards EstadoSalida holds only what this sheet's end leaves: the
    // viewer's answer or "FIN" from failed padding.
    estado().EstadoSalida.clear();
    s.anula = 0;
    // Does nothing before the first sheet or on an omitted sheet. An omitted sheet therefore shows
    // no viewer and gets no padding.
    if (!s.hojaIniciada || Omitida(s))
        return;
    switch (s.destino) {
    case Destino::Pantalla:
        if (s.pararCadaHoja == 1)
            MuestraPantalla(s);
        break;
    case Destino::Impresora:
        FinHojaImpresora(s);
        break;
    case Destino::ArchivoTexto:
        // Pads with blank lines up to lineasHoja. For example, with lineasHoja 66 and linea 60, it
        // writes 7 lines (60 to 66).
        while (s.linea <= s.lineasHoja) {
            s.texto.clear();
            ImprimeLinea(s);
            if (s.anula) {
                estado().EstadoSalida = kFin;
                break;
            }
        }
        break;
    default:
        break;
    }
}

void FinSalida(RegSalida& s) {
    RecursosSalida& r = Recursos(s);
    // The stop marker decides, for each destination, whether the output is shown, kept or
    // discarded.
    const bool fin = estado().EstadoSalida == kFin;
    switch (s.destino) {
    case Destino::Pantalla:
        CierraHojaPantalla(r);
        if (!fin) {
            estado().MarcaConsulta = QStringLiteral("F");
            // "F" in MarcaConsulta is set only during the final showing and is cleared right after
            // it.
            MuestraPantalla(s);
            estado().MarcaConsulta.clear();
        }
        // The first name was reserved by ArchivoTemporal even when no sheet was written.
        for (int n = 1; n <= qMax(1, s.hojasPantalla); ++n)
            QFile::remove(ArchivoHoja(s.archivo, n));
        break;
    case Destino::Impresora:
        FinSalidaImpresora(s);
        break;
    case Destino::Excel:
        if (r.celdas)
            r.celdas->cierra(fin);
        break;
    case Destino::Word:
        if (!fin)
            r.documento.guarda();
        break;
    case Destino::ArchivoTexto:
        if (r.lineas)
            r.lineas->cierra(!fin);
        break;
    case Destino::Csv:
    case Destino::Prn:
    case Destino::Tabulado:
        if (r.celdas)
            r.celdas->cierra(fin);
        break;
    }
    // Whatever the destination, no writer outlives the run, and numeroArchivo drops back to 0.
    r.lineas.reset();
    r.celdas.reset();
    s.numeroArchivo = 0;
}

bool HojaIniciada(const RegSalida& s) {
    return s.hojaIniciada;
}

// FinHoja comes first, so the viewer can stop the run before the next sheet starts. For example,
// with hojaFinal 5, the change after sheet 5 stops and marks the run as having reached its last
// sheet.
bool CambiaHoja(RegSalida& s) {
    FinHoja(s);
    if (estado().EstadoSalida == kFin)
        return false;
    if (s.hojaActual >= s.hojaFinal) {
        estado().EstadoSalida = kFin;
        Recursos(s).ultimaHoja = true;
        return false;
    }
    NuevaHoja(s);
    // A failed opening inside NuevaHoja also returns false, with s.anula at -1.
    return s.anula == 0;
}

void TerminaSalida(RegSalida& s, bool cancelado) {
    // A run that never started a sheet is treated as cancelled, so an empty listing is neither
    // kept nor shown.
    if (!s.hojaIniciada || cancelado || s.anula)
        estado().EstadoSalida = kFin;
    else if (Recursos(s).ultimaHoja)
        estado().EstadoSalida.clear(); // what was asked for is done: it is kept and shown
    FinSalida(s);
}

void MuestraPantalla(RegSalida& s) {
    if (Omitida(s))
        return;
    // The viewer reads the run from this copy, not from s.
    estado().OpcionesSalida = s;
    if (VisorPantalla())
        VisorPantalla()();
}

QString ArchivoHoja(const QString& base, int n) {
    // Numbers below 1000 are padded to three digits. For example, base "/tmp/12153045" and n 2
    // give "/tmp/12153045.002". Larger numbers keep all their digits.
    return base + "." + QString::number(n).rightJustified(3, '0');
}

QString ArchivoTemporal() {
    QString carpeta = QDir::tempPath();
    // Uses the program's folder when the system temporary folder is missing.
    if (carpeta.isEmpty() || !QDir(carpeta).exists())
        carpeta = CarpetaPrograma();
    if (!carpeta.endsWith('/'))
        carpeta += '/';
    for (;;) {
        // The name changes only once a second, so a collision waits for the next second.
        const QString nombre = carpeta + QDateTime::currentDateTime().toString("ddHHmmss");
        // The first sheet's name is taken at once, so that another run (of this or another
        // program instance) started in the same second waits for the next one.
        QFile primera(ArchivoHoja(nombre, 1));
        // NewOnly fails when the file already exists, which turns file creation into the
        // reservation.
        if (primera.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return nombre;
        if (!primera.exists())
            return nombre; // nothing can be reserved here; the first sheet reports the failure
        // Waits 50 ms and tries again with a fresh time.
        QThread::msleep(50);
    }
}

QString SacaAcentos(const QString& texto) {
    QString t = texto;
    // Only lowercase vowels are replaced. Each position in con maps to the same position in sin.
    static const QString con = QStringLiteral("áéíóú");
    static const QString sin = QStringLiteral("aeiou");
    for (QChar& c : t) {
        const qsizetype i = con.indexOf(c);
        if (i >= 0)
            c = sin[i];
    }
    return t;
}

std::function<void()>& VisorPantalla() {
    // The hook is one static slot for the whole program. The screen layer sets it, and
    // RegistraReinicio empties it again.
    static std::function<void()> f;
    // The comma expression makes RegistraReinicio run once, on the first call, through the static
    // initialisation.
    static const bool reinicio = (RegistraReinicio([] { f = nullptr; }), true);
    (void)reinicio;
    return f;
}

std::function<void()>& PantallaOpciones() {
    static std::function<void()> f;
    static const bool reinicio = (RegistraReinicio([] { f = nullptr; }), true);
    (void)reinicio;
    return f;
}

std::function<void()>& PantallaImpresoras() {
    static std::function<void()> f;
    static const bool reinicio = (RegistraReinicio([] { f = nullptr; }), true);
    (void)reinicio;
    return f;
}

// Without the installed screen nothing happens, and EstadoSalida keeps whatever the caller left,
// so it is never "ACEPTAR".
void MuestraOpcionesSalida() {
    if (PantallaOpciones())
        PantallaOpciones()();
}

} // namespace RutinasImpresion
