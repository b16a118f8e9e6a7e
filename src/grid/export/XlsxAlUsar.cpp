// The functions of libxlsxwriter that the workbook writer calls, each handing over to the
// library loaded the first time a workbook is made, rather than when the program starts: the
// library brings its zip and cryptography libraries, which a start that exports nothing has no
// use for. The writer calls them by their own names, as declared in the library's headers.
#include "shell/BibliotecaAlUsar.h"

#include <xlsxwriter.h>

namespace {
struct FuncionesXlsx {
    decltype(&workbook_new_opt) nuevoLibro;
    decltype(&workbook_add_worksheet) agregaHoja;
    decltype(&workbook_add_format) agregaFormato;
    decltype(&workbook_close) cierra;
    decltype(&format_set_font_name) poneFuente;
    decltype(&format_set_font_size) poneTamano;
    decltype(&format_set_bold) poneNegrita;
    decltype(&format_set_num_format) poneFormato;
    decltype(&format_set_num_format_index) poneFormatoIndice;
    decltype(&worksheet_write_string) escribeTexto;
    decltype(&worksheet_write_number) escribeNumero;
    decltype(&worksheet_write_datetime) escribeFecha;
    decltype(&worksheet_write_blank) escribeBlanco;
    decltype(&lxw_strerror) textoError;
};

// The library's functions, loaded once; nullptr when it cannot be loaded.
const FuncionesXlsx* Xlsx() {
    static const FuncionesXlsx* f = []() -> const FuncionesXlsx* {
        static FuncionesXlsx x{};
        BibliotecaAlUsar lib("xlsxwriter", 4);
        const bool todas = lib.toma("workbook_new_opt", x.nuevoLibro) &&
                           lib.toma("workbook_add_worksheet", x.agregaHoja) &&
                           lib.toma("workbook_add_format", x.agregaFormato) &&
                           lib.toma("workbook_close", x.cierra) &&
                           lib.toma("format_set_font_name", x.poneFuente) &&
                           lib.toma("format_set_font_size", x.poneTamano) &&
                           lib.toma("format_set_bold", x.poneNegrita) &&
                           lib.toma("format_set_num_format", x.poneFormato) &&
                           lib.toma("format_set_num_format_index", x.poneFormatoIndice) &&
                           lib.toma("worksheet_write_string", x.escribeTexto) &&
                           lib.toma("worksheet_write_number", x.escribeNumero) &&
                           lib.toma("worksheet_write_datetime", x.escribeFecha) &&
                           lib.toma("worksheet_write_blank", x.escribeBlanco) &&
                           lib.toma("lxw_strerror", x.textoError);
        return todas ? &x : nullptr;
    }();
    return f;
}
} // namespace

// Without the library no workbook is made, so nothing else below is reached.
extern "C" {
lxw_workbook* workbook_new_opt(const char* archivo, lxw_workbook_options* opciones) {
    return Xlsx() ? Xlsx()->nuevoLibro(archivo, opciones) : nullptr;
}
lxw_worksheet* workbook_add_worksheet(lxw_workbook* libro, const char* nombre) {
    return Xlsx()->agregaHoja(libro, nombre);
}
lxw_format* workbook_add_format(lxw_workbook* libro) {
    return Xlsx()->agregaFormato(libro);
}
lxw_error workbook_close(lxw_workbook* libro) {
    return Xlsx()->cierra(libro);
}
void format_set_font_name(lxw_format* f, const char* nombre) {
    Xlsx()->poneFuente(f, nombre);
}
void format_set_font_size(lxw_format* f, double tamano) {
    Xlsx()->poneTamano(f, tamano);
}
void format_set_bold(lxw_format* f) {
    Xlsx()->poneNegrita(f);
}
void format_set_num_format(lxw_format* f, const char* formato) {
    Xlsx()->poneFormato(f, formato);
}
void format_set_num_format_index(lxw_format* f, uint8_t indice) {
    Xlsx()->poneFormatoIndice(f, indice);
}
lxw_error worksheet_write_string(lxw_worksheet* h, lxw_row_t r, lxw_col_t c, const char* texto,
                                 lxw_format* f) {
    return Xlsx()->escribeTexto(h, r, c, texto, f);
}
lxw_error worksheet_write_number(lxw_worksheet* h, lxw_row_t r, lxw_col_t c, double numero,
                                 lxw_format* f) {
    return Xlsx()->escribeNumero(h, r, c, numero, f);
}
lxw_error worksheet_write_datetime(lxw_worksheet* h, lxw_row_t r, lxw_col_t c, lxw_datetime* fecha,
                                   lxw_format* f) {
    return Xlsx()->escribeFecha(h, r, c, fecha, f);
}
lxw_error worksheet_write_blank(lxw_worksheet* h, lxw_row_t r, lxw_col_t c, lxw_format* f) {
    return Xlsx()->escribeBlanco(h, r, c, f);
}
char* lxw_strerror(lxw_error error) {
    static char sinBiblioteca[] = "No se pudo cargar la biblioteca libxlsxwriter.";
    return Xlsx() ? Xlsx()->textoError(error) : sinBiblioteca;
}
}
