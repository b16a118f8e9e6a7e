#pragma once
// The database password dialog, shown while the database refuses the stored password.

#include <QDialog>
#include <optional>

class QLineEdit;

class FRMBDPassword : public QDialog {
    Q_OBJECT
public:
    explicit FRMBDPassword(const QString& nombreBase, QWidget* parent = nullptr);

    bool aceptado() const { return aceptado_; }
    QString password() const { return password_; }

    QLineEdit* TXTPassword1;
    QLineEdit* TXTPassword2;

    // Shows the dialog modally; nullopt when the user cancels.
    static std::optional<QString> Pide(const QString& nombreBase);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CMDAceptar();

    bool aceptado_ = false;
    QString password_;
};
