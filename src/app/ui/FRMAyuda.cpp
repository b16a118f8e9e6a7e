/*
 * Builds the help window: a bar of index, back and forward buttons and a search field above a
 * QTextBrowser. Every page path goes through CarpetaAyuda, which picks the "ayuda" folder beside
 * the program when its indice.html exists and the built-in resource tree otherwise. UrlDe turns
 * either kind of path into a URL the browser can load. TemaDe maps a widget to a topic by walking
 * up its parents, and AbreTema opens that topic's page or falls back to the index. Busca reads
 * every .html page of the chosen folder and shows a page of links ranked by hit count.
 */
#include "app/ui/FRMAyuda.h"

#include "shell/Carpetas.h"
#include "shell/Estado.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kRecurso = ":/ayuda";

QString CarpetaAyuda() {
    // A help of the program folder's own, else the installed one, else the one built in.
    const QString local = ArchivoRecurso("ayuda");
    // Only indice.html is checked, so a local folder without it is passed over in favour of the
    // built-in copy even if it holds other pages.
    return QFileInfo::exists(local + "/indice.html") ? local : kRecurso;
}

QUrl UrlDe(const QString& ruta) {
    // Resource paths begin with ':', so ":/ayuda/indice.html" becomes "qrc:/ayuda/indice.html";
    // any other path becomes a file URL.
    return ruta.startsWith(':') ? QUrl("qrc" + ruta) : QUrl::fromLocalFile(ruta);
}

QString Escapa(const QString& t) {
    return t.toHtmlEscaped();
}

// The text without its accents, so that "periodo" finds "período".
QString SinAcentos(const QString& t) {
    // Form D splits "í" into "i" plus a combining accent, which is a non-spacing mark that the
    // loop drops. Both the searched words and the page texts go through this, so they compare
    // without accents.
    QString sin;
    for (const QChar c : t.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            sin += c;
    return sin;
}
} // namespace

