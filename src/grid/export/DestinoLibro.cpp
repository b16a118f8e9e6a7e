// The spreadsheet output: an .xlsx written to a temporary file; at the end the user keeps it
// (save dialog, then the desktop opens it) or it is discarded.
#include "grid/export/DestinoExcel.h"
#include "grid/export/ErrorArchivo.h"
#include "grid/export/ProcesoExcel.h"
#include "grid/export/TextoRegional.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace RutinasExportacion {
namespace {

// libxlsxwriter's default is Calibri, which this platform lacks: every format names its font.
constexpr const char* kFuente = "Arial";
// Point size given to every format, headers and cells alike.
constexpr double kTamano = 8;
// Built-in number format index that formato sets whenever "@" is asked for, instead of a custom
// pattern string.
constexpr uint8_t kFormatoTexto = 49;

// One workbook with one worksheet. abre must run first. encabezados and fila each take the next
// row from fila_, so the order of calls is the order of rows. cierra closes the workbook and,
// unless the run was cancelled, hands it to guarda.
class Libro final : public DestinoExcel {
public:
    // estado may be empty; guarda checks it before reporting.
    Libro(const QString& titulo, std::function<void(const QString&)> estado)
        : titulo_(titulo), estado_(std::move(estado)) {}
    // cierra sets libro_ to null, so the workbook is closed at most once between the two.
    ~Libro() override {
        if (libro_)
            workbook_close(libro_); // only after an abandoned run; the file goes with the folder
    }

    // The workbook is created inside the temporary folder, and libxlsxwriter's own temporary files
    // are pointed at that same folder. Then the single sheet and the five formats that every cell
    // uses are added. An invalid folder or a failed workbook is shown through falla with a library
    // error code. A missing sheet only returns false.
    bool abre() override {
        if (!carpeta_.isValid())
            return falla(LXW_ERROR_CREATING_TMPFILE);
        archivo_ = carpeta_.filePath("Libro.xlsx");
        // opciones.tmpdir points into this buffer, so the buffer must stay alive until
        // workbook_new_opt has run.
        const QByteArray temporal = QDir::toNativeSeparators(carpeta_.path()).toLocal8Bit();
        lxw_workbook_options opciones{};
        // The options field is a non-const char*, hence the cast.
        opciones.tmpdir = const_cast<char*>(temporal.constData());
        // The C library takes the file name in the local 8-bit encoding that QFile::encodeName
        // gives.
        libro_ = workbook_new_opt(QFile::encodeName(archivo_).constData(), &opciones);
        if (!libro_)
            return falla(LXW_ERROR_MEMORY_MALLOC_FAILED);
        hoja_ = workbook_add_worksheet(libro_, nullptr);
        // Captions are bold with the text format. Strings use the text format, numbers carry only
        // the font, and dates use one of two patterns chosen in escribe.
        encabezado_ = formato(true, "@");
        texto_ = formato(false, "@");
        numero_ = formato(false, nullptr);
        fecha_ = formato(false, "dd/mm/yyyy");
        fechaHora_ = formato(false, "dd/mm/yyyy hh:mm:ss");
        return hoja_ != nullptr;
    }

    // Takes the next row (0 on the first call) and writes caption k in column k. A cell the user
    // neither retries into success nor ignores ends with false, and fila_ has already moved on.
    bool encabezados(const QStringList& titulos) override {
        const lxw_row_t r = fila_++;
        for (qsizetype k = 0; k < titulos.size(); ++k) {
            const QByteArray t = titulos[k].toUtf8();
            if (!celda([&] {
                    return worksheet_write_string(hoja_, r, lxw_col_t(k), t.constData(),
                                                  encabezado_);
                }))
                return false;
        }
        return true;
    }

    // Same row handling as encabezados; escribe picks a blank, number, date or string cell for
    // each value.
    bool fila(const QList<QVariant>& valores) override {
        const lxw_row_t r = fila_++;
        for (qsizetype k = 0; k < valores.size(); ++k)
            if (!celda([&] { return escribe(r, lxw_col_t(k), valores[k]); }))
                return false;
        return true;
    }

    // The file is only complete after workbook_close, so it is closed even on cancel. A cancelled
    // run returns true without looking at the close error, and the file is discarded with the
    // folder. A close error is shown and gives false; otherwise the save dialog decides.
    bool cierra(bool cancelado) override {
        // Nothing to close when abre failed or cierra already ran.
        if (!libro_)
            return false;
        const lxw_error e = workbook_close(libro_);
        // Cleared so that the destructor does not close it a second time.
        libro_ = nullptr;
        if (cancelado)
            return true; // nothing is kept
        if (e != LXW_NO_ERROR)
            return falla(e);
        return guarda();
    }

    QString guardadoEn() const override { return guardadoEn_; }

private:
    // Every format carries kFuente and kTamano. A null numero leaves the number format unset, "@"
    // maps to the built-in index, and any other string becomes a custom pattern.
    lxw_format* formato(bool negrita, const char* numero) {
        lxw_format* f = workbook_add_format(libro_);
        format_set_font_name(f, kFuente);
        format_set_font_size(f, kTamano);
        if (negrita)
            format_set_bold(f);
        if (numero && qstrcmp(numero, "@") == 0)
            format_set_num_format_index(f,
                                        kFormatoTexto); // the built-in "@": typed text stays text
        else if (numero)
            format_set_num_format(f, numero);
        return f;
    }

