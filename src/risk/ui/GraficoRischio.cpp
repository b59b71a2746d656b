/*
 * Builds the chart page as a toolbar of commands and options above a Qt Charts view holding one
 * stacked bar series. Disegna takes the bars from the editor with the current options, rebuilds
 * the series and axes, then calls ApplicaZoom and Rilievo. The options that change the bars only
 * emit ridisegnare, so the owner calls Disegna again; the 3D, percentage, zoom, value and legend
 * options act on the chart already drawn. Rilievo owns the overlay items in m_rilievo and redraws
 * them after every plot-area change. Copy, save and print all start from the image or rendering of
 * the chart view.
 */
#include "risk/ui/GraficoRischio.h"

#include "shell/ui/LayoutAFlusso.h"
#include "shell/ui/TestoQt.h"
#include "store/Interazione.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QSpinBox>
#include <QStackedBarSeries>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace custos::ui {

namespace {

// Disegna and Rilievo both index this with (posizione - 1) modulo its size, so a bar's faces match
// its fill; with nine entries, the bar at position 10 reuses the first colour.
const QColor kColori[] = {QColor(0xE0, 0x40, 0x40), QColor(0x40, 0x80, 0xE0), QColor(0x40, 0xB0, 0x50),
                          QColor(0xF0, 0xB0, 0x30), QColor(0xA0, 0x50, 0xC0), QColor(0x30, 0xB0, 0xB0),
                          QColor(0xE0, 0x70, 0xB0), QColor(0x90, 0x90, 0x40), QColor(0x70, 0x70, 0x70)};

// Sets the object name and the name given to accessibility tools in one call.
void Nomina(QWidget* w, const QString& nome, const QString& accessibile) {
    w->setObjectName(nome);
    w->setAccessibleName(accessibile);
}

// The axis shows a long label on several lines instead of cutting it.
QString ACapo(const QString& testo, int larghezza = 16) {
    // A word joins the current line while the line, its joining space and the word stay within
    // larghezza; a word longer than larghezza still gets a line of its own, unbroken. With 16,
    // "Misure di sicurezza fisica" gives "Misure di<br>sicurezza fisica", since 9+1+9 > 16 but
    // 9+1+6 = 16 does not exceed it.
    QString out, riga;
    for (const QString& parola : testo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!riga.isEmpty() && riga.size() + 1 + parola.size() > larghezza) {
            out += riga + QStringLiteral("<br>");
            riga.clear();
        }
        riga += (riga.isEmpty() ? QString() : QStringLiteral(" ")) + parola;
    }
    return out + riga;
}

// Values within 1e-9 of a whole number print without decimals (8.0 as "8"); others get two
// decimals in Italian form (2.5 as "2,50").
QString Valore(double v) {
    return std::fabs(v - std::round(v)) < 1e-9 ? QString::number(static_cast<long long>(std::llround(v)))
                                               : QLocale(QLocale::Italian).toString(v, 'f', 2);
}

} // namespace

