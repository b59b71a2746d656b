/*
 * Edits the "Anagrafica" section inside one scroll area: line edits for the data controller at the
 * top, then a titled toolbar and a tree list for each entry of Viste(). Each line edit writes
 * straight into a string field of the SezAnagrafica model and is recorded in m_titolare, so Riempi
 * can refill it. Each list is keyed by its list code in m_liste. Every command takes that code,
 * changes the model, then calls RiempiLista to redraw that one list from the model. One context
 * menu serves all lists: the list that opens it stores its code in m_listaMenu, and the menu
 * actions act on that code. Insert and edit run a modal TFormAnagraficaInsMod, during which the
 * application's BloccoCambioNodo flag is set.
 */
#include "sections/ui/TFrameAnagrafica.h"

#include "sections/ElenchiScelta.h"
#include "sections/ImportaPersonale.h"
#include "sections/SezAnagrafica.h"
#include "sections/SezScuola.h"
#include "sections/ui/TFormAnagraficaInsMod.h"
#include "sections/ui/TFormImportaPersonale.h"
#include "shell/Applicazione.h"
#include "shell/ui/Icone.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TFormAiuto.h"
#include "shell/ui/Tastiera.h"
#include "shell/ui/TestoQt.h"

#include <QAbstractButton>
#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace custos::ui {

