// The grade sheet's screens driven offscreen: the period dialog, the preview and printing.
#include "ColaCups.h"
#include "Entorno.h"

#include "db/Conexion.h"
#include "db/Ejecucion.h"
#include "gradesheet/ui/FrmPreview.h"
#include "gradesheet/ui/FrmPrint.h"
#include "gradesheet/ui/FrmRango.h"
#include "gradesheet/ui/Impresoras.h"
#include "shell/Estado.h"
#include "shell/ui/CampoFecha.h"
#include "shell/ui/CampoNumero.h"
#include "shell/ui/CampoTexto.h"
#include "shell/ui/FrmWait.h"
#include "shell/ui/ListaCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>

namespace {
std::string S(const QString& s) {
    return s.toStdString();
}

// The folio lines of a PDF file, page by page: they tell which page was printed where.
QStringList Folios(const QString& archivo) {
    QProcess p;
    p.start("pdftotext", {"-layout", archivo, "-"});
    p.waitForFinished(30000);
    QStringList folios;
    const QRegularExpression re("^\\s*(\\d+) de 40\\s*$", QRegularExpression::MultilineOption);
    for (const QString& pagina : QString::fromUtf8(p.readAllStandardOutput()).split('\f')) {
        const auto m = re.match(pagina);
        if (m.hasMatch())
            folios << m.captured(1);
    }
    return folios;
}
} // namespace

class Pantallas : public Entorno {
protected:
    void SetUp() override {
        Entorno::SetUp();
        RutinasBaseDatos::AbreBaseDatos();
        ejecuta("INSERT INTO PERIODOS (ANO,CRL,NRO,TEORICOS,PRACTICOS,TRABAJOS) VALUES "
                "('2024','C','1','2','2','0')");
        for (int i = 1; i <= 26; ++i)
            ejecuta(QString("INSERT INTO ALUMNOS (ANO,CRL,NRO,REGISTRO,NOMBRE,NOTA) VALUES "
                            "('2024','C','1','%1','ALUMNO %2','07')")
                        .arg(i, 6, 10, QChar('0'))
                        .arg(i));
    }
    void ejecuta(const QString& sql) { ASSERT_TRUE(RutinasBaseDatos::EjecutaSQL(sql, "prueba")); }

    // The dialog filled with a valid request for the stored period.
    std::unique_ptr<FrmRango> rango() {
        auto f = std::make_unique<FrmRango>();
        f->show();
        f->TXTAno->setText("2024");
        f->COMCRL->ponCodigo("C");
        f->TXTNro->setText("1");
        f->TxtFecEmision->ponFecha(QDate(2024, 7, 5));
        f->TxtControl->ponValor(4711);
        f->TxtFolio->ponValor(15);
        f->TxtFoliosT->ponValor(40);
        return f;
    }
};

TEST_F(Pantallas, OpeningTakesTheDefaultPeriodAndToday) {
    ejecuta("INSERT INTO TABLASC (CLAVE,FUNCION) VALUES ('CG00100','" + QString(60, ' ') +
            "2023R2')");
    FrmRango f;
    EXPECT_EQ(f.windowTitle(), "Planilla de Notas");
    EXPECT_EQ(f.TXTAno->text(), "2023");
    EXPECT_EQ(f.COMCRL->codigo(), "R");
    EXPECT_EQ(f.TXTNro->text(), "2");
    EXPECT_EQ(f.TxtFecEmision->fecha(), QDate::currentDate());
    EXPECT_EQ(f.COMCRL->count(), 3);
    EXPECT_EQ(f.COMCRL->textoItem(0), "Cuatrimestre");
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::qWait(20);
    EXPECT_EQ(f.focusWidget(), f.TxtFecEmision);
}

