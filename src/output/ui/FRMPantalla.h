#pragma once
// "Listado por pantalla": the sheets of a report sent to the screen, one sheet file at a time,
// with the sheet spinner, "C&ontinuar" and "&Cancelar", and a popup menu for the font, the
// colours and printing the sheet on view. Font and colours are kept per user.

#include "shell/RegSalida.h"

#include <QDialog>
#include <functional>
#include <optional>

class QMenu;
class QPlainTextEdit;
class QPushButton;
class QPrinter;
class CampoGiro;

class FRMPantalla : public QDialog {
    Q_OBJECT
public:
    explicit FRMPantalla(QWidget* parent = nullptr);

    QPlainTextEdit* TXTPantalla;
    CampoGiro* CSPHojas;
    QPushButton* CMDContinuar;
    QPushButton* CMDCancelar;
    QMenu* MenuPantalla;

    // Shows sheet file n of the run.
    void MuestraHoja(int n);
    // Reads ("") or writes ("GRABA") the per-user font and colours.
    void ColorINI(const QString& modo);
    QColor colorFondo() const;
    QColor colorTexto() const;

    // The common dialogs; tests answer them. An empty result is a cancel.
    static std::function<std::optional<QFont>(const QFont&, QWidget*)>& DialogoLetra();
    static std::function<std::optional<QColor>(const QColor&, QWidget*)>& DialogoColor();
    static std::function<bool(QPrinter&, QWidget*)>& DialogoImpresora();

    void cambiaLetra();
    void cambiaFondo();
    void cambiaTexto();
    void imprimePagina();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void termina(const QString& estado);
    void ponColores(const QColor& fondo, const QColor& texto);
    void actualizaTitulo();

    RegSalida salida_;
    bool cerrado_ = false;
};
