#pragma once
// One member of a zip file (an .xlsx), read with the system's unzip.

#include <QByteArray>
#include <QProcess>
#include <QString>

inline QByteArray Descomprime(const QString& zip, const QString& miembro) {
    QProcess p;
    p.start("unzip", {"-p", zip, miembro});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}