TEST_F(Pantallas, FieldsOfTheDialogTakeTheirOwnValues) {
    FrmRango f;
    f.show();
    EXPECT_EQ(f.COMCRL->codigo(), "C"); // no default period: the first kind
    EXPECT_TRUE(f.TXTAno->text().isEmpty());
    QTest::mouseDClick(f.TXTAno, Qt::LeftButton);
    EXPECT_EQ(f.TXTAno->text(), QString::number(QDate::currentDate().year()));

    // A control number the field cannot hold becomes 0, which Aceptar refuses.
    f.TXTNro->setText("1");
    f.TxtFolio->ponValor(1);
    f.TxtFoliosT->ponValor(1);
    f.TxtControl->ponValor(25);
    QApplication::setActiveWindow(&f);
    f.TxtControl->setFocus();
    f.TxtControl->selectAll();
    QTest::keyClicks(f.TxtControl, "99999999999");
    f.TXTNro->setFocus();
    EXPECT_EQ(f.TxtControl->valorEntero(), 0);
    f.CMDAceptar->click();
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(S(ui.mensajes[0].texto), "Número de Control Inválido");

    f.CMDCancelar->click();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Pantallas, TheMenuOpensOneDialogAndBringsItForward) {
    QWidget principal;
    const auto dialogos = [&] {
        return principal.findChildren<FrmRango*>(QString(), Qt::FindDirectChildrenOnly);
    };
    AbrePlanillaNotas(&principal);
    ASSERT_EQ(dialogos().size(), 1);
    FrmRango* f = dialogos()[0];
    EXPECT_TRUE(f->isVisible());
    AbrePlanillaNotas(&principal);
    EXPECT_EQ(dialogos().size(), 1);

    // With the sheet in the preview, the menu leaves the dialog as it is.
    f->TXTAno->setText("2024");
    f->COMCRL->ponCodigo("C");
    f->TXTNro->setText("1");
    f->TxtControl->ponValor(1);
    f->TxtFolio->ponValor(1);
    f->TxtFoliosT->ponValor(1);
    f->CMDAceptar->click();
    ASSERT_NE(f->preview(), nullptr);
    AbrePlanillaNotas(&principal);
    EXPECT_EQ(dialogos().size(), 1);
    EXPECT_FALSE(f->isEnabled());
    f->preview()->MnuSalir->trigger();

    // Once closed, the menu opens a new one.
    const QPointer<FrmRango> cerrado = f;
    f->CMDCancelar->click();
    AbrePlanillaNotas(&principal);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cerrado.isNull());
    ASSERT_EQ(dialogos().size(), 1);
    EXPECT_TRUE(dialogos()[0]->isVisible());
}

