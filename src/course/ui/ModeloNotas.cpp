/*
 * Holds the students of one period in memory and shows four columns, the last being the mark named
 * by the code given to carga; a partial mark is kept as a number, NOTA and FINAL as text.
 * DelegadoNota edits that column with a line edit whose keys it filters and whose text it checks
 * with valorAceptado. An accepted value goes to ModeloNotas::setData, which updates the student's
 * ALUMNOS row inside a GuardaTransaccion before changing the cached value. TablaNotas lets the
 * screen end an open edit the same way Enter does, so a refused value keeps the cell open.
 */
#include "course/ui/ModeloNotas.h"

#include "course/RutinasCursos.h"
#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "db/GuardaTransaccion.h"
#include "db/Recordset.h"
#include "db/TextoSQL.h"
#include "shell/Estado.h"
#include "shell/Interaccion.h"
#include "shell/RutinasConversion.h"

#include <QKeyEvent>
#include <QLineEdit>

using namespace RutinasCursos;

void ModeloNotas::carga(Recordset& rs, const QString& codigo) {
    // The reset brackets let views drop their rows while the list and the code change together;
    // columnaBase is read only after codigo_ is set, so it names the new mark.
    beginResetModel();
    codigo_ = codigo;
    filas_.clear();
    filas_.reserve(rs.cantidad());
    const QString columna = columnaBase();
    for (rs.primero(); !rs.eof(); rs.siguiente()) {
        Fila f{rs.texto("ANO").trimmed(),
               rs.texto("CRL").trimmed(),
               rs.texto("NRO").trimmed(),
               rs.texto("REGISTRO").trimmed(),
               rs.texto("NOMBRE").trimmed(),
               rs.texto("PANEL").trimmed(),
               QVariant()};
        // esNotaPeriodo depends on codigo_ set above: for "NO" or "FI" the text of NOTA or FINAL
        // is kept, and for a partial code such as "T1" the number in column T1.
        f.nota =
            esNotaPeriodo() ? QVariant(rs.texto(columna).trimmed()) : QVariant(rs.numero(columna));
        filas_.append(std::move(f));
    }
    endResetModel();
}

void ModeloNotas::limpia() {
    beginResetModel();
    filas_.clear();
    endResetModel();
}

QString ModeloNotas::columnaBase() const {
    // The two period codes map to their column names, and any other code is the column name
    // itself, e.g. "P2" gives column P2.
    return codigo_ == "NO" ? QStringLiteral("NOTA") : codigo_ == "FI" ? "FINAL" : codigo_;
}

QString ModeloNotas::tituloNota() const {
    return codigo_ == "NO" ? QStringLiteral("Nota") : codigo_ == "FI" ? "Final" : codigo_;
}

QVariant ModeloNotas::valor(int fila) const {
    return fila >= 0 && fila < filas_.size() ? filas_[fila].nota : QVariant();
}

QString ModeloNotas::registro(int fila) const {
    return fila >= 0 && fila < filas_.size() ? filas_[fila].registro : QString();
}

int ModeloNotas::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(filas_.size());
}

int ModeloNotas::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : 4;
}

QVariant ModeloNotas::data(const QModelIndex& indice, int rol) const {
    // Rows past the end give no data; the column is not checked here, and any column past Panel
    // falls to the mark in the switch.
    if (!indice.isValid() || indice.row() >= filas_.size())
        return {};
    const Fila& f = filas_[indice.row()];
    // Editing gets the raw stored value, not the formatted text, so the editor starts from the
    // number or the text as it is kept.
    if (rol == Qt::EditRole && indice.column() == Nota)
        return f.nota;
    // Numeric marks are right aligned; period marks keep the default alignment.
    if (rol == Qt::TextAlignmentRole && indice.column() == Nota && !esNotaPeriodo())
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (rol != Qt::DisplayRole)
        return {};
    switch (indice.column()) {
    case Registro:
        return f.registro;
    case Nombre:
        return f.nombre;
    case Panel:
        return f.panel;
    default:
        if (esNotaPeriodo())
            return f.nota;
        // "#0.00;;\ ": two decimals, and a zero as a blank.
        if (const double v = f.nota.toDouble(); v != 0)
            return QString::number(v, 'f', 2).replace('.', estado().regional.decimal);
        return QStringLiteral(" ");
    }
}

QVariant ModeloNotas::headerData(int seccion, Qt::Orientation o, int rol) const {
    // Vertical headers and roles other than display keep the base behavior.
    if (o != Qt::Horizontal || rol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(seccion, o, rol);
    switch (seccion) {
    case Registro:
        return QStringLiteral("Nro.Reg.");
    case Nombre:
        return QStringLiteral("Apellido y Nombres");
    case Panel:
        return QStringLiteral("Panel");
    default:
        return tituloNota();
    }
}

Qt::ItemFlags ModeloNotas::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    // Only the mark column is editable; the other three are read-only.
    if (indice.column() == Nota)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloNotas::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    // Only an edit of the mark on an existing row is written; any other call changes nothing.
    if (rol != Qt::EditRole || indice.column() != Nota || indice.row() >= filas_.size())
        return false;
    Fila& f = filas_[indice.row()];
    // The column is one of the thirteen of the mark list; the key is quoted.
    const QString nuevo = esNotaPeriodo() ? RutinasBaseDatos::TextoSQL(valor.toString())
                                          : TextoNumero(valor.toDouble());
    // CondicionClave is built from this row's ano, crl, nro and registro, so the update is limited
    // to the student the cell belongs to.
    const QString sql = "UPDATE ALUMNOS SET " + columnaBase() + " = " + nuevo +
                        CondicionClave(f.ano, f.crl, f.nro, f.registro);
    using namespace RutinasBaseDatos;
    GuardaTransaccion t;
    // On a false outcome the cached value is left unchanged and false goes back to the caller, so
    // the Enter path does not close the cell.
    if (!t.termina(EjecutaSQL(sql, QStringLiteral("Actualiza Alumno"))))
        return false;
    f.nota = valor;
    Q_EMIT dataChanged(indice, indice);
    return true;
}

