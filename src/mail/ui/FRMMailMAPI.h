#pragma once
// The sending window: shown while a message is handed to the mail program or the SMTP server.

#include <QDialog>

class QLabel;
class QMovie;

class FRMMailMAPI final : public QDialog {
    Q_OBJECT
public:
    explicit FRMMailMAPI(QWidget* parent = nullptr);

    // Shows or hides the one sending window of the program. The main program plugs it into
    // InteraccionQt::alEnviar, so that RutinasEmail::Send shows it.
    static void Muestra(bool visible);
    // The window on screen, or nullptr.
    static FRMMailMAPI* Actual();

    // Whether the animation "SendMail.gif" of the program folder is playing; when it cannot
    // be played the label "Enviando Mail ..." is shown instead.
    bool animado() const;
    QLabel* etiqueta() const { return etiqueta_; }

private:
    QLabel* animacion_ = nullptr;
    QLabel* etiqueta_ = nullptr;
    QMovie* pelicula_ = nullptr;
};
