#pragma once
// "E-Mail": a message to one or several addresses, handed to the mail program. The addresses
// used are remembered per terminal and user.

#include <QWidget>

class CampoTexto;
class Convenciones;
class ListaCombo;
class QCheckBox;
class QFrame;
class QPlainTextEdit;
class QPushButton;

class FRMMailMain : public QWidget {
    Q_OBJECT
public:
    // Recent addresses kept: values "00" to "20".
    static constexpr int MaximoEmails = 21;

    explicit FRMMailMain(QWidget* parent = nullptr);

    // Fills the recipients list with the remembered addresses.
    void CargoEmail();
    // Sends the screen's message; gives the result message, the number stays in ultimoError().
    QString SendMail();
    // Adds the recipients to the list and remembers the first 21 of it.
    void GraboEmail();
    // The "..." button: picks the attachment.
    void ChooseAttachment();
    int ultimoError() const { return error_; }

    // The fields by the control arrays they are known by (also their object names):
    // txtArray 1 subject, 2 body, 3 attachment; chkArray 0 the dialog box; butArray 0 "Enviar
    // Mail", 1 "Cancelar". Null for any other index.
    QWidget* txtArray(int indice) const;
    QCheckBox* chkArray(int indice) const;
    QPushButton* butArray(int indice) const;

    QFrame* panel;
    ListaCombo* COMEmail;
    CampoTexto* txtAsunto;
    QPlainTextEdit* txtTexto;
    CampoTexto* txtAdjunto;
    QPushButton* butAdjunto;
    QCheckBox* chkDialogo;
    QPushButton* butEnviar;
    QPushButton* butCancelar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void enviar();
    static QString Seccion();

    Convenciones* conv_;
    bool preparado_ = false;
    int error_ = 0;
};
