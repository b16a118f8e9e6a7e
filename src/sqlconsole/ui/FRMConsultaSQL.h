#pragma once
// "Consultas SQL": the database's tables, fields and indices, a statement editor with the last
// twenty statements of the user, queries shown in a grid and, after a warning, statements that
// change data run inside one transaction.

#include "grid/ConsultaGrilla.h"
#include "sqlconsole/HistorialSQL.h"
#include "sqlconsole/ListasCatalogo.h"

#include <QWidget>
#include <functional>

class Convenciones;
class Grilla;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class FRMConsultaSQL : public QWidget {
    Q_OBJECT
public:
    explicit FRMConsultaSQL(QWidget* parent = nullptr);

    // The lists of the third page.
    void CargoTablas();
    void CargoCampos(const QString& tabla);
    void CargoIndices(const QString& tabla);
    // Builds a statement over the current table ("O" all columns, "C" count, "B" the selected
    // fields); a non-empty one goes into the editor, page 0 is shown and "&Ejecutar" focused.
    QString ArmarSQL(const QString& codigo);
    // Keeps the editor's statement in the history.
    void GuardoSQL();
    // Acts on the history's current row by estado().OpcionMenu: "N" runs it, "P" puts it in the
    // editor, "E" empties the row after asking.
    void Procesar();
    // "&Ejecutar": a query into the grid, or "@@" statements in one transaction.
    void Ejecutar();
    // "Versión de ADO".
    void VersionADO();

    QTabWidget* TabDatos;
    QPlainTextEdit* TXTSQL;
    QPushButton* CMDEjecutar;
    QPushButton* CMDGuardar;
    Grilla* Tabla;
    Grilla* UltimasSQL;
    Grilla* TBLTablas;
    Grilla* TBLCampos;
    Grilla* TBLIndices;
    QLabel* LBLTablas;
    QLabel* LBLCampos;
    QLabel* LBLIndices;
    QPushButton* CMDVersion;
    QPushButton* CMDCancelar;

    const HistorialSQL& historial() const { return historial_; }
    const ConsultaGrilla& consulta() const { return consulta_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void muestraHistorial();
    QString tablaActual() const;
    void menuLista(Grilla* lista);
    void menuResultado();
    void menuHistorial();
    bool tecla(QWidget* activo, QKeyEvent* e);
    // Runs a grid command on the result as the console's own: failures never end the program.
    void comoConsulta(const std::function<void()>& comando);

    Convenciones* conv_;
    HistorialSQL historial_;
    RutinasConsulta::ListaCatalogo tablas_, campos_, indices_;
    ConsultaGrilla consulta_;
    bool preparado_ = false;
};