GraficoRischio::GraficoRischio(Interazione& interazione, QWidget* parent)
    : PaginaGrafico(parent), m_interazione(interazione), m_grafico(new QChart), m_vista(new QChartView(m_grafico, this)),
      m_mediato(new QCheckBox(QStringLiteral("Grafico Mediato"), this)),
      m_estesa(new QCheckBox(QStringLiteral("Descrizione estesa"), this)), m_caratteri(new QSpinBox(this)),
      m_3d(new QCheckBox(QStringLiteral("Visualizza 3D"), this)), m_percentuale(new QSpinBox(this)),
      m_zoom(new QSpinBox(this)), m_valore(new QCheckBox(QStringLiteral("Mostra valore"), this)),
      m_legenda(new QCheckBox(QStringLiteral("Mostra legenda"), this)) {
    setObjectName(QStringLiteral("Grafico"));
    Nomina(m_vista, QStringLiteral("Diagramma"), QStringLiteral("Diagramma"));
    m_vista->setRenderHint(QPainter::Antialiasing);
    // Dragging zooms; a plain click still reaches the bars.
    m_vista->setRubberBand(QChartView::RubberBands(QChartView::RectangleRubberBand) | QChartView::ClickThroughRubberBand);
    m_vista->setFocusPolicy(Qt::StrongFocus);
    // Axis numbers use the Italian form, like the labels Valore writes over the bars.
    m_grafico->setLocalizeNumbers(true);
    m_grafico->setLocale(QLocale(QLocale::Italian));

    Nomina(m_mediato, QStringLiteral("xGraficoMediato"), m_mediato->text());
    Nomina(m_estesa, QStringLiteral("xDescrizioneEstesa"), m_estesa->text());
    const QString caratteri = QStringLiteral("Numero caratteri usati per la descrizione corta");
    Nomina(m_caratteri, QStringLiteral("xNumeroCaratteri"), caratteri);
    // Passed as the third argument to Serie in Disegna; starts at 30 characters.
    m_caratteri->setRange(1, 200);
    m_caratteri->setValue(30);
    Nomina(m_3d, QStringLiteral("xVisualizza3D"), m_3d->text());
    // 3D starts checked, so the percentage and zoom boxes start enabled.
    m_3d->setChecked(true);
    const QString percentuale = QStringLiteral("Percentuale visualizzazione in 3D");
    Nomina(m_percentuale, QStringLiteral("xPercentuale3D"), percentuale);
    m_percentuale->setRange(1, 100);
    m_percentuale->setValue(15);
    const QString zoom = QStringLiteral("Zoom del diagramma");
    Nomina(m_zoom, QStringLiteral("xZoomDiagramma"), zoom);
    // A percentage: 100 means no zoom in ApplicaZoom.
    m_zoom->setRange(1, 1000);
    m_zoom->setValue(100);
    Nomina(m_valore, QStringLiteral("xMostraValore"), m_valore->text());
    m_valore->setChecked(true);
    Nomina(m_legenda, QStringLiteral("xMostraLegenda"), m_legenda->text());

    // The commands and the options flow onto as many rows as the room beside the project tree needs: in
    // one row they would make the page, and so the whole right panel, wider than the window leaves.
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("BarraGrafico"));
    barra->setAccessibleName(QStringLiteral("Barra del diagramma"));
    auto* riga = new LayoutAFlusso(barra);
    riga->setContentsMargins(0, 0, 0, 0);
    // Each command is a QAction shown through a tool button in the flow layout; metodo may be a
    // member pointer or a lambda, and the button is returned so the caller can chain the Tab
    // order.
    const auto azione = [this, riga](const char* nome, const QString& testo, auto metodo) {
        auto* a = new QAction(testo, this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setToolTip(testo);
        connect(a, &QAction::triggered, this, metodo);
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setAccessibleName(testo);
        b->setFocusPolicy(Qt::TabFocus); // reached with Tab like the options beside it
        riga->addWidget(b);
        return b;
    };
    QWidget* precedente = azione("actCopia", QStringLiteral("Copia diagramma negli appunti"), &GraficoRischio::Copia);
    QWidget* comandi[] = {
        azione("actSalvaBitmap", QStringLiteral("Salva diagramma su file bitmap"), [this] { SalvaBitmap(); }),
        azione("actZoomTutto", QStringLiteral("Zoom tutto"), &GraficoRischio::ZoomTutto),
        azione("actStampa", QStringLiteral("Stampa"), &GraficoRischio::Stampa)};
    // Chains Tab from the copy button through the three other commands; precedente ends on Stampa,
    // where the options loop below continues.
    for (QWidget* b : comandi) {
        setTabOrder(precedente, b);
        precedente = b;
    }
    // A caption stays beside its box.
    const auto coppia = [this, riga](const QString& testo, QWidget* w) {
        auto* insieme = new QWidget(this);
        auto* r = new QHBoxLayout(insieme);
        r->setContentsMargins(0, 0, 0, 0);
        auto* l = new QLabel(testo, insieme);
        l->setBuddy(w);
        r->addWidget(l);
        r->addWidget(w);
        riga->addWidget(insieme);
    };
    riga->addWidget(m_mediato);
    riga->addWidget(m_estesa);
    coppia(QStringLiteral("Caratteri descrizione corta:"), m_caratteri);
    m_caratteri->setToolTip(caratteri);
    riga->addWidget(m_3d);
    coppia(QStringLiteral("Percentuale 3D:"), m_percentuale);
    m_percentuale->setToolTip(percentuale);
    coppia(QStringLiteral("Zoom:"), m_zoom);
    m_zoom->setToolTip(zoom);
    riga->addWidget(m_valore);
    riga->addWidget(m_legenda);

    // The toolbar keeps its natural height and the view takes all the remaining room (stretch 1).
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(m_vista, 1);
    // Tab goes as the page reads: the commands, the options, the chart.
    for (QWidget* w : std::initializer_list<QWidget*>{m_mediato, m_estesa, m_caratteri, m_3d, m_percentuale, m_zoom,
                                                      m_valore, m_legenda, m_vista}) {
        setTabOrder(precedente, w);
        precedente = w;
    }

    // These two options change the bars themselves, so they only emit ridisegnare; the owner's
    // call to Disegna reads the boxes again.
    for (auto* c : {m_mediato, m_estesa}) {
        connect(c, &QCheckBox::toggled, this, &GraficoRischio::ridisegnare);
    }
    connect(m_caratteri, &QSpinBox::valueChanged, this, &GraficoRischio::ridisegnare);
    // Percentage and zoom only apply in 3D, so they are enabled with it; ApplicaZoom drops the
    // zoom when 3D is off, and Rilievo adds or removes the faces.
    connect(m_3d, &QCheckBox::toggled, this, [this](bool si) {
        m_percentuale->setEnabled(si);
        m_zoom->setEnabled(si);
        ApplicaZoom();
        Rilievo();
    });
    connect(m_percentuale, &QSpinBox::valueChanged, this, &GraficoRischio::Rilievo);
    connect(m_zoom, &QSpinBox::valueChanged, this, &GraficoRischio::ApplicaZoom);
    connect(m_valore, &QCheckBox::toggled, this, &GraficoRischio::Rilievo);
    connect(m_legenda, &QCheckBox::toggled, this, [this](bool si) { m_grafico->legend()->setVisible(si); });
    // Resizing, zooming or new axes move the bars in the scene, and the overlay items would stay
    // behind without this redraw.
    connect(m_grafico, &QChart::plotAreaChanged, this, &GraficoRischio::Rilievo);
    // Hidden at start, matching the unchecked legend box.
    m_grafico->legend()->setVisible(false);
    m_grafico->legend()->setAlignment(Qt::AlignRight);
}

