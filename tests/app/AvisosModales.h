#pragma once
// Start-up notices are modal windows: this closes each one as it shows and keeps its texts.

#include <QList>
#include <QString>
#include <QTimer>

struct AvisoVisto {
    QString titulo;
    QString texto;
};

class AvisosModales {
public:
    AvisosModales();
    ~AvisosModales();
    QList<AvisoVisto> vistos;

private:
    QTimer timer_;
};