TEST_F(Pantallas, AceptarChecksTheFieldsInOrder) {
    struct Caso {
        std::function<void(FrmRango&)> cambia;
        const char* mensaje;
        std::function<QWidget*(FrmRango&)> campo;
    };
    const Caso casos[] = {
        {[](FrmRango& f) { f.TXTAno->setText("24"); }, "Año Inválido",
         [](FrmRango& f) { return f.TXTAno; }},
        {[](FrmRango& f) { f.TXTNro->clear(); }, "Número Inválido",
         [](FrmRango& f) { return f.TXTNro; }},
        {[](FrmRango& f) { f.TxtFecEmision->limpia(); }, "Fecha de Emisión Inválida",
         [](FrmRango& f) { return f.TxtFecEmision; }},
        {[](FrmRango& f) { f.TxtControl->ponValor(0); }, "Número de Control Inválido",
         [](FrmRango& f) { return f.TxtControl; }},
        {[](FrmRango& f) { f.TxtFolio->ponValor(0); }, "Número o Total de Folios Inválido",
         [](FrmRango& f) { return f.TxtFolio; }},
        {[](FrmRango& f) { f.TxtFoliosT->ponValor(0); }, "Número o Total de Folios Inválido",
         [](FrmRango& f) { return f.TxtFolio; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        auto f = rango();
        f->TxtFecEmision->ponFecha(QDate(2024, 7, 5));
        c.cambia(*f);
        ui.mensajes.clear();
        f->CMDAceptar->click();
        ASSERT_EQ(ui.mensajes.size(), 1);
        EXPECT_EQ(S(ui.mensajes[0].texto), c.mensaje);
        EXPECT_EQ(S(ui.mensajes[0].titulo), "Emisión de Listado");
        EXPECT_EQ(ui.mensajes[0].icono, Icono::Exclamacion);
        EXPECT_EQ(f->focusWidget(), c.campo(*f));
        EXPECT_TRUE(f->isEnabled());
        EXPECT_EQ(f->preview(), nullptr);
    }

    auto f = rango();
    f->TXTAno->setText("2023");
    ui.mensajes.clear();
    f->CMDAceptar->click();
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(S(ui.mensajes[0].texto), "Período Inexistente.");
    EXPECT_EQ(S(ui.mensajes[0].titulo), "Planilla de Notas");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    EXPECT_EQ(f->focusWidget(), f->TXTAno);
}

TEST_F(Pantallas, PreviewShowsThePagesAndFollowsItsButtons) {
    auto f = rango();
    f->CMDAceptar->click();
    ASSERT_TRUE(ui.mensajes.isEmpty());
    FrmPreview* v = f->preview();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(f->planilla().renglones.size(), 26);
    EXPECT_EQ(S(v->windowTitle()), "Veltrano Software - Emisión de Listado");
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->PrvLastPage, 3);
    EXPECT_EQ(v->LblPages->text(), "de 3");
    EXPECT_EQ(v->TxtPage->text(), "1");
    EXPECT_EQ(v->ComZoom->currentText(), "100");
    // An A4 page at 100 percent on a 96-dot screen.
    EXPECT_EQ(v->Pagina[0]->imagen.size(), QSize(794, 1123));
    EXPECT_TRUE(v->Pagina[0]->isVisible());
    QStringList lista;
    for (int i = 0; i < v->ComZoom->count(); ++i)
        lista << v->ComZoom->itemText(i);
    EXPECT_EQ(lista.join(","), "200,150,120,100,85,75,50,32,20");

    const auto pagina = [&](int boton) {
        v->CmdPage[boton]->click();
        return v->TxtPage->text().toInt();
    };
    EXPECT_EQ(pagina(1), 1); // no page before the first
    EXPECT_EQ(pagina(2), 2);
    EXPECT_EQ(pagina(3), 3);
    EXPECT_EQ(pagina(2), 3);
    EXPECT_EQ(pagina(1), 2);
    EXPECT_EQ(pagina(0), 1);
    EXPECT_EQ(v->PrvPage, 1);

    // The page box: Enter applies a page from 1 to the last, anything else is undone.
    for (const auto& [texto, esperado] : {std::pair{"3", 3}, {"0", 3}, {"9", 3}, {"2", 2}}) {
        v->TxtPage->setText(texto);
        QTest::keyClick(v->TxtPage, Qt::Key_Return);
        EXPECT_EQ(v->PrvPage, esperado) << texto;
        EXPECT_EQ(v->TxtPage->text().toInt(), esperado) << texto;
    }

    v->CmdZoom[0]->click();
    EXPECT_EQ(v->PrvZoom, 85);
    v->CmdZoom[0]->click();
    EXPECT_EQ(v->PrvZoom, 75);
    EXPECT_EQ(v->ComZoom->currentText(), "75");
    EXPECT_EQ(v->Pagina[0]->imagen.width(), 595); // 210 mm at 75 percent
    v->ComZoom->setEditText("450");
    QTest::keyClick(v->ComZoom->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(v->PrvZoom, 75);
    EXPECT_EQ(v->ComZoom->currentText(), "75");
    v->ComZoom->setEditText("200");
    QTest::keyClick(v->ComZoom->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(v->PrvZoom, 200);
    v->CmdZoom[1]->click();
    EXPECT_EQ(v->PrvZoom, 400);
    v->CmdZoom[1]->click();
    EXPECT_EQ(v->PrvZoom, 400);
    v->ComZoom->setEditText("20");
    QTest::keyClick(v->ComZoom->lineEdit(), Qt::Key_Return);
    v->CmdZoom[0]->click();
    EXPECT_EQ(v->PrvZoom, 20);
    EXPECT_EQ(v->Pagina[0]->imagen.size(), QSize(159, 225));
    // A page smaller than the page area needs no scrolling; a large one does, by tens of twips.
    v->resize(1100, 800); // the offscreen platform does not maximise
    EXPECT_FALSE(v->ScrollH->isEnabled());
    EXPECT_FALSE(v->ScrollV->isEnabled());
    EXPECT_EQ(v->Pagina[0]->pos(), QPoint(20, 20)); // 300 twips from the area's corner
    v->ComZoom->setEditText("400");
    QTest::keyClick(v->ComZoom->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(v->ScrollH->isEnabled());
    ASSERT_TRUE(v->ScrollV->isEnabled());
    const int sobra = 300 + v->Pagina[0]->width() * 15 + 300 - v->Fondo->width() * 15;
    EXPECT_NEAR(v->ScrollH->maximum(), sobra / 10, 1);
    v->ScrollH->setValue(90);
    v->ScrollV->setValue(60);
    EXPECT_EQ(v->Pagina[0]->pos(), QPoint(-40, -20)); // 300 - 900 twips, 300 - 600 twips

    // "&Salir" closes the preview and gives the dialog back, the emission date in focus.
    v->MnuSalir->trigger();
    EXPECT_EQ(f->preview(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(f->focusWidget(), f->TxtFecEmision);

    // So does closing the preview window itself.
    f->CMDAceptar->click();
    ASSERT_NE(f->preview(), nullptr);
    EXPECT_FALSE(f->isEnabled());
    f->preview()->close();
    EXPECT_EQ(f->preview(), nullptr);
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(Pantallas, LeavingTheBoxesAppliesTheZoomAndRestoresThePage) {
    auto f = rango();
    f->CMDAceptar->click();
    FrmPreview* v = f->preview();
    ASSERT_NE(v, nullptr);
    QApplication::setActiveWindow(v);

    // A page typed and left without Enter is undone.
    v->TxtPage->setFocus();
    v->TxtPage->setText("2");
    v->ComZoom->setFocus();
    EXPECT_EQ(v->PrvPage, 1);
    EXPECT_EQ(v->TxtPage->text(), "1");

    // A zoom typed and left is applied; one out of 20 to 400 is undone.
    v->ComZoom->setEditText("50");
    v->TxtPage->setFocus();
    EXPECT_EQ(v->PrvZoom, 50);
    EXPECT_EQ(v->Pagina[0]->imagen.width(), 397); // 210 mm at 50 percent
    v->ComZoom->setFocus();
    v->ComZoom->setEditText("10");
    v->TxtPage->setFocus();
    EXPECT_EQ(v->PrvZoom, 50);
    EXPECT_EQ(v->ComZoom->currentText(), "50");

    // Enter in the box, as the keyboard sends it, applies a zoom not in the list.
    v->ComZoom->setFocus();
    v->ComZoom->setEditText("60");
    QTest::keyClick(v->ComZoom, Qt::Key_Return);
    EXPECT_EQ(v->PrvZoom, 60);
    v->ComZoom->setEditText("450");
    QTest::keyClick(v->ComZoom, Qt::Key_Return);
    EXPECT_EQ(v->PrvZoom, 60);
    EXPECT_EQ(v->ComZoom->currentText(), "60");

    // A choice from the list is applied at once.
    v->ComZoom->setCurrentIndex(v->ComZoom->findText("150"));
    Q_EMIT v->ComZoom->activated(v->ComZoom->currentIndex());
    EXPECT_EQ(v->PrvZoom, 150);

    // Enter on a page keeps the box in focus with its text selected.
    v->TxtPage->setFocus();
    v->TxtPage->setText("3");
    QTest::keyClick(v->TxtPage, Qt::Key_Return);
    EXPECT_EQ(v->PrvPage, 3);
    EXPECT_EQ(v->focusWidget(), v->TxtPage);
    EXPECT_EQ(v->TxtPage->selectedText(), "3");
}

TEST_F(Pantallas, PrintDialogKeepsThePageRangeWithinItsLimits) {
    FrmPrint d;
    d.DeviceName = "no existe";
    d.MaxPage = 3;
    d.PageTo = 3;
    d.Copies = 1;
    ASSERT_EQ(d.Prepara(), 0);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Imrimir");
    EXPECT_TRUE(Impresoras::Lista().contains(Impresoras::ImpresoraPdf));
    EXPECT_EQ(d.ComDevice->currentIndex(), 0); // an unknown printer selects the first
    d.ComDevice->setCurrentIndex(d.ComDevice->findText(Impresoras::ImpresoraPdf));
    EXPECT_EQ(Impresoras::NombreActual(), Impresoras::ImpresoraPdf);
    EXPECT_EQ(d.LblPapel->text(), "A4  (210,0 x 297,0)");
    EXPECT_FALSE(d.LblBandeja->text().isEmpty());
    EXPECT_TRUE(d.TxtPageFrom->isEnabled());
    EXPECT_EQ(d.TxtPageFrom->text(), "1");
    EXPECT_EQ(d.TxtPageTo->text(), "3");

    d.TxtPageFrom->clear();
    QTest::keyClicks(d.TxtPageFrom, "5");
    EXPECT_EQ(d.TxtPageFrom->text(), "3");
    d.TxtPageFrom->clear();
    QTest::keyClicks(d.TxtPageFrom, "2");
    d.TxtPageTo->clear();
    QTest::keyClicks(d.TxtPageTo, "1");
    EXPECT_EQ(d.TxtPageTo->text(), "2");
    d.SpinCopias->setValue(2);
    d.ChkCollate->setTristate(true);
    d.ChkCollate->setCheckState(Qt::PartiallyChecked);
    d.CMDAceptar->click();
    EXPECT_TRUE(d.Ok);
    EXPECT_EQ(d.DeviceName, Impresoras::ImpresoraPdf);
    EXPECT_EQ(d.PageFrom, 2);
    EXPECT_EQ(d.PageTo, 2);
    EXPECT_EQ(d.Copies, 2);
    EXPECT_FALSE(d.Collate); // a grey box counts as clear

    // Without a range the page fields are empty and disabled; -1 copies disables copying.
    FrmPrint e;
    e.DialogTitle = "Imprimir";
    e.MinPage = 0;
    e.MaxPage = 0;
    e.PageTo = 0;
    e.Copies = -1;
    e.Prepara();
    EXPECT_EQ(e.windowTitle(), "Imprimir");
    EXPECT_EQ(e.MinPage, 1);
    EXPECT_EQ(e.MaxPage, 1);
    EXPECT_FALSE(e.TxtPageFrom->isEnabled());
    EXPECT_TRUE(e.TxtPageTo->text().isEmpty());
    EXPECT_FALSE(e.SpinCopias->isEnabled());
    EXPECT_FALSE(e.ChkCollate->isEnabled());
    e.CMDCancelar->click();
    EXPECT_FALSE(e.Ok);
}

class Impresion : public Pantallas {
protected:
    // Prints through the given printer (the PDF printer unless named) with the given range,
    // copies and collating.
    void imprime(FrmRango& f, int desde, int hasta, int copias, bool intercalar,
                 const QString& impresora = Impresoras::ImpresoraPdf) {
        f.muestraDialogo = [=](FrmPrint& d) {
            d.Prepara();
            d.ComDevice->setCurrentIndex(d.ComDevice->findText(impresora));
            d.TxtPageFrom->setText(QString::number(desde));
            d.TxtPageTo->setText(QString::number(hasta));
            d.SpinCopias->setValue(copias);
            d.ChkCollate->setChecked(intercalar);
            d.CMDAceptar->click();
            return 0;
        };
        ui.archivos.push_back(ruta("impreso.pdf"));
        f.preview()->MnuImprimir->trigger();
    }
};

TEST_F(Impresion, CopiesComeCollatedOrPageByPage) {
    auto f = rango();
    f->CMDAceptar->click();
    ASSERT_NE(f->preview(), nullptr);
    imprime(*f, 1, 3, 2, true);
    EXPECT_TRUE(ui.mensajes.isEmpty());
    EXPECT_EQ(Folios(ruta("impreso.pdf")).join(","), "15,16,17,15,16,17");
    QFile::remove(ruta("impreso.pdf"));
    imprime(*f, 1, 3, 2, false);
    EXPECT_EQ(Folios(ruta("impreso.pdf")).join(","), "15,15,16,16,17,17");
    QFile::remove(ruta("impreso.pdf"));
    imprime(*f, 2, 3, 1, false);
    EXPECT_EQ(Folios(ruta("impreso.pdf")).join(","), "16,17");
}

TEST_F(Impresion, ThePrinterAndThePreviewAreLeftAsTheyWere) {
    auto f = rango();
    f->CMDAceptar->click();
    FrmPreview* v = f->preview();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(Impresoras::Selecciona(Impresoras::ImpresoraPdf));
    QPrinter& p = Impresoras::Actual();
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                QMarginsF(10, 10, 10, 10)));
    v->CmdPage[2]->click();
    ASSERT_EQ(v->PrvPage, 2);

    imprime(*f, 1, 3, 1, false);
    EXPECT_EQ(Folios(ruta("impreso.pdf")).join(","), "15,16,17");
    EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(p.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(v->PrvPage, 2);
    EXPECT_EQ(v->TxtPage->text(), "2");
    EXPECT_FALSE(f->espera()->isVisible());

    // The PDF pages are A4 portrait whatever the printer held.
    QProcess info;
    info.start("pdfinfo", {ruta("impreso.pdf")});
    info.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains("(A4)"));
}

TEST_F(Impresion, NoFileNameOrAnUnknownPrinterPrintsNothing) {
    auto f = rango();
    f->CMDAceptar->click();
    f->muestraDialogo = [](FrmPrint& d) {
        d.DeviceName = "Impresora inexistente";
        d.Ok = true;
        return 0;
    };
    f->preview()->MnuImprimir->trigger();
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(S(ui.mensajes[0].texto), "No se encuentra la impresora : Impresora inexistente");
    EXPECT_EQ(S(ui.mensajes[0].titulo), "Error");

    // The file dialog cancelled: no file, no message.
    ui.mensajes.clear();
    f->muestraDialogo = [](FrmPrint& d) {
        d.DeviceName = Impresoras::ImpresoraPdf;
        d.PageFrom = 1;
        d.PageTo = 3;
        d.Ok = true;
        return 0;
    };
    f->preview()->MnuImprimir->trigger();
    EXPECT_TRUE(ui.mensajes.isEmpty());
    EXPECT_FALSE(QFile::exists(ruta("Emisión de Listado.pdf")));
}

TEST_F(Impresion, PageKeysAndTheWheelScrollAndTurnThePagesAndCtrlPPrints) {
    auto f = rango();
    f->CMDAceptar->click();
    FrmPreview* v = f->preview();
    ASSERT_NE(v, nullptr);
    v->resize(1100, 800);
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    // At 100 percent an A4 page is taller than the page area.
    ASSERT_TRUE(v->ScrollV->isEnabled());
    const int paso = v->ScrollV->pageStep(), fin = v->ScrollV->maximum();
    ASSERT_GT(fin, 0);

    // Page Down scrolls down the page, and from its end goes to the top of the next page;
    // Page Up from the top of a page goes to the end of the one before. Also from the zoom box.
    QTest::keyClick(v->TxtPage, Qt::Key_PageDown);
    EXPECT_EQ(v->ScrollV->value(), std::min(paso, fin));
    EXPECT_EQ(v->PrvPage, 1);
    int pulsadas = 1;
    while (v->PrvPage == 1 && pulsadas < 50) {
        QTest::keyClick(v->TxtPage, Qt::Key_PageDown);
        ++pulsadas;
    }
    EXPECT_EQ(pulsadas, (fin + paso - 1) / paso + 1);
    EXPECT_EQ(v->PrvPage, 2);
    EXPECT_EQ(v->TxtPage->text(), "2");
    EXPECT_EQ(v->ScrollV->value(), 0);
    QTest::keyClick(v->ComZoom->lineEdit(), Qt::Key_PageUp);
    EXPECT_EQ(v->PrvPage, 1);
    EXPECT_EQ(v->ScrollV->value(), v->ScrollV->maximum());
    EXPECT_EQ(v->PrvZoom, 100);

    // The wheel (over the page it reaches the window): three scroll steps a notch, on over the
    // page's edges.
    const auto rueda = [&](int notches) {
        const QPoint centro = v->Pagina[0]->rect().center();
        QWheelEvent e(centro, v->Pagina[0]->mapToGlobal(centro), {}, {0, 120 * notches},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &e);
    };
    rueda(1);
    EXPECT_EQ(v->PrvPage, 1);
    EXPECT_EQ(v->ScrollV->value(), v->ScrollV->maximum() - 3 * v->ScrollV->singleStep());
    rueda(-1);
    rueda(-1);
    EXPECT_EQ(v->PrvPage, 2);
    EXPECT_EQ(v->ScrollV->value(), 0);
    rueda(1);
    EXPECT_EQ(v->PrvPage, 1);
    EXPECT_EQ(v->ScrollV->value(), v->ScrollV->maximum());

    // Ctrl+P is the menu's "&Imprimir".
    EXPECT_EQ(v->MnuImprimir->shortcut(), QKeySequence("Ctrl+P"));
    f->muestraDialogo = [](FrmPrint& d) {
        d.Prepara();
        d.ComDevice->setCurrentIndex(d.ComDevice->findText(Impresoras::ImpresoraPdf));
        d.TxtPageFrom->setText("2");
        d.TxtPageTo->setText("3");
        d.CMDAceptar->click();
        return 0;
    };
    ui.archivos.push_back(ruta("impreso.pdf"));
    QTest::keyClick(v->TxtPage, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(ui.mensajes.isEmpty()) << S(ui.textos().join('/'));
    EXPECT_EQ(Folios(ruta("impreso.pdf")).join(","), "16,17");
}

// Does something in the middle of a run: when pending events run for the n-th time.
class InteraccionEnLaVez final : public Interaccion {
public:
    InteraccionEnLaVez(InteraccionGuion& base, int vez, std::function<void()> accion)
        : base_(base), vez_(vez), accion_(std::move(accion)) {}
    Respuesta mensaje(const QString& t, const QString& ti, Icono i, Botones b,
                      std::optional<Respuesta> d) override {
        return base_.mensaje(t, ti, i, b, d);
    }
    QString archivoAbrir(const QString& t, const QString& i, const QString& f) override {
        return base_.archivoAbrir(t, i, f);
    }
    QString archivoGuardar(const QString& t, const QString& i, const QString& f) override {
        return base_.archivoGuardar(t, i, f);
    }
    void procesaEventos() override {
        if (++veces_ == vez_)
            accion_();
    }
    void relojArena(bool) override {}
    void ventanaEnvio(bool) override {}
    std::optional<QString> pideContrasena(const QString&) override { return std::nullopt; }
    [[noreturn]] void terminaPrograma(int c) override { base_.terminaPrograma(c); }

private:
    InteraccionGuion& base_;
    int vez_;
    std::function<void()> accion_;
    int veces_ = 0;
};

TEST_F(Impresion, CancellingStopsThePrintingRun) {
    auto f = rango();
    f->CMDAceptar->click();
    // "&Cancelar" of the wait window is pressed on the way to the third page.
    InteraccionEnLaVez cancela(ui, 3, [&] { f->espera()->boton(2)->click(); });
    InstalaInteraccion(&cancela);
    imprime(*f, 1, 3, 2, true);
    InstalaInteraccion(&ui);
    // Two pages went out before "&Cancelar" was pressed on the way to the third.
    EXPECT_EQ(Folios(ruta("impreso.pdf")).join(","), "15,16");
    ASSERT_EQ(ui.mensajes.size(), 1);
    EXPECT_EQ(S(ui.mensajes[0].texto), "Impresión interrumpida");
    EXPECT_EQ(f->preview()->PrvPage, 1);
    EXPECT_FALSE(f->espera()->isVisible());
}

// A CUPS queue of its own whose device is a file: the sheet goes through the same path as to a
// printer on the desk.
class ImpresionCups : public Impresion {
protected:
    void SetUp() override {
        Impresion::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        REQUIERE_CUPS(cola);
    }
    ColaCups cola;
};

TEST_F(ImpresionCups, APrinterOnLetterAndLandscapeGetsTheSheetOnA4AndKeepsItsSettings) {
    auto f = rango();
    f->CMDAceptar->click();
    ASSERT_TRUE(Impresoras::Selecciona(ColaCups::Cola));
    QPrinter& p = Impresoras::Actual();
    // Margins the printer accepts; the sheet itself needs none.
    ASSERT_TRUE(p.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                            QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter)));

    imprime(*f, 1, 3, 1, false, ColaCups::Cola);
    EXPECT_TRUE(ui.mensajes.isEmpty());
    EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(p.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_NEAR(p.pageLayout().margins(QPageLayout::Millimeter).left(), 20, 0.01);

    const QString archivo = cola.impreso();
    EXPECT_EQ(Folios(archivo).join(","), "15,16,17");
    QProcess info;
    info.start("pdfinfo", {archivo});
    info.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains("595 x 842 pts (A4)"));
}

// A sheet the printing system does not take (the queue refusing jobs, its scheduler gone in the
// middle of the run) is reported with the printer's error instead of being lost in silence; the
// printer and the preview are left as they were.
TEST_F(ImpresionCups, ASheetThePrintingSystemDoesNotTakeIsReported) {
    auto f = rango();
    f->CMDAceptar->click();
    ASSERT_NE(f->preview(), nullptr);
    ASSERT_TRUE(Impresoras::Selecciona(ColaCups::Cola));
    QPrinter& p = Impresoras::Actual();
    ASSERT_TRUE(p.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                            QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter)));
    for (const ColaCups::Falla& falla : ColaCups::Fallas()) {
        SCOPED_TRACE(falla.caso);
        ASSERT_TRUE(cola.aceptaTrabajos(true)) << S(cola.error());
        ui.mensajes.clear();
        bool provocada = false;
        // Between the first page and the second.
        InteraccionEnLaVez falla_(ui, 2, [&] { provocada = falla.provoca(cola); });
        InstalaInteraccion(&falla_);
        imprime(*f, 1, 2, 1, false, ColaCups::Cola);
        InstalaInteraccion(&ui);
        ASSERT_TRUE(provocada) << S(cola.error());

        ASSERT_EQ(ui.mensajes.size(), 1) << S(ui.textos().join('|'));
        EsperaAvisoRechazo(ui.mensajes.first(), falla.motivo, ColaCups::Cola);
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(p.pageLayout().pageSize().id(), QPageSize::Letter);
        EXPECT_EQ(f->preview()->PrvPage, 1);
        EXPECT_FALSE(f->espera()->isVisible());
    }
}
