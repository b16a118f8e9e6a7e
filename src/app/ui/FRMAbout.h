#pragma once
// The About box: program title and version, the maker's lines, the system information program,
// and links to write to the maker and to visit its web site.

#include <QDialog>
#include <QStringList>

class QLabel;

class FRMAbout : public QDialog {
    Q_OBJECT
public:
    explicit FRMAbout(QWidget* parent = nullptr);

    // The desktop programs tried, in order, for "&Información ...".
    static QStringList ProgramasInformacion();

    void MuestraInformacion();
    void EscribeAlFabricante();
    void AbreWeb();

    QLabel* LBLTitulo = nullptr;
    QLabel* LBLVersion = nullptr;
    QLabel* LBLEmail = nullptr;
    QLabel* LBLWeb = nullptr;
};
