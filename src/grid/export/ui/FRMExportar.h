/*
 * The controls are public members named after their roles. The constructor copies the table into
 * tabla_, which the row count and the export read. Clicking Aceptar validates the input and then
 * runs exporta.
 */
#pragma once
// "Exportación de datos a Archivo": a grid's rows to a delimited (.DAT) or HTML (.HTM) file.

#include "grid/export/TablaExportable.h"

#include <QDialog>

class ListaOpciones;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;
class QWidget;

class FRMExportar : public QDialog {
    Q_OBJECT
public:
    explicit FRMExportar(const RutinasExportacion::TablaExportable& tabla,
                         QWidget* parent = nullptr);

    QLineEdit* TXTArchivo = nullptr;
    ListaOpciones* OPTArchivo = nullptr;
    QLineEdit* TXTSeparador = nullptr;
    QLineEdit* TXTEntrecomillado = nullptr;
    QCheckBox* CHKEncabezado = nullptr;
    QLineEdit* TXTTag = nullptr;
    ListaOpciones* OPTRegistros = nullptr;
    QPushButton* CMDAceptar = nullptr;
    QPushButton* CMDCancelar = nullptr;
    QLabel* LBLEstado = nullptr;

private:
    void OPTArchivo_Click();
    void CMDAceptar_Click();
    void exporta(const QString& archivo, int n);

    // A copy of the table passed to the constructor, owned by the dialog.
    RutinasExportacion::TablaExportable tabla_;
    // Holds every option control, so exporta can disable them all with one call.
    QWidget* opciones_ = nullptr;
    QWidget* avance_ = nullptr;
    QLabel* animacion_ = nullptr;
    // May be null; it is checked before each use.
    QMovie* pelicula_ = nullptr;
};