namespace {

// One list of the frame in the order shown, top to bottom.
struct VistaLista {
    // The list code given to the model and to every command; it is not the position in Viste().
    int codice;
    int bottoni; // the number that names its toolbar buttons
    const char* titolo;
    QStringList colonne;
    QList<int> larghezze;
    // Help topic for the list's "?" button and for the context menu's help entry.
    int aiuto; // 0: no help button
};

// Columns shared by the five lists of people.
QStringList ColonnePersone() {
    return {QStringLiteral("N."), QStringLiteral("Cognome"), QStringLiteral("Nome"),
            QStringLiteral("Profilo professionale"), QStringLiteral("Presso"), QStringLiteral("Area")};
}

// Built once. The vector's order is the on-screen order, so the codes appear as 1, 6, 2, 3, 4, 7,
// 8, 5. All person lists share the same column widths.
const std::vector<VistaLista>& Viste() {
    static const QList<int> persone{40, 90, 90, 90, 80, 80};
    static const std::vector<VistaLista> viste = {
        {1, 1, "Luoghi ove sono custoditi i dati",
         {QStringLiteral("N."), QStringLiteral("Presso"), QStringLiteral("Indirizzo"), QStringLiteral("Comune"),
          QStringLiteral("Cap"), QStringLiteral("Provincia"), QStringLiteral("Esterno all'istituto")},
         {40, 90, 90, 70, 60, 60, 60}, 16},
        {6, 2, "Installatori esterni delle misure minime di sicurezza",
         {QStringLiteral("N."), QStringLiteral("Nome"), QStringLiteral("Pro Tempore"), QStringLiteral("Indirizzo"),
          QStringLiteral("Comune"), QStringLiteral("Cap"), QStringLiteral("Provincia"),
          QStringLiteral("Descrizione Dispositivo")},
         {40, 90, 90, 90, 80, 80, 80, 80}, 5},
        {2, 3, "Responsabili del trattamento interno dei dati personali", ColonnePersone(), persone, 3},
        {3, 4, "Responsabili del trattamento esterno dei dati personali",
         {QStringLiteral("N."), QStringLiteral("Responsabile"), QStringLiteral("Indirizzo"), QStringLiteral("Comune"),
          QStringLiteral("Cap"), QStringLiteral("Provincia"), QStringLiteral("Contratto"), QStringLiteral("Finalita")},
         {40, 100, 100, 100, 100, 100, 100, 100}, 6},
        {4, 5, "Responsabili dell'accesso ai luoghi ove sono custoditi i dati", ColonnePersone(), persone, 12},
        {7, 7, "Amministratori di sistema", ColonnePersone(), persone, 0},
        {8, 8, "Preposti per la custodia delle parole chiave", ColonnePersone(), persone, 0},
        {5, 6, "Incaricati del trattamento dei dati personali ed elenco docenti ", ColonnePersone(), persone, 13},
    };
    return viste;
}

// A label in the widget's font, made bold, used for the section titles.
QLabel* Intestazione(const QString& testo, QWidget* parent) {
    auto* l = new QLabel(testo, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TFrameAnagrafica::TFrameAnagrafica(Applicazione& app, SezAnagrafica& modello, QWidget* parent)
    : FrameSezione(modello, parent), m_app(app), m_anagrafica(modello), m_scroll(new QScrollArea(this)),
      m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("TFrameAnagrafica"));
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setFocusPolicy(Qt::NoFocus); // the focused control is scrolled into view; the area itself is no stop
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* corpo = new QWidget(m_scroll);
    auto* l = new QVBoxLayout(corpo);

    // The controller.
    auto* testa = new QHBoxLayout;
    testa->addWidget(Intestazione(QStringLiteral("Titolare del trattamento"), corpo));
    testa->addStretch(1);
    auto* copia = new QPushButton(QStringLiteral("Copia dati istituto"), corpo);
    copia->setObjectName(QStringLiteral("btnCopiaDatiIstituto"));
    testa->addWidget(copia);
    l->addLayout(testa);
    auto* g = new QGridLayout;
    int r = 0;
    // The tab chain starts at the copy button, runs through each controller field, then through
    // each list's toolbar(s) and list in display order.
    QWidget* precedente = copia;
    // The lambda captures g, r and precedente by reference, so each call adds one grid row and
    // extends the tab chain. It keeps a reference to a field of m_anagrafica, which must outlive
    // the frame.
    const auto casella = [&](const char* nome, const QString& testo, std::string& campo, int aiuto) {
        auto* c = new QLineEdit(corpo);
        c->setObjectName(QString::fromLatin1(nome));
        g->addWidget(Etichetta(testo, c, corpo), r, 0);
        g->addWidget(c, r, 1);
        setTabOrder(precedente, c);
        precedente = c;
        if (aiuto != 0) {
            auto* b = BottoneAiuto(corpo, QStringLiteral("bHelp%1").arg(QString::fromLatin1(nome)));
            connect(b, &QToolButton::clicked, this, [this, aiuto] { Aiuto(aiuto); });
            g->addWidget(b, r, 2);
            AiutoDaTastiera(b, {c});
        }
        ++r;
        // Kept so Riempi can write the model's value back into this edit.
        m_titolare[c] = &campo;
        // textEdited fires only on user edits, not on setText, so refilling the edits in Riempi
        // does not write back into the model.
        connect(c, &QLineEdit::textEdited, this, [this, c, &campo](const QString& testo) {
            std::string t;
            // If the text cannot be turned into the model's string, the edit goes back to the
            // stored value and the model is left unchanged.
            if (!TestoCp(testo, t, m_anagrafica.interazione())) {
                c->setText(Q(campo));
                return;
            }
            Cambia([&campo, &t] { campo = t; });
        });
        return c;
    };
    casella("xTitolareNome", QStringLiteral("Titolare:"), m_anagrafica.xTitolareNome, 2);
    casella("xTitolareProtempore", QStringLiteral("Pro tempore:"), m_anagrafica.xTitolareProtempore, 14);
    casella("xTitolareIndirizzo", QStringLiteral("Indirizzo:"), m_anagrafica.xTitolareIndirizzo, 0);
    casella("xTitolareComune", QStringLiteral("Comune:"), m_anagrafica.xTitolareComune, 0);
    auto* cap = casella("xTitolareCap", QStringLiteral("Cap:"), m_anagrafica.xTitolareCap, 0);
    // The postal code edit accepts only digit keys.
    ApplicaFiltro(cap, [](std::string_view, char tasto) { return FiltroCifre(tasto); });
    casella("xTitolareProvincia", QStringLiteral("Provincia:"), m_anagrafica.xTitolareProvincia, 0);
    g->setColumnStretch(1, 1);
    l->addLayout(g);
    connect(copia, &QPushButton::clicked, this, [this] { CopiaDatiIstituto(); });

    // The shared context menu acts on the list that asked for it.
    const auto voce = [this](const char* nome, const QString& testo, void (TFrameAnagrafica::*comando)(int)) {
        auto* a = m_menu->addAction(testo);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [this, comando] {
            // m_listaMenu starts at 0 and list codes start at 1, so an action triggered before any
            // list opened the menu does nothing.
            if (m_listaMenu != 0) {
                (this->*comando)(m_listaMenu);
            }
        });
    };
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    voce("mnuInserisci", QStringLiteral("Inserisci"), &TFrameAnagrafica::Inserisci);
    voce("mnuModifica", QStringLiteral("Modifica"), &TFrameAnagrafica::Modifica);
    voce("mnuElimina", QStringLiteral("Elimina"), &TFrameAnagrafica::Elimina);
    voce("mnuEliminaTutti", QStringLiteral("Elimina tutti"), &TFrameAnagrafica::EliminaTutti);
    voce("mnuOrdina", QStringLiteral("Ordina elenco"), &TFrameAnagrafica::Ordina);
    // The list's help topic, for keyboard users who never stop on its "?" button.
    m_menu->addSeparator();
    m_aiutoMenu = m_menu->addAction(QStringLiteral("Aiuto contestuale"));
    m_aiutoMenu->setObjectName(QStringLiteral("mnuAiutoContestuale"));
    connect(m_aiutoMenu, &QAction::triggered, this, [this] {
        // Only lists with a help topic have an entry in m_aiuti; for the others the entry is
        // hidden when the menu opens.
        if (const auto it = m_aiuti.find(m_listaMenu); it != m_aiuti.end()) {
            Aiuto(it->second);
        }
    });

