/*
 * Formats what a Grilla shows through a proxy over its source model. ModeloGrilla asks the grid
 * for each column's format, field type, alignment, colours, caption and sort picture. It turns the
 * raw Qt::EditRole value into display text with the regional separators from estado(). Cells
 * written by the screen are kept in a hash keyed by (row, column) and shadow the source until
 * olvidaEditados clears them. Sort pictures are loaded from files and cached per direction, and
 * the current-row arrow is drawn once. ModeloArreglo serves an unbound grid from a column-major
 * array of strings with its own captions.
 */
#include "grid/ui/ModeloGrilla.h"

#include "grid/CriterioBusqueda.h"
#include "grid/DisenoGrilla.h"
#include "grid/ui/Grilla.h"
#include "shell/Carpetas.h"
#include "shell/Estado.h"

#include <QBitmap>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

namespace {
// Codes other than Derecha and Centrado, unknown ones included, align left; every case is
// vertically centred.
Qt::Alignment Alineacion(int codigo) {
    switch (codigo) {
    case Grilla::Derecha:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Grilla::Centrado:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The sort pictures of the program folder, else the installed ones; names compared without
// regard to case; a missing file gives no picture. A bitmap has no transparency: the colour of
// its corner is the header's.
QPixmap LeeImagenOrden(const QStringList& carpetas, const QString& buscado, QString& archivo) {
    // archivo is cleared first so a failed search leaves it empty, and then the caller's change
    // check watches only the folders.
    archivo.clear();
    for (const QString& carpeta : carpetas) {
        const QDir d(carpeta);
        for (const QString& f : d.entryList(QDir::Files)) {
            // buscado must already be lower case, because only the listed name is lowered before
            // comparing.
            if (f.toLower() != buscado)
                continue;
            archivo = d.filePath(f);
            QPixmap p(archivo);
            if (!p.isNull())
                p.setMask(p.createHeuristicMask());
            // A file that matches but does not load still ends the search, giving a null pixmap
            // without trying the next folder.
            return p;
        }
    }
    return {};
}

// Headers are painted often: a picture is read again only when a folder or its file changed.
QPixmap ImagenOrden(bool descendente) {
    struct Guardada {
        QStringList carpetas;
        QList<QDateTime> cambios; // of the folders, then of the file found
        QString archivo;
        QPixmap imagen;
        bool leida = false;
    };
    // One cache per direction (index 0 ascending, 1 descending), shared by every grid in the
    // program.
    static Guardada guardadas[2];
    Guardada& g = guardadas[descendente ? 1 : 0];
    const QStringList carpetas = {CarpetaPrograma(), CarpetaRecursos()};
    const auto cambios = [&carpetas](const QString& archivo) {
        QList<QDateTime> c;
        for (const QString& carpeta : carpetas)
            c << QFileInfo(carpeta).lastModified();
        if (!archivo.isEmpty())
            c << QFileInfo(archivo).lastModified();
        return c;
    };
    // The cache is re-read when a folder's or the found file's modification time differs; for
    // example, replacing sortup.bmp in the program folder changes its time, so the next header
    // paint reads it again.
    if (!g.leida || g.carpetas != carpetas || g.cambios != cambios(g.archivo)) {
        g.imagen = LeeImagenOrden(carpetas, descendente ? "sortdown.bmp" : "sortup.bmp", g.archivo);
        g.carpetas = carpetas;
        // Times are taken after the read so that g.archivo names the file found this time.
        g.cambios = cambios(g.archivo);
        g.leida = true;
    }
    return g.imagen;
}
QPixmap FlechaFilaActual() {
    // Drawn on first use only: a black right-pointing triangle in an 8 by 8 transparent pixmap.
    static const QPixmap flecha = [] {
        QPixmap p(8, 8);
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(Qt::black);
        pintor.drawPolygon(QPolygon({QPoint(1, 0), QPoint(7, 4), QPoint(1, 8)}));
        return p;
    }();
    return flecha;
}
} // namespace

ModeloGrilla::ModeloGrilla(Grilla* grilla) : QIdentityProxyModel(grilla), grilla_(grilla) {}

QString ModeloGrilla::texto(const QVariant& valor, int col) const {
    // Null or invalid values show as empty text before any type or format is considered.
    if (valor.isNull() || !valor.isValid())
        return {};
    const Separadores& r = estado().regional;
    const QString formato = grilla_->formatoNumero(col);
    using RutinasGrilla::TipoCampo;
    const auto& campos = grilla_->campos();
    // Columns beyond the grid's field list are treated as text.
    const TipoCampo tipo = col < campos.size() ? campos[col].tipo : TipoCampo::Texto;
    if (tipo == TipoCampo::Fecha) {
        // A column with a date format shows what it asks for (a time of day too, say); a
        // number format a layout gave it does not apply.
        if (RutinasGrilla::EsFormatoFecha(formato)) {
            const QDateTime f = RutinasGrilla::FechaHoraDeValor(valor);
            if (f.isValid())
                return RutinasGrilla::AplicaFormatoFecha(f, formato);
        }
        const QDate f = RutinasGrilla::FechaDeValor(valor);
        if (f.isValid())
            return f.toString("dd/MM/yyyy");
    }
    const int t = valor.typeId();
    // A value is formatted as a number when the field is numeric or the value itself holds a
    // double, int or long long, even in a text column.
    const bool numero = tipo == TipoCampo::Numero || t == QMetaType::Double ||
                        t == QMetaType::Int || t == QMetaType::LongLong;
    if (numero) {
        bool ok = false;
        const double v = valor.toDouble(&ok);
        if (ok) {
            if (!formato.isEmpty())
                return RutinasGrilla::AplicaFormato(v, formato, r.decimal, r.miles);
            // Without a format, up to 15 significant digits are shown with the point turned into
            // the regional decimal; for example, 1234.5 with a comma decimal shows "1234,5", with
            // no thousands separator.
            QString s = QString::number(v, 'g', 15);
            return s.replace('.', r.decimal);
        }
    }
    return valor.toString();
}

QVariant ModeloGrilla::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid())
        return {};
    const QVariant* escrito = editado(indice.row(), indice.column());
    // An edited cell gives its stored value for editing and its formatted text for display, while
    // other roles still come from the source and the grid.
    if (escrito && (rol == Qt::EditRole || rol == Qt::DisplayRole))
        return rol == Qt::EditRole ? *escrito : QVariant(texto(*escrito, indice.column()));
    switch (rol) {
    case Qt::DisplayRole:
        // Display text is always built from the EditRole value, so the source's own display text
        // is never shown.
        return texto(QIdentityProxyModel::data(indice, Qt::EditRole), indice.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Alineacion(grilla_->alineacionItem(indice.column())));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        const auto [texto, fondo] = grilla_->coloresCelda(indice.row(), indice.column());
        const QColor& c = rol == Qt::ForegroundRole ? texto : fondo;
        // An invalid colour from the grid means none was set, so the source's value for that role
        // is used.
        return c.isValid() ? QVariant(c) : QIdentityProxyModel::data(indice, rol);
    }
    default:
        return QIdentityProxyModel::data(indice, rol);
    }
}