FRMAyuda::FRMAyuda(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("FRMAyuda");
    // The window frees itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Ayuda de Tavrino");
    resize(760, 560);

    auto* indice = new QPushButton(QString::fromUtf8("&Índice"), this);
    auto* atras = new QPushButton(QString::fromUtf8("&Atrás"), this);
    auto* adelante = new QPushButton("A&delante", this);
    busqueda_ = new QLineEdit(this);
    busqueda_->setObjectName("TXTBuscar");
    auto* etiqueta = new QLabel("&Buscar:", this);
    etiqueta->setBuddy(busqueda_);
    navegador_ = new QTextBrowser(this);
    navegador_->setObjectName("Navegador");
    navegador_->setOpenExternalLinks(true);

    connect(indice, &QPushButton::clicked, this, &FRMAyuda::AbreIndice);
    connect(atras, &QPushButton::clicked, navegador_, &QTextBrowser::backward);
    connect(adelante, &QPushButton::clicked, navegador_, &QTextBrowser::forward);
    connect(navegador_, &QTextBrowser::backwardAvailable, atras, &QPushButton::setEnabled);
    connect(navegador_, &QTextBrowser::forwardAvailable, adelante, &QPushButton::setEnabled);
    connect(busqueda_, &QLineEdit::returnPressed, this, [this] { Busca(busqueda_->text()); });
    // The buttons start disabled and follow the browser's history signals from then on.
    atras->setEnabled(false);
    adelante->setEnabled(false);

    auto* barra = new QHBoxLayout;
    barra->addWidget(indice);
    barra->addWidget(atras);
    barra->addWidget(adelante);
    barra->addSpacing(16);
    barra->addWidget(etiqueta);
    barra->addWidget(busqueda_, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(barra);
    todo->addWidget(navegador_, 1);
    AbreIndice();
    busqueda_->setFocus(); // opened to look for a word, as the keyword search it stands for
}

QUrl FRMAyuda::Indice() {
    return UrlDe(CarpetaAyuda() + "/indice.html");
}

void FRMAyuda::AbreIndice() {
    navegador_->setSource(Indice());
}

QString FRMAyuda::TemaDe(const QWidget* w) {
    // Screens by the names their forms carry; dialogs of a screen lead to its topic.
    static const QHash<QString, QString> temas = {
        {"FRMPeriodos", "periodos"},
        {"FRMAlumnos", "alumnos"},
        {"FRMFoto", "alumnos"},
        {"FRMNotas", "carga_notas"},
        {"FrmRango", "planilla_notas"},
        {"FrmPreview", "planilla_notas"},
        {"FrmPrint", "planilla_notas"},
        {"FRMDatosGenerales", "datos_generales"},
        {"FRMListadoAlumnos", "listados"},
        {"FRMPantalla", "listados"},
        {"FRMConsultaSQL", "consultas_sql"},
        {"FRMMailMain", "correo"},
        {"FRMMailMAPI", "correo"},
        {"FRMAbout", "acerca_de"},
        {"FRMResolucion", "ventana_principal"},
    };
    // Walks from the widget up through its parents, and the first object name found in the table
    // wins. For example, a field inside FRMFoto yields "alumnos". A null widget, or a chain with
    // no known name, gives an empty topic.
    for (; w; w = w->parentWidget()) {
        const auto t = temas.constFind(w->objectName());
        if (t != temas.cend())
            return *t;
    }
    return {};
}

void FRMAyuda::AbreTema(const QString& tema) {
    const QString pagina = CarpetaAyuda() + "/" + tema + ".html";
    // An empty topic would build the path "/.html", so it goes straight to the index, as does a
    // topic whose page is not in the chosen folder.
    if (tema.isEmpty() || !QFileInfo::exists(pagina))
        AbreIndice();
    else
        navegador_->setSource(UrlDe(pagina));
}

void FRMAyuda::Busca(const QString& palabras) {
    // "  Notas   período " becomes ["Notas", "periodo"]. Input that is empty or only blanks shows
    // the index instead of a results page.
    const QStringList buscadas = SinAcentos(palabras).simplified().split(' ', Qt::SkipEmptyParts);
    if (buscadas.isEmpty()) {
        AbreIndice();
        return;
    }
    struct Hallazgo {
        int veces;
        QString titulo;
        QUrl url;
    };
    QList<Hallazgo> hallazgos;
    const QString carpeta = CarpetaAyuda();
    // No subdirectory flag is given, so only the pages directly in the folder are searched.
    QDirIterator it(carpeta, {"*.html"}, QDir::Files);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile f(ruta);
        // A page that cannot be opened is skipped without notice.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QTextDocument doc;
        // The HTML is parsed first so that tags and markup do not count as words; only the visible
        // text is searched.
        doc.setHtml(QString::fromUtf8(f.readAll()));
        const QString texto = SinAcentos(doc.toPlainText());
        int veces = 0;
        bool todas = true;
        for (const QString& p : buscadas) {
            // The count is a case-insensitive substring count, so "nota" also matches "notas". A
            // page is kept only if every word appears at least once, and its score is the sum of
            // the counts. For example, "nota" three times and "alumno" twice scores 5, while a
            // page lacking "alumno" is dropped.
            const int n = int(texto.count(p, Qt::CaseInsensitive));
            todas = todas && n > 0;
            veces += n;
        }
        if (todas) {
            // The link text is the page's title, or the file's base name when the page has none.
            const QString titulo = doc.metaInformation(QTextDocument::DocumentTitle);
            hallazgos.append(
                {veces, titulo.isEmpty() ? QFileInfo(ruta).baseName() : titulo, UrlDe(ruta)});
        }
    }
    // std::sort is not stable, so pages with equal counts come out in no fixed order.
    std::sort(hallazgos.begin(), hallazgos.end(),
              [](const Hallazgo& a, const Hallazgo& b) { return a.veces > b.veces; });
    // The query is escaped so that text typed into the field is shown as-is rather than read as
    // HTML.
    QString html = "<h2>Resultados de la b&uacute;squeda</h2><p>" + Escapa(palabras) + "</p>";
    if (hallazgos.isEmpty()) {
        html += QString::fromUtf8("<p>Ningún tema contiene esas palabras.</p>");
    } else {
        html += "<ul>";
        for (const Hallazgo& h : hallazgos)
            html += "<li><a href=\"" + h.url.toString() + "\">" + Escapa(h.titulo) + "</a></li>";
        html += "</ul>";
    }
    navegador_->setHtml(html);
}
