#include "grid/export/TextoRegional.h"

#include "shell/Estado.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace RutinasExportacion {

bool EsNumero(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool EsTexto(const QVariant& valor) {
    return valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QChar;
}

QString TextoRegional(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Shortest form that reads back the same number, with the regional decimal symbol.
        QString t = QString::number(valor.toDouble(), 'g', 15);
        return t.replace('.', estado().regional.decimal);
    }
    case QMetaType::QDate:
        return valor.toDate().toString("dd/MM/yyyy");
    case QMetaType::QDateTime: {
        const QDateTime d = valor.toDateTime();
        if (d.time() == QTime(0, 0))
            return d.date().toString("dd/MM/yyyy");
        return d.toString("dd/MM/yyyy HH:mm:ss");
    }
    case QMetaType::QTime:
        return valor.toTime().toString("HH:mm:ss");
    default:
        return valor.toString();
    }
}

} // namespace RutinasExportacion