    auto* st = style();
    for (const auto& v : Viste()) {
        const int codice = v.codice;
        l->addSpacing(8);
        auto* titolo = Intestazione(QString::fromUtf8(v.titolo), corpo);
        l->addWidget(titolo);
        auto* barra = new QToolBar(corpo);
        barra->setObjectName(QStringLiteral("ToolBar%1").arg(v.bottoni));
        barra->setIconSize(QSize(16, 16));
        barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        BarraCompatta(barra);
        // bottone reads inBarra by reference. Pointing it at the import toolbar and back puts the
        // import button on its own row, while the help button added afterwards lands on the main
        // toolbar.
        QToolBar* inBarra = barra;
        const auto bottone = [&](const QString& nome, const QString& testo, QStyle::StandardPixmap icona,
                                 const std::function<void()>& comando) {
            QToolBar* barra = inBarra;
            auto* a = barra->addAction(st->standardIcon(icona), testo);
            // The same name goes on the action and its button. For example, "bNew%1" for the view
            // with bottoni 3 becomes "bNew3".
            a->setObjectName(nome.arg(v.bottoni));
            a->setToolTip(testo);
            connect(a, &QAction::triggered, this, comando);
            barra->widgetForAction(a)->setObjectName(nome.arg(v.bottoni));
            barra->widgetForAction(a)->setAccessibleName(testo.trimmed());
            // Toolbar buttons are made reachable with Tab so keyboard users can use them.
            barra->widgetForAction(a)->setFocusPolicy(Qt::TabFocus); // toolbar buttons take no focus by default
            // Returns the button so the help button can be tied to its list further down.
            return qobject_cast<QAbstractButton*>(barra->widgetForAction(a));
        };
        bottone(QStringLiteral("bNew%1"), QStringLiteral("Inserisci"), QStyle::SP_FileIcon,
                [this, codice] { Inserisci(codice); });
        bottone(QStringLiteral("bMod%1"), QStringLiteral("Modifica"), QStyle::SP_FileDialogDetailedView,
                [this, codice] { Modifica(codice); });
        bottone(QStringLiteral("bElimina%1"), QStringLiteral("Elimina"), QStyle::SP_TrashIcon,
                [this, codice] { Elimina(codice); });
        bottone(QStringLiteral("bEliAll%1"), QStringLiteral("Elimina tutti"), QStyle::SP_DialogDiscardButton,
                [this, codice] { EliminaTutti(codice); });
        // The staff import, too long to share the row on a small screen, gets a row of its own.
        QToolBar* importa = nullptr;
        // Only the list with code 5 gets the staff import; ImportaPersonale refills that same
        // list.
        if (codice == 5) {
            importa = new QToolBar(corpo);
            importa->setObjectName(QStringLiteral("ToolBar%1Importa").arg(v.bottoni));
            importa->setIconSize(barra->iconSize());
            importa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            inBarra = importa;
            bottone(QStringLiteral("bImporta%1"),
                    QStringLiteral("Carica da Elenco personale e docente (Standard di Interscambio Dati-Open Sissi)  "),
                    QStyle::SP_DialogOpenButton, [this] { ImportaPersonale(); });
            inBarra = barra;
        }
        QAbstractButton* aiuto = nullptr;
        if (v.aiuto != 0) {
            const int argomento = v.aiuto;
            aiuto = bottone(QStringLiteral("bHelp%1"), QStringLiteral("Aiuto contestuale"), QStyle::SP_DialogHelpButton,
                            [this, argomento] { Aiuto(argomento); });
        }
        l->addWidget(barra);
        if (importa != nullptr) {
            l->addWidget(importa);
        }
        // The list's name comes from the family registered for this code.
        auto* lista = CreaLista(corpo, QString::fromLatin1(FamigliaDaCodice(codice).lista.data(),
                                                            static_cast<qsizetype>(FamigliaDaCodice(codice).lista.size())),
                                v.colonne, v.larghezze);
        lista->setAccessibleName(titolo->text().trimmed());
        lista->setMinimumHeight(140);
        lista->setContextMenuPolicy(Qt::CustomContextMenu);
        l->addWidget(lista);
        // Commands find the widget through this map by code.
        m_liste[codice] = lista;
        if (aiuto != nullptr) {
            // The list and its help topic are linked only when the view has a help button.
            AiutoDaTastiera(aiuto, {lista});
            m_aiuti[codice] = v.aiuto;
        }
        // Enter on a list opens the edit dialog, the same as a double click.
        InvioApre(lista, [this, codice] { Modifica(codice); });
        setTabOrder(precedente, barra);
        if (importa != nullptr) {
            setTabOrder(barra, importa);
            setTabOrder(importa, lista);
        } else {
            setTabOrder(barra, lista);
        }
        precedente = lista;
        // Keeps the model's selection in step with the current item. No item gives -1, which is
        // passed as nullopt.
        connect(lista, &QTreeWidget::currentItemChanged, this, [this, lista, codice](QTreeWidgetItem* voce) {
            const int i = voce == nullptr ? -1 : lista->indexOfTopLevelItem(voce);
            m_anagrafica.Lista(codice).Seleziona(i < 0 ? std::nullopt : std::optional<std::size_t>(i));
        });
        connect(lista, &QTreeWidget::itemDoubleClicked, this, [this, codice] { Modifica(codice); });
        // A click on any column header sorts the model list with Ordina; the clicked column is not
        // passed.
        connect(lista->header(), &QHeaderView::sectionClicked, this, [this, codice] { Ordina(codice); });
        connect(lista, &QWidget::customContextMenuRequested, this, [this, lista, codice](const QPoint& p) {
            // Records which list asked, then shows the help entry only if that list has a topic.
            m_listaMenu = codice;
            m_aiutoMenu->setVisible(m_aiuti.count(codice) != 0);
            m_menu->popup(lista->viewport()->mapToGlobal(p));
        });
    }
    l->addStretch(1);
    m_scroll->setWidget(corpo);
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    esterno->addWidget(m_scroll);
}