QVariant ModeloGrilla::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o == Qt::Vertical) {
        // Record selectors: no row numbers; a small arrow on the current row.
        if (rol == Qt::DisplayRole)
            return QString();
        if (rol == Qt::DecorationRole)
            return seccion == grilla_->filaActual() ? QVariant(FlechaFilaActual()) : QVariant();
        return QIdentityProxyModel::headerData(seccion, o, rol);
    }
    switch (rol) {
    case Qt::DisplayRole:
        return grilla_->titulo(seccion);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Alineacion(grilla_->alineacionTitulo(seccion)));
    case Qt::DecorationRole: {
        const Grilla::ImagenOrden i = grilla_->imagenOrden(seccion);
        if (i == Grilla::SinImagen)
            return {};
        const QPixmap p = ImagenOrden(i == Grilla::Descendente);
        // A missing or unreadable picture file gives no decoration rather than an empty pixmap.
        return p.isNull() ? QVariant() : QVariant(p);
    }
    default:
        return QIdentityProxyModel::headerData(seccion, o, rol);
    }
}

Qt::ItemFlags ModeloGrilla::flags(const QModelIndex& indice) const {
    // Lists are read-only (records change through the screens) unless the screen edits cells.
    const Qt::ItemFlags f = QIdentityProxyModel::flags(indice) & ~Qt::ItemIsEditable;
    return indice.isValid() && grilla_->puedeEditar(indice.column()) ? f | Qt::ItemIsEditable : f;
}

void ModeloGrilla::ponEditado(int fila, int col, const QVariant& valor) {
    editados_.insert({fila, col}, valor);
    // columnasEditadas_ grows to cover the column so editado can skip columns never written; a
    // second write to the same cell replaces its value.
    if (col >= columnasEditadas_.size())
        columnasEditadas_.resize(col + 1);
    columnasEditadas_[col] = true;
    const QModelIndex i = index(fila, col);
    Q_EMIT dataChanged(i, i);
}

void ModeloGrilla::avisaEncabezado() {
    // With no columns the signalled range would be 0 to -1, so nothing is sent.
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ModeloArreglo::pon(const QVector<QStringList>& arreglo, const QStringList& titulos) {
    // The reset brackets around the swap make attached views drop everything and read the new
    // array again.
    beginResetModel();
    arreglo_ = arreglo;
    titulos_ = titulos;
    endResetModel();
}

int ModeloArreglo::rowCount(const QModelIndex& padre) const {
    // The row count is the length of the first column: shorter columns show empty strings past
    // their end, and longer ones are cut.
    return padre.isValid() || arreglo_.isEmpty() ? 0 : int(arreglo_.first().size());
}

int ModeloArreglo::columnCount(const QModelIndex& padre) const {
    // Columns are as many as the arrays or the captions, whichever is more; for example, 2 arrays
    // and 3 captions give 3 columns, the third empty.
    return padre.isValid() ? 0 : int(std::max(arreglo_.size(), titulos_.size()));
}

QVariant ModeloArreglo::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole))
        return {};
    if (indice.column() >= arreglo_.size())
        return QString();
    const QStringList& c = arreglo_[indice.column()];
    return indice.row() < c.size() ? c[indice.row()] : QString();
}

QVariant ModeloArreglo::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o == Qt::Horizontal && rol == Qt::DisplayRole)
        return seccion < titulos_.size() ? titulos_[seccion] : QString();
    return QAbstractTableModel::headerData(seccion, o, rol);
}
