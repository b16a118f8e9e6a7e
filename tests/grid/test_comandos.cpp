// The grid's query, sorting by the dialog and by the grouping area, the command menu, hiding
// columns and re-reading, on real tables of SQLite and PostgreSQL.
#include "BaseGrilla.h"

#include "grid/ui/AccionesExportar.h"
#include "grid/ui/EncabezadoGrilla.h"
#include "grid/ui/FRMBuscar.h"
#include "grid/ui/FRMOrdenar.h"
#include "grid/ui/RutinasGrilla.h"
#include "shell/Estado.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace RutinasGrilla;

class Comandos : public BaseGrilla {};
INSTANTIATE_TEST_SUITE_P(Motores, Comandos, ::testing::Values("SQLITE", "POSTGRESQL", "MYSQL"),
                         NombreMotor);

TEST_P(Comandos, LaClausulaYElFiltroSeEnvianConUnSoloWhere) {
    abre("SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS", "", "ORDER BY REGISTRO");
    EXPECT_EQ(grilla->cantidadAproximada(), 8);
    grilla->ponTextoFiltro(col("T1"), "6 | 9");
    FiltroGrilla(*grilla, consulta, "F");
    EXPECT_EQ(consulta.Filtro, " WHERE (ALUMNOS.T1>=6 AND ALUMNOS.T1<=9) ");
    // The screen's period condition comes afterwards: the filter's WHERE is sent as AND.
    consulta.Clausula = "WHERE ANO='2024'";
    ASSERT_TRUE(AbroGrilla(*grilla, consulta));
    EXPECT_EQ(grilla->sentencia(), "SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS WHERE ANO='2024'  "
                                   "AND   (ALUMNOS.T1>=6 AND ALUMNOS.T1<=9)  ORDER BY REGISTRO");
    EXPECT_EQ(columna("REGISTRO"), QStringList({"000001", "000004", "000006", "000007"}));
    EXPECT_EQ(columna("T1"), QStringList({"8", "6,5", "7", "9"}));
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

TEST_P(Comandos, LasFilasSeLeenAMedidaQueHacenFalta) {
    numeros();
    abre("SELECT N FROM NUMEROS", "", "ORDER BY N");
    // SQLite hands rows over one by one: 256 are read at first. PostgreSQL and MariaDB send
    // the whole result at once and tell its size.
    EXPECT_EQ(grilla->cantidadAproximada(), esPG() || esMy() ? 1000 : 256);
    EXPECT_EQ(grilla->hayMasFilas(), !esPG() && !esMy());
    // Control+End goes to the true last row.
    grilla->setFocus();
    QTest::keyClick(grilla.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grilla->cantidadAproximada(), 1000);
    EXPECT_EQ(grilla->filaActual(), 999);
    EXPECT_EQ(grilla->textoCelda(grilla->filaActual(), 0), "999");
}

TEST_P(Comandos, RefrescarMantieneLaFilaALaMismaAltura) {
    numeros();
    abre("SELECT N FROM NUMEROS", "", "ORDER BY N");
    grilla->ponFilaActual(305, 0);
    grilla->ponFilaSuperior(300);
    ASSERT_EQ(grilla->filaVisible(), 5);
    // A row after the current one goes: the same row stays current at the same height.
    ejecuta("DELETE FROM NUMEROS WHERE N = 600");
    RefrescoGrilla(*grilla, consulta);
    EXPECT_EQ(grilla->textoCelda(grilla->filaActual(), 0), "305");
    EXPECT_EQ(grilla->filaSuperior(), 300);
    EXPECT_EQ(grilla->filaVisible(), 5);
    // A row before it goes: the place is kept, so the next row shows there.
    ejecuta("DELETE FROM NUMEROS WHERE N = 10");
    RefrescoGrilla(*grilla, consulta);
    EXPECT_EQ(grilla->filaActual(), 305);
    EXPECT_EQ(grilla->textoCelda(305, 0), "306");
    EXPECT_EQ(grilla->filaSuperior(), 300);
    // Rows deleted down to fewer than the place: the last row becomes current.
    ejecuta("DELETE FROM NUMEROS WHERE N > 100");
    RefrescoGrilla(*grilla, consulta);
    EXPECT_EQ(grilla->textoCelda(grilla->filaActual(), 0), "100");
}

TEST_P(Comandos, OrdenarPorElDialogoYRepetirLoMismoNoRelee) {
    abre("SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS", "WHERE ANO='2024'");
    // What the user did to the columns outlives the new order.
    grilla->ponAncho(col("NOMBRE"), 222);
    grilla->ponPosicion(col("T1"), 0);
    grilla->ponVisible(col("REGISTRO"), false);
    grilla->ponTitulo(col("NOMBRE"), "Nombre del alumno");
    const QString t1 = grilla->titulo(col("T1"));
    AlMostrarse<FRMOrdenar>([t1](FRMOrdenar* d) {
        // The visible columns in display order: T1, then NOMBRE (REGISTRO is hidden).
        ASSERT_EQ(d->LSTColumnas->count(), 2);
        // T1 descending, then NOMBRE ascending; a column goes in once.
        d->LSTColumnas->setCurrentRow(0);
        d->CMDDes->click();
        EXPECT_EQ(d->LSTColumnas->currentRow(), 1) << "on to the next caption";
        QApplication::setActiveWindow(d);
        d->LSTColumnas->setFocus();
        QTest::keyClick(d->LSTColumnas, Qt::Key_Return); // Enter acts as "Asc >"
        d->LSTColumnas->setCurrentRow(1);
        d->CMDDes->click();
        ASSERT_EQ(d->LSTOrden->count(), 2);
        EXPECT_EQ(d->LSTOrden->item(0)->text(), t1 + " DESC");
        EXPECT_EQ(d->LSTOrden->item(1)->text(), "Nombre del alumno ASC");
        d->CMDAceptar->click();
    });
    OrdenoGrilla(*grilla, consulta);
    EXPECT_EQ(consulta.Orden, "ORDER BY ALUMNOS.T1 DESC,ALUMNOS.NOMBRE ASC");
    EXPECT_EQ(columna("T1"), QStringList({"10", "9", "8", "7", "6,5", "4", "2"}));
    EXPECT_EQ(grilla->columnasAgrupadas(), QList<int>({col("T1"), col("NOMBRE")}));
    EXPECT_EQ(grilla->imagenOrden(col("T1")), Grilla::Descendente);
    EXPECT_EQ(grilla->imagenOrden(col("NOMBRE")), Grilla::Ascendente);
    EXPECT_EQ(grilla->ancho(col("NOMBRE")), 222);
    EXPECT_EQ(grilla->columnasVisibles(), QList<int>({col("T1"), col("NOMBRE")}));
    EXPECT_EQ(grilla->titulo(col("NOMBRE")), "Nombre del alumno");

    // The same order again: the grid is not read again, so the current row stays.
    grilla->ponFilaActual(3);
    AlMostrarse<FRMOrdenar>([](FRMOrdenar* d) {
        d->CMDDes->click();
        d->CMDAsc->click();
        d->CMDAceptar->click();
    });
    OrdenoGrilla(*grilla, consulta);
    EXPECT_EQ(grilla->filaActual(), 3);

    // An empty list removes the ORDER BY.
    AlMostrarse<FRMOrdenar>([](FRMOrdenar* d) {
        d->CMDAsc->click();
        d->CMDAsc->click();
        d->LSTOrden->setCurrentRow(0);
        d->CMDQuita->click();
        EXPECT_EQ(d->LSTOrden->currentRow(), 0) << "the selection stays on the place";
        d->LSTColumnas->setCurrentRow(0);
        d->CMDAsc->click();
        d->LSTOrden->setCurrentRow(1);
        d->CMDQuita->click();
        EXPECT_EQ(d->LSTOrden->currentRow(), 0) << "or goes to the new last entry";
        d->CMDQuitaTodas->click();
        EXPECT_EQ(d->LSTOrden->count(), 0);
        d->CMDAceptar->click();
    });
    OrdenoGrilla(*grilla, consulta);
    EXPECT_EQ(consulta.Orden, "");
    EXPECT_EQ(grilla->sentencia().trimmed(),
              "SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS WHERE ANO='2024'");
    EXPECT_TRUE(grilla->columnasAgrupadas().isEmpty());
}

TEST_P(Comandos, ArrastrarAlAreaDeAgrupamientoOrdenaYControlInvierte) {
    abre("SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS", "WHERE ANO='2024'",
         "GROUP BY REGISTRO, NOMBRE, T1 ORDER BY REGISTRO");
    QObject::connect(grilla.get(), &Grilla::agrupadasMovidas,
                     [this] { OrdenoAgrupadas(*grilla, consulta); });
    EncabezadoGrilla* e = grilla->encabezado();
    const auto arrastra = [&](int c, Qt::KeyboardModifiers teclas) {
        QWidget* v = e->viewport();
        const QPoint desde(e->sectionViewportPosition(c) + 10, v->height() / 2);
        // The area lies above the captions; the drop goes after the grouped columns.
        const QPoint hasta(e->area()->width() - 20, -e->area()->height() / 2);
        QTest::mousePress(v, Qt::LeftButton, {}, desde);
        QTest::mouseMove(v, desde + QPoint(30, 0));
        QTest::mouseMove(v, hasta);
        QTest::mouseRelease(v, Qt::LeftButton, teclas, hasta);
    };
    const int posicionNombre = grilla->posicion(col("NOMBRE"));
    arrastra(col("NOMBRE"), {});
    EXPECT_EQ(grilla->columnasAgrupadas(), QList<int>{col("NOMBRE")});
    EXPECT_EQ(grilla->posicion(col("NOMBRE")), posicionNombre) << "the column keeps its place";
    // What stood before ORDER BY stays.
    EXPECT_EQ(consulta.Orden, "GROUP BY REGISTRO, NOMBRE, T1 ORDER BY ALUMNOS.NOMBRE");
    EXPECT_EQ(columna("NOMBRE"), QStringList({"50% DESCUENTO", "A;B", "C:\\TEMP", "GARAY", "GARCIA",
                                              "O'BRIEN", "PEREZ"}));
    EXPECT_EQ(grilla->imagenOrden(col("NOMBRE")), Grilla::Ascendente);
    const auto* ficha = e->area()->findChild<QLabel*>("Agrupada0");
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(ficha->text(), grilla->titulo(col("NOMBRE")));
    EXPECT_TRUE(ficha->isVisible());

    // With Control every grouped column sorts descending.
    arrastra(col("T1"), Qt::ControlModifier);
    EXPECT_EQ(consulta.Orden,
              "GROUP BY REGISTRO, NOMBRE, T1 ORDER BY ALUMNOS.NOMBRE DESC, ALUMNOS.T1 DESC");
    EXPECT_EQ(columna("NOMBRE").first(), "PEREZ");
    EXPECT_EQ(grilla->imagenOrden(col("T1")), Grilla::Descendente);
    EXPECT_TRUE(estado().OpcionMenu.isEmpty());

    QTest::mouseMove(e->viewport(), {1, 1}); // Control is let go
    // Dragging the columns out of the area removes the ORDER BY but keeps the text before it.
    for (int i = 0; i < 2; ++i) {
        auto* f = e->area()->findChild<QLabel*>("Agrupada0");
        ASSERT_NE(f, nullptr);
        QTest::mousePress(f, Qt::LeftButton, {}, {5, 5});
        QTest::mouseRelease(f, Qt::LeftButton, {}, {5, 200});
    }
    EXPECT_TRUE(grilla->columnasAgrupadas().isEmpty());
    EXPECT_EQ(consulta.Orden, "GROUP BY REGISTRO, NOMBRE, T1");
    EXPECT_EQ(e->area()->findChild<QLabel*>("LeyendaAgrupar")->text(),
              QString::fromUtf8("Para ordenar, arrastre la columna deseada y suéltela aquí"));
    EXPECT_EQ(grilla->imagenOrden(col("T1")), Grilla::SinImagen);
    EXPECT_TRUE(ui.mensajes.isEmpty());
}

namespace {
// The enabled state of the fifteen entries as "1" and "0".
QString Estados(QMenu* m) {
    QString s;
    for (QAction* a : m->actions())
        s += a->isEnabled() ? "1" : "0";
    return s;
}
} // namespace

TEST_P(Comandos, ElMenuHabilitaSusEntradasSegunLaGrilla) {
    const struct {
        const char* caso;
        std::function<void(Grilla&, ConsultaGrilla&)> prepara;
        const char* estados;
    } casos[] = {
        {"con filas", [](Grilla&, ConsultaGrilla&) {}, "111111011111101"},
        {"sin nombre, barra ni area",
         [](Grilla& g, ConsultaGrilla&) {
             g.ponNombreGrilla("");
             g.muestraBarraFiltro(false);
             g.muestraAreaAgrupar(false);
         },
         "010011000011101"},
        {"sin filas",
         [](Grilla& g, ConsultaGrilla& c) {
             c.Clausula = "WHERE 1 = 0";
             AbroGrilla(g, c);
         },
         "000101011110000"},
        {"filas de un arreglo",
         [](Grilla& g, ConsultaGrilla&) {
             g.ponFilas({{"a", "b"}}, {"Letra"});
         },
         "000001001110101"},
        {"columnas y una fila seleccionadas",
         [](Grilla& g, ConsultaGrilla&) {
             g.selectColumn(1);
             g.selectionModel()->select(g.model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
         },
         "111111111111111"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        grilla = std::make_unique<Grilla>();
        grilla->show();
        grilla->muestraAreaAgrupar(true);
        grilla->muestraBarraFiltro(true);
        grilla->ponNombreGrilla("Alumnos");
        abre("SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS");
        c.prepara(*grilla, consulta);
        QString visto;
        PonMuestraMenu([&](QMenu* m, const QPoint&) {
            visto = Estados(m);
            return nullptr;
        });
        EXPECT_EQ(MenuGrilla(*grilla, consulta, {}), "");
        EXPECT_EQ(visto, c.estados);
    }
}

TEST_P(Comandos, ElMenuUsaElDeLaVentanaPrincipalYCorreElComandoElegido) {
    QMenu principal;
    for (const char* t : {"Ordenar", "Buscar", "Filtrar", "Eliminar Filtros", "Refrescar"})
        principal.addAction(t)->setData(QString(t).left(1));
    principal.actions()[3]->setData("L");
    principal.addSeparator();
    const QStringList resto = {"Ocultar Columna", "Restablecer Columnas", "Configurar Grilla",
                               QString::fromUtf8("Guardar Configuración")};
    const QStringList codigos = {"I", "V", "C", "G"};
    for (int i = 0; i < resto.size(); ++i)
        principal.addAction(resto[i])->setData(codigos[i]);
    principal.addSeparator();
    principal.addAction("Exportar a Excel")->setData("E");
    principal.addAction("Exportar a Archivo")->setData("T");
    // Found by its name, as the main window names it.
    principal.setObjectName("PopUpGrilla");

    grilla->ponNombreGrilla("Alumnos");
    abre("SELECT REGISTRO, NOMBRE, T1 FROM ALUMNOS");
    for (const char* c : {"NOMBRE", "REGISTRO"})
        grilla->selectionModel()->select(grilla->model()->index(0, col(c)),
                                         QItemSelectionModel::Select |
                                             QItemSelectionModel::Columns);
    QStringList vistas;
    PonMuestraMenu([&](QMenu* m, const QPoint&) {
        for (QAction* a : m->actions())
            vistas << a->text();
        return m->actions()[6]; // "Ocultar Columna"
    });
    EXPECT_EQ(MenuGrilla(*grilla, consulta, {}), "I");
    EXPECT_EQ(estado().OpcionMenu, "I");
    EXPECT_EQ(vistas.mid(13), QStringList({"Exportar al Clipboard", "Exportar a la Impresora"}));
    EXPECT_EQ(principal.actions().size(), 13) << "the run-time entries are removed";
    EXPECT_FALSE(grilla->visible(col("NOMBRE")));
    EXPECT_FALSE(grilla->visible(col("REGISTRO"))) << "only the selected range is hidden";
    EXPECT_TRUE(grilla->visible(col("T1")));

    // The entries added at run time give their position; the export routine is plugged in.
    int exportadas = 0;
    Exportadores().clipboard = [&](Grilla& g) { exportadas += &g == grilla.get(); };
    PonMuestraMenu([](QMenu* m, const QPoint&) { return m->actions()[13]; });
    EXPECT_EQ(MenuGrilla(*grilla, consulta, {}), "14");
    EXPECT_EQ(exportadas, 1);
    Exportadores().clipboard = nullptr;

    PonMuestraMenu([](QMenu* m, const QPoint&) { return m->actions()[7]; });
    EXPECT_EQ(MenuGrilla(*grilla, consulta, {}), "V");
    EXPECT_TRUE(grilla->visible(col("NOMBRE")));
}

TEST_P(Comandos, SinFilasLosComandosAvisan) {
    abre("SELECT REGISTRO, NOMBRE FROM ALUMNOS", "WHERE 1 = 0");
    OrdenoGrilla(*grilla, consulta);
    BuscoGrilla(*grilla);
    FiltroColumna(*grilla, consulta, 0);
    FiltroGrilla(*grilla, consulta, "F");
    EXPECT_EQ(ui.textos(),
              QStringList({"No hay registros para ordenar", "No hay registros para buscar",
                           "No hay registros para filtrar", "No hay registros para filtrar"}));
    EXPECT_EQ(ui.mensajes[0].titulo, "Ordenar");
    EXPECT_EQ(ui.mensajes[1].titulo, "Buscar");
    EXPECT_EQ(ui.mensajes[2].titulo, "Filtrar");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
}

TEST_P(Comandos, ElBotonDerechoYLasTeclasDeLaGrilla) {
    abre("SELECT REGISTRO, NOMBRE FROM ALUMNOS");
    QList<Qt::KeyboardModifiers> vistos;
    QObject::connect(grilla.get(), &Grilla::botonDerecho,
                     [&](Qt::KeyboardModifiers m) { vistos << m; });
    const QPoint celda = grilla->visualRect(grilla->model()->index(1, 1)).center();
    QTest::mouseClick(grilla->viewport(), Qt::RightButton, Qt::ShiftModifier, celda);
    QTest::mouseClick(grilla->viewport(), Qt::RightButton, {}, celda);
    // The record selector of the current row carries the arrow.
    grilla->ponFilaActual(2);
    EXPECT_FALSE(grilla->model()->headerData(2, Qt::Vertical, Qt::DecorationRole).isNull());
    EXPECT_TRUE(grilla->model()->headerData(1, Qt::Vertical, Qt::DecorationRole).isNull());
    // F4 holds Shift and sends the right button: the command menu.
    grilla->setFocus();
    QTest::keyClick(grilla.get(), Qt::Key_F4);
    EXPECT_EQ(vistos,
              QList<Qt::KeyboardModifiers>({Qt::ShiftModifier, Qt::NoModifier, Qt::ShiftModifier}));
    // F3 opens the search dialog.
    bool buscar = false;
    AlMostrarse<FRMBuscar>([&buscar](FRMBuscar* d) {
        buscar = true;
        d->CMDCancelar->click();
    });
    QTest::keyClick(grilla.get(), Qt::Key_F3);
    EXPECT_TRUE(buscar);
    // Control means descending for the next sort by the grouping area.
    QTest::keyClick(grilla.get(), Qt::Key_Control);
    EXPECT_EQ(estado().OpcionMenu, "DESC");
    QTest::keyRelease(grilla.get(), Qt::Key_Control);
}

TEST_P(Comandos, UnaGrillaQueNoPuedeLeerseFallaComoToda) {
    // In the SQL console the failure is shown and the console goes on.
    estado().MarcaConsulta = "ConsultaSQL";
    ConsultaGrilla c{"SELECT * FROM NOEXISTE", "", "", ""};
    EXPECT_FALSE(AbroGrilla(*grilla, c));
    ASSERT_FALSE(ui.mensajes.isEmpty());
    EXPECT_EQ(ui.mensajes[0].titulo, "Armar Recordset");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Error);
    EXPECT_EQ(grilla->cantidadAproximada(), 0);
    // Elsewhere a screen cannot work without its rows: the program ends after the message.
    estado().MarcaConsulta.clear();
    ui.mensajes.clear();
    EXPECT_THROW(AbroGrilla(*grilla, c), ProgramaTerminado);
    ASSERT_FALSE(ui.mensajes.isEmpty());
    EXPECT_EQ(ui.mensajes[0].titulo, "Armar Recordset");
}

TEST_P(Comandos, RefrescarVeLoGrabadoAunqueOtraGrillaSigaLeyendo) {
    numeros();
    // Another screen's grid has read only its first rows.
    Grilla otra;
    ConsultaGrilla c{"SELECT N FROM NUMEROS", "", "", ""};
    ASSERT_TRUE(AbroGrilla(otra, c));
    abre("SELECT REGISTRO FROM ALUMNOS", "WHERE ANO='2024'", "ORDER BY REGISTRO");
    ejecuta("INSERT INTO ALUMNOS (ANO, CRL, NRO, REGISTRO) VALUES ('2024', 'C', '1', '000008')");
    RefrescoGrilla(*grilla, consulta);
    EXPECT_EQ(columna("REGISTRO").last(), "000008");
    otra.traeTodas();
    EXPECT_EQ(otra.cantidadAproximada(), 1000);
}

TEST_P(Comandos, LasImagenesDeOrdenDeLaCarpetaDelProgramaSeVenEnElEncabezado) {
    abre("SELECT REGISTRO, NOMBRE FROM ALUMNOS", "WHERE ANO='2024'");
    const auto imagen = [this](const char* campo) {
        return grilla->model()
            ->headerData(col(campo), Qt::Horizontal, Qt::DecorationRole)
            .value<QPixmap>()
            .toImage();
    };
    grilla->ponImagenOrden(col("REGISTRO"), Grilla::Ascendente);
    grilla->ponImagenOrden(col("NOMBRE"), Grilla::Descendente);
    EXPECT_TRUE(imagen("REGISTRO").isNull()) << "no picture file, no picture";

    // The pictures that go with the program; one spelled in other case is found too.
    const QString fuente = QStringLiteral(TVR_IMAGENES_GRILLA);
    ASSERT_TRUE(QFile::copy(fuente + "SortUp.bmp", ruta("SortUp.bmp")));
    ASSERT_TRUE(QFile::copy(fuente + "SortDown.bmp", ruta("Sortdown.bmp")));
    const QImage arriba = imagen("REGISTRO"), abajo = imagen("NOMBRE");
    ASSERT_FALSE(arriba.isNull());
    ASSERT_FALSE(abajo.isNull());
    const int medio = arriba.width() / 2;
    // The point of the arrow: on top going up, at the bottom going down.
    EXPECT_EQ(arriba.pixelColor(medio, 1).alpha(), 255);
    EXPECT_EQ(arriba.pixelColor(medio, arriba.height() - 2).alpha(), 255);
    EXPECT_EQ(arriba.pixelColor(1, 1).alpha(), 0) << "the bitmap's background shows the header";
    EXPECT_EQ(abajo.pixelColor(1, 1).alpha(), 255);
    EXPECT_EQ(abajo.pixelColor(1, abajo.height() - 2).alpha(), 0);
    EXPECT_EQ(abajo.pixelColor(0, 0).alpha(), 0);
}

// Every code the menu stores names its command; the separators' empty codes and any other text
// name none, so choosing them runs nothing.
TEST(CodigosMenuGrilla, CadaCodigoNombraSuComando) {
    const struct {
        const char* codigo;
        ComandoGrilla comando;
    } casos[] = {{"O", ComandoGrilla::Ordena},
                 {"B", ComandoGrilla::Busca},
                 {"F", ComandoGrilla::Filtra},
                 {"L", ComandoGrilla::QuitaFiltros},
                 {"R", ComandoGrilla::Refresca},
                 {"I", ComandoGrilla::OcultaColumnas},
                 {"V", ComandoGrilla::MuestraColumnas},
                 {"C", ComandoGrilla::Configura},
                 {"G", ComandoGrilla::GuardaDiseno},
                 {"E", ComandoGrilla::ExportaExcel},
                 {"T", ComandoGrilla::ExportaArchivo},
                 {"14", ComandoGrilla::ExportaPortapapeles},
                 {"15", ComandoGrilla::ExportaImpresora},
                 {"", ComandoGrilla::Ninguno},
                 {"6", ComandoGrilla::Ninguno},
                 {"16", ComandoGrilla::Ninguno},
                 {"o", ComandoGrilla::Ninguno},
                 {"DESC", ComandoGrilla::Ninguno}};
    for (const auto& c : casos)
        EXPECT_EQ(ComandoDeCodigo(c.codigo), c.comando) << c.codigo;
}