// The cursor goes to position 0 so the start of a long value is visible.
void TFrameAnagrafica::Riempi() {
    for (auto& [c, campo] : m_titolare) {
        c->setText(Q(*campo));
        c->setCursorPosition(0);
    }
    for (const auto& [codice, lista] : m_liste) {
        RiempiLista(codice);
    }
}

void TFrameAnagrafica::RiempiLista(int codice) {
    // List 1 is drawn with icon 5; every other list uses icon 2.
    ui::RiempiLista(m_liste.at(codice), m_anagrafica.Lista(codice), IconaNodo(codice == 1 ? 5 : 2));
}

void TFrameAnagrafica::Aiuto(int argomento) { MostraAiuto(m_app, argomento, this); }

void TFrameAnagrafica::Dialogo(int codice, bool modifica) {
    std::vector<std::string> luoghi;
    // Only person lists get the place names, read from the stored "Anagrafica" node.
    if (FamigliaDaCodice(codice).pagina == FamigliaAnagrafica::Pagina::Persone) {
        // The stored places, which a change not yet saved would not show.
        luoghi = LuoghiAnagrafica(DatiNodoPerNome(m_app.TabellaLavoro, kNodoAnagrafica), true);
    }
    const auto modo = modifica ? DialogoAnagrafica::Modo::Modifica : DialogoAnagrafica::Modo::Inserimento;
    TFormAnagraficaInsMod dlg(m_anagrafica, modo, codice, std::move(luoghi), [this](int a) { Aiuto(a); }, this);
    // The flag stays set for the whole modal run of the dialog and is cleared once it closes.
    m_app.BloccoCambioNodo = true;
    dlg.exec();
    m_app.BloccoCambioNodo = false;
    // Rows added with "Inserimento multiplo..." stay even when the dialog is cancelled afterwards.
    RiempiLista(codice);
}

