/*
 * Shows the privacy group as a four-column list under a yellow notice, with a toolbar and a
 * context menu that both reach the same five commands. The list's current row is pushed into the
 * model's selection whenever it changes, so the commands call SezGruppoPrivacy without passing a
 * row. The insert and edit dialogs run modally with m_app.BloccoCambioNodo raised. Every command
 * ends with Riempi, so the list is rebuilt from the model.
 */
#include "sections/ui/TFrameGruppoPrivacy.h"

#include "sections/ElenchiScelta.h"
#include "sections/SezGruppoPrivacy.h"
#include "sections/ui/TFormMembroInsMod.h"
#include "shell/Applicazione.h"
#include "shell/ui/Icone.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/Tastiera.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace custos::ui {

TFrameGruppoPrivacy::TFrameGruppoPrivacy(Applicazione& app, SezGruppoPrivacy& modello, QWidget* parent)
    : FrameSezione(modello, parent), m_app(app), m_gruppo(modello), m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("TFrameGruppoPrivacy"));

    auto* banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("PanelAvviso"));
    banner->setAutoFillBackground(true);
    QPalette p = banner->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 160));
    p.setColor(QPalette::WindowText, Qt::black);
    banner->setPalette(p);
    banner->setFrameShape(QFrame::StyledPanel);
    auto* lb = new QVBoxLayout(banner);
    for (const QString& t :
         {QStringLiteral("ELENCO FACOLTATIVO"),
          QStringLiteral("Gruppo Privacy: organo che seppur non previsto dalla legge \u00E8 consigliato per la migliore "
                         "applicazione della privacy all'interno dell'istituto scolastico. ")}) {
        auto* l = new QLabel(t, banner);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setWordWrap(true);
        lb->addWidget(l);
    }

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setIconSize(QSize(16, 16));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BarraCompatta(barra);
    auto* st = style();
    // Registers one command twice, as a toolbar action and as a context-menu item, both calling
    // the same member. The menu item's name drops the first character of the button's name, so
    // "bNew" gives "mnuNew" and "bEliAll" gives "mnuEliAll".
    const auto comando = [&](const char* nome, const QString& testo, const QString& voceMenu, QStyle::StandardPixmap icona,
                             void (TFrameGruppoPrivacy::*fa)()) {
        auto* a = barra->addAction(st->standardIcon(icona), testo);
        a->setObjectName(QString::fromLatin1(nome));
        barra->widgetForAction(a)->setObjectName(QString::fromLatin1(nome));
        barra->widgetForAction(a)->setAccessibleName(testo);
        barra->widgetForAction(a)->setFocusPolicy(Qt::TabFocus); // toolbar buttons take no focus by default
        connect(a, &QAction::triggered, this, [this, fa] { (this->*fa)(); });
        auto* m = m_menu->addAction(voceMenu);
        m->setObjectName(QStringLiteral("mnu") + QString::fromLatin1(nome + 1));
        connect(m, &QAction::triggered, this, [this, fa] { (this->*fa)(); });
    };
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    comando("bInserisciDaElenco", QStringLiteral("Inserisci da elenco persone"),
            QStringLiteral("Inserisci da elenco persone"), QStyle::SP_FileDialogListView, &TFrameGruppoPrivacy::InserisciDaElenco);
    comando("bNew", QStringLiteral("Inserisci"), QStringLiteral("Inserimento"), QStyle::SP_FileIcon,
            &TFrameGruppoPrivacy::Inserisci);
    comando("bMod", QStringLiteral("Modifica"), QStringLiteral("Modifica"), QStyle::SP_FileDialogDetailedView,
            &TFrameGruppoPrivacy::Modifica);
    comando("bElimina", QStringLiteral("Elimina"), QStringLiteral("Elimina"), QStyle::SP_TrashIcon,
            &TFrameGruppoPrivacy::Elimina);
    comando("bEliAll", QStringLiteral("Elimina tutti"), QStringLiteral("Elimina tutti"),
            QStyle::SP_DialogDiscardButton, &TFrameGruppoPrivacy::EliminaTutti);

    m_lista = CreaLista(this, QStringLiteral("xGruppoPrivacy"),
                        {QStringLiteral("N."), QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("Profilo")},
                        {40, 150, 150, 150});
    m_lista->setAccessibleName(QStringLiteral("Gruppo privacy"));
    m_lista->header()->setSectionsClickable(false); // the group keeps the order it was entered in
    m_lista->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pt) { m_menu->popup(m_lista->viewport()->mapToGlobal(pt)); });
    // Double-click and Enter both go through Modifica, so both are subject to the same
    // PuoModificare check.
    connect(m_lista, &QTreeWidget::itemDoubleClicked, this, [this] { Modifica(); });
    InvioApre(m_lista, [this] { Modifica(); });
    // A null current item, or one that indexOfTopLevelItem cannot place (-1), clears the model's
    // selection. Otherwise the row number is passed, so the first row selects 0.
    connect(m_lista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* v) {
        const int i = v == nullptr ? -1 : m_lista->indexOfTopLevelItem(v);
        m_gruppo.xGruppoPrivacy.Seleziona(i < 0 ? std::nullopt : std::optional<std::size_t>(i));
    });

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(banner);
    l->addWidget(barra);
    l->addWidget(m_lista, 1);
    // The toolbar comes before the list in tab order. Its buttons accept Tab focus because comando
    // set TabFocus on each one.
    setTabOrder(barra, m_lista);
}

void TFrameGruppoPrivacy::Riempi() { RiempiLista(m_lista, m_gruppo.xGruppoPrivacy, IconaNodo(2)); }

void TFrameGruppoPrivacy::InserisciDaElenco() {
    // The stored persons: what "Anagrafica" holds now, whichever node was shown last.
    auto persone = PersoneGruppoPrivacy(DatiNodoPerNome(m_app.TabellaLavoro, kNodoAnagrafica));
    TFormElencoPersone dlg(m_gruppo, std::move(persone), this);
    // The flag stays raised only while the modal dialog runs, and is lowered before Riempi redraws
    // the list.
    m_app.BloccoCambioNodo = true;
    dlg.exec();
    m_app.BloccoCambioNodo = false;
    Riempi();
}

// Insertion and editing share one dialog class, told apart only by the Modo passed in; Riempi
// redraws the list afterwards in both cases.
void TFrameGruppoPrivacy::Dialogo(bool modifica) {
    TFormMembroInsMod dlg(m_gruppo, modifica ? DialogoGruppoPrivacy::Modo::Modifica : DialogoGruppoPrivacy::Modo::Inserimento,
                          this);
    m_app.BloccoCambioNodo = true;
    dlg.exec();
    m_app.BloccoCambioNodo = false;
    Riempi();
}

void TFrameGruppoPrivacy::Inserisci() { Dialogo(false); }

void TFrameGruppoPrivacy::Modifica() {
    // When the model reports that nothing can be edited, the command does nothing and the list is
    // not redrawn.
    if (m_gruppo.PuoModificare()) {
        Dialogo(true);
    }
}

void TFrameGruppoPrivacy::Elimina() {
    // Tenta runs the deletion through the model's interazione. Riempi follows whatever the
    // outcome, so the list matches the model.
    Tenta(m_gruppo.interazione(), [this] { m_gruppo.Elimina(); });
    Riempi();
}

void TFrameGruppoPrivacy::EliminaTutti() {
    Tenta(m_gruppo.interazione(), [this] { m_gruppo.EliminaTutti(); });
    Riempi();
}

} // namespace custos::ui
