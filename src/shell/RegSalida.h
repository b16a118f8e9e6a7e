#pragma once
// The output context of a report run (one per run, owned by the report) and the kinds it
// carries. Its routines live in output/RutinasImpresion.h; the shared copy filled by the
// output-options screen is estado().OpcionesSalida.

#include <QString>
#include <memory>

// Where a run goes. The values are the letters under which a destination is stored and
// chosen ("PP", "I" + printer code, ...): convert with DestinoDeLetra / LetraDestino.
enum class Destino : char {
    Pantalla = 'P',     // screen viewer: one sheet file per sheet, deleted at the end
    ArchivoTexto = 'A', // txt file of 66-line sheets
    Impresora = 'I',    // a logical printer
    Excel = 'E',        // an .xlsx workbook
    Word = 'W',         // an .odt document
    Csv = 'C',          // cells joined by the list separator
    Prn = 'R',          // the same, with extension prn
    Tabulado = 'T',     // cells joined by a tab
};
// Any letter converts; one that names no destination is refused by InicioSalida.
inline Destino DestinoDeLetra(QChar letra) {
    return Destino(letra.toUpper().toLatin1());
}
inline QChar LetraDestino(Destino d) {
    return QChar::fromLatin1(char(d));
}

// Kind of a logical printer; the values are the letters of RegSalida's printer type.
enum class TipoImpresora : char {
    Windows = 'W', // a printer installed on this computer (CUPS), drawn with fonts
    Texto = 'D',   // a text-mode printer written byte by byte to its port
    Fiscal = 'F',  // loaded and listed, never printed on
};

struct RecursosSalida; // what a run holds open: files, workbook, document, port, printer

struct RegSalida {
    // Logical printer (loaded by InicioSalida for Destino::Impresora).
    QString impresora = "Inexistente";   // description of the logical printer
    QString dispositivo = "Inexistente"; // installed printer a Windows printer prints on
    QString puerto = "LPT1";             // port or file a text-mode printer writes to
    int bandeja = 0;                     // paper source number; 0 = leave as is
    TipoImpresora tipoImpresora = TipoImpresora::Windows;
    QString formaLetra;        // "T" fixed sizes and line advance, "M" printer defaults
    QString orientacion = "P"; // "P" portrait, else landscape; blank = leave as is
    QString saltoFinal = "N";  // "S": a text-mode printer is fed to the end of the last sheet
    QString carro = "A";       // "A" narrow, "L" wide; carried only
    QString saltoRenglon;      // "6" or "8" lines per inch ("T" form); empty or "0" is "6"
    int lineasHoja = 72;       // 66 for the txt destination; from the printer otherwise
    int papel = 0;             // paper size number; 0 = leave as is
    QString fuenteNormal = "Courier New";     // Windows: font; text-mode: normal-pitch codes
    QString fuenteComprimida = "Courier New"; // Windows: font; text-mode: compressed codes
    double tamanoNormal = 0;                  // points ("T" form only)
    double tamanoComprimida = 0;
    QString resaltadaOn, resaltadaOff; // text-mode bold codes (loaded, not sent)
    QString salto8, salto6;            // text-mode line-spacing codes
    // The installed printer's settings before the run, put back at its end.
    QString dispositivoAnterior, puertoAnterior, orientacionAnterior;
    int bandejaAnterior = 0, papelAnterior = 0;
    QString fuenteAnterior;
    double tamanoAnterior = 0;

    // Paging.
    int hojaActual = 0; // sheet being written; starts at the first sheet number minus one
    Destino destino = Destino::Pantalla;
    int numeroArchivo = 0; // non-zero while a file, port or document is open
    int fila = 0;          // last spreadsheet row written
    QString archivo;       // output file with extension; for the screen, the sheet files' base
    int hojasPantalla = 0; // sheet files written for the screen
    // Line of the current sheet: 1 after NuevaHoja, +1 per line. The report sets 80 at the
    // start of a run to mark that no sheet has been started (see HojaIniciada).
    int linea = 0;
    int pararCadaHoja = 0; // 1 = show the viewer after every sheet
    int exportaTotales = 0;
    int hojaInicial = 1;     // sheets numbered below it are counted but not written
    QString fechaListado;    // dd/mm/yyyy, printed by the report in its heading
    QString codigoImpresora; // one-character code of the logical printer
    int hojaFinal = 99999;   // the report stops after this sheet
    int margenIzquierdo = 0; // blanks before each printed line (printer only)
    QString texto;           // the line to write next
    int anula = 0;           // -1 after a failure the user did not retry
    int fechaUsuario = 0;    // 1 = each sheet begins with the date, time and user line

    // Fiscal printer (loaded, never printed on).
    QString marca, modelo;
    QString puntoVenta = "0000";
    QString comprobante;
    int puertoSerie = 0;
    int recuadro = 0;

    // Whether NuevaHoja has run since InicioSalida (the start mark of 'linea' no longer holds).
    bool hojaIniciada = false;
    // Open files and objects of the run; shared by the copies made for the viewer.
    std::shared_ptr<RecursosSalida> recursos;
};
