#pragma once
// Keeps the caps-lock and num-lock panels of the status bar in step with the keyboard: the
// panel text is shown enabled while the lock is on and greyed while it is off.

#include <QObject>
#include <QPointer>
#include <optional>

class QLabel;

class IndicadoresTeclado : public QObject {
    Q_OBJECT
public:
    IndicadoresTeclado(QLabel* mayusculas, QLabel* numeros, QObject* parent = nullptr);

    void muestra(bool mayusculas, bool numeros);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void consulta();

    QPointer<QLabel> mayusculas_;
    QPointer<QLabel> numeros_;
    std::optional<quint32> ultimoEstado_; // X11 modifier state of the last key event
};
