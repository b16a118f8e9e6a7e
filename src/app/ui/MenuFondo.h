#pragma once
// The "&Fondo" menu of the main window: it drives the background painter and keeps the
// choices in section "Varios" of the registry.

#include <QList>
#include <QObject>

class CMdiBackground;
class QAction;
class QActionGroup;
class QMenu;

class MenuFondo : public QObject {
    Q_OBJECT
public:
    // Fills 'menu' with the background entries.
    MenuFondo(QMenu* menu, CMdiBackground* fondo, QObject* parent = nullptr);

    // The colour entries, with "Azul" on top, "Negro" at the bottom and the gradient checked.
    void CargaColores();
    // Gives the painter the stored colours, fill, picture position and picture, and checks the
    // matching entries. Values out of range are skipped and keep the defaults.
    void AplicaRegistro();

    // Menu handlers; each keeps its choice in the registry.
    void SeleccionaGrafico();
    void EligePosicion(int indice);
    void EligeRelleno(int indice);
    void EligeColor(int cual, int indice); // cual 0: top colour, 1: bottom colour

    QAction* seleccionarGrafico() const { return seleccionar_; }
    const QList<QAction*>& posiciones() const { return posiciones_; }
    const QList<QAction*>& rellenos() const { return rellenos_; }
    const QList<QAction*>& colores(int cual) const { return colores_[cual]; }
    QMenu* menuColor(int cual) const { return menusColor_[cual]; }

private:
    void muestraColores(bool degradado);
    static void marca(const QList<QAction*>& entradas, int indice);
    static int marcada(const QList<QAction*>& entradas);

    CMdiBackground* fondo_;
    QAction* seleccionar_ = nullptr;
    QList<QAction*> posiciones_;
    QList<QAction*> rellenos_;
    QMenu* menusColor_[2] = {nullptr, nullptr};
    QList<QAction*> colores_[2];
};