DelegadoNota::DelegadoNota(ModeloNotas* modelo, QString titulo, QObject* parent)
    : QStyledItemDelegate(parent), modelo_(modelo), titulo_(std::move(titulo)) {}

QWidget* DelegadoNota::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& indice) const {
    // The row is stored on the editor because eventFilter only sees the widget and must rebuild
    // the index when Enter is pressed.
    auto* e = new QLineEdit(parent);
    e->setObjectName("EditorNota");
    e->setProperty("fila", indice.row());
    e->setFrame(false);
    return e;
}

void DelegadoNota::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (!e)
        return;
    const QVariant v = indice.data(Qt::EditRole);
    // A period mark is shown as stored. A partial mark of zero starts as an empty editor; any
    // other partial mark is shown as its number with the regional separator, e.g. 8.25 as "8,25"
    // where the separator is a comma.
    if (modelo_->esNotaPeriodo())
        e->setText(v.toString());
    else
        e->setText(v.toDouble() == 0
                       ? QString()
                       : QString::number(v.toDouble()).replace('.', estado().regional.decimal));
}

bool DelegadoNota::valorAceptado(const QString& texto, QVariant& valor) const {
    if (modelo_->esNotaPeriodo()) {
        QString guardada;
        // NotaDeGrilla decides whether the text is a period mark and gives back the form it is
        // stored in.
        if (NotaDeGrilla(texto, guardada)) {
            valor = guardada;
            return true;
        }
    } else {
        // An empty cell clears the mark; text that is no number is refused, not read as 0.
        const double v = RutinasConversion::ValorNumerico(texto);
        // The number must also pass NotaParcialValida, so an empty text is accepted only with what
        // ValorNumerico gives for it.
        if ((texto.trimmed().isEmpty() || EsNumeroEscrito(texto)) && NotaParcialValida(v)) {
            valor = v;
            return true;
        }
    }
    // Every refused text reaches this single message, and the caller keeps the editor open.
    Aviso(MensajeNotaGrilla, titulo_, Icono::Informacion);
    return false;
}

void DelegadoNota::setModelData(QWidget* editor, QAbstractItemModel* modelo,
                                const QModelIndex& indice) const {
    auto* e = qobject_cast<QLineEdit*>(editor);
    QVariant valor;
    // Values are checked in termina(); a value that reaches here unchecked is checked now.
    if (e && valorAceptado(e->text(), valor))
        modelo->setData(indice, valor, Qt::EditRole);
}

bool DelegadoNota::eventFilter(QObject* objeto, QEvent* evento) {
    // Only line edits are handled here; any other object gets the base filter.
    auto* e = qobject_cast<QLineEdit*>(objeto);
    if (!e)
        return QStyledItemDelegate::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusOut || evento->type() == QEvent::Hide)
        return false; // a value is accepted by Enter or by Finalizar only
    if (evento->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    // Enter checks and writes the value here rather than leaving it to setModelData, so a refused
    // text or a failed write leaves the editor open.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        QVariant valor;
        if (!valorAceptado(e->text(), valor))
            return true; // the cell stays in edit
        const QModelIndex indice = modelo_->index(e->property("fila").toInt(), ModeloNotas::Nota);
        if (modelo_->setData(indice, valor, Qt::EditRole)) {
            // NoHint ends the edit without moving; aceptadoConEnter then lets the grid move on to
            // the next row.
            Q_EMIT closeEditor(e, QAbstractItemDelegate::NoHint);
            Q_EMIT aceptadoConEnter();
        }
        return true;
    }
    // Escape is not filtered: it reaches the line edit itself and skips the base delegate filter.
    if (k->key() == Qt::Key_Escape)
        return false;
    // Control characters pass; DEL too, which the Delete key carries on some systems.
    const QString t = k->text();
    if (t.isEmpty() || t.at(0).unicode() <= 13 || t.at(0).unicode() == 0x7f)
        return QStyledItemDelegate::eventFilter(objeto, evento);
    const QChar c = t.at(0);
    // Only an upper-case A passes, and only for a period mark; for a partial mark it is dropped
    // below with every other non-digit.
    if (c == 'A' && modelo_->esNotaPeriodo())
        return false;
    // The typed point or comma is swallowed and the regional separator is inserted in its place.
    if (c == '.' || c == ',') {
        e->insert(estado().regional.decimal);
        return true;
    }
    return c < QChar('0') || c > QChar('9'); // anything else is dropped
}

bool TablaNotas::terminaEdicion() {
    // With no open editor there is nothing to accept, so the caller may go on.
    if (!editando())
        return true;
    QWidget* editor = indexWidget(currentIndex());
    auto* delegado = qobject_cast<DelegadoNota*>(itemDelegateForColumn(ModeloNotas::Nota));
    // A missing editor or a different delegate is taken as nothing to end.
    if (!editor || !delegado)
        return true;
    auto* e = qobject_cast<QLineEdit*>(editor);
    QVariant valor;
    if (!e || !delegado->valorAceptado(e->text(), valor))
        return false;
    // The editor is closed only when the write succeeded.
    if (model()->setData(currentIndex(), valor, Qt::EditRole))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}
