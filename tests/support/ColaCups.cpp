#include "ColaCups.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <optional>

namespace {
// The only folders searched for cupsd, lpadmin, cupsaccept and cupsreject; lpstat is looked up on
// PATH.
const QStringList kSbin = {"/usr/sbin", "/usr/bin", "/sbin"};
const QString kPpdPdf = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

// A file that cannot be opened is silently left unwritten; cupsd then fails to start or to make
// its socket, which inicia reports.
void Escribe(const QString& nombre, const QString& texto) {
    QFile f(nombre);
    if (f.open(QIODevice::WriteOnly))
        f.write(texto.toUtf8());
}

// Adds the queue 'nombre' to the scheduler in force; its error output when refused.
std::optional<QString> Alta(const QString& nombre, const QString& ppd, const QString& salida) {
    QProcess alta;
    alta.start(QStandardPaths::findExecutable("lpadmin", kSbin),
               {"-p", nombre, "-E", "-v", "file://" + salida, "-P", ppd});
    if (!alta.waitForFinished(30000) || alta.exitCode() != 0)
        return "lpadmin: " + QString::fromLocal8Bit(alta.readAllStandardError());
    return std::nullopt;
}
} // namespace

ColaCups::~ColaCups() {
    // Stops the scheduler before the variable and the library are turned back; the library is
    // reset only when inicia got as far as setting socket_.
    detiene();
    qunsetenv("CUPS_SERVER");
    if (!socket_.isEmpty())
        cupsSetServer(nullptr); // also drops the library's connection to this scheduler
}

bool ColaCups::inicia() {
    const QString cupsd = QStandardPaths::findExecutable("cupsd", kSbin);
    if (cupsd.isEmpty() || QStandardPaths::findExecutable("lpadmin", kSbin).isEmpty() ||
        !QFile::exists(kPpdPdf))
        return falla("cupsd, lpadmin or the generic PDF printer description is missing");
    // The scheduler runs its backends as another user: its folders must be open to it.
    base_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tvr-cups-XXXXXX");
    if (!base_->isValid())
        return falla("no temporary folder");
    const QString b = base_->path();
    QFile::setPermissions(b, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                 QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                 QFile::ExeGroup);
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "salida"}) {
        if (!QDir(b).mkdir(sub))
            return falla(QString("could not make the scheduler's folder ") + sub);
        QFile::setPermissions(b + "/" + sub, QFileDevice::Permissions(0x7777));
    }
    const QString socket = b + "/cups.sock";
    // The scheduler listens only on the socket inside this folder, and any client may reach it
    // with no default authentication.
    Escribe(b + "/cupsd.conf", "LogLevel warn\nListen " + socket +
                                   "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                   "<Location />\n  Order allow,deny\n  Allow all\n"
                                   "</Location>\n<Policy default>\n  <Limit All>\n"
                                   "    Order deny,allow\n  </Limit>\n</Policy>\n");
    Escribe(b + "/cups-files.conf", "FileDevice Yes\nServerRoot " + b + "\nRequestRoot " + b +
                                        "/spool\nCacheDir " + b + "/cache\nStateDir " + b +
                                        "/state\nTempDir " + b + "/tmp\nErrorLog " + b +
                                        "/log/error_log\nAccessLog " + b +
                                        "/log/access_log\nPageLog " + b + "/log/page_log\n");
    // -f keeps cupsd in the foreground as this QProcess's child, so detiene can end it.
    servidor_.start(cupsd, {"-f", "-c", b + "/cupsd.conf", "-s", b + "/cups-files.conf"});
    if (!servidor_.waitForStarted(10000))
        return falla("cupsd did not start");
    // Waits up to 100 × 100 ms, about ten seconds, for the socket to appear.
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
        QTest::qWait(100);
    if (!QFile::exists(socket))
        return falla("cupsd: " + QString::fromLocal8Bit(servidor_.readAll()));
    // The programs started from here (lpadmin, lpstat) read the variable; this process's print
    // library is told directly, as it would keep an earlier scheduler otherwise.
    socket_ = socket;
    qputenv("CUPS_SERVER", socket_.toLocal8Bit());
    cupsSetServer(socket_.toLocal8Bit().constData());
    salida_ = b + "/salida/hoja.pdf";
    if (const auto e = Alta(Cola, kPpdPdf, salida_))
        return falla(*e);
    return true;
}

