#pragma once
// Argentine number conventions (decimal comma) for Qt and for the C library, so that a test
// catches a number written through either. A machine without the es_AR locale gets its
// number category built into a private folder.

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <cstring>

// True when both Qt and the C library now write 7.5 as "7,5".
inline bool PoneNumerosConComa() {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    if (!std::setlocale(LC_NUMERIC, "es_AR.UTF-8")) {
        static QTemporaryDir carpeta; // lives as long as the test program
        const QString fuente = carpeta.filePath("numeros");
        QFile f(fuente);
        if (f.open(QIODevice::WriteOnly))
            f.write("LC_NUMERIC\ncopy \"es_AR\"\nEND LC_NUMERIC\n");
        f.close();
        // -c: the other categories are missing on purpose (and warned about: kept quiet).
        QProcess localedef;
        localedef.setStandardOutputFile(QProcess::nullDevice());
        localedef.setStandardErrorFile(QProcess::nullDevice());
        localedef.start("localedef",
                        {"-c", "-i", fuente, "-f", "UTF-8", carpeta.filePath("es_AR.UTF-8")});
        localedef.waitForFinished(60000);
        qputenv("LOCPATH", QFile::encodeName(carpeta.path()));
        std::setlocale(LC_NUMERIC, "es_AR.UTF-8");
        qunsetenv("LOCPATH"); // the locale stays loaded; later look-ups use the system's
    }
    return std::strcmp(std::localeconv()->decimal_point, ",") == 0 &&
           QLocale().decimalPoint() == QLatin1String(",");
}
