#pragma once
// "Calendario": a month calendar that gives back the chosen date.

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QPushButton;

class FRMCalendario : public QDialog {
    Q_OBJECT
public:
    explicit FRMCalendario(QWidget* parent = nullptr);

    void ponInicio(const QDate& inicio);
    QDate fecha() const;
    QCalendarWidget* calendario() const { return calendario_; }

    // Shows the calendar modally at 'inicio'; true and the date when the user accepted.
    static bool Elige(QWidget* parent, const QDate& inicio, QDate& elegida);

private:
    QCalendarWidget* calendario_;
    QPushButton* CMDAceptar;
    QPushButton* CMDCancelar;
};