bool ColaCups::agregaCola(const QString& nombre, const QString& ppd, const QString& salida) {
    if (const auto e = Alta(nombre, ppd, salida))
        return falla(*e);
    return true;
}

QString ColaCups::PpdConBandejas(const QString& carpeta, const QStringList& bandejas) {
    QFile base(kPpdPdf);
    if (!base.open(QIODevice::ReadOnly))
        return {};
    QByteArray texto = base.readAll();
    // An InputSlot option group whose default is the first name (empty for an empty list) and one
    // choice per name, each written as Latin-1: {"Arriba","Abajo"} gives "*DefaultInputSlot:
    // Arriba" and two "*InputSlot" lines.
    QByteArray bloque = "*OpenUI *InputSlot/Media Source: PickOne\n"
                        "*OrderDependency: 20 AnySetup *InputSlot\n*DefaultInputSlot: " +
                        bandejas.value(0).toLatin1() + "\n";
    for (const QString& b : bandejas)
        bloque += "*InputSlot " + b.toLatin1() + "/" + b.toLatin1() + ": \"\"\n";
    bloque += "*CloseUI: *InputSlot\n";
    // The group goes just before the PageSize group; without that anchor, as without the base file
    // or a full write, the result is empty.
    const qsizetype donde = texto.indexOf("*JCLOpenUI *PageSize");
    if (donde < 0)
        return {};
    texto.insert(donde, bloque);
    const QString ruta = carpeta + "/bandejas.ppd";
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size())
        return {};
    return ruta;
}

QString ColaCups::impreso() {
    // Polls up to 300 times, each an lpstat of up to ten seconds then 100 ms; the path is returned
    // even if the loop runs out, so the caller checks the file.
    for (int i = 0; i < 300; ++i) {
        QProcess cola;
        cola.start("lpstat", {"-o", Cola});
        cola.waitForFinished(10000);
        if (cola.readAllStandardOutput().trimmed().isEmpty() && QFile::exists(salida_))
            break;
        QTest::qWait(100);
    }
    return salida_;
}

bool ColaCups::aceptaTrabajos(bool acepta) {
    const QString orden = acepta ? "cupsaccept" : "cupsreject";
    QProcess p;
    p.start(QStandardPaths::findExecutable(orden, kSbin), {Cola});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return falla(orden + ": " + QString::fromLocal8Bit(p.readAllStandardError()));
    return true;
}

void ColaCups::detiene() {
    // Nothing to do once stopped, so a Fallas case followed by the destructor stops it only once.
    if (servidor_.state() == QProcess::NotRunning)
        return;
    servidor_.terminate();
    if (!servidor_.waitForFinished(10000))
        servidor_.kill();
}

QList<ColaCups::Falla> ColaCups::Fallas() {
    return {
        {"queue refusing jobs", [](ColaCups& c) { return c.aceptaTrabajos(false); },
         "Destination \"" + Cola + "\" is not accepting jobs"},
        {"scheduler gone",
         [](ColaCups& c) {
             c.detiene();
             return true;
         },
         QString::fromUtf8("no se pudo comunicar con el servicio de impresión: ")},
    };
}

// Lets each failing step end with return falla(...).
bool ColaCups::falla(const QString& e) {
    error_ = e;
    return false;
}

void EsperaAvisoRechazo(const MensajeVisto& m, const QString& motivo, const QString& impresora) {
    EXPECT_EQ(m.titulo, "Error en Impresora");
    EXPECT_EQ(m.icono, Icono::Error);
    const QString inicio = QString::fromUtf8("Error Nº: 482\r\nError de impresora: el sistema "
                                             "de impresión no aceptó el trabajo (");
    const QString fin = ").\r\nImpresora: " + impresora;
    EXPECT_TRUE(m.texto.startsWith(inicio + motivo)) << m.texto.toStdString();
    EXPECT_TRUE(m.texto.endsWith(fin)) << m.texto.toStdString();
    EXPECT_GT(m.texto.size(), inicio.size() + fin.size()); // the scheduler's reason
}
