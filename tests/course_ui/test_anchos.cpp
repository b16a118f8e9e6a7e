// The fields of the course screens are as wide as what they hold: a whole name, a year or a
// registration without room to spare, on the screens as the teacher opens them.
#include "PantallaCursos.h"

#include "course/ui/FRMAlumnos.h"
#include "course/ui/FRMNotas.h"
#include "course/ui/FRMPeriodos.h"
#include "shell/ui/CampoTexto.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>

namespace {
// The width the field gives its text.
int AnchoTexto(CampoTexto* c) {
    QStyleOptionFrame opcion;
    opcion.initFrom(c);
    opcion.lineWidth = c->hasFrame() ? c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins m = c->textMargins();
    // QLineEdit keeps two pixels on each side of the text.
    return c->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, c).width() - m.left() -
           m.right() - 4;
}

struct Caso {
    const char* campo;
    const char* texto; // what it holds at its longest (or a full line of it)
    bool corto;        // a code: not stretched (at most twice its text)
};

// Every field shows its whole text; the short ones do not stretch past it.
void Revisa(QWidget* pantalla, const QList<Caso>& casos) {
    for (const Caso& c : casos) {
        auto* campo = pantalla->findChild<CampoTexto*>(c.campo);
        ASSERT_NE(campo, nullptr) << c.campo;
        const QString texto = QString::fromUtf8(c.texto);
        const int necesario = campo->fontMetrics().horizontalAdvance(texto);
        EXPECT_GE(AnchoTexto(campo), necesario) << c.campo << " " << campo->width();
        if (c.corto) {
            EXPECT_LE(AnchoTexto(campo), 2 * necesario) << c.campo << " " << campo->width();
        }
    }
}

template <class Pantalla> Pantalla* Abre() {
    auto* f = new Pantalla;
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return f;
}
} // namespace

class Anchos : public PantallaCursos {};

TEST_F(Anchos, LosCamposDeLasPantallasMuestranTodoLoQueGuardan) {
    auto* alumnos = Abre<FRMAlumnos>();
    Revisa(alumnos, {{"TXTAnoF", "2024", true}, {"TXTNroF", "9", true}});
    alumnos->TabDatos->setCurrentIndex(1);
    QApplication::processEvents();
    Revisa(alumnos, {{"TXTAno", "2024", true},
                     {"TXTNro", "9", true},
                     {"TXTRegistro", "100000", true},
                     {"TXTPanel", "MW", true},
                     {"TXTNota", "10", true},
                     {"TXTFinal", "10", true},
                     {"TXTNombre", "Fernández Álvarez, María Eugen", false},
                     {"TXTEmail", "alumno.doce@facultad.edu.ar", false},
                     {"TXTObserv", "Rindió el parcial en otra fecha.", false}});

    auto* periodos = Abre<FRMPeriodos>();
    periodos->TabDatos->setCurrentIndex(1);
    QApplication::processEvents();
    Revisa(periodos, {{"TXTAno", "2024", true},
                      {"TXTNro", "9", true},
                      {"TXTTeoricos", "3", true},
                      {"TXTObserv", "Análisis Matemático I - Comisión", false}});

    auto* notas = Abre<FRMNotas>();
    Revisa(notas, {{"TXTAno", "2024", true}, {"TXTNro", "9", true}});
}