void TFrameAnagrafica::Inserisci(int codice) { Dialogo(codice, false); }

void TFrameAnagrafica::Modifica(int codice) {
    // Opens the dialog only when the model allows editing this list.
    if (m_anagrafica.PuoModificare(codice)) {
        Dialogo(codice, true);
    }
}

void TFrameAnagrafica::Elimina(int codice) {
    // Tenta runs the change through the section's interazione. The list is redrawn afterwards
    // either way.
    Tenta(m_anagrafica.interazione(), [this, codice] { m_anagrafica.Elimina(codice); });
    RiempiLista(codice);
}

void TFrameAnagrafica::EliminaTutti(int codice) {
    Tenta(m_anagrafica.interazione(), [this, codice] { m_anagrafica.EliminaTutti(codice); });
    RiempiLista(codice);
}

void TFrameAnagrafica::Ordina(int codice) {
    m_anagrafica.Ordina(codice);
    RiempiLista(codice);
}

void TFrameAnagrafica::CopiaDatiIstituto() {
    auto& in = m_anagrafica.interazione();
    // A separate SezScuola is loaded from the stored general data node and passed to the model's
    // copy.
    Tenta(in, [this, &in] {
        // The stored school data: the school frame may not have been shown in this run.
        SezScuola scuola(in, m_app.parametri);
        scuola.CaricaSezione(DatiNodoPerNome(m_app.TabellaLavoro, kNodoDatiGenerali));
        m_anagrafica.CopiaDatiIstituto(scuola);
    });
    // Mostra redraws the whole frame, since the copy changes the controller fields as well as the
    // lists.
    Mostra();
}

void TFrameAnagrafica::ImportaPersonale() {
    auto& in = m_anagrafica.interazione();
    // The staff file is chosen first, then its companion services file; if either is missing,
    // nothing is imported.
    const auto panagral = ScegliFileAnagrafica(in, m_app.inst.CartellaCommesse);
    if (!panagral) {
        return;
    }
    const auto pservizi = FileServizi(*panagral, in);
    if (!pservizi) {
        return;
    }
    TFormImportaPersonale dlg(m_anagrafica, m_app.TabellaLavoro, *panagral, *pservizi, this);
    AdattaAlloSchermo(&dlg);
    dlg.exec();
    // List 5 is redrawn whatever the import dialog's outcome.
    RiempiLista(5);
}

} // namespace custos::ui