    lxw_error escribe(lxw_row_t r, lxw_col_t c, const QVariant& v) {
        // Written with numero_ so that an empty cell still has the common font.
        if (v.isNull() || !v.isValid())
            return worksheet_write_blank(hoja_, r, c, numero_);
        if (EsNumero(v))
            return worksheet_write_number(hoja_, r, c, v.toDouble(), numero_);
        // Both date types go through toDateTime, and fractions of a second are dropped. Example: a
        // QDateTime at 14:05:30 gets fechaHora_, while one at 00:00:00, or any QDate, gets fecha_
        // (dd/mm/yyyy).
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
            const QDateTime d = v.toDateTime();
            lxw_datetime dt{d.date().year(), d.date().month(),  d.date().day(),
                            d.time().hour(), d.time().minute(), double(d.time().second())};
            const bool soloFecha = v.typeId() == QMetaType::QDate || d.time() == QTime(0, 0);
            return worksheet_write_datetime(hoja_, r, c, &dt, soloFecha ? fecha_ : fechaHora_);
        }
        // Text values go in as they are; anything else is formatted by TextoRegional. Both are
        // written as strings in the text format.
        const QByteArray t = (EsTexto(v) ? v.toString() : TextoRegional(v)).toUtf8();
        return worksheet_write_string(hoja_, r, c, t.constData(), texto_);
    }

    // Writes one cell; a failure asks Abort, Retry or Ignore. False ends the run.
    template <class F> bool celda(F escribeCelda) {
        // Retry calls the same lambda again, so a lasting error asks again each time. Ignore moves
        // on to the next cell. Abort, or any other answer, gives false.
        for (;;) {
            const lxw_error e = escribeCelda();
            if (e == LXW_NO_ERROR)
                return true;
            switch (pregunta(e)) {
            case Respuesta::Reintentar:
                continue;
            case Respuesta::Omitir:
                return true;
            default:
                return false;
            }
        }
    }

    // The message puts the library's code and its text on separate CR-ended lines, followed by the
    // source line. The user's choice is returned.
    Respuesta pregunta(lxw_error e) {
        const QString m = "Error Nº: " + QString::number(int(e)) + "\r" + "   " +
                          QString::fromUtf8(lxw_strerror(e)) + "\r\r" +
                          "   (Origen: libxlsxwriter)" + "\r";
        return interaccion().mensaje(m, titulo_, Icono::Error, Botones::AnularReintentarOmitir);
    }

    // Shows the same dialog, ignores the answer, and always gives false.
    bool falla(lxw_error e) {
        pregunta(e);
        return false;
    }

    // The save dialog; a name given receives the workbook and the desktop opens it.
    bool guarda() {
        QString destino = interaccion().archivoGuardar("Archivo Excel", CarpetaPrograma(),
                                                       "Excel (*.xlsx)|*.xlsx");
        // A closed dialog returns true and leaves guardadoEn_ empty, so ProcesoExcel shows no
        // message.
        if (destino.isEmpty())
            return true;
        // Example: "Ventas" becomes "Ventas.xlsx", while "Ventas.old" keeps its suffix.
        if (QFileInfo(destino).suffix().isEmpty())
            destino += ".xlsx";
        if (estado_)
            estado_("Grabando el objeto Microsoft Excel");
        interaccion().relojArena(true);
        QFile origen(archivo_);
        // QSaveFile replaces the destination only on commit, so a failed copy leaves an existing
        // file as it was.
        QSaveFile salida(destino);
        // Each step runs only if the one before it succeeded. The whole workbook is read into
        // memory, and the write must return its full size.
        const bool ok = origen.open(QIODevice::ReadOnly) && salida.open(QIODevice::WriteOnly) &&
                        salida.write(origen.readAll()) == origen.size() && salida.commit();
        interaccion().relojArena(false);
        if (!ok) {
            // ErrorArchivo picks the error number from salida: first whether the folder exists,
            // then the kind of error.
            Aviso(MensajeErrorArchivo(salida), titulo_, Icono::Error);
            return false;
        }
        // Set before the opener runs, and the opener's result is ignored, so the path is reported
        // even if the desktop cannot open it.
        guardadoEn_ = destino;
        // The opener may be empty, for example when replaced in tests; then nothing is opened.
        if (AbreDocumento())
            AbreDocumento()(destino);
        return true;
    }

    QString titulo_;
    std::function<void(const QString&)> estado_;
    // Created together with the object. When the object is destroyed, Qt's QTemporaryDir removes
    // the folder and Libro.xlsx with it, after any copy has been made.
    QTemporaryDir carpeta_;
    QString archivo_, guardadoEn_;
    lxw_workbook* libro_ = nullptr;
    lxw_worksheet* hoja_ = nullptr;
    // Formats are created by the workbook through workbook_add_format.
    lxw_format *encabezado_ = nullptr, *texto_ = nullptr, *numero_ = nullptr;
    lxw_format *fecha_ = nullptr, *fechaHora_ = nullptr;
    lxw_row_t fila_ = 0; // the next row to write
};

} // namespace

// Gives the caller only the DestinoExcel interface; estado may be empty.
std::unique_ptr<DestinoExcel> DestinoLibro(const QString& titulo,
                                           std::function<void(const QString&)> estado) {
    return std::make_unique<Libro>(titulo, std::move(estado));
}

} // namespace RutinasExportacion
