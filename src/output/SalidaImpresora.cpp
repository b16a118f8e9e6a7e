// The printer destination: loading a logical printer into the run, opening and closing it,
// fonts and escape codes, and the lines on an installed printer or a text-mode port.
#include "output/SalidaImpresora.h"

#include "db/Ejecucion.h"
#include "db/TextoSQL.h"
#include "output/CapacidadesImpresora.h"
#include "output/ImpresoraSistema.h"
#include "output/ImpresorasLogicas.h"
#include "output/PaginaCodigos.h"
#include "output/RecursosSalida.h"
#include "output/RutinasImpresion.h"
#include "shell/Estado.h"
#include "shell/Ganchos.h"
#include "shell/Interaccion.h"
#include "shell/RutinasConversion.h"
#include "tablas/RutinasTablas.h"

#include <QRegularExpression>
#include <cmath>

namespace RutinasImpresion {

using RutinasTablas::CampoFijo;

namespace {

// The numeric value is truncated toward zero by the conversion to int.
int Entero(const QString& t) {
    return int(RutinasConversion::ValorNumerico(t));
}

// Twips a line takes with a fixed line spacing: 1440 / 6 or 1440 / 8, rounded.
double PasoLinea(const RegSalida& s) {
    // "8" gives 1440/8 = 180 twips per line. Any other value gives 1440/6 = 240 twips.
    const int lineasPulgada = s.saltoRenglon.trimmed() == "8" ? 8 : 6;
    return std::round(1440.0 / lineasPulgada);
}

// Only the fixed form "T" makes the font sizes and the fixed line step apply.
bool FormaFija(const RegSalida& s) {
    return s.formaLetra.trimmed().toUpper() == "T";
}

// NoHabilitada means this terminal has no entry for the printer.
enum class Carga { Lista, NoHabilitada };

// Step 2 of the loading: the rows of the printer, with this terminal's settings over them.
Carga LeeImpresora(RegSalida& s) {
    using namespace RutinasBaseDatos;
    const QString c = s.codigoImpresora.trimmed();
    // The keys begin with "LPTS1", followed by the printer code and then the record digit.
    // Ordering by key reads record 0 before the records that depend on its printer type.
    QString sql = "SELECT TABLASC.CLAVE,TABLASC.FUNCION FROM TABLASC WHERE CLAVE LIKE " +
                  TextoSQL("LPTS1" + c + estado().DialectoSQL.principal.comodin) +
                  " ORDER BY CLAVE";
    Recordset rs;
    AbreRecordset(rs, sql);
    // The terminal setting "nombre" for printer c. An empty name reads the printer's own entry,
    // which shows whether the printer is enabled here.
    const auto local = [&](const QString& nombre) { return LeeImpresoraRegistro(c, nombre); };
    // A terminal setting, when present, wins over the stored column.
    const auto oSino = [&](const QString& nombre, const QString& guardado) {
        const QString t = local(nombre);
        return t.isEmpty() ? guardado.trimmed() : t;
    };
    // Escape codes are typed and stored as three-digit groups: both forms are decoded.
    const auto escape = [&](const QString& nombre, const QString& guardado) {
        return DecodificaEscape(oSino(nombre, guardado));
    };
    Carga resultado = Carga::Lista;
    for (; !rs.eof(); rs.siguiente()) {
        const QString clave = rs.texto("CLAVE").trimmed();
        // The character after "LPTS1" must equal the code itself. This filters out rows that the
        // LIKE pattern matched through a wildcard character.
        if (clave.mid(5, 1) != c)
            continue; // a code that is a wildcard takes only its own rows
        // Padding to 100 characters lets CampoFijo read blanks instead of running past a short
        // value.
        const QString v = rs.texto("FUNCION").leftJustified(100, ' ');
        const QString registro = clave.mid(6, 1);
        if (registro == "0") {
            // Stops at the main record when this terminal has no entry for the printer. The fields
            // read so far stay in s.
            if (local(QString()).isEmpty()) {
                resultado = Carga::NoHabilitada;
                break;
            }
            s.impresora = s.dispositivo = CampoFijo(v, 1, 30);
            s.formaLetra = CampoFijo(v, 31, 1);
            s.bandeja = Entero(CampoFijo(v, 60, 2));
            s.orientacion = CampoFijo(v, 62, 1);
            s.saltoFinal = CampoFijo(v, 32, 1);
            s.carro = CampoFijo(v, 33, 1);
            s.lineasHoja = Entero(CampoFijo(v, 34, 2));
            s.saltoRenglon = CampoFijo(v, 80, 1);
            s.papel = Entero(CampoFijo(v, 81, 3));
            // v.at(35) is the character right after the two columns that lineasHoja reads from
            // position 34.
            s.tipoImpresora = TipoDeDigito(v.at(35));
            // The port comes only from the terminal settings.
            s.puerto = local("Port");
            // These helpers override a field only when the terminal setting is not empty.
            const auto numero = [&](const QString& nombre, int& campo) {
                if (!local(nombre).isEmpty())
                    campo = Entero(local(nombre));
            };
            const auto letra = [&](const QString& nombre, QString& campo) {
                if (!local(nombre).isEmpty())
                    campo = local(nombre);
            };
            if (s.tipoImpresora == TipoImpresora::Windows) {
                s.dispositivo = oSino("Nombre", CampoFijo(v, 37, 23));
                numero("Lineas", s.lineasHoja);
                numero("Alimentacion", s.bandeja);
                numero("Hoja", s.papel);
                letra("Carro", s.carro);
                letra("Orientacion", s.orientacion);
                letra("Forma", s.formaLetra);
                letra("Salto Renglon", s.saltoRenglon);
            } else if (s.tipoImpresora == TipoImpresora::Texto) {
                letra("Salto", s.saltoFinal);
                numero("Lineas", s.lineasHoja);
                letra("Carro", s.carro);
            }
        } else if (registro == "1") {
            if (s.tipoImpresora == TipoImpresora::Windows) {
                s.fuenteComprimida = oSino("FontComprimida", CampoFijo(v, 1, 35));
                s.fuenteNormal = oSino("FontNormal", CampoFijo(v, 36, 35));
                // Sizes start at 0. Only the fixed form reads them from this terminal, so other
                // forms keep the font's own size.
                s.tamanoNormal = s.tamanoComprimida = 0;
                if (FormaFija(s)) {
                    using RutinasConversion::ConvierteNumero;
                    if (!local("FontSizeNormal").isEmpty())
                        s.tamanoNormal = ConvierteNumero(local("FontSizeNormal"));
                    if (!local("FontSizeComprimida").isEmpty())
                        s.tamanoComprimida = ConvierteNumero(local("FontSizeComprimida"));
                }
            } else if (s.tipoImpresora == TipoImpresora::Texto) {
                // On a text-mode printer these fields hold escape sequences, not font names.
                s.fuenteComprimida = escape("ReducidaON", CampoFijo(v, 1, 35));
                s.fuenteNormal = escape("ReducidaOFF", CampoFijo(v, 36, 35));
            }
        } else if (registro == "2") {
            if (s.tipoImpresora == TipoImpresora::Texto) {
                s.resaltadaOn = escape("ResaltadaON", CampoFijo(v, 1, 35));
                s.resaltadaOff = escape("ResaltadaOFF", CampoFijo(v, 36, 35));
            } else if (s.tipoImpresora == TipoImpresora::Fiscal) {
                s.marca = local("Marca");
                s.modelo = local("Modelo");
                s.puntoVenta = local("PV");
                s.recuadro = Entero(local("Recuadro"));
                // For example, a port "COM2" gives serial port 2.
                s.puertoSerie = Entero(s.puerto.mid(3, 1));
                s.comprobante = local("Comprobante");
                // Defaults to "C" when the terminal does not set a receipt type.
                if (s.comprobante.isEmpty())
                    s.comprobante = QStringLiteral("C");
            }
        } else if (registro == "3") {
            if (s.tipoImpresora == TipoImpresora::Texto) {
                s.salto8 = escape("Salto 1/8", CampoFijo(v, 1, 35));
                s.salto6 = escape("Salto 1/6", CampoFijo(v, 36, 35));
            }
        }
    }
    CierraRecordset(rs);
    return resultado;
}

// Ends the run before it starts: nothing is printed.
void Abandona(RegSalida& s) {
    // "FIN" also makes the later FinSalida treat the run as cancelled.
    s.anula = -1;
    estado().EstadoSalida = QStringLiteral("FIN");
}

} // namespace

// Maps printer port names to device files. For example, "LPT1:" is cut to "LPT1" and becomes
// "/dev/lp0", and "COM2" becomes "/dev/ttyS1". Any other name, such as a device path, is returned
// as given after trimming.
QString ArchivoPuerto(const QString& puerto) {
    QString p = puerto.trimmed();
    if (p.startsWith("LPT", Qt::CaseInsensitive))
        p = p.left(4);
    static const QRegularExpression nombre("^(LPT|COM)([1-9])$",
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = nombre.match(p);
    if (m.hasMatch()) {
        const int n = m.captured(2).toInt() - 1;
        return (m.captured(1).toUpper() == "LPT" ? "/dev/lp" : "/dev/ttyS") + QString::number(n);
    }
    return p;
}

namespace {

// Escape codes are characters 1 to 255 written as those very bytes.
bool EscribePuerto(RegSalida& s, const QByteArray& bytes) {
    RecursosSalida& r = Recursos(s);
    // Writing to a port that is not open fails without setting falloPuerto.
    if (!r.puerto || !r.puerto->isOpen())
        return false;
    // A short write or a failed flush marks the port as failed, and FinSalidaImpresora then skips
    // its closing codes.
    if (r.puerto->write(bytes) != bytes.size() || !r.puerto->flush()) {
        r.falloPuerto = true;
        return false;
    }
    return true;
}

bool EscribeCodigos(RegSalida& s, const QString& a, const QString& b) {
    // toLatin1 turns each character from 1 to 255 into that single byte.
    return EscribePuerto(s, (a + b).toLatin1());
}

// A failure while opening the port: Retry repeats the step, Cancel ends the opening.
bool PasoPuerto(RegSalida& s, const std::function<bool()>& paso) {
    for (;;) {
        if (paso())
            return true;
        RecursosSalida& r = Recursos(s);
        const RutinasExportacion::ErrorNumerado e =
            r.puerto ? RutinasExportacion::NumeroErrorArchivo(*r.puerto)
                     : RutinasExportacion::ErrorNumerado{};
        const QString m = "Error Nº: " + QString::number(e.numero) + "\r\n" + e.descripcion +
                          "\r\nImpresora: " + s.impresora.trimmed() +
                          "\r\nPuerto: " + s.puerto.trimmed();
        if (interaccion().mensaje(m, QStringLiteral("Error en Impresora"), Icono::Error,
                                  Botones::ReintentarCancelar,
                                  Respuesta::Cancelar) != Respuesta::Reintentar) {
            s.anula = -1;
            return false;
        }
    }
}

// Puts the installed printer on the targets; every refusal is ignored.
void AplicaImpresora(ImpresoraSistema& p, const QString& dispositivo, const QString& orientacion,
                     int bandeja, int papel, const QString& fuente, double tamano) {
    // A name that is not installed leaves the current selection as it is.
    if (p.instaladas().contains(dispositivo.trimmed()))
        p.selecciona(dispositivo.trimmed());
    if (!orientacion.trimmed().isEmpty())
        p.poneOrientacion(orientacion.trimmed().toUpper() == "P" ? "P" : "L");
    if (bandeja != 0)
        p.poneBandeja(bandeja);
    if (papel != 0)
        p.ponePapel(papel);
    if (!fuente.trimmed().isEmpty())
        p.poneFuente(fuente.trimmed());
    // A size of 0 means the font's own size, so none is set.
    if (tamano != 0)
        p.poneTamano(tamano);
}

} // namespace

// --- Opening, closing and fonts ---------------------------------------------------------------

void AbreImpresora(RegSalida& s, bool abre) {
    s.anula = 0;
    ImpresoraSistema* p = Impresora();
    if (s.tipoImpresora == TipoImpresora::Windows && p) {
        if (abre) {
            // The printer's current settings are kept so that closing can put them back.
            s.dispositivoAnterior = p->dispositivo();
            s.puertoAnterior = p->puerto();
            s.orientacionAnterior = p->orientacion();
            s.bandejaAnterior = p->bandeja();
            s.papelAnterior = p->papel();
            s.fuenteAnterior = p->fuente();
            s.tamanoAnterior = p->tamano();
            AplicaImpresora(*p, s.dispositivo, s.orientacion, s.bandeja, s.papel, s.fuenteNormal,
                            FormaFija(s) ? s.tamanoNormal : 0);
            if (!p->iniciaDocumento()) {
                // Closing restores the saved settings, even though no document was started.
                AbreImpresora(s, false); // the printer goes back as it was
                s.anula = -1;
                return;
            }
        } else {
            const bool entregado = p->finDocumento();
            // The settings are restored whether or not the job was taken.
            AplicaImpresora(*p, s.dispositivoAnterior, s.orientacionAnterior, s.bandejaAnterior,
                            s.papelAnterior, s.fuenteAnterior, s.tamanoAnterior);
            // A job the printing system did not take is lost: the user must know.
            if (!entregado) {
                AvisaTrabajoRechazado(p->falloDocumento(), s.impresora);
                s.anula = -1;
            }
        }
    } else if (s.tipoImpresora == TipoImpresora::Texto) {
        RecursosSalida& r = Recursos(s);
        if (abre) {
            r.falloPuerto = false;
            // The port is opened as the device file that ArchivoPuerto maps it to. Truncate clears
            // the file when the port name is an ordinary file.
            r.puerto = std::make_unique<QFile>(ArchivoPuerto(s.puerto));
            if (!PasoPuerto(
                    s, [&] { return r.puerto->open(QIODevice::WriteOnly | QIODevice::Truncate); }))
                return;
            // Every run begins with the normal-font codes and 1/6-inch spacing.
            if (!PasoPuerto(s, [&] { return EscribeCodigos(s, s.fuenteNormal, s.salto6); }))
                return;
            s.numeroArchivo = 1;
        } else if (r.puerto) {
            r.puerto->close();
            r.puerto.reset();
            s.numeroArchivo = 0;
        }
    }
    if (!abre) {
        s.margenIzquierdo = 0;
        // After closing, the margin and the date line are off, so a later run starts without them
        // unless they are set again.
        s.fechaUsuario = 0;
    }
}

void CambiaLetra(RegSalida& s, const QString& letras) {
    ImpresoraSistema* p = Impresora();
    if (s.tipoImpresora != TipoImpresora::Windows || !p || letras.trimmed().isEmpty())
        return;
    // Letters combine, such as "NB". Because U is handled after B, "BU" ends with bold off.
    const QString l = letras.toUpper();
    const bool fija = FormaFija(s);
    const auto pone = [&](const QString& fuente, double tamano) {
        // A size below 8 is set both before and after the font. Other sizes are set only after it.
        if (fija && tamano < 8)
            p->poneTamano(tamano);
        p->poneFuente(fuente.trimmed());
        if (fija)
            p->poneTamano(tamano);
    };
    if (l.contains('N'))
        pone(s.fuenteNormal, s.tamanoNormal);
    if (l.contains('C'))
        pone(s.fuenteComprimida, s.tamanoComprimida);
    if (l.contains('B'))
        p->poneNegrita(true);
    if (l.contains('U'))
        p->poneNegrita(false);
}

// --- The writer's fixed points ------------------------------------------------------------

void AbreSalidaImpresora(RegSalida& s) {
    // Repeats until an enabled printer that fits this terminal is loaded, or until the user
    // abandons the run through the options screen.
    bool vistaImpresoras = false; // the printers screen was shown for the code being read
    for (;;) {
        if (s.codigoImpresora.trimmed().isEmpty()) {
            // The printer-only options, until one is accepted; without that screen the run
            // cannot go on.
            for (;;) {
                // "X" tells the options screen to offer printers only.
                estado().EstadoSalida = QStringLiteral("X");
                if (!PantallaOpciones())
                    return Abandona(s);
                MuestraOpcionesSalida();
                if (estado().EstadoSalida == "ACEPTAR")
                    break;
                if (estado().EstadoSalida == "FIN")
                    return Abandona(s);
            }
            // The newly accepted options replace the run. Zeroing hojaActual and hojaInicial means
            // the first sheet is written.
            s = estado().OpcionesSalida;
            ReiniciaSalida(s);
            s.hojaActual = 0;
            s.hojaInicial = 0;
        }
        if (LeeImpresora(s) == Carga::NoHabilitada) {
            if (!vistaImpresoras) {
                Aviso("La impresora [" + s.codigoImpresora.trimmed() +
                          "] que desea utilizar no esta\r\nhabilitada para esta terminal.\r\n"
                          "Por favor seleccione una impresora habilitada.",
                      QStringLiteral("Impresoras"), Icono::Informacion);
            }
            ReiniciaSalida(s);
            // The logical-printers screen lets the user enable it, and the printer is read
            // again. Still not enabled (or no such screen): the user picks an enabled printer
            // among the printer-only options, which is also where the run can be abandoned.
            if (PantallaImpresoras() && !vistaImpresoras) {
                vistaImpresoras = true;
                PantallaImpresoras()();
            } else {
                vistaImpresoras = false;
                s.codigoImpresora.clear();
            }
            continue;
        }
        vistaImpresoras = false;
        // Only installed-printer types need the device present in this system. Text-mode and
        // fiscal printers skip this check.
        if (s.tipoImpresora == TipoImpresora::Windows && !ImpresoraInstalada(s.dispositivo)) {
            Aviso("La impresora [ " + s.codigoImpresora.trimmed() + " - " + s.impresora.trimmed() +
                      " ] que desea utilizar\r\nno está instalada en esta Terminal.\r\n"
                      "Por favor instale la impresora o seleccione otra impresora.",
                  QStringLiteral("Impresoras"), Icono::Informacion);
            s.codigoImpresora.clear();
            ReiniciaSalida(s);
            continue;
        }
        break;
    }
    AbreImpresora(s, true);
    if (s.anula || s.tipoImpresora != TipoImpresora::Windows)
        return;
    // Loads the normal font before measuring lines, so that the line height below is the one the
    // run prints with.
    CambiaLetra(s, QStringLiteral("N"));
    if (s.lineasHoja == 0) {
        ImpresoraSistema& p = *Impresora();
        const double alto = p.altoPagina();
        const double linea = FormaFija(s) ? PasoLinea(s) : std::floor(p.altoTexto("A"));
        // With a page height of 15000 and a 240-twip step, this gives 62 lines. A zero line height
        // gives 0 lines.
        s.lineasHoja = linea > 0 ? int(alto) / int(linea) : 0;
    }
}

void NuevaHojaImpresora(RegSalida& s) {
    if (s.tipoImpresora == TipoImpresora::Windows) {
        // Each sheet on an installed printer starts in the compressed font.
        CambiaLetra(s, QStringLiteral("C"));
    } else if (s.tipoImpresora == TipoImpresora::Texto) {
        // On a text-mode printer, each sheet starts with the compressed codes and 1/6-inch
        // spacing.
        if (!EscribeCodigos(s, s.fuenteComprimida, s.salto6)) {
            const auto e = ErrorPuerto(s);
            Aviso("Error Nº: " + QString::number(e.numero) + "\r\n" + e.descripcion,
                  QStringLiteral("Encabezado Impresión"), Icono::Error);
            s.anula = -1;
        }
    }
}

bool LineaImpresora(RegSalida& s) {
    const QString linea = SinBlancosFinales(s.texto);
    if (s.tipoImpresora == TipoImpresora::Windows) {
        ImpresoraSistema* p = Impresora();
        if (!p || !p->imprime(linea))
            return false;
        if (FormaFija(s)) {
            // Every line advances exactly 1/6 or 1/8 inch, whatever the font's height.
            const double resto = PasoLinea(s) - p->altoTexto(linea);
            if (resto > 0)
                p->baja(resto);
        }
        return true;
    }
    if (s.tipoImpresora == TipoImpresora::Texto) {
        QString t = linea;
        // NUL characters become spaces before encoding.
        t.replace(QChar(0), ' ');
        // The line is encoded in this printer's code page and ended with CR LF.
        return EscribePuerto(s, CodificaPagina(t, PaginaImpresora(s.codigoImpresora)) + "\r\n");
    }
    return true; // a fiscal printer prints nothing here; the line still counts
}

RutinasExportacion::ErrorNumerado ErrorPuerto(RegSalida& s) {
    RecursosSalida& r = Recursos(s);
    if (r.puerto)
        return RutinasExportacion::NumeroErrorArchivo(*r.puerto);
    // Without a port, the error is a default ErrorNumerado.
    return {};
}

void FinHojaImpresora(RegSalida& s) {
    if (s.tipoImpresora == TipoImpresora::Windows) {
        // The next sheet starts on a new page.
        if (Impresora())
            Impresora()->nuevaPagina();
    } else if (s.tipoImpresora == TipoImpresora::Texto) {
        // A text-mode sheet is padded with blank lines up to lineasHoja. A failed or cancelled
        // write stops the run with "FIN".
        while (s.linea <= s.lineasHoja) {
            s.texto.clear();
            ImprimeLinea(s);
            if (s.anula) {
                estado().EstadoSalida = QStringLiteral("FIN");
                break;
            }
        }
    }
}

void FinSalidaImpresora(RegSalida& s) {
    // The closing codes are sent only while the port has not failed.
    if (s.tipoImpresora == TipoImpresora::Texto && !Recursos(s).falloPuerto && Recursos(s).puerto) {
        EscribeCodigos(s, s.fuenteNormal, s.salto6);
        // "S" pads the last sheet to its full length, like every earlier sheet.
        if (s.saltoFinal.trimmed() == "S") {
            while (s.linea <= s.lineasHoja) {
                s.texto.clear();
                ImprimeLinea(s);
                if (s.anula)
                    break;
            }
        }
    } else if (s.tipoImpresora == TipoImpresora::Windows) {
        CambiaLetra(s, QStringLiteral("N"));
    }
    // Closing always comes last: the port is released, or the installed printer goes back to its
    // saved state.
    AbreImpresora(s, false);
}

// --- Installed printers -------------------------------------------------------------------

ImpresoraSistema*& Impresora() {
    // The screen layer sets this pointer, and a registered reset returns it to null. The routines
    // here test for null before using it.
    static ImpresoraSistema* p = nullptr;
    static const bool reinicio = (RegistraReinicio([] { p = nullptr; }), true);
    (void)reinicio;
    return p;
}

bool ImpresoraInstalada(const QString& dispositivo) {
    // An empty or blank device name never counts as installed.
    return Impresora() && !dispositivo.trimmed().isEmpty() &&
           Impresora()->instaladas().contains(dispositivo.trimmed());
}

} // namespace RutinasImpresion
