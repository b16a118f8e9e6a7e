#pragma once
// A CUPS queue of the tests' own, served by a throwaway scheduler, whose device is a PDF file:
// what is printed goes through the same path as to a printer on the desk. One queue per test
// process: libcups keeps talking to the first scheduler it met.
//
//     ColaCups cola;
//     if (!cola.inicia()) ... // cola.error() says why; tests fail under CI, skip elsewhere
//     ... print on ColaCups::Cola ...
//     QString pdf = cola.impreso(); // once the queue has no job left

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class ColaCups {
public:
    static inline const QString Cola = QStringLiteral("TavrinoPrueba");

    ~ColaCups() {
        if (servidor_.state() != QProcess::NotRunning) {
            servidor_.terminate();
            if (!servidor_.waitForFinished(10000))
                servidor_.kill();
        }
        qunsetenv("CUPS_SERVER");
    }

    // Starts the scheduler and adds the queue; false (with error()) when it cannot.
    bool inicia() {
        const QStringList sbin = {"/usr/sbin", "/usr/bin", "/sbin"};
        const QString cupsd = QStandardPaths::findExecutable("cupsd", sbin);
        const QString lpadmin = QStandardPaths::findExecutable("lpadmin", sbin);
        const QString ppd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
        if (cupsd.isEmpty() || lpadmin.isEmpty() || !QFile::exists(ppd))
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
            QDir(b).mkdir(sub);
            QFile::setPermissions(b + "/" + sub, QFileDevice::Permissions(0x7777));
        }
        socket_ = b + "/cups.sock";
        escribe(b + "/cupsd.conf", "LogLevel warn\nListen " + socket_ +
                                       "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                       "<Location />\n  Order allow,deny\n  Allow all\n"
                                       "</Location>\n<Policy default>\n  <Limit All>\n"
                                       "    Order deny,allow\n  </Limit>\n</Policy>\n");
        escribe(b + "/cups-files.conf", "FileDevice Yes\nServerRoot " + b + "\nRequestRoot " + b +
                                            "/spool\nCacheDir " + b + "/cache\nStateDir " + b +
                                            "/state\nTempDir " + b + "/tmp\nErrorLog " + b +
                                            "/log/error_log\nAccessLog " + b +
                                            "/log/access_log\nPageLog " + b + "/log/page_log\n");
        servidor_.start(cupsd, {"-f", "-c", b + "/cupsd.conf", "-s", b + "/cups-files.conf"});
        if (!servidor_.waitForStarted(10000))
            return falla("cupsd did not start");
        for (int i = 0; i < 100 && !QFile::exists(socket_); ++i)
            QTest::qWait(100);
        if (!QFile::exists(socket_))
            return falla("cupsd: " + QString::fromLocal8Bit(servidor_.readAll()));
        qputenv("CUPS_SERVER", socket_.toLocal8Bit());
        salida_ = b + "/salida/hoja.pdf";
        QProcess alta;
        alta.start(lpadmin, {"-p", Cola, "-E", "-v", "file://" + salida_, "-P", ppd});
        if (!alta.waitForFinished(30000) || alta.exitCode() != 0)
            return falla("lpadmin: " + QString::fromLocal8Bit(alta.readAllStandardError()));
        return true;
    }
    const QString& error() const { return error_; }

    // Adds another queue of the same scheduler, with its own printer description, writing to
    // 'salida'. False (with error()) when the scheduler refuses it.
    bool agregaCola(const QString& nombre, const QString& ppd, const QString& salida) {
        QProcess alta;
        alta.start(QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin", "/sbin"}),
                   {"-p", nombre, "-E", "-v", "file://" + salida, "-P", ppd});
        if (!alta.waitForFinished(30000) || alta.exitCode() != 0)
            return falla("lpadmin: " + QString::fromLocal8Bit(alta.readAllStandardError()));
        return true;
    }
    // A printer description of the tests' own: the generic PDF printer with paper sources
    // (input slots) of the given names, written in 'carpeta'. Empty when it cannot be made.
    static QString PpdConBandejas(const QString& carpeta, const QStringList& bandejas) {
        QFile base("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
        if (!base.open(QIODevice::ReadOnly))
            return {};
        QByteArray texto = base.readAll();
        QByteArray bloque = "*OpenUI *InputSlot/Media Source: PickOne\n"
                            "*OrderDependency: 20 AnySetup *InputSlot\n*DefaultInputSlot: " +
                            bandejas.value(0).toLatin1() + "\n";
        for (const QString& b : bandejas)
            bloque += "*InputSlot " + b.toLatin1() + "/" + b.toLatin1() + ": \"\"\n";
        bloque += "*CloseUI: *InputSlot\n";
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
    // The scheduler's own folder, readable by the printing backends.
    QString carpeta() const { return base_ ? base_->path() : QString(); }

    // The printed file once the queue has no job left.
    QString impreso() {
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

private:
    bool falla(const QString& e) {
        error_ = e;
        return false;
    }
    static void escribe(const QString& nombre, const QString& texto) {
        QFile f(nombre);
        if (f.open(QIODevice::WriteOnly))
            f.write(texto.toUtf8());
    }

    std::unique_ptr<QTemporaryDir> base_;
    QProcess servidor_;
    QString socket_, salida_, error_;
};

// Fails under CI and skips elsewhere when the machine has no CUPS scheduler.
#define REQUIERE_CUPS(cola)                                                                        \
    do {                                                                                           \
        if (!(cola).inicia()) {                                                                    \
            if (qEnvironmentVariable("CI") == "true")                                              \
                FAIL() << (cola).error().toStdString();                                            \
            GTEST_SKIP() << (cola).error().toStdString();                                          \
        }                                                                                          \
    } while (0)