void GraficoRischio::Disegna(const EditorQuestionario& editor) {
    m_serie = editor.Serie(m_mediato->isChecked(), m_estesa->isChecked(), m_caratteri->value());
    // removeAllSeries deletes the old series, while removeAxis only detaches an axis, hence the
    // explicit delete.
    m_grafico->removeAllSeries();
    for (QAbstractAxis* a : m_grafico->axes()) {
        m_grafico->removeAxis(a);
        delete a;
    }
    m_grafico->setTitle(Q(m_serie.titolo));

    // One set per bar, zero at every other position: each bar keeps its own colour and legend entry.
    auto* serie = new QStackedBarSeries;
    const auto n = static_cast<qsizetype>(m_serie.barre.size());
    QStringList categorie;
    double massimo = 0;
    for (const auto& b : m_serie.barre) {
        auto* set = new QBarSet(Q(b.etichetta));
        QList<qreal> valori(n, 0.0);
        // posizione is 1-based: a bar at position 3 puts its value at index 2 and leaves the other
        // n-1 entries at zero.
        valori[b.posizione - 1] = b.valore;
        set->append(valori);
        set->setColor(kColori[(b.posizione - 1) % std::size(kColori)]);
        set->setBorderColor(set->color().darker(130));
        const QString etichetta = Q(b.etichetta);
        // The index argument is ignored: the set has a single non-zero segment, so any click on it
        // reports this label.
        connect(set, &QBarSet::clicked, this, [this, etichetta](int) { emit barraCliccata(etichetta); });
        serie->append(set);
        categorie << ACapo(etichetta);
        // Tracks the highest value for the Y range; with no bars or only values at or below zero
        // it stays 0.
        massimo = std::max(massimo, b.valore);
    }
    serie->setBarWidth(0.6);
    m_grafico->addSeries(serie);

    auto* asseX = new QBarCategoryAxis;
    asseX->append(categorie);
    asseX->setTitleText(QStringLiteral("Argomenti"));
    auto* asseY = new QValueAxis;
    asseY->setTitleText(Q(m_serie.titoloAsse));
    // Room above the highest bar for its value and its depth.
    asseY->setRange(0, massimo > 0 ? massimo * 1.2 : 1);
    // Rounds the range to tidy ticks and may widen it further: a highest bar of 8 asks for 0..9.6
    // before rounding; with no positive value the range is 0..1.
    asseY->applyNiceNumbers();
    // Averaged values are fractional, so one decimal; otherwise whole numbers.
    asseY->setLabelFormat(m_mediato->isChecked() ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    m_grafico->addAxis(asseX, Qt::AlignBottom);
    m_grafico->addAxis(asseY, Qt::AlignLeft);
    serie->attachAxis(asseX);
    serie->attachAxis(asseY);
    // Runs after the axes are attached, since Rilievo maps values to positions through the series.
    ApplicaZoom();
    Rilievo();
}

void GraficoRischio::ApplicaZoom() {
    // Resetting first keeps factors from compounding and also drops any rubber-band zoom; a value
    // of 150 zooms by 1.5 from the full view, only in 3D.
    m_grafico->zoomReset();
    if (m_3d->isChecked() && m_zoom->value() != 100) {
        m_grafico->zoom(m_zoom->value() / 100.0);
    }
}

void GraficoRischio::ZoomTutto() {
    // Blocking the signal keeps setValue from calling ApplicaZoom; the reset below has the same
    // effect directly, and the box at 100 keeps later ApplicaZoom calls at full view.
    const QSignalBlocker blocco(m_zoom);
    m_zoom->setValue(100);
    m_grafico->zoomReset();
}

// Values above the bars and the pseudo-3D faces, placed over the plot after every layout change.
void GraficoRischio::Rilievo() {
    // Deleting a graphics item removes it from the scene, so the previous overlay disappears
    // before the new one is built.
    for (QGraphicsItem* i : m_rilievo) {
        delete i;
    }
    m_rilievo.clear();
    if (m_grafico->series().isEmpty()) {
        return;
    }
    // Only the first series is read; Disegna adds just one.
    auto* serie = qobject_cast<QStackedBarSeries*>(m_grafico->series().constFirst());
    if (serie == nullptr) {
        return;
    }
    const QRectF area = m_grafico->plotArea();
    const double meta = serie->barWidth() / 2;
    for (const auto& b : m_serie.barre) {
        // The bar spans its category index plus or minus half the bar width in value coordinates;
        // both corners are mapped to pixels and normalized into a rectangle.
        const double x = b.posizione - 1;
        const QPointF alto = m_grafico->mapToPosition(QPointF(x - meta, b.valore), serie);
        const QPointF basso = m_grafico->mapToPosition(QPointF(x + meta, 0), serie);
        const QRectF barra = QRectF(alto, basso).normalized();
        // Bars pushed outside the plot by zooming get no overlay; the 1-pixel margin keeps bars
        // lying on the edge.
        if (!area.adjusted(-1, -1, 1, 1).intersects(barra)) {
            continue;
        }
        double sopra = barra.top();
        if (m_3d->isChecked()) {
            // Depth in pixels is the bar's width times the percentage: a 60-pixel bar at 15% gets
            // 9 pixels, and both faces shift that far right and up, since y grows downward.
            const double p = barra.width() * m_percentuale->value() / 100.0;
            const QColor colore = kColori[(b.posizione - 1) % std::size(kColori)];
            QPolygonF cima({barra.topLeft(), barra.topLeft() + QPointF(p, -p), barra.topRight() + QPointF(p, -p),
                            barra.topRight()});
            QPolygonF fianco({barra.topRight(), barra.topRight() + QPointF(p, -p),
                              barra.bottomRight() + QPointF(p, -p), barra.bottomRight()});
            for (const auto& [faccia, tinta] : {std::pair{cima, colore.lighter(130)}, std::pair{fianco, colore.darker(140)}}) {
                auto* f = m_grafico->scene()->addPolygon(faccia, QPen(colore.darker(160), 0.5), QBrush(tinta));
                // The overlay takes no mouse buttons, so clicks pass to the bar sets beneath and
                // still emit barraCliccata.
                f->setAcceptedMouseButtons(Qt::NoButton);
                // Faces sit one level above the chart and values two, so a value is never hidden
                // by a face.
                f->setZValue(m_grafico->zValue() + 1);
                m_rilievo.push_back(f);
            }
            // Raises the value label by the depth so it sits above the top face instead of on it.
            sopra -= p;
        }
        if (m_valore->isChecked()) {
            auto* t = m_grafico->scene()->addSimpleText(Valore(b.valore));
            const QRectF r = t->boundingRect();
            // Centred over the bar, 2 pixels above its top or top face.
            t->setPos(barra.center().x() - r.width() / 2, sopra - r.height() - 2);
            t->setAcceptedMouseButtons(Qt::NoButton);
            t->setZValue(m_grafico->zValue() + 2);
            m_rilievo.push_back(t);
        }
    }
}

// Grabs the view at its current size, overlay included.
QImage GraficoRischio::Immagine() const { return m_vista->grab().toImage(); }

void GraficoRischio::Copia() { QApplication::clipboard()->setImage(Immagine()); }

bool GraficoRischio::SalvaBitmap() {
    Interazione::DialogoFile d;
    d.titolo = "Salva diagramma di Gantt come bitmap";
    d.filtro = "File bitmap (*.bmp)|*.bmp|Immagine PNG (*.png)|*.png|Tutti i File (*.*)|*.*";
    d.estensione = "bmp";
    d.nomeFile = "Grafico.bmp";
    d.cartella = m_cartella;
    d.confermaSovrascrittura = true;
    const auto file = m_interazione.FileDaSalvare(d);
    // Nothing is written when the file dialog returns no file.
    return file && SalvaImmagine(QPercorso(*file));
}

bool GraficoRischio::SalvaImmagine(const QString& percorso) {
    // PNG when asked for by name, the bitmap otherwise; written aside and renamed so a failed write
    // never leaves half a picture over an earlier one.
    const QByteArray formato = QFileInfo(percorso).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0
                                   ? QByteArrayLiteral("PNG")
                                   : QByteArrayLiteral("BMP");
    QSaveFile f(percorso);
    // Each step runs only after the previous one succeeded, and any failure among opening, saving
    // and committing gives the same message.
    if (!f.open(QIODevice::WriteOnly) || !Immagine().save(&f, formato.constData()) || !f.commit()) {
        m_interazione.Errore("Impossibile salvare il diagramma nel file " + Nativo(percorso) + ".");
        return false;
    }
    return true;
}

void GraficoRischio::Stampa() {
    QPrinter stampante(QPrinter::HighResolution);
    // Letter page with 12.7 mm margins on every side.
    stampante.setPageSize(QPageSize(QPageSize::Letter));
    stampante.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
    stampante.setDocName(QStringLiteral("Grafico"));
    QPrintPreviewDialog anteprima(&stampante, this);
    anteprima.setObjectName(QStringLiteral("AnteprimaGrafico"));
    anteprima.setWindowTitle(QStringLiteral("Anteprima di stampa"));
    // Large enough to read the chart on the page at its first zoom.
    if (const QScreen* schermo = screen()) {
        anteprima.resize(schermo->availableGeometry().size() * 3 / 4);
    }
    anteprima.setWindowModality(Qt::ApplicationModal);
    // The preview asks for painting on each refresh; the view is scaled to fit the printable area
    // keeping its proportions and drawn from the top-left, so an 800×400 view on a 4800×6000 area
    // becomes 4800×2400.
    connect(&anteprima, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        QPainter pittore(p);
        const QRect pagina = p->pageLayout().paintRectPixels(p->resolution());
        QSize misura = m_vista->size();
        misura.scale(pagina.size(), Qt::KeepAspectRatio);
        m_vista->render(&pittore, QRect(QPoint(0, 0), misura));
    });
    // Blocks until the preview closes; the printer and dialog are locals and live only that long.
    anteprima.exec();
}

} // namespace custos::ui
